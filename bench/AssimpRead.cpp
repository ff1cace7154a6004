// The peer: the asset-import library reading an STL file with no
// post-processing, as ReadFile(path, 0) does.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assimp-read FILE.stl\n");
    return 2;
  }
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(argv[1], 0);
  if (!scene) {
    std::fprintf(stderr, "assimp-read: %s\n", importer.GetErrorString());
    return 1;
  }
  unsigned faces = 0;
  for (unsigned mesh = 0; mesh < scene->mNumMeshes; ++mesh) faces += scene->mMeshes[mesh]->mNumFaces;
  std::printf("%u faces\n", faces);
  return 0;
}
