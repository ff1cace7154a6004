// The host UI library's file dialog, answered on the host's command line.
#include "AcUi.h"

#include "standin/host/CommandLine.h"
#include "standin/host/Host.h"

#include <filesystem>

IMPLEMENT_DYNAMIC(CAdUiFileDialog, CFileDialog)
BEGIN_MESSAGE_MAP(CAdUiFileDialog, CFileDialog)
END_MESSAGE_MAP()

CAdUiFileDialog::CAdUiFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                                 DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd,
                                 HINSTANCE)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd) {}

CAdUiFileDialog::~CAdUiFileDialog() = default;

void CAdUiFileDialog::DoDataExchange(CDataExchange* pDX) { CFileDialog::DoDataExchange(pDX); }

namespace {

// The filter's descriptions: "Text (*.txt)|*.txt|All (*.*)|*.*||" gives
// "Text (*.txt), All (*.*)".
std::string describeFilter(const std::string& filter) {
  std::string descriptions;
  std::size_t start = 0;
  for (bool isDescription = true; start < filter.size(); isDescription = !isDescription) {
    const std::size_t bar = std::min(filter.find('|', start), filter.size());
    if (bar == start) break;
    if (isDescription) {
      if (!descriptions.empty()) descriptions += ", ";
      descriptions += filter.substr(start, bar - start);
    }
    start = bar + 1;
  }
  return descriptions;
}

} // namespace

INT_PTR CAdUiFileDialog::DoModal() {
  if (!standin::Host::isRunning()) return IDCANCEL;
  standin::CommandLine& commandLine = standin::Host::current().commandLine();
  const std::string kind = m_bOpenFileDialog ? "open" : "save";
  const std::string filter = describeFilter(standin::toTerminalText(m_filter.GetString()));
  const std::string prompt =
      "\nSelect the file to " + kind + (filter.empty() ? "" : " [" + filter + "]") + ": ";
  std::string answer;
  if (commandLine.prompt(standin::toHostText(prompt), answer) != standin::CommandLine::Reply::normal ||
      answer.empty()) {
    return IDCANCEL;
  }
  // The dialog answers with a full path, as a file dialog does.
  std::error_code ignored;
  const std::filesystem::path full = std::filesystem::absolute(answer, ignored);
  m_pathName = standin::toHostText(full.empty() ? answer : full.string()).c_str();
  return IDOK;
}

void InitAcUiDLL() {}
