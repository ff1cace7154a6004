// A command the host ends, out of memory, with objects it still holds open:
// the host closes them, as its cleanup after a command does, so that the
// next command can open them and the drawing saves.
#include "standin/host/CommandLine.h"
#include "standin/host/CommandStack.h"
#include "standin/sdk/AcDbInternals.h"
#include "support/HeldOpen.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace {

// Each holds one of the objects an import opens, for read or for write.
void holdLayerTable() {
  AcDbLayerTable* table = nullptr;
  s_pServices->workingDatabase()->getSymbolTable(table, AcDb::kForWrite);
  throw std::bad_alloc();
}

void holdBlockTableAndModelSpace() {
  AcDbBlockTable* table = nullptr;
  s_pServices->workingDatabase()->getSymbolTable(table, AcDb::kForRead);
  AcDbBlockTableRecord* modelSpace = nullptr;
  table->getAt(ACDB_MODEL_SPACE, modelSpace, AcDb::kForWrite);
  throw std::bad_alloc();
}

void holdAnAppendedFace() {
  AcDbBlockTableRecord* modelSpace = nullptr;
  acdbOpenObject(modelSpace, s_pServices->workingDatabase()->modelSpaceId(), AcDb::kForWrite);
  auto* face = new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
  modelSpace->appendAcDbEntity(face);
  throw std::bad_alloc();
}

struct Ending {
  const char* name;
  AcRxFunctionPtr command;
};

class CommandEnd : public testing::TestWithParam<Ending> {};

TEST_P(CommandEnd, LeavesTheDrawingAsUsableAsACommandThatReturned) {
  TestFolder folder;
  ScriptedHost session;
  standin::Host& host = session.host();
  host.commandStack().addCommand(ACRX_T("TESTS"), ACRX_T("ENDED"), ACRX_T("ENDED"), 0,
                                 GetParam().command);
  EXPECT_TRUE(host.runCommand("ended"));
  EXPECT_NE(session.transcript().find("\nOut of memory: the command was ended."),
            std::string::npos);
  EXPECT_EQ(standin::openObjectCount(host.database()), 0u);
  {
    // What the ended command had opened opens again, for write.
    const HeldOpen layers(openLayerTableForWrite(host.database()));
    const HeldOpen blocks(openBlockTableForWrite(host.database()));
    const HeldOpen modelSpace(openModelSpaceForWrite(host.database()));
    EXPECT_EQ(standin::openObjectCount(host.database()), 3u);
  }
  std::string error;
  EXPECT_TRUE(host.saveDxf(folder.file("drawing.dxf").string(), error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Holding, CommandEnd,
                         testing::Values(Ending{"TheLayerTable", holdLayerTable},
                                         Ending{"TheBlockTableAndModelSpace",
                                                holdBlockTableAndModelSpace},
                                         Ending{"AnAppendedFace", holdAnAppendedFace}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
