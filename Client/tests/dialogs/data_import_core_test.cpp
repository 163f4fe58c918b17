// The data-import dialogs' reading of dispatch notes, info objects and
// publication modules from hand-made fixtures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fundel/exception.h"
#include "quillon/dialogs/data_import_core.h"

namespace {

using namespace quillon;

std::wstring sFixture(const char* name) {
  // Each char is widened by itself, which is right for ASCII paths.
  const std::string path = std::string(QUILLON_DIALOGS_DATA) + "/" + name;
  return std::wstring(path.begin(), path.end());
}

CDlg2XML Loaded(eImportFile kind, const char* name) {
  CDlg2XML binding;
  LoadImportDocument(binding, nullptr, kind, true, sFixture(name));
  return binding;
}

TEST(DataImportCore, SortsDispatchedNamesIntoModulesOthersAndPublicationModules) {
  // The note lists four names, but the three sorted lists hold one each: the remaining one is
  // dropped.
  const CDlg2XML binding = Loaded(eImportFile::Ddn, "ddn_older.xml");
  const SDdnFileLists lists = ReadDdnFileLists(binding);
  EXPECT_EQ(lists.mvAll.size(), 4u);
  EXPECT_EQ(lists.mvModules, std::vector<std::wstring>{L"DMC-ZS-A-00-40-00-00A-040A-A_001-00.SGM"});
  EXPECT_EQ(lists.mvOthers, std::vector<std::wstring>{L"ICN-ZS-A-000000-A-00003-00001-A-001-01.cgm"});
  EXPECT_EQ(lists.mvPubModules, std::vector<std::wstring>{L"PMC-ZS-SEND1-00001-00.xml"});
  for (const auto* list : {&lists.mvModules, &lists.mvOthers, &lists.mvPubModules})
    for (const std::wstring& name : *list) EXPECT_NE(name.substr(0, 4), L"ddn-") << "the dispatch note itself";
}

// The prefix is tested before the ending and without regard to case: "pmc-lower.xml" is a
// publication module although .xml alone would make it a module. The hyphen belongs to the prefix,
// so "ddn" counts as an other file. Only the last ending matters, which puts "c.sgm.txt" among the
// others.
TEST(DataImportCore, SortRulesByName) {
  struct SCase {
    const wchar_t* name;
    int list;  // 0 modules, 1 others, 2 publication modules, 3 dropped
  } cases[] = {{L"pmc-lower.xml", 2}, {L"DDN-UPPER.xml", 3}, {L"a.sgml", 0}, {L"b.XML", 0},
               {L"c.sgm.txt", 1},     {L"noextension", 1},   {L"PMC-", 2},   {L"ddn", 1}};
  for (const SCase& c : cases) {
    SDdnFileLists lists;
    SortDdnFileNames({c.name}, lists);
    const std::vector<std::wstring>* where[] = {&lists.mvModules, &lists.mvOthers, &lists.mvPubModules};
    // For a dropped name, list 3 matches no index, so all three lists must be empty.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(where[i]->size(), i == c.list ? 1u : 0u) << c.name;
  }
}

TEST(DataImportCore, FieldsOfBothSchemaGenerations) {
  const CDlg2XML older = Loaded(eImportFile::Ddn, "ddn_older.xml");
  // Fields are asked for by the id of their dialog control, and the reader finds the matching
  // place in either schema. A field the schema lacks gives an empty text, not an error: 1715 is
  // "003" in the older note and empty in issue 4.
  EXPECT_EQ(sImportFieldText(older, eImportFile::Ddn, 1713), L"ZS");
  EXPECT_EQ(sImportFieldText(older, eImportFile::Ddn, 1715), L"003");
  EXPECT_EQ(sImportFieldText(older, eImportFile::Ddn, 1720), L"South");
  const CDlg2XML issue4 = Loaded(eImportFile::Ddn, "ddn_issue4.xml");
  EXPECT_EQ(sImportFieldText(issue4, eImportFile::Ddn, 1721), L"SEND4");
  EXPECT_EQ(sImportFieldText(issue4, eImportFile::Ddn, 1727), L"02");
  EXPECT_EQ(sImportFieldText(issue4, eImportFile::Ddn, 1718), L"Receiver Four");
  EXPECT_EQ(sImportFieldText(issue4, eImportFile::Ddn, 1715), L"") << "an issue-4 DDN has no issue number";
  EXPECT_EQ(ReadDdnFileLists(issue4).mvModules.size(), 1u);
}

TEST(DataImportCore, ExternalEntityReadsNothingFromOutside) {
  CDlg2XML binding;
  // Two outcomes are accepted: the load throws, or it succeeds without the entity's text. The
  // checks below run in both cases, so the binding must answer even after a refused load.
  try {
    LoadImportDocument(binding, nullptr, eImportFile::Ddn, true, sFixture("ddn_entity.xml"));
  } catch (const CVXExceptionW&) {
    // Refusing the document is as good as reading nothing.
  }
  for (const SImportField& field : rvImportFields(eImportFile::Ddn))
    EXPECT_EQ(sImportFieldText(binding, eImportFile::Ddn, field.muControlId).find(L"SECRET"), std::wstring::npos);
  for (const std::wstring& name : ReadDdnFileLists(binding).mvAll) EXPECT_EQ(name.find(L"SECRET"), std::wstring::npos);
}

TEST(DataImportCore, CodesInDocumentOrderWithDuplicates) {
  std::vector<std::wstring> codes;
  ReadModuleCodes(Loaded(eImportFile::PubModule, "pm_issue4.xml"), eImportFile::PubModule, codes);
  // Stops the test when the count is wrong, as the lines below index the vector.
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(codes[0], L"ZS-A-00-40-00-00A-040A-A");
  EXPECT_EQ(codes[1], L"ZS-A-00-50-00-00A-040A-A");
  EXPECT_EQ(codes[2], codes[0]) << "a module referenced twice is returned twice";
  // Emptied so that the next comparison covers the info object's codes alone.
  codes.clear();
  ReadModuleCodes(Loaded(eImportFile::InfoObject, "io_titled.xml"), eImportFile::InfoObject, codes);
  EXPECT_EQ(codes, (std::vector<std::wstring>{L"ZS-A-00-40-00-00A-040A-A", L"ZS-A-00-50-00-00A-040A-A"}));
}

TEST(DataImportCore, TitleDecidesWhetherImportMayGoOn) {
  // The title is read from the document itself, so this also checks that a missing one comes back
  // as empty text.
  const CDlg2XML untitled = Loaded(eImportFile::InfoObject, "io_untitled.xml");
  EXPECT_EQ(uMissingTitleMessage(eImportFile::InfoObject, sImportFieldText(untitled, eImportFile::InfoObject, kIoTitleControl)),
            50217u);
  const CDlg2XML pm = Loaded(eImportFile::PubModule, "pm_issue4.xml");
  EXPECT_EQ(sImportFieldText(pm, eImportFile::PubModule, kPmTitleControl), L"Sample handbook");
  EXPECT_EQ(uMissingTitleMessage(eImportFile::PubModule, L""), 50254u);
  // 0 lets the import go on; any other value is the message to show, and it differs by the kind of
  // file.
  EXPECT_EQ(uMissingTitleMessage(eImportFile::PubModule, L"x"), 0u);
}

TEST(DataImportCore, PublicationModuleHead) {
  EXPECT_TRUE(oIsPublicationModuleFile(sFixture("pm_issue4.xml")));
  EXPECT_FALSE(oIsPublicationModuleFile(sFixture("io_titled.xml")));
  // A text file and a missing file both give a plain false, so callers need no check of their own
  // beforehand.
  EXPECT_FALSE(oIsPublicationModuleFile(sFixture("outside_secret.txt")));
  EXPECT_FALSE(oIsPublicationModuleFile(sFixture("missing.xml")));
}

}  // namespace
