// TOC files, variables and the TOC list against the sample development
// server: the export's file and its refusals, the import's head check and
// kinds, the variables' store and the list's name check.
#include "toc_test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "quillon/server/list_calls.h"
#include "quillon/server/toc_calls.h"
#include "quillon/toc/toc_files.h"
#include "quillon/toc/toc_rules.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace toc_test {
namespace {

class CScriptedFileDialogs : public ITocFileDialogs {
 public:
  bool oChooseExportPath(const std::wstring& proposed, std::wstring& path) override {
    msProposed = proposed;
    path = msPath;
    return !msPath.empty();
  }
  bool oChooseImportPath(std::wstring& path) override {
    path = msPath;
    return !msPath.empty();
  }
  bool oChooseImportOptions(int& kind, bool& show) override {
    kind = miKind;
    show = mbShow;
    return true;
  }
  bool oAskStartWorkflow() override {
    ++miWorkflowQuestions;
    return false;
  }
  std::wstring msPath, msProposed;
  int miKind = kImportNewToc;
  bool mbShow = true;
  int miWorkflowQuestions = 0;
};

std::wstring sWide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::string sRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

class TocFilesTest : public CTocServerTest {
 protected:
  std::string sTemp(const std::string& name) { return ::testing::TempDir() + "toc_files_" + name; }
  std::vector<std::wstring> vTocNames() {
    STocList* tocs = nullptr;
    std::vector<std::wstring> names;
    if (oRpcTocList(gSession, nullptr, tocs) && tocs != nullptr)
      for (std::int32_t i = 0; i < tocs->miCount; ++i) names.push_back(rpcmain::sTextOf(tocs->pItems()[i].mpwText1));
    FreeRpcTocList(tocs);
    return names;
  }
  CScriptedFileDialogs mDialogs;
};

TEST_F(TocFilesTest, TheExportWritesATocStructFileUnderTheProposedName) {
  Open(kPublication);
  const std::string path = sTemp("export/TOC_Sample.xml");
  std::filesystem::remove_all(sTemp("export"));
  mDialogs.msPath = sWide(path);
  ASSERT_TRUE(oExportToc(mEditor, mDialogs, 0, L""));
  EXPECT_EQ(mDialogs.msProposed, L"TOC_Sample publication");
  EXPECT_TRUE(oIsTocStructFile(mDialogs.msPath));
  const std::string content = sRead(path);
  EXPECT_NE(content.find("<Name>Description</Name>"), std::string::npos);
  EXPECT_NE(content.find("<Item Type=\"8192\">"), std::string::npos) << "the sub-TOC reference";

  ASSERT_TRUE(oExportToc(mEditor, mDialogs, kCommon, L"A/B:C"));
  EXPECT_NE(sRead(path).find("name=\"Common procedures\""), std::string::npos) << "the given TOC";
  EXPECT_EQ(mDialogs.msProposed, L"TOC_A_B_C");
}

TEST_F(TocFilesTest, ATooLongExportPathShowsThePathAndSendsNothing) {
  Open(kPublication);
  mDialogs.msPath = sWide(sTemp(std::string(270, 'x') + ".xml"));
  mBoxes.Clear();
  EXPECT_FALSE(oExportToc(mEditor, mDialogs, 0, L""));
  EXPECT_TRUE(mBoxes.oShown(39039));
  std::error_code error;
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(sTemp(std::string(270, 'x') + ".xml")), error));
}

