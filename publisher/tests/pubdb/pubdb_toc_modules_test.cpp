// The content rows of an own-format table of contents with parsed modules:
// titles, tooltips, a container, a wiring module, a module placed twice and
// an entry whose file is known without a module, read back from SQLite.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/pubdb_tables.h"
#include "fundel/convert.h"
#include "helpers/dm_key.h"
#include "persist/toc_db_props.h"
#include "pressel/run.h"
#include "pressel_test_helpers.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_schema.h"
#include "toc/toc_ivz_fixture.h"

namespace pubdb_toc_modules_tests {
using toc_ivz_test::sChapItem;
using toc_ivz_test::sDmc;
using toc_ivz_test::sDmFile;
using toc_ivz_test::sDocItem;
using toc_ivz_test::sToc;

// Modules 001 (shown twice), 050 (container), 071 (wiring), 060 (a file
// entry without module) below chapter "Engine" of the TOC BIKE-C3002-00001,
// then a PDF file; the content fill of a writer on a fresh SQLite database.
struct SModuleTocFill {
  explicit SModuleTocFill(bool developer) : oldDeveloper(goRegDeveloper) {
    goRegDeveloper = developer;
    run.rSettings().rGetIniConfig().SetCreateElectric(true);
    run.AddModule("001", "descript", "Pump", "Description");
    run.AddModule("050", "container", "Box", "Set");
    run.AddModule("071", "wrngdata", "Wires", "Data");
    run.AddModule("060", "proced", "Filter", "Change");
    run.Put("job/Input/manual.pdf", "%PDF-1.4");
    run.Add("BIKE-C3002-00001.xml",
            sToc(sChapItem("Engine", sDocItem("", "001") + sDocItem("Box title", "050") + sDocItem("", "071") +
                                         sDocItem("Again", "001")) +
                 "<Item Type=\"0\"><Name>Manual</Name><Attach>manual.pdf</Attach></Item>"));
    CTocEntryTOC& toc = run.rReadToc("BIKE-C3002-00001.xml");
    toc.SetDBContID(77);
    auto* known = new CTocEntryDM(&toc, &toc);
    known->SetLevel(0);
    known->SetDMC(sToWString(sDmc("060")));
    known->SetDMCode(sMakeDMKey(*run.pCGetFileList()->pCFindFile(sToWString(sDmFile("060")))));
    toc.rvGetTOCNotConst().push_back(known);

    db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + (run.mTemp / "pub.db") + ";").c_str(), "", "");
    CreatePubDbSchema(db);
    auto* listener = new CDBOrmListenerDBW;  // the writer's from here on
    listener->SetDB(&db);
    writer.rvGetListeners().push_back(listener);
    writer.SetDBMain(&db);
    writer.rCreateTabs();
    writer.SetRootIDs(5, 9, 3, 1);
    std::vector<std::unique_ptr<CTocDBProps>> stack;
    stack.push_back(std::make_unique<CTocDBProps>(5, 9, 3, 1, &toc));
    TFileHashPair hashes;
    written = writer.uFillTocContent(toc, hashes, stack, 0, std::wstring());
    writer.pCGetTabs()->PersistFinish();
  }
  ~SModuleTocFill() { goRegDeveloper = oldDeveloper; }
  std::vector<std::wstring> Rows(const std::wstring& sql, DWORD columns) {
    std::vector<std::wstring> values;
    db.FillStringVector(sql, values, columns);
    return values;
  }
  std::wstring sActs(const std::string& infoCode) {
    std::wstring list;
    for (DWORD act : run.pModule(infoCode)->rvuGetDBActIDs())
      list += (list.empty() ? L"" : L",") + sToWString(std::to_string(act));
    return list;
  }

  bool oldDeveloper;
  CHubReset reset;
  CRecordingListener messages;
  toc_ivz_test::CIvzRun run;
  CDBCoreW db;
  CDBPublish writer{&run};
  DWORD written = 0;
};

