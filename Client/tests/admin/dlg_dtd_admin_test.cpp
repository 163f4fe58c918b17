// The DTD administration against the sample development server, with the
// transfers and the choosers answered by the test.
#include <gtest/gtest.h>

#include <fstream>

#include "dlg_server_admin_fixture.h"
#include "quillon/admin/dlg_dtd_admin.h"
#include "quillon/server/list_calls.h"
#include "rpcmain/free_value.h"

namespace {

// Drives new, import and export of DTDs against the development server, with the transfers, the
// choosers and the edit dialog replaced by functions that answer and record. The base folder holds
// two files in two directories, which is where the transfer counts in the tests come from.
// Outcomes are read from the recorded transfers, the shown boxes and the records found by name.
class DtdAdminTest : public admin_test::CAdminDialogTest {
 protected:
  DtdAdminTest() {
    LogOn(L"admin");
    std::filesystem::create_directories(mBase.rPath() / "ent");
    std::ofstream(mBase.rPath() / "main.soc") << "CATALOG";
    std::ofstream(mBase.rPath() / "ent" / "iso.ent") << "<!ENTITY>";
    // Both replacements report success. An upload is noted as name and file count, such as
    // "Manual:2", and a download as its server folder.
    SetDtdTransfer({[this](const std::wstring&, const std::wstring& name, const std::vector<std::wstring>& files) {
                      mvUploads.push_back(name + L":" + std::to_wstring(files.size()));
                      return true;
                    },
                    [this](const std::wstring& serverFolder, const std::wstring&) {
                      mvDownloads.push_back(serverFolder);
                      return true;
                    }});
  }
  // The installed functions hold this fixture's address, so they are taken out before it is gone.
  ~DtdAdminTest() override { SetDtdTransfer({}); }
  // Has to be called before the command that opens the edit dialog, and again for other values. It
  // also points the folder chooser back to the base folder.
  void Answer(CDlgDtdAdmin& dialog, const wchar_t* name, bool schema) {
    // The name and the schema flag are captured by value, because the function runs after this
    // method has returned.
    dialog.mfnRunEdit = [name, schema](CDlgDtdEdit& edit) {
      edit.OnInitDialog();
      edit.mpName->setText(QString::fromWCharArray(name));
      edit.mpExtraction->setText(QStringLiteral("%Entity%"));
      edit.mpSchema->setChecked(schema);
      edit.OnOK();
      return edit.result();
    };
    dialog.mfnChooseFolder = [this](DWORD, const std::wstring&) { return mBase.rPath().wstring(); };
    dialog.mfnChooseCatalog = [this](const std::wstring&) {
      mCatalogAsked++;
      // The first request in a test gets the file in the subfolder, and later ones get main.soc.
      // The counter is not reset between calls of Answer.
      return (mBase.rPath() / (mCatalogAsked == 1 ? "ent/iso.ent" : "main.soc")).wstring();
    };
  }
  // The result points into the dialog's own list, so look the record up again after a command that
  // may replace that list. Null means that no record has the name.
  const SDtd* pRecord(CDlgDtdAdmin& dialog, const wchar_t* name) {
    for (std::int32_t i = 0; i < dialog.pRecords()->miCount; ++i)
      if (std::wstring(dialog.pRecords()->pItems()[i].mpwName) == name) return &dialog.pRecords()->pItems()[i];
    return nullptr;
  }
  devtest::CTempFolder mBase;
  int mCatalogAsked = 0;
  std::vector<std::wstring> mvUploads, mvDownloads;
};

TEST_F(DtdAdminTest, NewDtdNeedsACatalogInTheBaseFolderSchemaDoesNot) {
  CDlgDtdAdmin dialog(nullptr);
  dialog.OnInitDialog();
  // The first box shown takes this answer, here the one about the catalog's place. The transfer
  // question after it finds the queue empty and gets the default, which is 1 as well.
  mBoxes.Queue({1});  // the transfer question
  Answer(dialog, L"Manual", false);
  dialog.OnNew();
  EXPECT_EQ(mCatalogAsked, 2);  // the first pick lay in a subfolder
  EXPECT_EQ(mBoxes.rvShown()[0], L"The catalog file must be located in the base directory of the DTD(s).");
  EXPECT_EQ(mBoxes.rvShown()[1], L"2 file(s) from 2 directory(s) will be transferred.");
  const SDtd* manual = pRecord(dialog, L"Manual");
  ASSERT_NE(manual, nullptr);
  EXPECT_STREQ(manual->mpwText2, L"main.soc");
  EXPECT_EQ(dialog.pSelected(), manual);

  mBoxes.Queue({1});
  Answer(dialog, L"Schemas", true);
  dialog.OnNew();
  // Still 2, so the schema did not reach the catalog chooser.
  EXPECT_EQ(mCatalogAsked, 2);
  ASSERT_NE(pRecord(dialog, L"Schemas"), nullptr);
  // Masks out the one bit, so other flags in the number do not matter.
  EXPECT_EQ(pRecord(dialog, L"Schemas")->miNumber & eDtdSchema, eDtdSchema);
  EXPECT_EQ(mvUploads, (std::vector<std::wstring>{L"Manual:2", L"Schemas:2"}));

  // A cancelled transfer deletes the record made for it.
  mBoxes.Queue({2});
  Answer(dialog, L"Gone", true);
  dialog.OnNew();
  EXPECT_EQ(pRecord(dialog, L"Gone"), nullptr);
  // Drops the recorded texts only, so that index 0 below is the next box.
  mBoxes.Clear();
  Answer(dialog, L"xml", true);  // a reserved name
  dialog.OnNew();
  ASSERT_FALSE(mBoxes.rvShown().empty());
  EXPECT_EQ(mBoxes.rvShown()[0], L"This DTD name is reserved for internal purposes and may not be used.");
}

TEST_F(DtdAdminTest, ReimportSendsTheBitOnceAndExportAsksOnlyForAFullFolder) {
  CDlgDtdAdmin dialog(nullptr);
  dialog.OnInitDialog();
  mBoxes.Queue({1});
  Answer(dialog, L"Manual", false);
  dialog.OnNew();
  // Copied as a value, to be compared with what the server holds after the import.
  const std::int32_t flags = dialog.pSelected()->miNumber;
  EXPECT_TRUE(dialog.pControl(1155)->isEnabled());
  mBoxes.Queue({1});
  dialog.OnImport();
  // One upload came from creating the DTD and one from the import.
  EXPECT_EQ(mvUploads.size(), 2u);
  SDtdList* dtds = nullptr;
  // The null input makes this a plain read. Asking the server rather than the dialog checks the
  // stored number, and the list has to be freed here.
  ASSERT_TRUE(oRpcDtdList(gSession, nullptr, dtds));
  for (std::int32_t i = 0; i < dtds->miCount; ++i)
    if (std::wstring(dtds->pItems()[i].mpwName) == L"Manual") {
      EXPECT_EQ(dtds->pItems()[i].miNumber, flags);
    }
  RpcFreeValue(dtds);

  int asked = 0;
  dialog.mfnAskFolderNotEmpty = [&asked] {
    ++asked;
    return 2;
  };
  devtest::CTempFolder target;
  // Replaces the base folder by a target that is still empty, so the first export has nothing to
  // ask about.
  dialog.mfnChooseFolder = [&target](DWORD, const std::wstring&) { return target.rPath().wstring(); };
  dialog.OnExport();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(mvDownloads, (std::vector<std::wstring>{L"..\\DTDs\\Manual"}));
  // An empty subfolder is enough for the target to count as not empty.
  std::filesystem::create_directory(target.rPath() / "sub");
  dialog.OnExport();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(mvDownloads.size(), 1u);  // cancelled
}

TEST_F(DtdAdminTest, BuiltInRecordsAllowOnlyExport) {
  SDtd builtIn{0, const_cast<wchar_t*>(L"S1000D"), nullptr, const_cast<wchar_t*>(L"%Entity%"), 0};
  SDtdList* dtds = nullptr;
  // Passing a record stores it. The dialog is opened afterwards, so that its first read includes
  // the new record.
  ASSERT_TRUE(oRpcDtdList(gSession, &builtIn, dtds));
  RpcFreeValue(dtds);
  CDlgDtdAdmin dialog(nullptr);
  dialog.OnInitDialog();
  // With nothing selected all four are off, so 1006 being on further down is due to the selected
  // record.
  for (int id : {1155, 1006, 1061, 1136}) EXPECT_FALSE(dialog.pControl(id)->isEnabled());
  for (int row = 0; row < dialog.mList.GetItemCount(); ++row)
    if (dialog.mList.GetItemText(row, 0) == L"S1000D") dialog.mList.SelectItem(row);
  // Called directly, so the check does not depend on the list reporting its selection.
  dialog.OnSelectionChanged();
  EXPECT_TRUE(dialog.pControl(1006)->isEnabled());
  for (int id : {1155, 1061, 1136}) EXPECT_FALSE(dialog.pControl(id)->isEnabled());
}

}  // namespace
