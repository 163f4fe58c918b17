// The row classes against the declared columns: one value per column in
// order, the run's ids, history ids, NULL markers and the value mappers.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "fundel/convert.h"
#include "pressel/db_publish.h"
#include "pressel/pubdb_rows_items.h"
#include "pressel/pubdb_tables.h"
#include "publication/publication_fixture.h"

namespace pubdb_rows_tests {
// Takes the listener's calls and nothing else.
class CPubDbRowsNullDB : public CDBCoreBaseBase {};

// Records every row as column name -> value ("NULL" for a null).
class CPubDbRowsRecorder : public CDBOrmListenerW {
 public:
  using Row = std::map<std::wstring, std::wstring>;
  void Insert(bool value) override { mvValues.push_back(value ? L"1" : L"0"); }
  void Insert(double) override { mvValues.push_back(L"double"); }
  void Insert(DWORD value) override { mvValues.push_back(std::to_wstring(value)); }
  void Insert(const Text& value) override { mvValues.push_back(value); }
  void InsertNull() override { mvValues.push_back(L"NULL"); }
  void Start() override { mvValues.clear(); }
  void Finish(const Text& table) override {
    const Cols& cols = *pCGetHead(table)->pCols;
    muLastCount = mvValues.size();
    mLast.clear();
    for (std::size_t i = 0; i < cols.size() && i < mvValues.size(); ++i) mLast[cols[i]->sName] = mvValues[i];
  }
  std::vector<std::wstring> mvValues;
  std::size_t muLastCount = 0;
  Row mLast;

