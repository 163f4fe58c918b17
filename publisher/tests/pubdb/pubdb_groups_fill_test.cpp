// Content rows the writer builds on SQLite: chapters of module groups with
// their titles and sub-chapters, container alternatives, sub-TOC groups and
// file entries of a TOC.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "fundel/dates.h"
#include "fundel/files.h"
#include "persist/persist_fixture.h"
#include "pressel/run.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "pubdb/db_publish.h"
#include "tabulo/rec_set.h"
#include "xml/document.h"
#include "xml/node.h"

namespace pubdb_groups_fill_tests {

// Checks the content rows CDBPublish writes for chapters, files, sub-TOCs, containers and Brex
// files by reading them back from SQLite with SQL. SetUp ties the writer to mDb and draws a
// content group of its own; each test then builds its input, calls one Persist method and compares
// the tables. mProps carries the group and the running sequence from call to call, so successive
// calls in one test continue the same list. What the writer has collected must be flushed before
// it is queried: vConts does this itself, and a test that checks tables directly has to call it or
// Flush first.
class PubDbGroupsFill : public persist_test::PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    auto* listener = new CDBOrmListenerDBW;
    listener->SetDB(&mDb);
    mWriter.rvGetListeners().push_back(listener);
    mWriter.SetDBMain(&mDb);
    // The tables must exist before the next line, which draws the group ID from their ContGrp
    // index. They are created after the listener and the main database are set.
    mWriter.rCreateTabs();
    // A freshly drawn ID keeps the group apart from others: vConts filters on it and so sees only
    // rows of this test's group.
    mProps.muContGrpID = static_cast<DWORD>(iPersistNewInx(mWriter.pCGetTabs()->mCInxContGrp));
    mProps.muTitleTocID = 1;
  }
  // A parsed issue-2.3 module of the code's chapter, section, subsection
  // and subject, with the technical name.
  std::unique_ptr<CMod> pMod(const std::string& file, const std::string& code, const std::string& techname) {
    mod_test::SModuleText text{"descript", "<para>x</para>", ""};
    std::string xml = mod_test::sModule23(text);
    // The code is cut by position into 2, 1, 1 and 2 characters: "341020" gives chapter 34,
    // section 1, subsection 0 and subject 20.
    const std::string avee = "<chapnum>" + code.substr(0, 2) + "</chapnum><section>" + code.substr(2, 1) +
                             "</section><subsect>" + code.substr(3, 1) + "</subsect><subject>" + code.substr(4, 2) +
                             "</subject>";
    // This must match the text sModule23 writes, character for character. If it is not found,
    // replace gets npos as its position and throws std::out_of_range, so a changed template cannot
    // leave every module with the same code unnoticed.
    const std::string old = "<chapnum>32</chapnum><section>1</section><subsect>0</subsect><subject>00</subject>";
    xml.replace(xml.find(old), old.size(), avee);
    // 7 is the length of "Tech 23". Only the technical name is exchanged; the "Info 23" in the
    // expected titles is not set here.
    xml.replace(xml.find("Tech 23"), 7, techname);
    auto module = pParsed(file, xml);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A null
    // pointer would still reach the caller.
    EXPECT_TRUE(module != nullptr) << file;
    return module;
  }
  // Finishing brings the rows to the database, and starting again lets the writer go on
  // afterwards, so a test can flush between two calls.
  void Flush() {
    mWriter.pCGetTabs()->PersistFinish();
    mWriter.pCGetTabs()->PersistStart();
  }
  // The content rows of the group in sequence, "Lvl|Layout|TxtNum|Txt|act|parent" each (act and parent
  // relative: "A" for an act above 2, the sequence of the parent row, or 0).
  std::vector<std::wstring> vConts() {
    Flush();
    std::vector<std::wstring> rows;
    // Real act and row IDs depend on what was written before, so the query replaces them with
    // stable values. ifnull is needed because || yields NULL as soon as one part is NULL. The LEFT
    // JOIN keeps rows whose parent is not in Cont and shows them with parent 0, which is also what
    // a made-up parent ID gives.
    CRecSet rs(mDb, L"SELECT c.Lvl || '|' || c.LayoutID || '|' || ifnull(c.TxtNum, '') || '|' || ifnull(c.Txt, '') "
                    L"|| '|' || CASE WHEN c.ActID > 2 THEN 'A' ELSE c.ActID END || '|' || ifnull(p.Seq, 0) "
                    L"FROM Cont c LEFT JOIN Cont p ON p.ID_Cont = c.ParentContID WHERE c.ContGrpID = " +
                        std::to_wstring(mProps.muContGrpID) + L" ORDER BY c.Seq");
    for (; !rs.oEOF(); rs.MoveNext()) rows.push_back(rs.sGetValueW(0));
    return rows;
  }

  CDBPublish mWriter{&mRun};
  CTocDBProps mProps;
};

