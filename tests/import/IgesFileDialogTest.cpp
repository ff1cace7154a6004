// The stlin command's file dialog as MFC and the host see it: its run-time
// class record and its message map.
#include "import/IgesFileDialog.h"

#include <gtest/gtest.h>

namespace {

// Opens the dialogs' maps to the test, as MFC's own dispatch reads them.
struct DialogMaps : IgesFileDialog {
  using IgesFileDialog::GetThisMessageMap;
  // MFC declares the map function protected; the nested struct reopens it for the base dialog,
  // giving the test a pointer to compare with.
  static const AFX_MSGMAP* baseMap() { return Base::GetThisMessageMap(); }
  struct Base : CAdUiFileDialog {
    using CAdUiFileDialog::GetThisMessageMap;
  };
};

// The dialog is built directly in the caller's variable, so no copy or move is needed.
IgesFileDialog makeDialog() {
  return IgesFileDialog(TRUE, _T(".stl"), nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                        _T("STL File (*.stl)|*.stl||"), nullptr);
}

TEST(IgesFileDialog, ItsClassRecordNamesItOverTheHostsFileDialogWithoutAFactory) {
  const CRuntimeClass* record = RUNTIME_CLASS(IgesFileDialog);
  EXPECT_STREQ(record->m_lpszClassName, "IgesFileDialog");
  ASSERT_NE(record->m_pfnGetBaseClass, nullptr);
  EXPECT_EQ(record->m_pfnGetBaseClass(), CAdUiFileDialog::GetThisClass());
  // Without a factory function the record can identify the class but not create it, so
  // CreateObject returns null.
  EXPECT_EQ(record->m_pfnCreateObject, nullptr);
  EXPECT_EQ(record->CreateObject(), nullptr);

  IgesFileDialog dialog = makeDialog();
  EXPECT_EQ(dialog.GetRuntimeClass(), record);
  for (const CRuntimeClass* base :
       {RUNTIME_CLASS(CAdUiFileDialog), RUNTIME_CLASS(CFileDialog), RUNTIME_CLASS(CCommonDialog),
        RUNTIME_CLASS(CDialog), RUNTIME_CLASS(CWnd), RUNTIME_CLASS(CCmdTarget),
        RUNTIME_CLASS(CObject)}) {
    // IsKindOf follows the base-class links of the records, so one broken link would fail for the
    // classes beyond it.
    EXPECT_TRUE(dialog.IsKindOf(base)) << base->m_lpszClassName;
  }
}

TEST(IgesFileDialog, ItsMessageMapHoldsOnlyTheKeepFocusMessageOverTheHostsMap) {
  const AFX_MSGMAP* map = DialogMaps::GetThisMessageMap();
  ASSERT_NE(map->pfnGetBaseMap, nullptr);
  EXPECT_EQ(map->pfnGetBaseMap(), DialogMaps::baseMap());
  const AFX_MSGMAP_ENTRY& entry = map->lpEntries[0];
  EXPECT_EQ(entry.nMessage, 0x7101u);
  EXPECT_EQ(entry.nCode, 0u);
  EXPECT_EQ(entry.nID, 0u);
  EXPECT_EQ(entry.nLastID, 0u);
  EXPECT_EQ(entry.nSig, AfxSig_lwl);
  // The end marker directly after the first entry proves that the map has just one.
  EXPECT_EQ(map->lpEntries[1].nSig, AfxSig_end);
}

TEST(IgesFileDialog, AnswersTheKeepFocusMessageWithOneWhateverItsArguments) {
  IgesFileDialog dialog = makeDialog();
  // WM_USER is 0x0400, so this sum is 0x7101, the message in the map and in the next call, which
  // adds arguments.
  EXPECT_EQ(dialog.SendMessage(WM_USER + 0x6D01), 1);
  EXPECT_EQ(dialog.SendMessage(0x7101, 12345, -7), 1);
  // Messages that no map handles.
  EXPECT_EQ(dialog.SendMessage(0x7102), 0);
  EXPECT_EQ(dialog.SendMessage(WM_USER), 0);
}

} // namespace
