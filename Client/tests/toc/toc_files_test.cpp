// TOC files, variables and the TOC list against the sample development
// server: the export's file and its refusals, the import's head check and
// kinds, the variables' store and the list's name check.
#include "toc_test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/server/file_transfer.h"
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
  EXPECT_TRUE(mBoxes.oShown(fundel_msg::kPathTooLong));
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
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kSelectedXmlFileNotVeltrona));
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

// The import into the server: the three kinds, the export read back, the
// workflow start and the refusals that leave the TOCs as they were.
struct STreeEntry {
  int iLevel, iKind;
  std::wstring sTitle;
  int iFileId, iSubTocId;
  bool operator==(const STreeEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const STreeEntry& entry) {
  return out << entry.iLevel << " " << entry.iKind << " '" << std::string(entry.sTitle.begin(), entry.sTitle.end()) << "' file " << entry.iFileId
             << " sub-TOC " << entry.iSubTocId;
}

class TocImportTest : public TocFilesTest {
 protected:
  std::vector<STreeEntry> vEntries(int tocId) {
    STocHeader header{};
    STocTreeItemList* items = nullptr;
    DeleteRpcTocHeader freeHeader(header);
    DeleteRpcTocTree freeItems(items);
    std::vector<STreeEntry> entries;
    EXPECT_TRUE(oRpcGetTocTree(gSession, 0, eLangEnglish, tocId, header, items));
    for (int i = 0; items != nullptr && i < items->miCount; ++i) {
      const STocTreeItem& item = items->pItems()[i];
      entries.push_back(STreeEntry{item.miNumber2, item.miNumber1, rpcmain::sTextOf(item.mpwText1), item.miNumber5,
                               item.miNumber4});
    }
    return entries;
  }
  struct STocRow {
    std::wstring sName;
    int iId;
    std::wstring sActivity;
  };
  std::vector<STocRow> vTocRows() {
    STocList* tocs = nullptr;
    std::vector<STocRow> rows;
    if (oRpcTocList(gSession, nullptr, tocs) && tocs != nullptr)
      for (std::int32_t i = 0; i < tocs->miCount; ++i)
        rows.push_back(STocRow{rpcmain::sTextOf(tocs->pItems()[i].mpwText1), tocs->pItems()[i].miNumber1,
                               rpcmain::sTextOf(tocs->pItems()[i].mpwText3)});
    FreeRpcTocList(tocs);
    return rows;
  }
  // The TOC of the name; id 0 and no activity when there is none.
  STocRow Toc(const std::wstring& name) {
    for (const STocRow& row : vTocRows())
      if (row.sName == name) return row;
    return STocRow{name, 0, L""};
  }
  std::vector<std::wstring> vVariables(int tocId, int language) {
    STocVarList* list = nullptr;
    std::vector<std::wstring> found;
    if (oRpcTocVarList(gSession, language, 0, tocId, nullptr, list) && list != nullptr)
      for (std::int32_t i = 0; i < list->miCount; ++i)
        found.push_back(rpcmain::sTextOf(list->pItems()[i].mpwName) + L"=" +
                        rpcmain::sTextOf(list->pItems()[i].mpwValue));
    FreeRpcTocVarList(list);
    return found;
  }
  // A TOC file of the given text under the name, chosen in the file dialog.
  std::wstring sChoose(const std::string& name, const std::string& text) {
    const std::string path = sTemp(name);
    std::ofstream(path, std::ios::binary) << text;
    mDialogs.msPath = sWide(path);
    return mDialogs.msPath;
  }
  bool oShownText(const std::wstring& part) const {
    for (const std::wstring& text : mBoxes.rvTexts())
      if (text.find(part) != std::wstring::npos) return true;
    return false;
  }
  std::string sExport(int tocId, const std::string& name) {
    const std::string path = sTemp(name);
    mDialogs.msPath = sWide(path);
    EXPECT_TRUE(oExportToc(mEditor, mDialogs, tocId, L"x"));
    return sRead(path);
  }
};

std::string sTocFile(const std::string& attributes, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TocStruct " + attributes + ">" + body + "</TocStruct>\n";
}

std::string sReplaced(std::string text, const std::vector<std::pair<std::string, std::string>>& changes) {
  for (const auto& [from, to] : changes)
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  return text;
}

TEST_F(TocImportTest, AnExportedTocComesBackAsANewTocWithTheSameTree) {
  Open(kPublication);
  const std::vector<STreeEntry> original = vEntries(kPublication);
  ASSERT_EQ(original.size(), 11u);
  const std::string exported = sExport(kPublication, "TOC_Round trip.xml");
  mDialogs.miKind = kImportNewToc;
  mDialogs.mbShow = true;
  mBoxes.Clear();
  ASSERT_TRUE(oImportToc(mEditor, mDialogs, kSourceTocFile, L""));
  const int imported = Toc(L"toc_files_TOC_Round trip").iId;
  ASSERT_NE(imported, 0);
  EXPECT_EQ(mEditor.iGetActiveToc(), imported) << "shown";
  EXPECT_EQ(vEntries(imported), original) << "names, levels, kinds, documents and the sub-TOC reference";
  EXPECT_TRUE(mBoxes.rvTexts().empty()) << "nothing was left out";
  EXPECT_EQ(sExport(imported, "TOC_Round trip again.xml"), sReplaced(exported, {{"name=\"Sample publication\"",
                                                                                 "name=\"toc_files_TOC_Round trip\""}}))
      << "the export of the import is the same file";
}

TEST_F(TocImportTest, OverwritingGivesTheTocANewVersionOfTheFilesEntries) {
  const std::string body =
      "<TocVar Name=\"Title\" Value=\"Manual\"/>"
      "<Item Type=\"256\"><Name>Chapter A</Name>"
      "<Item Type=\"0\"><Name>By number</Name><Attach>other name.XML</Attach><DocNumber>4003</DocNumber></Item>"
      "<Item Type=\"0\"><Name>By name</Name><Attach>DMC-ZS-B-00-30-00-00A-040A-A_001-00_EN-US.XML</Attach></Item>"
      "<Item Type=\"0\"><Name>Not in the project</Name><Attach>x.xml</Attach><DocNumber>9999</DocNumber></Item>"
      "</Item>"
      "<Item Type=\"8192\"><Name></Name><SubTocId>3</SubTocId></Item>"
      "<Item Type=\"8192\"><Name>Itself</Name><SubTocId>4</SubTocId></Item>"
      "<Item Type=\"0\"><SubTocEx><TocStruct><Item Type=\"512\"><Name>Expanded</Name></Item></TocStruct>"
      "</SubTocEx></Item>";
  sChoose("overwrite.xml", sTocFile("language=\"en\" name=\"SERVICE MANUAL\"", body));
  mDialogs.miKind = kImportOverwrite;
  mDialogs.mbShow = false;
  mBoxes.Clear();
  ASSERT_TRUE(oImportToc(mEditor, mDialogs, kSourceTocFile, L""));
  EXPECT_EQ(vEntries(kManual), (std::vector<STreeEntry>{{1, 256, L"Chapter A", 0, 0},
                                                    {2, 0, L"By number", 4003, 0},
                                                    {2, 0, L"By name", 4004, 0},
                                                    {2, 0, L"Not in the project", 0, 0},
                                                    {1, 0, L"Common procedures", 0, kCommon},
                                                    {1, 512, L"Expanded", 0, 0}}));
  EXPECT_TRUE(oShownText(L"Entries imported without their document, which the project does not have: 1"))
      << "the warning with the success";
  EXPECT_TRUE(oShownText(L"Sub-TOC references left out")) << "the reference to itself";
  EXPECT_EQ(vVariables(kManual, eLangEnglish), std::vector<std::wstring>{L"Title=Manual"});
  SToc props{};
  STocItemList* versions = nullptr;
  ASSERT_TRUE(oRpcGetTocProps(gSession, kManual, props, versions));
  EXPECT_EQ(versions->miCount, 2) << "the former version is kept";
  FreeRpcTocItems(versions);
  RpcFreeValue(props);
}

TEST_F(TocImportTest, ANewLanguageTakesTheNamesOfAFileWithTheTocsStructure) {
  const std::string english = sExport(kCommon, "common.xml");
  sChoose("common_de.xml",
          sReplaced(english, {{"language=\"en\" name=\"Common procedures\">",
                               "language=\"de\" name=\"Common procedures\"><TocVar Name=\"Title\" Value=\"Gemeinsam\"/>"},
                              {"<Name>Safety</Name>", "<Name>Sicherheit</Name>"},
                              {"<Name>Warnings</Name>", "<Name>Warnungen</Name>"}}));
  mDialogs.miKind = kImportNewLanguage;
  mDialogs.mbShow = false;
  ASSERT_TRUE(oImportToc(mEditor, mDialogs, kSourceTocFile, L""));
  EXPECT_EQ(vEntries(kCommon),
            (std::vector<STreeEntry>{{1, 256, L"Sicherheit", 0, 0}, {2, 0, L"Warnungen", 4003, 0}}));
  EXPECT_EQ(vVariables(kCommon, eLangGerman), std::vector<std::wstring>{L"Title=Gemeinsam"});
  EXPECT_TRUE(vVariables(kCommon, eLangEnglish).empty()) << "the other language keeps its own";

  sChoose("common_other.xml", sTocFile("language=\"de\" name=\"Common procedures\"",
                                       "<Item Type=\"256\"><Name>Nur ein Kapitel</Name></Item>"));
  mBoxes.Clear();
  EXPECT_FALSE(oImportToc(mEditor, mDialogs, kSourceTocFile, L""));
  EXPECT_TRUE(oShownText(L"do not have the structure of the TOC"));
  EXPECT_EQ(vEntries(kCommon)[0].sTitle, L"Sicherheit") << "unchanged";
}

TEST_F(TocImportTest, TheEndAnswersTheFilesLanguage) {
  const struct {
    const char* name;
    std::string attributes;
    int language;
  } cases[] = {
      {"German file", "language=\"de\"", eLangGerman},
      {"French file", "language=\"fr\"", eLangFrench},
      {"no language: the one of the begin", "", eLangEnglish},
  };
  int number = 0;
  for (const auto& c : cases) {
    const std::string path = sTemp("language" + std::to_string(++number) + ".xml");
    std::ofstream(path, std::ios::binary) << sTocFile(c.attributes, "");
    SContextHandle handle{};
    std::wstring serverPath;
    ASSERT_TRUE(oRpcTocImportBegin(handle, gSession, eLangEnglish, kImportNewToc, kSourceTocFile,
                                   sWide("language" + std::to_string(number) + ".xml").c_str(), serverPath))
        << c.name;
    ASSERT_TRUE(oRpcUploadFile(sWide(path).c_str(), serverPath.c_str())) << c.name;
    int tocId = 0, language = 0;
    ASSERT_TRUE(oRpcTocImportEnd(handle, L"host", false, tocId, language)) << c.name;
    EXPECT_EQ(language, c.language) << c.name;
  }
}

TEST_F(TocImportTest, TheWorkflowStartsForANewTocWhenAsked) {
  const std::string file = sTocFile("language=\"en\"", "<Item Type=\"256\"><Name>C</Name></Item>");
  const struct {
    const char* name;
    int project;
    bool start;
    const wchar_t* activity;
    bool remark;
  } cases[] = {
      {"asked in a project with a workflow", devtest::kSample, true, L"Write", false},
      {"not asked", devtest::kSample, false, L"", false},
      {"asked in a project without a workflow", kTocProject, true, L"", true},
  };
  int number = 0;
  for (const auto& c : cases) {
    gSession.miProjectId = c.project;
    const std::string name = "Workflow" + std::to_string(++number);
    const std::wstring path = sChoose(name + ".xml", file);
    mBoxes.Clear();
    ASSERT_TRUE(oImportOnServer(mEditor, path, kImportNewToc, false, c.start, kSourceTocFile, false)) << c.name;
    EXPECT_EQ(Toc(sWide("toc_files_" + name)).sActivity, c.activity) << c.name;
    EXPECT_EQ(oShownText(L"the project has no workflow"), c.remark) << c.name;
  }
}

TEST_F(TocImportTest, ARefusedImportStoresNothing) {
  const struct {
    const char* name;
    std::string file;
    int kind;
    const wchar_t* text;
    const char* fileName = "refused.xml";
    int source = kSourceTocFile;
  } cases[] = {
      {"cut off", "<TocStruct language=\"en\"><Item Type=\"256\"><Name>A</Name>", kImportNewToc,
       L"not a TOC file"},
      {"another document element", "<Toc><Item Type=\"256\"/></Toc>", kImportNewToc, L"not a TOC file"},
      {"a DTD", "<!DOCTYPE TocStruct [<!ENTITY e SYSTEM \"/etc/hostname\">]><TocStruct><Item Type=\"256\">"
                "<Name>&e;</Name></Item></TocStruct>", kImportNewToc, L"not a TOC file"},
      {"an unknown type after good entries",
       sTocFile("", "<Item Type=\"256\"><Name>A</Name></Item><Item Type=\"7\"><Name>B</Name></Item>"),
       kImportNewToc, L"unknown type 7"},
      {"overwrite with an unknown type",
       sTocFile("name=\"Service manual\"", "<Item Type=\"256\"><Name>A</Name></Item><Item Type=\"9\"/>"),
       kImportOverwrite, L"unknown type 9"},
      {"overwrite of a TOC that is not there", sTocFile("name=\"No such TOC\"", ""), kImportOverwrite,
       L"has no TOC named \"No such TOC\""},
      {"a new TOC under a taken name", sTocFile("", ""), kImportNewToc, L"empty or taken", "Taken.xml"},
      {"an Info Object that overwrites", "<io/>", kImportOverwrite, L"not a TOC file", "refused.xml",
       kSourceInfoObject},
  };
  std::ofstream(sTemp("Taken.xml"), std::ios::binary) << sTocFile("", "");
  ASSERT_TRUE(oImportOnServer(mEditor, sWide(sTemp("Taken.xml")), kImportNewToc, false, false, kSourceTocFile, false));
  const auto tocs = vTocNames();
  const auto manual = vEntries(kManual);
  for (const auto& c : cases) {
    const std::wstring path = sChoose(c.fileName, c.file);
    mBoxes.Clear();
    EXPECT_FALSE(oImportOnServer(mEditor, path, c.kind, false, false, c.source, false)) << c.name;
    EXPECT_TRUE(oShownText(c.text)) << c.name;
    EXPECT_EQ(vTocNames(), tocs) << c.name;
    EXPECT_EQ(vEntries(kManual), manual) << c.name;
  }
}

TEST_F(TocImportTest, AnOverwriteWaitsForAnotherUsersEdit) {
  SContextHandle context{};
  ASSERT_EQ(devtest::iLogOn(context, L"author", devtest::kSamplePassword), devtest::kAuthor);
  const SSessionContext author{devtest::kAuthor, kTocProject, eLangEnglish, 0};
  STocHeader header{};
  STocTreeItemList* items = nullptr;
  DeleteRpcTocHeader freeHeader(header);
  DeleteRpcTocTree freeItems(items);
  ASSERT_TRUE(oRpcGetTocTree(author, 0, eLangEnglish, kManual, header, items));
  SContextHandle edit{};
  int reason = 0;
  ASSERT_TRUE(oRpcTocEditBegin(edit, author, kManual, L"other", header.mdTimeStamp, reason));
  const std::wstring path = sChoose("busy.xml", sTocFile("name=\"Service manual\"", ""));
  mBoxes.Clear();
  EXPECT_FALSE(oImportOnServer(mEditor, path, kImportOverwrite, false, false, kSourceTocFile, false));
  EXPECT_TRUE(oShownText(L"is being edited by author"));
  oRpcTocEditEnd(edit);
  EXPECT_TRUE(oImportOnServer(mEditor, path, kImportOverwrite, false, false, kSourceTocFile, false));
  EXPECT_TRUE(vEntries(kManual).empty()) << "the empty file's tree";
}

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
