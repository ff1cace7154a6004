// MFC's window and dialog classes under the host's file dialog.
#pragma once

#include "AfxMessageMap.h"
#include "AfxString.h"

class CWnd;

class CDataExchange {
public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
};

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
public:
  CWnd() = default;
  ~CWnd() override = default;
  // Delivers a message through the window's message maps; 0 when unhandled.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  DECLARE_MESSAGE_MAP()
};

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
public:
  virtual INT_PTR DoModal();

protected:
  DECLARE_MESSAGE_MAP()
};

class CCommonDialog : public CDialog {
  DECLARE_DYNAMIC(CCommonDialog)
protected:
  DECLARE_MESSAGE_MAP()
};

class CFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFileDialog)
public:
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL,
                       LPCTSTR lpszFileName = NULL,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       LPCTSTR lpszFilter = NULL, CWnd* pParentWnd = NULL);
  ~CFileDialog() override;

  // The chosen file's full path and name after DoModal returned IDOK.
  CString GetPathName() const;

protected:
  DECLARE_MESSAGE_MAP()

  BOOL m_bOpenFileDialog;
  CString m_defaultExtension;
  CString m_initialFileName;
  DWORD m_dwFlags;
  CString m_filter;
  CWnd* m_pParentWnd;
  CString m_pathName;
};