// Covers three ways a chapter gets its title. Equal codes with "Pump, front" and "Pump, rear"
// share the part before the comma, giving "Pump"; "Lamp front" and "Lamp rear" share only a first
// word, giving "Lamp ...". The last two codes differ in the subject, so the chapter shows the
// common "34-10 ..." and each subject, -00 and -20, gets a sub-chapter.
TEST_F(PubDbGroupsFill, ChapterTitlesAndSubChapters) {
  auto a1 = pMod("a1.xml", "321000", "Pump, front");
  auto a2 = pMod("a2.xml", "321000", "Pump, rear");
  auto b1 = pMod("b1.xml", "330000", "Lamp front");
  auto b2 = pMod("b2.xml", "330000", "Lamp rear");
  auto c1 = pMod("c1.xml", "341000", "Alpha");
  auto c2 = pMod("c2.xml", "341020", "Beta");
  DWORD count = 0;
  mWriter.PersistModGroups({a1.get(), a2.get(), b1.get(), b2.get(), c1.get(), c2.get()}, mHashes, mProps, 0,
                           std::wstring(), true, 0, count);
  // The count is of modules, not of rows: six modules lead to eleven content rows.
  EXPECT_EQ(count, 6u);
  // The last number is the sequence of the parent row. Row 7 is the third chapter, rows 8 and 10
  // are its sub-chapters, and the modules in rows 9 and 11 hang below those. Heading rows stay on
  // act 1, while module rows have acts of their own.
  const std::vector<std::wstring> expected = {
      L"0|1|1|AJ-A-32-10 - Pump|1|0",
      L"1|1|1.1|Pump, front - Info 23|A|1",
      L"1|1|1.2|Pump, rear - Info 23|A|1",
      L"0|1|2|AJ-A-33-00 - Lamp ...|1|0",
      L"1|1|2.1|Lamp front - Info 23|A|4",
      L"1|1|2.2|Lamp rear - Info 23|A|4",
      L"0|1|3|AJ-A-34-10 ...|1|0",
      L"1|1|3.1|-00 - Alpha|1|7",
      L"2|1|3.1.1|Alpha - Info 23|A|8",
      L"1|1|3.2|-20 - Beta|1|7",
      L"2|1|3.2.1|Beta - Info 23|A|10",
  };
  EXPECT_EQ(vConts(), expected);
  // Three chapters and two sub-chapters make five titles, each with its title ID beside it.
  EXPECT_EQ(mProps.mvsChapTitles.size(), 5u);
  EXPECT_EQ(mProps.mvuTitleChapIDs.size(), 5u);
  // The sequence ends at the number of the last row written, so a next call would go on with 12.
  EXPECT_EQ(mProps.muSeq, 11u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM TitleChap WHERE Txt = 'AJ-A-34-10 ...'"), 1u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM Act2Servlet WHERE GrpID = " + std::to_wstring(mProps.muContGrpID)), 6u) << "one per module";
}

