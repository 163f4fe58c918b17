// The content rows of a hand-made table of contents and the appendix, read
// back from a SQLite publication database.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/pubdb_tables.h"
#include "fundel/numbers.h"
#include "persist/toc_db_props.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_fill_fixture.h"

namespace pubdb_toc_content_tests {
using pubdb_fill_fixture::CPubDbFillRun;

// Main TOC "Main" (content id 77): chapter Engine with an external module,
// its sub-chapter Pump, a skipped module, the sub-TOC SUB1 (file found)
// with chapter Inside, the sub-TOC SUB2 (file missing) and an extra entry.
struct STocTree {
  STocTree() {
    main.SetTitle(L"Main");
    main.SetDBContID(77);
    // Entries go into the flat list of the given TOC; nesting is expressed by the level and the
    // parent passed to the constructor. The return type is the base pointer, hence the casts at
    // the calls.
    auto add = [](CTocEntryTOC& toc, CTocEntry* entry, DWORD level, const std::wstring& title) {
      entry->SetLevel(level);
      entry->SetTitle(title);
      toc.rvGetTOCNotConst().push_back(entry);
      return entry;
    };
    auto* engine = static_cast<CTocEntryChap*>(add(main, new CTocEntryChap(&main, &main, 1, L""), 0, L"Engine"));
    auto* dm = static_cast<CTocEntryDM*>(add(main, new CTocEntryDM(&main, engine), 1, L""));
    // The prefix "1." and the number 1 set below appear in the database as the text number 1.1.
    dm->SetDMC(L"DMC-X-A");
    dm->SetPreNum(L"1.");
    dm->SetChapNum(1);
    add(main, new CTocEntryChap(&main, engine, 2, L"1."), 1, L"Pump");
    // An entry with this level gets no content row and uses up no sequence number: Pump has 5 and
    // the next sub-TOC 6.
    add(main, new CTocEntryDM(&main, engine), CTocEntry::guNoLevel, L"skipped");
    sub1 = static_cast<CTocEntryIO*>(add(main, new CTocEntryIO(&main, &main), 0, L"Sub one"));
    sub1->SetCode(L"SUB1");
    // The two titles end up in different places: the link title is the text of the content row,
    // while "Sub one" goes to TitleToc.
    sub1->SetLinkTitle(L"Link one");
    // This flag is what sets SUB1 apart from SUB2 below, which goes without it and is reported as
    // not existing when sub-TOCs are followed.
    sub1->SetFlagExist();
    add(*sub1, new CTocEntryChap(sub1, sub1, 1, L""), 1, L"Inside");
    auto* sub2 = static_cast<CTocEntryIO*>(add(main, new CTocEntryIO(&main, &main), 0, L"Sub two"));
    sub2->SetCode(L"SUB2");
    auto* extra = static_cast<CTocEntryEx*>(add(main, new CTocEntryEx(&main, &main), 0, L"Other pub"));
    extra->SetChapNum(3);
  }
  CTocEntryZERAN main{nullptr, nullptr};
  CTocEntryIO* sub1 = nullptr;
};

// Returns the result as one flat list, row after row, so columns must match the number of selected
// expressions. Seven rows of eight columns give 56 values.
std::vector<std::wstring> Rows(CDBCoreW& db, const std::wstring& sql, DWORD columns) {
  std::vector<std::wstring> values;
  db.FillStringVector(sql, values, columns);
  return values;
}

struct STocFill {
  // Sets the follow switch before anything is written, connects before the tables are created, and
  // then fills the content. Rows may still wait in buffers afterwards, so a test has to call
  // PersistFinish before it queries.
  explicit STocFill(bool follow) : run(CREA_NEW) {
    run.moRefPursuit = follow;
    CDBPublish& w = run.rWriter();
    w.pCGetCore()->Connect();
    w.rCreateTabs();
    // The same four numbers go into the first stack entry below. In the results, 9 is the content
    // group of the main TOC's rows and 3 the TitleTocID of the appendix act.
    w.SetRootIDs(5, 9, 3, 1);
    std::vector<std::unique_ptr<CTocDBProps>> stack;
    stack.push_back(std::make_unique<CTocDBProps>(5, 9, 3, 1, &tree.main));
    TFileHashPair hashes;
    written = w.uFillTocContent(tree.main, hashes, stack, 0, std::wstring());
    // Taken directly after the fill, so that the appendix test can expect the following number for
    // its own row.
    seq = w.uGetSeq();
    writer = &w;
    db = w.pCGetCore();
  }
  CPubDbFillRun run;
  STocTree tree;
  DWORD written = 0, seq = 0;
  CDBPublish* writer = nullptr;
  CDBCoreW* db = nullptr;
};

TEST(PubDbTocContent, RowsOfTheTree) {
  STocFill fill(true);
  fill.writer->pCGetTabs()->PersistFinish();
  EXPECT_EQ(fill.written, 1u) << "one data-module entry";
  EXPECT_EQ(fill.seq, 8u) << "the outermost counter: 1, once more for the empty prefix, six rows";
  CDBCoreW& db = *fill.db;
  // IDs given out during the fill are looked up instead of written as constants, so the expected
  // rows stay valid if the numbering shifts.
  const std::wstring subAct = sGetStrW(fill.tree.sub1->uGetDBActID());
  const std::wstring engine = db.sGetSingleRslt(L"SELECT ID_Cont FROM Cont WHERE Txt = 'Engine'");
  const std::wstring sub = db.sGetSingleRslt(L"SELECT ID_Cont FROM Cont WHERE Txt = 'Link one'");
  const std::wstring group = db.sGetSingleRslt(L"SELECT ContGrpID FROM Cont WHERE Txt = 'Inside'");
  // A followed sub-TOC gets a content group of its own, apart from the main TOC's 9.
  EXPECT_NE(group, L"9");
  // Seq, Lvl, LayoutID, ActID, ParentContID (0: NULL), TxtNum, Txt, ContGrpID.
  const std::vector<std::wstring> expected{
      L"3", L"0", L"1",  L"1",    L"77",   L"1",   L"Engine",                     L"9",
      L"4", L"1", L"1",  L"2",    engine,  L"1.1", L"DBT_MOD_EXTERNAL,DMC-X-A",   L"9",
      L"5", L"1", L"1",  L"1",    engine,  L"1.2", L"Pump",                       L"9",
      L"6", L"0", L"10", subAct,  L"77",   L"",    L"Link one",                   L"9",
      L"1", L"1", L"1",  L"1",    sub,     L"1",   L"Inside",                     group,
      L"7", L"0", L"15", L"1",    L"0",    L"",    L"DBT_SUBTOC_NOTEXISTS,SUB2",  L"9",
      L"8", L"0", L"13", L"1",    L"0",    L"3",   L"Other pub",                  L"9"};
  // Sorting by ID shows the writing order: Inside comes directly after its sub-TOC's row, with a
  // sequence that starts again at 1, and the main TOC then goes on with 7. The condition leaves
  // out the row with ID 1.
  EXPECT_EQ(Rows(db, L"SELECT Seq, Lvl, LayoutID, ActID, COALESCE(ParentContID, 0), COALESCE(TxtNum, ''), Txt, "
                     L"ContGrpID FROM Cont WHERE ID_Cont > 1 ORDER BY ID_Cont",
                 8),
            expected);
  // A sub-chapter's title holds the path from its parent chapter. Inside starts a new path because
  // it belongs to the sub-TOC.
  EXPECT_EQ(Rows(db, L"SELECT Txt FROM TitleChap WHERE ID_TitleChap > 1 ORDER BY ID_TitleChap", 1),
            (std::vector<std::wstring>{L"Engine", L"Engine / Pump", L"Inside"}));
  // SUB2 has no title row, since its file is missing.
  EXPECT_EQ(Rows(db, L"SELECT Txt, PubTitle FROM TitleToc WHERE ID_TitleToc > 1", 2),
            (std::vector<std::wstring>{L"Main / Sub one", L"Sub one"}));
  // The comparison in the select list yields 1 in SQLite when it holds, so the last value says
  // that the act is its own module group.
  EXPECT_EQ(Rows(db, L"SELECT ActType, Cntxt, TitleChapID, ModGrpID = ID_Act FROM Act WHERE ID_Act = " + subAct, 4),
            (std::vector<std::wstring>{L"7", L"0", L"1", L"1"}));
  // The servlet row leads from the sub-TOC's act to the group that holds its entries.
  EXPECT_EQ(Rows(db, L"SELECT GrpID FROM Act2Servlet WHERE ActID = " + subAct, 1), (std::vector<std::wstring>{group}));
  EXPECT_EQ(Rows(db, L"SELECT FrameID, PubFileID FROM Act2File WHERE ActID = " + subAct, 2),
            (std::vector<std::wstring>{L"4", L"4"}));
  EXPECT_EQ(Rows(db, L"SELECT ContID, PubFileID, MCode, RefState FROM ExternalRef", 4),
            (std::vector<std::wstring>{sGetStrW(db.uGetSingleRslt(L"SELECT ID_Cont FROM Cont WHERE Seq = 4")), L"1",
                                       L"DMC-X-A", L"1"}))
      << "the external module only: a followed sub-TOC without file has no reference row";
}

TEST(PubDbTocContent, SubTocNotFollowedAndTheAppendix) {
  STocFill fill(false);
  // The appendix of a run whose TOC placed every module: its rows, and 0.
  TFileHashPair hashes;
  // Has to run before PersistFinish, or its rows would still be waiting when the queries run. With
  // an empty module list the result is 0, yet the heading rows are written.
  EXPECT_EQ(fill.writer->uFillAppendix({}, hashes), 0u);
  fill.writer->pCGetTabs()->PersistFinish();
  CDBCoreW& db = *fill.db;
  // SUB1 has its file, but with following switched off it gets the same kind of row as SUB2.
  EXPECT_EQ(Rows(db, L"SELECT Txt, LayoutID, COALESCE(ParentContID, 0) FROM Cont WHERE Txt LIKE 'DBT_SUBTOC%' ORDER "
                     L"BY ID_Cont",
                 3),
            (std::vector<std::wstring>{L"DBT_SUBTOC_NOTAVAILABLE,SUB1", L"15", L"0", L"DBT_SUBTOC_NOTAVAILABLE,SUB2",
                                       L"15", L"0"}));
  // Unlike in the followed run, both sub-TOCs get a reference row here, next to the external
  // module.
  EXPECT_EQ(Rows(db, L"SELECT MCode FROM ExternalRef ORDER BY ID_ExternalRef", 1),
            (std::vector<std::wstring>{L"DMC-X-A", L"SUB1", L"SUB2"}));
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Cont WHERE Txt = 'Inside' AND ContGrpID = 1"), 1u)
      << "entries of a missing sub-TOC go to content group 1";

  const std::wstring chap = db.sGetSingleRslt(L"SELECT ID_TitleChap FROM TitleChap WHERE Txt = 'DBT_PUB_APPENDIX'");
  EXPECT_EQ(Rows(db, L"SELECT Cntxt, TitleTocID FROM Act WHERE TitleChapID = " + chap, 2),
            (std::vector<std::wstring>{L"1", L"3"}));
  // The appendix row continues the main TOC's sequence, one past the last number used, and carries
  // the letter A as its text number.
  EXPECT_EQ(Rows(db, L"SELECT Seq, Lvl, LayoutID, ActID, TxtNum, ContGrpID FROM Cont WHERE Txt = 'DBT_PUB_APPENDIX'",
                 6),
            (std::vector<std::wstring>{sGetStrW(fill.seq + 1), L"0", L"14", L"1", L"A", L"9"}));
}

TEST(PubDbTocContent, StatusRowsOfTocLevels) {
  // The followed IO sub-TOC of the tree, then an own-format TOC and a list.
  STocFill fill(true);
  CTocEntryZERAN own(nullptr, nullptr);
  // The language is given in capitals and expected in lower case in the status row.
  own.SetLanguage(L"DE");
  CTocEntryList list;
  list.SetLanguage(L"EN");
  CDBTabs& tabs = *fill.writer->pCGetTabs();
  // The fill has already added a status row for SUB1, so these two follow it in ID order. SUB2
  // appears in no status row.
  fill.writer->PersistTocStatus(tabs.mCStatusInfo, 2, 1, L"OWN", &own);
  fill.writer->PersistTocStatus(tabs.mCStatusInfo, 2, 1, L"LIST", &list);
  tabs.PersistFinish();
  // MCode, SITypeID, IssInwork, IssType, Lang, SecClass (padded), Remarks.
  const std::vector<std::wstring> expected{
      L"SUB1", L"3", L"",   L"0", L"",   L"00", L"",           //
      L"OWN",  L"7", L"",   L"1", L"de", L"00", L"",           //
      L"LIST", L"8", L"00", L"1", L"en", L"01", L"temporary"};
  // COALESCE turns NULL into an empty text, so the expected list does not tell a missing value
  // from an empty one.
  EXPECT_EQ(Rows(*fill.db,
                 L"SELECT MCode, SITypeID, COALESCE(IssInwork, ''), IssType, COALESCE(Lang, ''), "
                 L"COALESCE(SecClass, ''), COALESCE(Remarks, '') FROM StatusInfo ORDER BY ID_StatusInfo",
                 7),
            expected);
  EXPECT_EQ(fill.db->sGetSingleRslt(L"SELECT IssNo FROM StatusInfo WHERE MCode = 'LIST'"), L"001");
}
}  // namespace pubdb_toc_content_tests