TEST(PubDbTocModules, ContentRowsOfModules) {
  for (bool developer : {false, true}) {
    SModuleTocFill fill(developer);
    const std::wstring pump = L"Pump - Description", dev = developer ? L" (descript)" : L"";
    const std::wstring box = developer ? L"Box title (container)" : L"Box title";
    EXPECT_EQ(fill.written, 4u) << "the wiring module is not counted";
    // Seq, Lvl, LayoutID, TxtNum (1.3 is the wiring module's), Txt, Tooltip (the
    // module names under an own-format TOC).
    const std::vector<std::wstring> expected{
        L"3", L"0", L"1",  L"1",   L"Engine",                              L"",
        L"4", L"1", L"1",  L"1.1", pump + dev,                             pump,
        L"5", L"1", L"11", L"1.2", box,                                    L"Box - Set",
        L"6", L"1", L"1",  L"1.4", L"Again" + dev,                         pump,
        L"7", L"0", L"1",  L"",    L"Manual",                              L"manual.pdf",
        L"8", L"0", L"1",  L"0",   sToWString(sDmc("060")) + L" (proced)", L""};
    EXPECT_EQ(fill.Rows(L"SELECT Seq, Lvl, LayoutID, COALESCE(TxtNum, ''), Txt, COALESCE(Tooltip, '') FROM Cont "
                        L"WHERE ID_Cont > 1 ORDER BY ID_Cont",
                        6),
              expected)
        << developer;
    EXPECT_EQ(fill.db.uGetSingleRslt(L"SELECT count(*) FROM Cont WHERE Txt LIKE 'Wires%'"), 0u);
    EXPECT_TRUE(fill.run.pModule("071")->rvuGetDBActIDs().empty()) << "the wiring module gets no act";
    bool fileMessage = false;
    for (const SMsgEvent& e : fill.messages.mvEvents)
      fileMessage = fileMessage || (e.eType == MSG_FILE && e.uId == 36021 &&
                                    e.sText == L"Create database entries for data module '" +
                                                   sToWString(sDmFile("050")) + L"' (1.2)...");
    EXPECT_TRUE(fileMessage);
  }
}

TEST(PubDbTocModules, ActsOfModulesAndContainer) {
  SModuleTocFill fill(false);
  CMod& pump = *fill.run.pModule("001");
  ASSERT_EQ(pump.rvuGetDBActIDs().size(), 2u) << "placed twice: two acts";
  const std::wstring acts = fill.sActs("001");
  const std::wstring first = sToWString(std::to_string(pump.rvuGetDBActIDs()[0]));
  const std::wstring second = sToWString(std::to_string(pump.rvuGetDBActIDs()[1]));
  const std::wstring box = fill.sActs("050");
  ASSERT_FALSE(box.empty());
  // Each content row of a module points at its own act; the container's at its first one.
  EXPECT_EQ(fill.Rows(L"SELECT ActID FROM Cont WHERE Seq IN (4, 5, 6) ORDER BY Seq", 1),
            (std::vector<std::wstring>{first, box.substr(0, box.find(L',')), second}));
  EXPECT_EQ(fill.db.sGetSingleRslt(L"SELECT ActID FROM Cont WHERE Seq = 8"), L"2") << "no module: act 2";
  const std::wstring engine = fill.db.sGetSingleRslt(L"SELECT ID_TitleChap FROM TitleChap WHERE Txt = 'Engine'");
  EXPECT_EQ(fill.Rows(L"SELECT DISTINCT ActType, TitleTocID, TitleChapID FROM Act WHERE ID_Act IN (" + acts + L")", 3),
            (std::vector<std::wstring>{L"1", L"3", engine}));
  // One servlet row per placement: its act, the context's group and its own content row.
  const std::wstring cont4 = fill.db.sGetSingleRslt(L"SELECT ID_Cont FROM Cont WHERE Seq = 4");
  const std::wstring cont6 = fill.db.sGetSingleRslt(L"SELECT ID_Cont FROM Cont WHERE Seq = 6");
  EXPECT_EQ(fill.Rows(L"SELECT ActID, GrpID, Sel FROM Act2Servlet WHERE ActID IN (" + acts + L") ORDER BY ActID", 3),
            (std::vector<std::wstring>{first, L"9", cont4, second, L"9", cont6}));
  EXPECT_EQ(fill.db.uGetSingleRslt(L"SELECT count(*) FROM Act2File WHERE ActID IN (" + acts + L")"), 2u);
  // The file known without module: a reference row like an external module.
  EXPECT_EQ(fill.Rows(L"SELECT c.Seq, r.PubFileID, r.MCode, r.RefState FROM ExternalRef r JOIN Cont c ON "
                      L"c.ID_Cont = r.ContID",
                      4),
            (std::vector<std::wstring>{L"8", L"1", sToWString(sDmc("060")), L"1"}));
  // The PDF file entry: its file message, then its own act with the file row.
  bool pdf = false, named = false;
  for (const SMsgEvent& e : fill.messages.mvEvents) {
    pdf = pdf || (e.eType == MSG_FILE && e.uId == 36021 && e.sText.find(L"manual.pdf' (PDF)...") != std::wstring::npos);
    named = named || e.sText.find(L"not built yet") != std::wstring::npos;
  }
  EXPECT_TRUE(pdf);
  EXPECT_FALSE(named);
  const std::wstring pdfAct = fill.db.sGetSingleRslt(L"SELECT ActID FROM Cont WHERE Seq = 7");
  EXPECT_NE(pdfAct, L"2");
  EXPECT_EQ(fill.db.uGetSingleRslt(L"SELECT count(*) FROM Act2File WHERE ActID = " + pdfAct), 1u);
}
}  // namespace pubdb_toc_modules_tests