TEST_F(PubDbGroupsFill, FileEntriesOfATocMissingPdfAndOther) {
  const std::wstring folder = mRun.rsGetPathInModule();
  std::filesystem::create_directories(sToString(folder));
  // A minimal PDF whose Info object names an author but no dates. That leads to the remark "by
  // Ann" and to the file time as issue date, both checked below.
  std::ofstream(sToString(folder) + "/doc.pdf", std::ios::binary)
      << "%PDF-1.4\n1 0 obj<</Author(Ann)>>endobj\ntrailer<</Info 1 0 R>>\n%%EOF\n";
  std::ofstream(sToString(folder) + "/notes.txt", std::ios::binary) << "x";
  CTocEntryZERAN toc(nullptr, nullptr);
  // No content row 77 exists, so vConts shows parent 0 for these entries. The real parent ID is
  // queried separately.
  toc.SetDBContID(77);
  // The missing PDF gets layout 16, while the existing text file keeps layout 1; both carry the
  // DBT_NO_MOD mark and share act 2. Only the existing PDF gets a plain title and an act of its
  // own.
  const struct {
    const wchar_t* pcFile;
    bool oExists, oPdf;
    const wchar_t* pcRow;
  } cases[] = {
      {L"gone.pdf", false, true, L"2|16||DBT_NO_MOD,T gone.pdf|2|0"},
      {L"notes.txt", true, false, L"2|1||DBT_NO_MOD,T notes.txt|2|0"},
      {L"doc.pdf", true, true, L"2|1||T doc.pdf|A|0"},
  };
  std::vector<std::unique_ptr<CTocEntryFile>> entries;
  std::vector<std::wstring> expected;
  for (const auto& c : cases) {
    entries.push_back(std::make_unique<CTocEntryFile>(&toc, &toc, folder + L"/" + c.pcFile));
    CTocEntryFile& entry = *entries.back();
    entry.SetTitle(std::wstring(L"T ") + c.pcFile);
    entry.SetLevel(2);
    if (c.oExists) entry.SetFlagExist();
    if (c.oPdf) entry.SetFlagPDF();
    // All three calls use the same mProps, so the rows are numbered 1 to 3 in the order of the
    // cases.
    mWriter.PersistTocFileEntry(entry, mProps, mHashes);
    expected.push_back(c.pcRow);
  }
  EXPECT_EQ(vConts(), expected);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM Cont WHERE ParentContID = 77"), 3u);
  EXPECT_EQ(mDb.sGetSingleRslt(L"SELECT Tooltip FROM Cont WHERE ParentContID = 77 AND Seq = 3"), L"doc.pdf");
  // The PDF's rows: issue date from the file time (no dates in the file), remarks from the author.
  const DWORD day = static_cast<DWORD>(dGetTimeUTC(iGetFileTime(folder + L"/doc.pdf", 0)));
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM StatusInfo WHERE MCode = 'doc.pdf' AND SITypeID = 9 AND "
                               L"IssNo = '001' AND IssInwork = '00' AND SecClass = '00' AND Remarks = 'by Ann' AND "
                               L"TName = 'T doc.pdf' AND IssDate = " + std::to_wstring(day)),
            1u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM PubFile WHERE PFTypeID = 13 AND PFPath = 'Release/XML' AND "
                               L"PFName = 'doc' AND PFExt = 'pdf' AND PFExtOrg = 'pdf'"),
            1u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM Act WHERE ActType = 9 AND TitleSub = 'T doc.pdf' AND "
                               L"TitleChapID = 1 AND Cntxt = 1"),
            1u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM Act2File a JOIN PubFile f ON f.ID_PubFile = a.PubFileID "
                               L"WHERE f.PFTypeID = 13 AND a.FrameID = 4"),
            1u);
  // Acts 1 and 2 are the fixed ones, so any ID above 2 was created by this test.
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM Act WHERE ID_Act > 2"), 1u) << "only the PDF gets an act";
}