 private:
  void BuildHead(Text&, const Text&, const Cols*) override {}
};

struct SPubDbRowsFixture {
  SPubDbRowsFixture() {
    mRecorder.SetDB(&mDb);
    mpTabs = std::make_unique<CDBTabs>(mvListeners);
    mpTabs->DeclareCols();
    for (CDBOrmTableBaseW* table : mpTabs->vGetTables())
      if (auto* withId = dynamic_cast<CDBOrmTableW*>(table)) withId->SetNextID(100);
    mpTabs->PersistStart();
  }
  // Persists the row and gives its values by column.
  const CPubDbRowsRecorder::Row& rPersist(CDBOrmTableBaseW& table, CDBOrmBaseW& row) {
    table.Persist(row);
    EXPECT_EQ(mRecorder.muLastCount, table.rvGetCols().size()) << sToString(table.rsGetName());
    return mRecorder.mLast;
  }
  CPubDbRowsNullDB mDb;
  CPubDbRowsRecorder mRecorder;
  std::vector<CDBOrmListenerW*> mvListeners{&mRecorder};
  std::unique_ptr<CDBTabs> mpTabs;
};

TEST(PubDbRows, EveryRowGivesOneValuePerColumn) {
  SPubDbRowsFixture f;
  CDBTabs& t = *f.mpTabs;
  const std::vector<std::pair<CDBOrmTableBaseW*, std::function<std::unique_ptr<CDBOrmBaseW>()>>> rows = {
      {&t.mCPub, [] { return std::make_unique<CDBPub>(); }},
      {&t.mCPubVersion, [] { return std::make_unique<CDBPubVersion>(); }},
      {&t.mCAct, [] { return std::make_unique<CDBAct>(); }},
      {&t.mCTitleToc, [] { return std::make_unique<CDBTitleToc>(); }},
      {&t.mCTitleChap, [] { return std::make_unique<CDBTitleChap>(); }},
      {&t.mCTitleMod, [] { return std::make_unique<CDBTitleMod>(); }},
      {&t.mCCont, [] { return std::make_unique<CDBCont>(); }},
      {&t.mCPubFile, [] { return std::make_unique<CDBFile>(); }},
      {&t.mCAct2File, [] { return std::make_unique<CDBAct2File>(); }},
      {&t.mCAct2Servlet, [] { return std::make_unique<CDBAct2Servlet>(); }},
      {&t.mCMarkGrp, [] { return std::make_unique<CDBMarkGrp>(); }},
      {&t.mCSelGrp, [] { return std::make_unique<CDBSelGrp>(); }},
      {&t.mCLink, [] { return std::make_unique<CDBLink>(); }},
      {&t.mCLinkGrp, [] { return std::make_unique<CDBLinkGrp>(); }},
      {&t.mCFile2InLink, [] { return std::make_unique<CDBFile2InLink>(); }},
      {&t.mCFile2DMLink, [] { return std::make_unique<CDBFile2DMLink>(); }},
      {&t.mCTmpTbl, [] { return std::make_unique<CDBTmpTbl>(); }},
      {&t.mCStatusInfo, [] { return std::make_unique<CDBStatusInfo>(); }},
      {&t.mCStatusInfoEx, [] { return std::make_unique<CDBStatusInfoEx>(); }},
      {&t.mCListItem, [] { return std::make_unique<CDBListItem>(); }},
      {&t.mCListItemAlt, [] { return std::make_unique<CDBListItemAlt>(); }},
      {&t.mCSuppl, [] { return std::make_unique<CDBSuppl>(); }},
      {&t.mCAct2Suppl, [] { return std::make_unique<CDBAct2Suppl>(); }},
      {&t.mCSuppl2Attach, [] { return std::make_unique<CDBSuppl2Attach>(); }},
      {&t.mCHotspot2Title, [] { return std::make_unique<CDBHotspot2Title>(); }},
      {&t.mCExternalRef, [] { return std::make_unique<CDBExternalRef>(); }},
      {&t.mCFigure, [] { return std::make_unique<CDBFigure>(); }},
      {&t.mCGraphic, [] { return std::make_unique<CDBGraphic>(); }},
      {&t.mCHotspot, [] { return std::make_unique<CDBHotspot>(); }},
      {&t.mCFile2IPCLink, [] { return std::make_unique<CDBFile2IPCLink>(); }},
      {&t.mCDMReqPers, [] { return std::make_unique<CDBDMReqPers>(); }},
      {&t.mCDMSuSuSpa, [] { return std::make_unique<CDBDMSuSuSpa>(); }},
      {&t.mCApplGroup, [] { return std::make_unique<CDBApplGroup>(); }},
      {&t.mCApplGroup2SI, [] { return std::make_unique<CDBApplGroup2SI>(); }},
      {&t.mCApplModel, [] { return std::make_unique<CDBApplModel>(); }},
      {&t.mCApplModel2SI, [] { return std::make_unique<CDBApplModel2SI>(); }},
      {&t.mCApplInfo, [] { return std::make_unique<CDBApplInfo>(); }},
      {&t.mCMedia, [] { return std::make_unique<CDBMedia>(); }},
      {&t.mCMediaObj, [] { return std::make_unique<CDBMediaObj>(); }},
      {&t.mCSymbol, [] { return std::make_unique<CDBSymbol>(); }},
      {&t.mCElecExtSystem, [] { return std::make_unique<CDBElecExtSystem>(); }},
  };
  for (const auto& [table, make] : rows) {
    std::unique_ptr<CDBOrmBaseW> row = make();
    f.rPersist(*table, *row);
  }
}

TEST(PubDbRows, RunIdsHistoryAndNullMarkers) {
  CPublicationRun run(CREA_NEW);
  auto* writer = new CDBPublish;
  writer->SetRunIDs(7, 3, 12);
  run.SetDBPublish(writer);
  SPubDbRowsFixture f;
  CDBTabs& t = *f.mpTabs;

  CDBCont cont;
  auto row = f.rPersist(t.mCCont, cont);
  EXPECT_EQ(row[L"ModelID"] + row[L"PubID"] + row[L"PubVersionID"], L"7312");
  EXPECT_EQ(row[L"HistGrpID"], row[L"ID_Cont"]) << "a new row starts its group";
  EXPECT_EQ(row[L"ParentContID"], L"NULL");
  CDBCont next;
  next.mpHist = &cont;
  next.muParentContID = 5;
  row = f.rPersist(t.mCCont, next);
  EXPECT_EQ(row[L"HistGrpID"], L"100");
  EXPECT_EQ(row[L"ParentContID"], L"5");

  CDBExternalRef ref;
  row = f.rPersist(t.mCExternalRef, ref);
  EXPECT_EQ(row[L"LifeCycID"], L"20");
  EXPECT_EQ(row[L"TargetActID"] + row[L"TargetPubVersionID"], L"NULLNULL");

  CDBPubVersion version;
  row = f.rPersist(t.mCPubVersion, version);
  EXPECT_EQ(row[L"PVRelID"], row[L"ID_PubVersion"]);
  EXPECT_EQ(row[L"PacketSizeFull"] + row[L"PacketSizeDelta"] + row[L"PVMainActID"], L"NULLNULLNULL");
  EXPECT_EQ(row[L"Downgraded"], L"0");
  EXPECT_EQ(row[L"ModelID"], L"7");

  CDBGraphic graphic;
  row = f.rPersist(t.mCGraphic, graphic);
  EXPECT_EQ(row[L"HistGrpID"], row[L"ID_Graphic"]);

  const struct {
    DWORD uModelInt;
    const wchar_t* pcWritten;
  } models[] = {{0xFFFFFFFFu, L"NULL"}, {0, L"0"}, {4, L"4"}};
  for (const auto& m : models) {
    CDBApplModel model;
    model.muModelInt = m.uModelInt;
    model.moInline = true;
    row = f.rPersist(t.mCApplModel, model);
    EXPECT_EQ(row[L"ModelInt"], m.pcWritten);
    EXPECT_EQ(row[L"Inline"], L"1");
  }
  CDBDMReqPers person;
  person.moNoPerson = true;
  person.msPerson = L"A";
  row = f.rPersist(t.mCDMReqPers, person);
  EXPECT_EQ(row[L"Person"] + row[L"EsttimeInt"], L"NULLNULL");
}

TEST(PubDbRows, StatusAndListItemTexts) {
  SPubDbRowsFixture f;
  CDBTabs& t = *f.mpTabs;
  const struct {
    const wchar_t* pcProd;
    const wchar_t* pcCode;
    const wchar_t* pcFull;
    const wchar_t* pcNorm;
  } dmes[] = {{L"", L"", L"XY-A-00", L"XYA00"}, {L"ABC", L"01", L"ABC-01-XY-A-00", L"ABC01XYA00"}};
  for (const auto& d : dmes) {
    CDBStatusInfo status(30, 40, L"XY-A-00", nullptr);
    status.SetDMEParts(d.pcProd, d.pcCode);
    status.SetSecurity(1, L"2", L"R", L"O", L"", L"", L"");
    status.mvsCodes = {L"XY", L"A"};
    auto row = f.rPersist(t.mCStatusInfo, status);
    EXPECT_EQ(row[L"DMEFull"], d.pcFull);
    EXPECT_EQ(row[L"DMENorm"], d.pcNorm);
    EXPECT_EQ(row[L"SecClass"], L"02");
    EXPECT_EQ(row[L"DMC02"] + row[L"DMC03"], L"ANULL");
    EXPECT_EQ(row[L"ModTypeID"] + row[L"TocActID"] + row[L"ParentActID"] + row[L"Suspended"], L"1110");
    EXPECT_EQ(row[L"PubFileID"], L"40");
  }

  CDBListItem item(30, L"ref", 10, nullptr);
  item.mvsTexts = {L"one", L"two"};
  auto row = f.rPersist(t.mCListItem, item);
  EXPECT_EQ(row[L"T01"] + row[L"T02"] + row[L"T03"] + row[L"T05"], L"onetwoNULLNULL");
  CDBListItem single(30, L"ref", 3, nullptr);
  single.mvsTexts = {L"one", L"two"};
  row = f.rPersist(t.mCListItem, single);
  EXPECT_EQ(row[L"T01"] + row[L"T02"], L"oneNULL");
  CDBListItemAlt alt(10, 5, L"alt");
  alt.mvsTexts = {L"a", L"b", L"c", L"d", L"e"};
  row = f.rPersist(t.mCListItemAlt, alt);
  EXPECT_EQ(row[L"T01"] + row[L"T05"], L"ae");
  CDBListItemAlt shortAlt(10, 5, L"alt");
  shortAlt.mvsTexts = {L"a"};
  EXPECT_THROW(t.mCListItemAlt.Persist(shortAlt), std::out_of_range) << "a list shorter than its count";
}

TEST(PubDbRows, FileChangedAgainstTheEarlierHashes) {
  const TFileHashMap earlier{{L"XML\\sub\\DM-A.xml", L"aaa"}, {L"XML\\DM-E.xml", L""}, {L"DM-B", L"bbb"}};
  const struct {
    const wchar_t* pcPath;
    const wchar_t* pcName;
    const wchar_t* pcExt;
    const wchar_t* pcMd5;
    DWORD uChanged;
  } cases[] = {{L"XML/sub", L"DM-A", L"xml", L"aaa", 0}, {L"XML\\sub", L"DM-A", L"xml", L"ccc", 1},
               {L"XML", L"DM-E", L"xml", L"", 2},        {L"XML", L"DM-N", L"xml", L"aaa", 2},
               {L"", L"DM-B", L"", L"bbb", 2}};
  for (const auto& c : cases) {
    CDBFile file(1, c.pcPath, c.pcName, c.pcExt, L"", c.pcMd5, earlier, nullptr);
    EXPECT_EQ(file.muChanged, c.uChanged) << sToString(c.pcPath) << " " << sToString(c.pcName);
  }
}

TEST(PubDbRows, ValueMappers) {
  const struct {
    const wchar_t* pcIssue;
    DWORD uNum;
  } issues[] = {{L"", 0},      {L"1.7", 170}, {L"1.8.1", 181}, {L"1.8.2", 0}, {L"2.3", 230}, {L"2.3.1", 231},
                {L"4.0.1", 400}, {L"4.2.1", 420}, {L"6", 600},   {L"6.0", 0},   {L"7", 700},   {L"9.9", 0}};
  for (const auto& i : issues) EXPECT_EQ(uGetSpecVersNum(i.pcIssue), i.uNum) << sToString(i.pcIssue);
  const std::pair<DWORD, DWORD> kinds[] = {{32, 5}, {33, 1}, {35, 8}, {40, 4}, {41, 0}, {0, 0}};
  for (const auto& [kind, num] : kinds) EXPECT_EQ(uGetTRTypeDBNum(kind), num) << kind;
  const std::pair<DWORD, DWORD> tags[] = {{56, 2}, {58, 4}, {59, 1}, {66, 9}, {71, 14},
                                          {72, 15}, {77, 20}, {82, 25}, {83, 1}, {0, 1}};
  for (const auto& [tag, num] : tags) EXPECT_EQ(uGetRelPathDBModType(tag), num) << tag;
  const std::pair<const wchar_t*, DWORD> langs[] = {{L"DE", 1}, {L"d", 0}, {L"sx-US", 2}, {L"en", 2},
                                                    {L"nl-BE", 6}, {L"pt", 0}, {L"", 0}};
  for (const auto& [lang, num] : langs) EXPECT_EQ(uGetLangDBNum(lang), num) << sToString(lang);
  std::vector<std::wstring> texts{L"a"};
  PadTexts10(texts);
  EXPECT_EQ(texts.size(), 10u);
  std::vector<std::wstring> many(12, L"x");
  PadTexts10(many);
  EXPECT_EQ(many.size(), 12u);
}
}  // namespace pubdb_rows_tests
