// CWnd, the dialog classes and CFileDialog.
#include "AfxWindows.h"

// Links the window and dialog classes to their bases through class records and empty message maps,
// so an unhandled message is looked up class by class towards CCmdTarget. DoModal shows nothing
// and reports a cancel.
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // A caller cannot tell a handler's 0 from an unhandled message.
  return DispatchWindowMessage(message, wParam, lParam, result) ? result : 0;
}

void CWnd::DoDataExchange(CDataExchange*) {}

IMPLEMENT_DYNAMIC(CDialog, CWnd)
BEGIN_MESSAGE_MAP(CDialog, CWnd)
END_MESSAGE_MAP()

INT_PTR CDialog::DoModal() { return IDCANCEL; }

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
BEGIN_MESSAGE_MAP(CCommonDialog, CDialog)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
BEGIN_MESSAGE_MAP(CFileDialog, CCommonDialog)
END_MESSAGE_MAP()

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_defaultExtension(lpszDefExt),
      m_initialFileName(lpszFileName), m_dwFlags(dwFlags), m_filter(lpszFilter),
      m_pParentWnd(pParentWnd) {}

CFileDialog::~CFileDialog() = default;

// Empty unless a derived class fills m_pathName; neither the constructor nor DoModal sets it.
CString CFileDialog::GetPathName() const { return m_pathName; }
