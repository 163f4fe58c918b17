// The row classes against the declared columns: one value per column in
// order, the run's ids, history ids, NULL markers and the value mappers.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "fundel/convert.h"
#include "pubdb/db_publish.h"
#include "publication/publication_fixture.h"

namespace pubdb_rows_tests {
// Takes the listener's calls and nothing else.
class CPubDbRowsNullDB : public CDBCoreBaseBase {};

// Records every row as column name -> value ("NULL" for a null).
class CPubDbRowsRecorder : public CDBOrmListenerW {
 public:
  using Row = std::map<std::wstring, std::wstring>;
  // Flags become the texts 1 and 0, so a test compares them like any other cell: moInline = true
  // is read back as "1".
  void Insert(bool value) override { mvValues.push_back(value ? L"1" : L"0"); }
  // The number itself is dropped. A test can only see that the column received a double.
  void Insert(double) override { mvValues.push_back(L"double"); }
  void Insert(DWORD value) override { mvValues.push_back(std::to_wstring(value)); }
  void Insert(const Text& value) override { mvValues.push_back(value); }
  void InsertNull() override { mvValues.push_back(L"NULL"); }
  // Without this clearing, the values of earlier rows would stay in front and both the count and
  // the column positions in Finish would be off.
  void Start() override { mvValues.clear(); }
  // Pairs values with columns purely by position, so a row that inserts in the wrong order shows
  // up as values under the wrong names. The loop stops at the shorter of the two lists. The full
  // number of values is therefore kept in muLastCount, where rPersist can still see a surplus or a
  // shortfall.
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

// Wires the declared tables to the recorder with no real database behind them. The members depend
// on their order: mvListeners takes the address of mRecorder, and mpTabs comes last so that the
// tables are destroyed before the listener and the database object they were set up with.
struct SPubDbRowsFixture {
  SPubDbRowsFixture() {
    mRecorder.SetDB(&mDb);
    mpTabs = std::make_unique<CDBTabs>(mvListeners);
    mpTabs->DeclareCols();
    // Each table that numbers its own rows starts at 100, which gives the tests a known first id.
    // The cast leaves out tables of other kinds, which have no SetNextID to call.
    for (CDBOrmTableBaseW* table : mpTabs->vGetTables())
      if (auto* withId = dynamic_cast<CDBOrmTableW*>(table)) withId->SetNextID(100);
    mpTabs->PersistStart();
  }
  // Persists the row and gives its values by column.
  const CPubDbRowsRecorder::Row& rPersist(CDBOrmTableBaseW& table, CDBOrmBaseW& row) {
    // Persist drives the recorder synchronously through Start, the Insert calls and Finish, so
    // mLast already holds this row on return.
    table.Persist(row);
    // A mismatch is reported with the table's name but does not stop the test, so the remaining
    // rows are still checked.
    EXPECT_EQ(mRecorder.muLastCount, table.rvGetCols().size()) << sToString(table.rsGetName());
    // The reference is to the recorder's only row and the next call overwrites it. Tests that look
    // at cells copy it with auto, which also gives them a map they can use operator[] on. A column
    // that is not in the map then reads as an empty text, not as "NULL".
    return mRecorder.mLast;
  }
  CPubDbRowsNullDB mDb;
  CPubDbRowsRecorder mRecorder;
  std::vector<CDBOrmListenerW*> mvListeners{&mRecorder};
  std::unique_ptr<CDBTabs> mpTabs;
};

// A default row of the class through the table.
template <class Row>
void PubDbPersistDefault(SPubDbRowsFixture& f, CDBOrmTableBaseW& table) {
  // Nothing is filled in, so the class must be able to write all its columns from its defaults
  // alone.
  Row row;
  f.rPersist(table, row);
}

TEST(PubDbRows, EveryRowGivesOneValuePerColumn) {
  SPubDbRowsFixture f;
  CDBTabs& t = *f.mpTabs;
  // Each entry ties a row class to the table member it belongs to. The lambdas hide the differing
  // row types behind one signature. A row class is covered only if it is listed here.
  const std::vector<std::function<void()>> rows = {
      [&] { PubDbPersistDefault<CDBPub>(f, t.mCPub); },
      [&] { PubDbPersistDefault<CDBPubVersion>(f, t.mCPubVersion); },
      [&] { PubDbPersistDefault<CDBAct>(f, t.mCAct); },
      [&] { PubDbPersistDefault<CDBTitleToc>(f, t.mCTitleToc); },
      [&] { PubDbPersistDefault<CDBTitleChap>(f, t.mCTitleChap); },
      [&] { PubDbPersistDefault<CDBTitleMod>(f, t.mCTitleMod); },
      [&] { PubDbPersistDefault<CDBCont>(f, t.mCCont); },
      [&] { PubDbPersistDefault<CDBFile>(f, t.mCPubFile); },
      [&] { PubDbPersistDefault<CDBAct2File>(f, t.mCAct2File); },
      [&] { PubDbPersistDefault<CDBAct2Servlet>(f, t.mCAct2Servlet); },
      [&] { PubDbPersistDefault<CDBMarkGrp>(f, t.mCMarkGrp); },
      [&] { PubDbPersistDefault<CDBSelGrp>(f, t.mCSelGrp); },
      [&] { PubDbPersistDefault<CDBLink>(f, t.mCLink); },
      [&] { PubDbPersistDefault<CDBLinkGrp>(f, t.mCLinkGrp); },
      [&] { PubDbPersistDefault<CDBFile2InLink>(f, t.mCFile2InLink); },
      [&] { PubDbPersistDefault<CDBFile2DMLink>(f, t.mCFile2DMLink); },
      [&] { PubDbPersistDefault<CDBTmpTbl>(f, t.mCTmpTbl); },
      [&] { PubDbPersistDefault<CDBStatusInfo>(f, t.mCStatusInfo); },
      [&] { PubDbPersistDefault<CDBStatusInfoEx>(f, t.mCStatusInfoEx); },
      [&] { PubDbPersistDefault<CDBListItem>(f, t.mCListItem); },
      [&] { PubDbPersistDefault<CDBListItemAlt>(f, t.mCListItemAlt); },
      [&] { PubDbPersistDefault<CDBSuppl>(f, t.mCSuppl); },
      [&] { PubDbPersistDefault<CDBAct2Suppl>(f, t.mCAct2Suppl); },
      [&] { PubDbPersistDefault<CDBSuppl2Attach>(f, t.mCSuppl2Attach); },
      [&] { PubDbPersistDefault<CDBHotspot2Title>(f, t.mCHotspot2Title); },
      [&] { PubDbPersistDefault<CDBExternalRef>(f, t.mCExternalRef); },
      [&] { PubDbPersistDefault<CDBFigure>(f, t.mCFigure); },
      [&] { PubDbPersistDefault<CDBGraphic>(f, t.mCGraphic); },
      [&] { PubDbPersistDefault<CDBHotspot>(f, t.mCHotspot); },
      [&] { PubDbPersistDefault<CDBFile2IPCLink>(f, t.mCFile2IPCLink); },
      [&] { PubDbPersistDefault<CDBDMReqPers>(f, t.mCDMReqPers); },
      [&] { PubDbPersistDefault<CDBDMSuSuSpa>(f, t.mCDMSuSuSpa); },
      [&] { PubDbPersistDefault<CDBApplGroup>(f, t.mCApplGroup); },
      [&] { PubDbPersistDefault<CDBApplGroup2SI>(f, t.mCApplGroup2SI); },
      [&] { PubDbPersistDefault<CDBApplModel>(f, t.mCApplModel); },
      [&] { PubDbPersistDefault<CDBApplModel2SI>(f, t.mCApplModel2SI); },
      [&] { PubDbPersistDefault<CDBApplInfo>(f, t.mCApplInfo); },
      [&] { PubDbPersistDefault<CDBMedia>(f, t.mCMedia); },
      [&] { PubDbPersistDefault<CDBMediaObj>(f, t.mCMediaObj); },
      [&] { PubDbPersistDefault<CDBSymbol>(f, t.mCSymbol); },
      [&] { PubDbPersistDefault<CDBElecExtSystem>(f, t.mCElecExtSystem); },
  };
  // The assertion itself sits in rPersist, so a wrong count in one table still lets the later ones
  // run.
  for (const auto& persist : rows) persist();
}

TEST(PubDbRows, RunIdsHistoryAndNullMarkers) {
  CPublicationRun run(CREA_NEW);
  auto* writer = new CDBPublish(&run);
  // The arguments are model, publication and version. Joined in that order they give "7" + "3" +
  // "12" = "7312" below.
  writer->SetRunIDs(7, 3, 12);
  run.SetDBPublish(writer);
  SPubDbRowsFixture f;
  CDBTabs& t = *f.mpTabs;

  // This row must outlive the next one, whose mpHist points at it.
  CDBCont cont;
  auto row = f.rPersist(t.mCCont, cont);
  EXPECT_EQ(row[L"ModelID"] + row[L"PubID"] + row[L"PubVersionID"], L"7312");
  EXPECT_EQ(row[L"HistGrpID"], row[L"ID_Cont"]) << "a new row starts its group";
  EXPECT_EQ(row[L"ParentContID"], L"NULL");
  CDBCont next;
  // The first row was numbered 100 and opened group 100. The second row has an id of its own but
  // must take over its predecessor's group, so 100 is expected again.
  next.mpHist = &cont;
  next.muParentContID = 5;
  row = f.rPersist(t.mCCont, next);
  EXPECT_EQ(row[L"HistGrpID"], L"100");
  EXPECT_EQ(row[L"ParentContID"], L"5");

  CDBExternalRef ref;
  row = f.rPersist(t.mCExternalRef, ref);
  // This value also depends on the run: it is 20 while the run has a writer and 0 once the writer
  // is gone, as checked further down.
  EXPECT_EQ(row[L"LifeCycID"], L"20");
  EXPECT_EQ(row[L"TargetActID"] + row[L"TargetPubVersionID"], L"NULLNULL");

  CDBPubVersion version;
  row = f.rPersist(t.mCPubVersion, version);
  // A version without a predecessor relates to itself, in the same way as the history groups.
  EXPECT_EQ(row[L"PVRelID"], row[L"ID_PubVersion"]);
  EXPECT_EQ(row[L"PacketSizeFull"] + row[L"PacketSizeDelta"] + row[L"PVMainActID"], L"NULLNULLNULL");
  EXPECT_EQ(row[L"Downgraded"], L"0");
  EXPECT_EQ(row[L"ModelID"], L"7");

  CDBGraphic graphic;
  row = f.rPersist(t.mCGraphic, graphic);
  EXPECT_EQ(row[L"HistGrpID"], row[L"ID_Graphic"]);

  // Only the all-ones value stands for "not set" and becomes NULL. Zero is a real value and must
  // be written as "0", so a plain test for non-zero in the row class would break the second case.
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
  // The flag wins over the text: although msPerson holds "A", the column must be NULL.
  person.moNoPerson = true;
  person.msPerson = L"A";
  row = f.rPersist(t.mCDMReqPers, person);
  EXPECT_EQ(row[L"Person"] + row[L"EsttimeInt"], L"NULLNULL");

  // A writer the run gave up, or whose run is gone, names no ids any more.
  run.SetDBPublish(nullptr);
  // The row is built after the writer was withdrawn. Each of the four columns falls back to "0"
  // and not to NULL, hence "0000".
  CDBExternalRef without;
  row = f.rPersist(t.mCExternalRef, without);
  EXPECT_EQ(row[L"ModelID"] + row[L"PubID"] + row[L"PubVersionID"] + row[L"LifeCycID"], L"0000");
  {
    // A second run sets 8, 4 and 13 and then ends with its block. None of these numbers may turn
    // up in the row built afterwards, which expects "000".
    CPublicationRun gone(CREA_NEW);
    auto* other = new CDBPublish(&gone);
    other->SetRunIDs(8, 4, 13);
    gone.SetDBPublish(other);
  }
  CDBCont after;
  row = f.rPersist(t.mCCont, after);
  EXPECT_EQ(row[L"ModelID"] + row[L"PubID"] + row[L"PubVersionID"], L"000");
}

TEST(PubDbRows, StatusAndListItemTexts) {
  SPubDbRowsFixture f;
  CDBTabs& t = *f.mpTabs;
  // In the second case the two parts go in front, joined by hyphens: ABC and 01 before XY-A-00
  // give ABC-01-XY-A-00. The normalised form is the same text without the hyphens, ABC01XYA00.
  const struct {
    const wchar_t* pcProd;
    const wchar_t* pcCode;
    const wchar_t* pcFull;
    const wchar_t* pcNorm;
  } dmes[] = {{L"", L"", L"XY-A-00", L"XYA00"}, {L"ABC", L"01", L"ABC-01-XY-A-00", L"ABC01XYA00"}};
  for (const auto& d : dmes) {
    CDBStatusInfo status(30, 40, L"XY-A-00", nullptr);
    status.SetDMEParts(d.pcProd, d.pcCode);
    // The one-digit class "2" is written with two digits, as "02".
    status.SetSecurity(1, L"2", L"R", L"O", L"", L"", L"");
    // Codes fill the numbered columns from the first one on. The second code, A, lands in DMC02,
    // and DMC03 has no code left and becomes NULL.
    status.mvsCodes = {L"XY", L"A"};
    auto row = f.rPersist(t.mCStatusInfo, status);
    EXPECT_EQ(row[L"DMEFull"], d.pcFull);
    EXPECT_EQ(row[L"DMENorm"], d.pcNorm);
    EXPECT_EQ(row[L"SecClass"], L"02");
    EXPECT_EQ(row[L"DMC02"] + row[L"DMC03"], L"ANULL");
    // Four values of one character each: 1, 1 and 1 for the ids and 0 for the flag.
    EXPECT_EQ(row[L"ModTypeID"] + row[L"TocActID"] + row[L"ParentActID"] + row[L"Suspended"], L"1110");
    EXPECT_EQ(row[L"PubFileID"], L"40");
  }

  CDBListItem item(30, L"ref", 10, nullptr);
  item.mvsTexts = {L"one", L"two"};
  auto row = f.rPersist(t.mCListItem, item);
  EXPECT_EQ(row[L"T01"] + row[L"T02"] + row[L"T03"] + row[L"T05"], L"onetwoNULLNULL");
  // Differs from the item above only in its third argument, 3 instead of 10. That is enough to
  // keep the second text out: T02 is NULL although mvsTexts has two entries.
  CDBListItem single(30, L"ref", 3, nullptr);
  single.mvsTexts = {L"one", L"two"};
  row = f.rPersist(t.mCListItem, single);
  EXPECT_EQ(row[L"T01"] + row[L"T02"], L"oneNULL");
  // The second argument is the number of texts the row will read, so mvsTexts must hold at least
  // that many. Five texts for a count of 5 fill T01 to T05.
  CDBListItemAlt alt(10, 5, L"alt");
  alt.mvsTexts = {L"a", L"b", L"c", L"d", L"e"};
  row = f.rPersist(t.mCListItemAlt, alt);
  EXPECT_EQ(row[L"T01"] + row[L"T05"], L"ae");
  CDBListItemAlt shortAlt(10, 5, L"alt");
  shortAlt.mvsTexts = {L"a"};
  // One text for a count of 5 must throw and not be padded. Persist is called directly because
  // there is no finished row to compare.
  EXPECT_THROW(t.mCListItemAlt.Persist(shortAlt), std::out_of_range) << "a list shorter than its count";
}

TEST(PubDbRows, FileChangedAgainstTheEarlierHashes) {
  // The keys are the folder, the name and the extension in one text, with backslashes between the
  // folders. A path given as XML/sub must still find the entry XML\sub\DM-A.xml.
  const TFileHashMap earlier{{L"XML\\sub\\DM-A.xml", L"aaa"}, {L"XML\\DM-E.xml", L""}, {L"DM-B", L"bbb"}};
  const struct {
    const wchar_t* pcPath;
    const wchar_t* pcName;
    const wchar_t* pcExt;
    const wchar_t* pcMd5;
    // 0 means the earlier hash is equal, 1 that it differs, and 2 that there is nothing to compare
    // with. DM-N has the same hash as DM-A but no entry under its own path, so it gets 2.
    DWORD uChanged;
  } cases[] = {{L"XML/sub", L"DM-A", L"xml", L"aaa", 0}, {L"XML\\sub", L"DM-A", L"xml", L"ccc", 1},
               {L"XML", L"DM-E", L"xml", L"", 2},        {L"XML", L"DM-N", L"xml", L"aaa", 2},
               {L"", L"DM-B", L"", L"bbb", 2}};
  for (const auto& c : cases) {
    // The constructor already decides muChanged, so this test needs neither tables nor a recorder.
    CDBFile file(1, c.pcPath, c.pcName, c.pcExt, L"", c.pcMd5, earlier, nullptr);
    EXPECT_EQ(file.muChanged, c.uChanged) << sToString(c.pcPath) << " " << sToString(c.pcName);
  }
}

TEST(PubDbRows, ValueMappers) {
  // The texts are matched as a whole and not parsed as numbers: "6" gives 600 while "6.0" gives 0.
  // A third part counts in some issues only, so 2.3.1 is 231 but 4.2.1 is 420, the number without
  // its last part. An unlisted issue such as 1.8.2 gives 0.
  const struct {
    const wchar_t* pcIssue;
    DWORD uNum;
  } issues[] = {{L"", 0},      {L"1.7", 170}, {L"1.8.1", 181}, {L"1.8.2", 0}, {L"2.3", 230}, {L"2.3.1", 231},
                {L"4.0.1", 400}, {L"4.2.1", 420}, {L"6", 600},   {L"6.0", 0},   {L"7", 700},   {L"9.9", 0}};
  for (const auto& i : issues) EXPECT_EQ(uGetSpecVersNum(i.pcIssue), i.uNum) << sToString(i.pcIssue);
  const std::pair<DWORD, DWORD> kinds[] = {{32, 5}, {33, 1}, {35, 8}, {40, 4}, {41, 0}, {0, 0}};
  for (const auto& [kind, num] : kinds) EXPECT_EQ(uGetTRTypeDBNum(kind), num) << kind;
  // From 66 to 82 the checked results are the tag less 57, for example 71 gives 14. The smaller
  // tags do not follow this. Values outside the known tags, 83 and 0 here, fall back to 1, which
  // is also the proper result of 59, so 1 does not prove that a tag was recognised.
  const std::pair<DWORD, DWORD> tags[] = {{56, 2}, {58, 4}, {59, 1}, {66, 9}, {71, 14},
                                          {72, 15}, {77, 20}, {82, 25}, {83, 1}, {0, 1}};
  for (const auto& [tag, num] : tags) EXPECT_EQ(uGetRelPathDBModType(tag), num) << tag;
  // A region is accepted after the language, as in nl-BE, and sx-US shares number 2 with en.
  // Unknown languages such as pt give 0.
  const std::pair<const wchar_t*, DWORD> langs[] = {{L"DE", 1}, {L"d", 0}, {L"sx-US", 2}, {L"en", 2},
                                                    {L"nl-BE", 6}, {L"pt", 0}, {L"", 0}};
  for (const auto& [lang, num] : langs) EXPECT_EQ(uGetLangDBNum(lang), num) << sToString(lang);
  std::vector<std::wstring> texts{L"a"};
  PadTexts10(texts);
  EXPECT_EQ(texts.size(), 10u);
  // Padding only ever lengthens: one text grows to ten, while twelve stay twelve and are not cut.
  std::vector<std::wstring> many(12, L"x");
  PadTexts10(many);
  EXPECT_EQ(many.size(), 12u);
}
}  // namespace pubdb_rows_tests