TEST_F(PubDbGroupsFill, SubTocsOfOneGroupWithTitlePaths) {
  CTocEntryZERAN main(nullptr, nullptr);
  main.SetTitle(L"Main");
  // As no content row 50 exists, the group chapter appears with parent 0 in vConts; its
  // ParentContID is therefore read directly further down.
  main.SetDBContID(50);
  std::vector<std::unique_ptr<CTocEntryZERAN>> subs;
  std::vector<CTocEntryTOC*> list;
  for (int i = 1; i <= 3; ++i) {
    subs.push_back(std::make_unique<CTocEntryZERAN>(&main, &main, L"sub" + std::to_wstring(i) + L".xml"));
    // The codes run from PMC-AB-10101-00 to PMC-AB-10103-00. The group title masks the end of the
    // number as 101xx and shortens the titles "Vol 1" to "Vol 3" to "Vol ...", while the single
    // rows show the link titles.
    subs.back()->SetCode(L"PMC-AB-1010" + std::to_wstring(i) + L"-00");
    subs.back()->SetTitle(L"Vol " + std::to_wstring(i));
    subs.back()->SetLinkTitle(L"Link " + std::to_wstring(i));
    list.push_back(subs.back().get());
  }
  std::vector<std::unique_ptr<CTocDBProps>> groups;
  // The first entry is a copy of mProps and so has the same group ID, which lets vConts find the
  // rows although mProps itself is not passed.
  groups.push_back(std::make_unique<CTocDBProps>(mProps));
  groups.back()->mpCTocEntry = &main;
  DWORD count = 0;
  mWriter.PersistTocGroups(list, mHashes, groups, std::wstring(), true, 0, count);
  EXPECT_EQ(vConts(), (std::vector<std::wstring>{L"0|1|1|PMC-AB-101xx - Vol ...|1|0", L"1|10|1.1|Link 1|A|1",
                                                 L"1|10|1.2|Link 2|A|1", L"1|10|1.3|Link 3|A|1"}));
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT ParentContID FROM Cont WHERE Seq = 1 AND ContGrpID = " + std::to_wstring(mProps.muContGrpID)), 50u)
      << "the group chapter hangs below the root content row";
  // This has to be an ASSERT, because the loop below reads groups[1] to groups[3].
  ASSERT_EQ(groups.size(), 4u) << "a content group per sub-TOC";
  // Entry 0 is the main TOC's group, so sub-TOC i belongs to groups[i + 1], with a main act and a
  // content group of its own.
  for (int i = 0; i < 3; ++i) {
    const CTocEntryTOC& sub = *subs[i];
    const std::wstring act = std::to_wstring(sub.uGetDBActID());
    EXPECT_EQ(groups[i + 1]->muMainActID, sub.uGetDBActID());
    EXPECT_NE(groups[i + 1]->muContGrpID, mProps.muContGrpID);
    EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM Act2Servlet WHERE GrpID = " +
                                 std::to_wstring(groups[i + 1]->muContGrpID) + L" AND ActID = " + act),
              1u);
    EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM Act2File WHERE FrameID = 4 AND PubFileID = 4 AND ActID = " + act),
              1u);
    EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM StatusInfo WHERE PubFileID = 2 AND ActID = " + act), 1u);
    EXPECT_EQ(mDb.sGetSingleRslt(L"SELECT t.Txt FROM TitleToc t JOIN Act a ON a.TitleTocID = t.ID_TitleToc WHERE "
                                 L"a.ActType = 7 AND a.ID_Act = " + act),
              L"Main / Vol " + std::to_wstring(i + 1))
        << "each title path starts at the main TOC";
  }
}

