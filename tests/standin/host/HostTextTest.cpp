// Text across the host's boundary of widths: replies and printed text on the
// command line, file names, and the names the DXF writer saves.
#include "seam/HostSdk.h"
#include "standin/host/HostText.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using HostString = std::basic_string<ACHAR>;

struct TextCase {
  const char* name;
  std::string typed;   // the reply as the terminal gives it
  HostString host;     // what the module reads
  std::string printed; // the host text printed back, on the terminal
};

class CommandLineText : public testing::TestWithParam<TextCase> {};

TEST_P(CommandLineText, ARepliedTextIsReadAndPrintedAsTheHostHoldsIt) {
  const TextCase& c = GetParam();
  ScriptedHost session({c.typed});
  ACHAR reply[ACED_MAX_REPLY_LENGTH + 1];
  ASSERT_EQ(acedGetString(1, ACRX_T("? "), reply), RTNORM);
  EXPECT_EQ(HostString(reply), c.host);
  acutPrintf(ACRX_T("[%s]"), reply);
  const std::string transcript = session.transcript();
  EXPECT_EQ(transcript.substr(transcript.rfind('[')), "[" + c.printed + "]");
  EXPECT_EQ(standin::toHostText(c.typed), c.host);
  EXPECT_EQ(standin::toTerminalText(c.host), c.printed);
}

// Wide host text is UTF-16 or UTF-32 by the platform; a literal beyond the
// basic plane is a surrogate pair in the one and one unit in the other.
// Narrow host text is Windows-1252, whose characters are single bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, CommandLineText,
    testing::Values(
        TextCase{"Ascii", "stl_layer", ACRX_T("stl_layer"), "stl_layer"},
#ifdef UNICODE
        TextCase{"InTheCodePage", "caf\xC3\xA9 \xE2\x82\xAC", L"caf\u00E9 \u20AC", "caf\xC3\xA9 \xE2\x82\xAC"},
        TextCase{"BeyondTheBasicPlane", "\xF0\x9F\x98\x80 \xF0\x90\x8D\x88", L"\U0001F600 \U00010348",
                 "\xF0\x9F\x98\x80 \xF0\x90\x8D\x88"},
        TextCase{"OutsideTheCodePage", "l\xC4\x81yer \xE4\xB8\xAD", L"l\u0101yer \u4E2D",
                 "l\xC4\x81yer \xE4\xB8\xAD"},
        TextCase{"NotUtf8", "caf\xE9", L"caf\xDCE9", "caf\xE9"}
#else
        TextCase{"InTheCodePage", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
        TextCase{"BeyondTheBasicPlane", "\xF0\x9F\x98\x80 \xF0\x90\x8D\x88", "? ?", "? ?"},
        TextCase{"OutsideTheCodePage", "l\xC4\x81yer \xE4\xB8\xAD", "l?yer ?", "l?yer ?"},
        TextCase{"NotUtf8", "caf\xE9", "caf?", "caf?"}
#endif
        ),
    [](const auto& info) { return std::string(info.param.name); });

#ifdef UNICODE
TEST(CommandLineText, WideTextPrintsWithEitherWideConversion) {
  ScriptedHost session;
  acutPrintf(L"%s|%ls|%c", L"\U0001F600", L"\u00E9\U00010348", L'\u20AC');
  EXPECT_EQ(session.transcript(), "\xF0\x9F\x98\x80|\xC3\xA9\xF0\x90\x8D\x88|\xE2\x82\xAC");
}
#endif

class FileNames : public testing::TestWithParam<std::string> {};

TEST_P(FileNames, AFileOfAnyNameOpensByItsHostName) {
  TestFolder folder;
  const std::filesystem::path path = folder.file(GetParam());
  writeFile(path, "solid x\n");
  const CString hostName(standin::toHostFileName(path.string()).c_str());
  EXPECT_EQ(standin::fileNameToTerminalText(hostName.GetString()), path.string());
  platform_std::ifstream file(hostName.GetString());
  ASSERT_TRUE(file.is_open());
  std::string line;
  std::getline(file, line);
  EXPECT_EQ(line, "solid x");
}

INSTANTIATE_TEST_SUITE_P(Names, FileNames,
                         testing::Values(std::string("plain.stl"),
#ifndef _WIN32
                                         // A narrow Windows name is in the ANSI code page,
                                         // which holds neither of these scripts.
                                         std::string("m\xC3\xB6" "del \xE6\xA8\xA1\xE5\x9E\x8B \xF0\x9F\x98\x80.stl"),
#endif
                                         std::string("not utf8 \xFF\xFE\xE9.stl"), std::string("l\xC4\x81yer.stl")));

struct DxfNameCase {
  const char* name;
  HostString layer;
  std::string written; // the group's value in the file
};

class DxfNames : public testing::TestWithParam<DxfNameCase> {};

std::string readAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST_P(DxfNames, ALayerNameIsSavedInTheFilesCodePage) {
  ScriptedHost session;
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(session.database().getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbLayerTableRecord;
  ASSERT_EQ(record->setName(GetParam().layer.c_str()), Acad::eOk);
  ASSERT_EQ(table->add(record), Acad::eOk);
  record->close();
  table->close();

  TestFolder folder;
  std::string error;
  ASSERT_TRUE(session.host().saveDxf(folder.file("names.dxf").string(), error)) << error;
  const std::string saved = readAll(folder.file("names.dxf"));
  EXPECT_NE(saved.find("\n$DWGCODEPAGE\n  3\nANSI_1252\n"), std::string::npos);
  EXPECT_NE(saved.find("\n  2\n" + GetParam().written + "\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DxfNames,
    testing::Values(
        DxfNameCase{"Ascii", ACRX_T("mesh"), "mesh"},
#ifdef UNICODE
        DxfNameCase{"InTheCodePage", L"caf\u00E9\u20AC", "caf\xE9\x80"},
        DxfNameCase{"BeyondTheBasicPlane", L"\u03A9\U0001F600", "\\U+03A9\\U+D83D\\U+DE00"},
        DxfNameCase{"UnassignedInTheCodePage", L"a\u0081", "a\\U+0081"}
#else
        DxfNameCase{"InTheCodePage", "caf\xE9\x80", "caf\xE9\x80"},
        DxfNameCase{"UnassignedInTheCodePage", "a\x81", "a\\U+0081"}
#endif
        ),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
