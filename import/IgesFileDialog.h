// The file-open dialog of the stlin command.
#pragma once

#include "seam/HostSdk.h"

// "Iges" though it opens STL files: the run-time class name callers look up; keep it as it stands.
class IgesFileDialog : public CAdUiFileDialog {
  DECLARE_DYNAMIC(IgesFileDialog)
public:
  IgesFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                 LPCTSTR lpszFilter, CWnd* pParentWnd);
  ~IgesFileDialog() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // The host asks with this message whether the dialog keeps the input focus.
  LRESULT OnKeepFocus(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};
