// The host UI library: its file dialog and its initialisation.
#pragma once

#include "../mfc/Afx.h"

class CAdUiFileDialog : public CFileDialog {
  DECLARE_DYNAMIC(CAdUiFileDialog)
public:
  CAdUiFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                  DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  LPCTSTR lpszFilter = NULL, CWnd* pParentWnd = NULL,
                  HINSTANCE hDialogResource = NULL);
  ~CAdUiFileDialog() override;

  // Shows the dialog through the host; IDOK when a file was chosen.
  INT_PTR DoModal() override;

protected:
  DECLARE_MESSAGE_MAP()
};

// Makes the host's dialogs usable by the calling module.
void InitAcUiDLL();
