// The file-open dialog of the stlin command.
#include "IgesFileDialog.h"

// Hands construction and data exchange straight to CAdUiFileDialog and adds only its own answer to
// one host message.
IMPLEMENT_DYNAMIC(IgesFileDialog, CAdUiFileDialog)

IgesFileDialog::IgesFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                               DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CAdUiFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd,
                      NULL) {}

IgesFileDialog::~IgesFileDialog() {}

void IgesFileDialog::DoDataExchange(CDataExchange* pDX) { CAdUiFileDialog::DoDataExchange(pDX); }

// A message with no entry here goes on to CAdUiFileDialog's map; the TRUE from OnKeepFocus keeps
// the focus in the dialog.
BEGIN_MESSAGE_MAP(IgesFileDialog, CAdUiFileDialog)
ON_MESSAGE(WM_USER + 0x6D01, OnKeepFocus)
END_MESSAGE_MAP()

LRESULT IgesFileDialog::OnKeepFocus(WPARAM, LPARAM) { return TRUE; }