TEST_F(PubDbGroupsFill, ContainerAlternativesFoundMissingAndWithoutCode) {
  auto found = pMod("m1.xml", "321000", "Pump, front");
  CFileHead head = CFileHead::create(CONTAINER, 2.3);
  std::unique_ptr<CMod> container(CMod::pCCreate(&head, nullptr, &mRun));
  ASSERT_TRUE(container && container->oIsContainer());
  CXmlDocument doc = CXmlDocument::create();
  // Both coded references carry the same code, which differs from that of m1.xml. Whether an
  // alternative counts as found thus depends on the target set by hand, not on the code.
  const std::string avee = "<avee><modelic>ZZ</modelic><sdc>A</sdc><chapnum>99</chapnum><section>1</section>"
                           "<subsect>0</subsect><subject>00</subject><discode>01</discode><discodev>A</discodev>"
                           "<incode>520</incode><incodev>A</incodev><itemloc>A</itemloc></avee>";
  ASSERT_TRUE(doc.loadXMLUtf8("<c><refdm>" + avee + "</refdm><refdm>" + avee + "</refdm><refdm/></c>"));
  for (CXmlNode node = doc.documentElement().firstChild(); node; node = node.nextSibling())
    container->pAddRefDM(node);
  ASSERT_EQ(container->rvGetRexDMs().size(), 3u);
  // Only the first reference gets a target. The second keeps its code without a module, and the
  // third, made from an empty refdm, has neither.
  container->rvGetRexDMs()[0]->mpTargetMod = found.get();
  container->rvGetRexDMs()[0]->miLinkState = 0;
  const std::wstring missing = container->rvGetRexDMs()[1]->rsGetDMC();
  ASSERT_FALSE(missing.empty());
  mWriter.PersistContainerRefs(*container, mProps, mHashes, true, 2, 3, 0);
  // The found alternative shows the module's title and an act of its own. The missing one shows
  // its code on act 2, and the one without a code gets layout 16 and nothing after the comma.
  EXPECT_EQ(vConts(), (std::vector<std::wstring>{L"3|1||Pump, front - Info 23|A|0", L"3|1||DBT_NO_MOD," + missing + L"|2|0",
                                                 L"3|16||DBT_NO_MOD,|2|0"}));
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM ExternalRef e JOIN Cont c ON c.ID_Cont = e.ContID WHERE "
                               L"e.PubFileID = 1 AND e.RefState = 1 AND c.Seq = 2 AND e.MCode = '" + missing + L"'"),
            1u)
      << "only the alternative not in the publication points outside";
  // With the check above, this shows that neither the found alternative nor the one without a code
  // adds an external reference.
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM ExternalRef"), 1u);
  EXPECT_EQ(found->rvuGetDBActIDs().size(), 1u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM Act2Servlet WHERE ActID = " +
                               std::to_wstring(found->uGetLastDBActID())),
            1u);
}

TEST_F(PubDbGroupsFill, BrexFilesWithTheirRowsNewAndUnchanged) {
  mod_test::SModuleText text{"brex", "<brex/>", ""};
  CFileHead& head = rHead("rules.xml", mod_test::sModule41(text));
  CPubDataSet& dataSet = *mRun.pCGetDataSet();
  dataSet.AddBrex(&head);
  const std::wstring path = head.rsGetFileComplete();
  // The second time with its hash computed beside: the same as the first's.
  TFileHashPair hashes;
  for (const bool again : {false, true}) {
    // The first pass leaves its result in mHashes.second. Taking it as the earlier hash of the
    // second pass makes the unchanged file compare as equal.
    if (again) hashes.first = mHashes.second;
    // An empty list in the first pass means nothing is computed ahead, so the two passes cover
    // both ways of getting the hash.
    CFileHashAhead ahead(again ? std::vector<std::wstring>{path} : std::vector<std::wstring>());
    mWriter.PersistBrexFiles({path}, again ? hashes : mHashes, &ahead);
    Flush();
  }
  EXPECT_EQ(hashes.second, mHashes.second);
  // The second pass adds rows of its own instead of reusing the first ones, hence two rows for one
  // file.
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM PubFile WHERE PFTypeID = 2 AND PFPath = 'Release/Brex' AND "
                               L"PFName = 'rules' AND PFExt = 'xml'"),
            2u);
  // The inner query fixes the order by ID before group_concat joins the values, so "2,0" reads as
  // first pass, then second pass.
  EXPECT_EQ(mDb.sGetSingleRslt(L"SELECT group_concat(Changed) FROM (SELECT Changed FROM PubFile WHERE PFTypeID = 2 "
                               L"ORDER BY ID_PubFile)"),
            L"2,0")
      << "new, then unchanged against the earlier hash";
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM Act a JOIN Act2File f ON f.ActID = a.ID_Act JOIN PubFile p ON "
                               L"p.ID_PubFile = f.PubFileID JOIN StatusInfo s ON s.ActID = a.ID_Act AND s.PubFileID = "
                               L"p.ID_PubFile WHERE a.ActType = 1 AND a.Cntxt = 1 AND a.TitleChapID = 1 AND f.FrameID = 4 "
                               L"AND p.PFTypeID = 2"),
            2u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM TitleMod WHERE Txt LIKE '% - %'"), 2u);
}

}  // namespace pubdb_groups_fill_tests
