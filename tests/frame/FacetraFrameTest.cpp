// What only Facetra2007's frame does: its document data manager.
#include "standin/host/DocumentManager.h"
#include "support/LoadedModule.h"

#include <gtest/gtest.h>

namespace {

// Checks that the module attaches one document reactor on load, keeps it through a notice about an
// unknown document, detaches it on unload and attaches one again on reload.
TEST(ModuleFrame, FacetraFollowsTheDocumentsWhileItIsLoaded) {
  LoadedModule module;
  standin::DocumentManager& documents = module.host().documentManager();
  ASSERT_EQ(documents.reactors().size(), 1u);
  AcApDocManagerReactor* dataManager = documents.reactors().front();
  EXPECT_EQ(dataManager->isA(), classDictionary(module.host()).at(ACRX_T("AcApDocManagerReactor")));
  // The address is no document, only an unknown key that must not be dereferenced.
  documents.notifyDocumentToBeDestroyed(reinterpret_cast<AcApDocument*>(&documents));
  EXPECT_EQ(documents.reactors().size(), 1u);

  ASSERT_TRUE(module.host().modules().unload(MODULE_FILE));
  EXPECT_TRUE(documents.reactors().empty());
  module.load();
  EXPECT_EQ(documents.reactors().size(), 1u);
}

} // namespace
