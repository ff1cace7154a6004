// The host UI library's file dialog, answered on the host's command line.
#include "AcUi.h"

#include "RunningHost.h"

#include <algorithm>
#include <string>

// Asks the running host for a path instead of drawing a window. DoModal() reduces the filter to
// its descriptions, puts them into a prompt and stores the host's answer in m_pathName. Without a
// host, or when no file is chosen, it returns IDCANCEL and leaves m_pathName unchanged.
IMPLEMENT_DYNAMIC(CAdUiFileDialog, CFileDialog)
BEGIN_MESSAGE_MAP(CAdUiFileDialog, CFileDialog)
END_MESSAGE_MAP()

CAdUiFileDialog::CAdUiFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                                 DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd,
                                 HINSTANCE)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd) {}

CAdUiFileDialog::~CAdUiFileDialog() = default;

namespace {

using HostString = std::basic_string<ACHAR>;

// The filter's descriptions: "Text (*.txt)|*.txt|All (*.*)|*.*||" gives
// "Text (*.txt), All (*.*)".
HostString describeFilter(const HostString& filter) {
  HostString descriptions;
  std::size_t start = 0;
  for (bool isDescription = true; start < filter.size(); isDescription = !isDescription) {
    // A last field without a closing bar runs to the end of the text, as min() cuts npos to the
    // size.
    const std::size_t bar = std::min(filter.find(ACRX_T('|'), start), filter.size());
    // An empty field ends the list: in "A|*.a||" the bars at 1 and 5 move start to 6, where the
    // next bar stands.
    if (bar == start) break;
    if (isDescription) {
      if (!descriptions.empty()) descriptions += ACRX_T(", ");
      descriptions += filter.substr(start, bar - start);
    }
    start = bar + 1;
  }
  return descriptions;
}

} // namespace

INT_PTR CAdUiFileDialog::DoModal() {
  standin::RunningHost* host = standin::runningHost();
  if (!host) return IDCANCEL;
  const HostString filter = describeFilter(m_filter.GetString());
  const HostString prompt = HostString(ACRX_T("\nSelect the file to ")) +
                            (m_bOpenFileDialog ? ACRX_T("open") : ACRX_T("save")) +
                            (filter.empty() ? HostString() : ACRX_T(" [") + filter + ACRX_T("]")) +
                            ACRX_T(": ");
  HostString path;
  if (!host->chooseFile(prompt, path)) return IDCANCEL;
  m_pathName = path.c_str();
  return IDOK;
}

void InitAcUiDLL() {}
