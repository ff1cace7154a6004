# Writes DIST/SHA256SUMS, the sums of the release archives in DIST, in the
# form sha256sum -c reads.
# cmake -DDIST=... -P ReleaseSums.cmake
file(GLOB archives RELATIVE ${DIST} ${DIST}/stlin-*.tar.gz ${DIST}/stlin-*.zip)
list(SORT archives)
set(sums "")
foreach(archive IN LISTS archives)
  file(SHA256 ${DIST}/${archive} sum)
  string(APPEND sums "${sum}  ${archive}\n")
endforeach()
file(WRITE ${DIST}/SHA256SUMS "${sums}")