TEST_F(TocFilesTest, TheImportChecksTheDocumentElementExactly) {
  Open(kPublication);
  const std::string wrong = sTemp("lower.xml");
  std::ofstream(wrong, std::ios::binary) << "<tocstruct/>";
  mDialogs.msPath = sWide(wrong);
  mBoxes.Clear();
  EXPECT_FALSE(oImportToc(mEditor, mDialogs, kSourceTocFile, L""));
  EXPECT_TRUE(mBoxes.oShown(50301));
  EXPECT_EQ(mDialogs.miWorkflowQuestions, 0);

  const std::string right = sTemp("Imported.xml");
  std::ofstream(right, std::ios::binary) << "<TocStruct language=\"en\"/>";
  mDialogs.msPath = sWide(right);
  mDialogs.mbShow = false;
  ASSERT_TRUE(oImportToc(mEditor, mDialogs, kSourceTocFile, L""));
  EXPECT_EQ(mEditor.iGetActiveToc(), kPublication) << "not shown: the active TOC is reloaded";
  EXPECT_EQ(mDialogs.miWorkflowQuestions, 0) << "the project has no workflow";
  const auto names = vTocNames();
  EXPECT_NE(std::find(names.begin(), names.end(), L"toc_files_Imported"), names.end());
}

TEST_F(TocFilesTest, TheListRefusesATakenNameInAnyCaseAndDeletes) {
  STocList* tocs = nullptr;
  SToc taken{0, rpcmain::pCopyText(L"SAMPLE PUBLICATION"), nullptr};
  mBoxes.Clear();
  EXPECT_FALSE(oRpcTocList(gSession, &taken, tocs));
  FreeRpcTocList(tocs);
  RpcFreeValue(taken);
  SToc created{0, rpcmain::pCopyText(L"New one"), rpcmain::pCopyText(L"text")};
  ASSERT_TRUE(oRpcTocList(gSession, &created, tocs));
  RpcFreeValue(created);
  int id = 0;
  for (std::int32_t i = 0; i < tocs->miCount; ++i)
    if (rpcmain::sTextOf(tocs->pItems()[i].mpwText1) == L"New one") id = tocs->pItems()[i].miNumber1;
  FreeRpcTocList(tocs);
  ASSERT_NE(id, 0);
  SToc removed{id, nullptr, nullptr};
  ASSERT_TRUE(oRpcTocList(gSession, &removed, tocs));
  FreeRpcTocList(tocs);
  const auto names = vTocNames();
  EXPECT_EQ(std::find(names.begin(), names.end(), L"New one"), names.end());
}

TEST_F(TocFilesTest, VariablesAreStoredChangedAndDeleted) {
  STocVarList* list = nullptr;
  STocVar added{0, rpcmain::pCopyText(L"Number"), 0, rpcmain::pCopyText(L"00001\r\n2")};
  ASSERT_TRUE(oRpcTocVarList(gSession, eLangEnglish, 0, kManual, &added, list));
  ASSERT_EQ(list->miCount, 1);
  const STocVar stored = list->pItems()[0];
  EXPECT_EQ(rpcmain::sTextOf(stored.mpwValue), L"00001\r\n2");
  STocVar removed{stored.miId, nullptr, stored.miNumber, nullptr};
  FreeRpcTocVarList(list);
  ASSERT_TRUE(oRpcTocVarList(gSession, eLangEnglish, 0, kManual, &removed, list));
  EXPECT_EQ(list->miCount, 0);
  FreeRpcTocVarList(list);
  RpcFreeValue(added);
  EXPECT_FALSE(oRpcTocVarList(gSession, eLangEnglish, 0, 999, nullptr, list)) << "an unknown TOC";
  FreeRpcTocVarList(list);
}

}  // namespace
}  // namespace toc_test

namespace toc_test {
namespace {

TEST_F(TocFilesTest, TheServerRefusesAStatusChangeWithoutTheWorkflowFlag) {
  SContextHandle context{};
  ASSERT_EQ(devtest::iLogOn(context, L"author", devtest::kSamplePassword), devtest::kAuthor);
  const SSessionContext author{devtest::kAuthor, kTocProject, eLangEnglish, 0};
  mBoxes.Clear();
  EXPECT_FALSE(oRpcSetTocStatus(author, kManual, 8, L"", L""));
  EXPECT_TRUE(oRpcSetTocStatus(gSession, kManual, 8, L"", L"")) << "the administrator";
}

}  // namespace
}  // namespace toc_test
