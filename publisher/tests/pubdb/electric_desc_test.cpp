// The wiring collector's description files: equipment names from the
// nomenclature table, describing modules per column, external systems of the
// configuration, their failures and their rows in the database.
#include <gtest/gtest.h>

#include "dataset/data_set.h"
#include "fundel/message_ids.h"
#include "library/message_ids.h"
#include "pressel/run.h"
#include "pubdb/electric.h"
#include "pubdb/electric_persist_cases.h"
#include "pubdb/pubdb_cases.h"
#include "pubdb/pubdb_schema.h"
#include "tags/tag_fixture.h"
#include "win/utf8.h"

namespace electric_desc_test {

using CDescHead = electric_persist_cases::CElecTestHead;

// Hands description files and small wiring modules to the collector, lets it read them and checks
// what it holds, reports and writes to the database. A test writes its XML into the test
// directory, passes the file's head with one of the Set calls, and then has the files read either
// together through Check or one at a time through the Fill calls. Results are read from the
// collector's getters, the recorded messages, the log and, after PersistIntoNewDb, by SQL. The
// fixture owns the heads, because collector and modules are given their addresses.
class ElectricDescTest : public tag_test::TagTest {
 protected:
  // The reference stays valid when more files are added: the vector holds pointers, so growing it
  // does not move the heads. An empty code stands for a file without a model code of its own.
  const CFileHead& rFile(const std::string& name, const std::string& content, const std::wstring& code = L"") {
    mvDescHeads.push_back(std::make_unique<CDescHead>(sUtf8ToUtf16(mDir.sWrite(name, content)), code));
    return *mvDescHeads.back();
  }
  // The head is stored first because the module is created from its address; there is no file
  // behind the name, the content comes from the XML given to Parse.
  CMod& rWiringModule(const std::wstring& dmc, const std::wstring& modelic) {
    mvDescHeads.push_back(std::make_unique<CDescHead>(L"DMC-" + dmc + L".xml", dmc, modelic));
    mvModules.emplace_back(CMod::pCCreate(mvDescHeads.back().get(), nullptr, &mRun));
    return *mvModules.back();
  }
  // The collector's rows in a new SQLite publication database, left connected.
  void PersistIntoNewDb(CDBCoreW& db) {
    db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + mDir.sPath("pub.db") + ";").c_str(), "", "");
    CreatePubDbSchema(db);
    // The tables must exist before the fill is set up, and PersistFinish comes after the collector
    // has handed over its rows.
    pressel_pubdb_cases::SPubDbFill fill(db);
    mElectric.Persist(*fill.mpTabs, &mRun);
    fill.mpTabs->PersistFinish();
  }
  std::size_t uLogLines(const std::string& part) const {
    std::size_t n = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    for (const std::string& line : vLogLines()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  CElectric mElectric;
  std::vector<std::unique_ptr<CDescHead>> mvDescHeads;
};

std::string sRow(const char* model, const char* rfd, const char* name) {
  return std::string("<Row><model_id>") + model + "</model_id><RFD>" + rfd + "</RFD><nomenclature>" + name +
         "</nomenclature><language>en</language></Row>";
}

TEST_F(ElectricDescTest, NomenclatureNamesTheEquipmentOfItsModel) {
  // The model is written in lower case here and mostly in capitals in the table, and so is the RFD
  // e2, so names are found only if case is ignored.
  mElectric.Parse(&rWiringModule(L"W1", L"bike"),
                  Load(L"<wrngdata><elecequips><elecequip><rfd>E1</rfd></elecequip><elecequip><rfd>e2</rfd>"
                       L"</elecequip><elecequip><rfd>E3</rfd><nomenc>Box</nomenc></elecequip>"
                       L"<elecequip><rfd>E4</rfd></elecequip><elecequip><rfd>E7</rfd><nomenc>Keep</nomenc>"
                       L"</elecequip></elecequips></wrngdata>"));
  const std::string rows = sRow("BIKE", "E1", "short") + sRow("bike", "e1", "longname") +
                           sRow("BIKE", "E2", "LONGNAME") + sRow("BIKE", "E2", "SHORT") +
                           sRow("BIKE", "E3", "FIRST") + sRow("BIKE", "E3", "OTHER") + sRow("CAR", "E4", "X") +
                           sRow("CAR", "E5", "Y") + sRow("TRUCK", "E6", "Z") + sRow("CAR", "E6", "Z");
  mElectric.SetNomenc(&rFile("nomenc.xml", "<Import Table='E_ELEC_NOMENC'>" + rows + "</Import>"));
  // Created after Parse and SetNomenc, so it records just what Check reports.
  CRecordingListener listener;
  mElectric.Check(mRun.pCGetToc());
  // In the order of the module's equipment. Names from the table come out in capitals, while the
  // RFD and a name kept from the module stay as written there.
  const struct {
    const wchar_t* rfd;
    const wchar_t* name;
  } expected[] = {
      {L"E1", L"LONGNAME"},  // the longer name, coming second
      {L"e2", L"LONGNAME"},  // the longer name, coming first
      {L"E3", L"FIRST"},     // equal lengths: the first row
      {L"E4", L""},          // another model's row
      {L"E7", L"Keep"},      // no row
  };
  // Stops the test if the count is wrong, since the loop indexes both lists together.
  ASSERT_EQ(mElectric.rvGetEquips().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(mElectric.rvGetEquips()[i]->msRFD, expected[i].rfd);
    EXPECT_EQ(mElectric.rvGetEquips()[i]->msName, expected[i].name) << sToString(expected[i].rfd);
  }
  // E3 alone has both a name in the module and a row in the table. E1 and E2 also have one name
  // replaced by another, but both come from the table, which is not reported.
  ASSERT_EQ(uCount(listener, MSG_WARN, pressel_msg::kElektricEquipmentRFDAlreadyDescription), 1u) << "only the named equipment";
  EXPECT_TRUE(oHasText(listener, L"RFD 'E3' already has a description 'Box' and will be overwritten by 'FIRST'"));
  // CAR has three rows and TRUCK one, yet each model is logged once.
  EXPECT_EQ(uLogLines("QOR_NOMENC"), 2u) << "one line per further model";
  EXPECT_EQ(uLogLines("more than one MODELIC | BIKE | CAR"), 1u);
  EXPECT_EQ(uLogLines("more than one MODELIC | BIKE | TRUCK"), 1u);
}

TEST_F(ElectricDescTest, DescribingModulesPerColumn) {
  // The first two rows name the same column and module in different case and must end up as one.
  // The WIRENO row has no module, and the CABLES row names a column that does not exist.
  mElectric.SetDataDescDM(&rFile(
      "dd.xml",
      "<import Table='E_DATA_DESC_DM'>"
      "<Row><container>WIRES</container><ename>COLOUR</ename><dmc>dmc-a</dmc></Row>"
      "<row><CONTAINER>wires</CONTAINER><Ename>colour</Ename><DMC>DMC-A</DMC></row>"
      "<Row><container>ELECEQUIP</container><ename>RFD</ename><dmc>DMC-A</dmc></Row>"
      "<Row><container>HARNESS</container><ename>PNR</ename><dmc>DMC-B</dmc></Row>"
      "<Row><container>HARNESS</container><ename>MOD_VALUE</ename><dmc>DMC-B</dmc></Row>"
      "<Row><container>WIRES</container><ename>WIRENO</ename></Row>"
      "<Row><container>CABLES</container><ename>COLOUR</ename><dmc>DMC-C</dmc></Row>"
      "</import>"));
  mElectric.Check(mRun.pCGetToc());
  // WIRES COLOUR is 201, WIRENO 207, ELECEQUIP RFD 302, HARNESS PNR 402 and MOD_VALUE 403. A row
  // without a module keeps its column with an empty name, while the unknown CABLES column leaves
  // no entry, just a log line.
  const std::map<DWORD, std::set<std::wstring>> expected = {
      {201, {L"DMC-A"}}, {207, {L""}}, {302, {L"DMC-A"}}, {402, {L"DMC-B"}}, {403, {L"DMC-B"}}};
  EXPECT_EQ(mElectric.rmGetDataDescDMs(), expected);
  EXPECT_EQ(uLogLines("QOR_MURO-K_DataDescDM"), 1u);
  EXPECT_EQ(uLogLines("Fehlende Spalte: CABLES_COLOUR"), 1u);

  // DMC-A is a module of the data set, DMC-B and the empty one are not.
  CDescHead head(L"DMC-A.xml", L"DMC-A", L"BIKE");
  // Added after Check and still found, so the choice between a link and an external reference is
  // made when the rows are persisted.
  ASSERT_NE(mRun.pCGetDataSet()->pCAddModule(&head, nullptr), nullptr);
  CDBCoreW db;
  PersistIntoNewDb(db);
  // DMC-A serves two columns through one Link row, and DMC-B two harness columns through one
  // ExternalRef row. The empty module is the second external reference, its code stored as NULL. A
  // reference row fills either LinkID or ExtRefID and leaves the other NULL.
  const struct {
    const wchar_t* query;
    DWORD count;
  } cases[] = {
      {L"SELECT count(*) FROM Link WHERE RefType = 20 AND SelGrpID = 0 AND ActID = 1", 1},
      {L"SELECT count(*) FROM ExternalRef", 2},
      {L"SELECT count(*) FROM ExternalRef WHERE MCode = 'DMC-B' AND ContID = 1 AND RefState = 1", 1},
      {L"SELECT count(*) FROM ElecWireRefDM", 2},
      {L"SELECT count(*) FROM ElecWireRefDM w JOIN Link l ON w.LinkID = l.ID_Link "
       L"WHERE w.RefType = 201 AND w.ExtRefID IS NULL AND w.WireID = 0",
       1},
      {L"SELECT count(*) FROM ElecWireRefDM w JOIN ExternalRef e ON w.ExtRefID = e.ID_ExternalRef "
       L"WHERE w.RefType = 207 AND e.MCode IS NULL AND w.LinkID IS NULL",
       1},
      {L"SELECT count(*) FROM ElecEquipRefDM e JOIN Link l ON e.LinkID = l.ID_Link WHERE e.RefType = 302", 1},
      {L"SELECT count(*) FROM ElecHarnRefDM h JOIN ExternalRef e ON h.ExtRefID = e.ID_ExternalRef "
       L"WHERE e.MCode = 'DMC-B' AND h.RefType IN (402, 403)",
       2},
  };
  for (const auto& c : cases) EXPECT_EQ(db.uGetSingleRslt(c.query), c.count) << sToString(c.query);
  db.Disconnect();
}

// Has no root element, so that tests can wrap the same content in a right or a wrong one. The four
// systems differ in how their rank is given, and one of the extload elements is empty.
const char* const kConfig =
    "<status><coc><modelic>BIKE</modelic></coc></status><content><applic><electric>"
    "<system ident='sys1' version='v1' rank='3'><ident><tailno>t-1</tailno><militarySymbol>ms</militarySymbol>"
    "<variant>va</variant></ident></system>"
    "<system ident='S2' version='V2' rank='x2'/><system ident='S3' rank='99999999999'/><system ident='S4'/>"
    "<extload>v1</extload><extload></extload><extload>Ab</extload>"
    "</electric></applic></content>";

TEST_F(ElectricDescTest, ExternalSystemsOfTheConfiguration) {
  // Two harnesses whose versions differ only in case, v1 and V1, so they need two rows and show
  // whether external loads are matched by exact spelling.
  mElectric.Parse(&rWiringModule(L"W1", L"BIKE"),
                  Load(L"<wrngdata><harnesses>"
                       L"<harness><harnid>H1</harnid><applics><applic><type>T</type><model model='M'>"
                       L"<version version='v1'/></model></applic></applics></harness>"
                       L"<harness><harnid>H2</harnid><applics><applic><type>T</type><model model='M'>"
                       L"<version version='V1'/></model></applic></applics></harness></harnesses></wrngdata>"));
  mElectric.SetConfig(&rFile("config.xml", std::string("<config>") + kConfig + "</config>"));
  CRecordingListener listener;
  mElectric.Check(mRun.pCGetToc());
  EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kModelicDiffersFromModelicPublication), 0u);
  // The texts of a system come out in capitals, whatever the file has. A rank that is no number,
  // too large or missing becomes 0 and does not drop the system.
  const struct {
    const wchar_t *ident, *version, *tailno, *milSymbol, *variant;
    std::int32_t rank;
  } expected[] = {
      {L"SYS1", L"V1", L"T-1", L"MS", L"VA", 3},
      {L"S2", L"V2", L"", L"", L"", 0},  // rank not a number
      {L"S3", L"", L"", L"", L"", 0},    // beyond 32 bits
      {L"S4", L"", L"", L"", L"", 0},    // no rank
  };
  const auto& systems = mElectric.rvGetExtSystems();
  ASSERT_EQ(systems.size(), std::size(expected));
  for (std::size_t i = 0; i < systems.size(); ++i) {
    EXPECT_EQ(systems[i]->msIdent, expected[i].ident);
    EXPECT_EQ(systems[i]->msVersion, expected[i].version) << i;
    EXPECT_EQ(systems[i]->msTailno, expected[i].tailno) << i;
    EXPECT_EQ(systems[i]->msMilSymbol, expected[i].milSymbol) << i;
    EXPECT_EQ(systems[i]->msVariant, expected[i].variant) << i;
    EXPECT_EQ(systems[i]->miRank, expected[i].rank) << i;
  }
  // Unlike the systems, external loads keep their case, and the empty one is left out.
  EXPECT_EQ(mElectric.rvGetExtLoad(), (std::vector<std::wstring>{L"v1", L"Ab"})) << "not empty, as written";
  std::vector<CDBElecApplic*> applics;
  mElectric.TestGetApplics(applics);
  // v1 and V1 stay two rows, and only the first equals a load from the file; folding the case
  // would mark both.
  ASSERT_EQ(applics.size(), 2u);
  for (const CDBElecApplic* applic : applics)
    EXPECT_EQ(applic->oIsExtLoad(), applic->rsGetVersion() == L"v1") << sToString(applic->rsGetVersion());

  CDBCoreW db;
  PersistIntoNewDb(db);
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM ElecExtSystem"), 4u);
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT Rank FROM ElecExtSystem WHERE Ident = 'SYS1' AND Tailno = 'T-1' AND "
                              L"MilSymbol = 'MS' AND Variant = 'VA' AND Version = 'V1'"),
            3u);
  // The mark reaches the database for the one row that matched.
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM ElecAppBase WHERE ExtLoad = 1"), 1u);
  db.Disconnect();
}

// Files that are skipped, have another root or do not load: what was read
// before stays, the failure is one message.
TEST_F(ElectricDescTest, SkippedWrongAndBrokenFiles) {
  CRecordingListener listener;
  // Another model code: skipped with 36728.
  mElectric.SetConfig(&rFile("other.xml", std::string("<config>") + kConfig + "</config>", L"CAR"));
  // Calls the single reader instead of Check, so the messages counted belong to this one file.
  mElectric.FillConfExtSystem(mRun.pCGetToc());
  EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kModelicDiffersFromModelicPublication), 1u);
  EXPECT_TRUE(mElectric.rvGetExtSystems().empty());
  // Another root: 36153, and the rows below it are still read.
  mElectric.SetDataDescDM(&rFile(
      "root.xml", "<Export><Row><container>WIRES</container><ename>RFD</ename><dmc>D1</dmc></Row></Export>"));
  mElectric.FillDataDescDM();
  ASSERT_EQ(uCount(listener, MSG_MAJOR, pressel_msg::kCurrentlyProcessedXMLFileDoes), 1u);
  EXPECT_TRUE(oHasText(listener, L"<Import>"));
  EXPECT_EQ(mElectric.rmGetDataDescDMs().at(204), std::set<std::wstring>{L"D1"});
  // Here a wrong root costs the whole content, unlike the table file above, because the paths of
  // the configuration start at its root.
  mElectric.SetConfig(&rFile("cfg-root.xml", std::string("<configuration>") + kConfig + "</configuration>"));
  mElectric.FillConfExtSystem(mRun.pCGetToc());
  // Two, because the listener still holds the message for the table file.
  EXPECT_EQ(uCount(listener, MSG_MAJOR, pressel_msg::kCurrentlyProcessedXMLFileDoes), 2u);
  EXPECT_TRUE(oHasText(listener, L"<config>"));
  EXPECT_TRUE(mElectric.rvGetExtSystems().empty()) << "the absolute paths select nothing";

  // Two files break off before their end tags and one does not exist. The prefix is both the
  // expected start of the message and the choice of reader below.
  const struct {
    const char* content;  // null: the file is missing
    const wchar_t* prefix;
  } broken[] = {
      {"<Import><Row>", L"CElectric::FillDataDescDM: "},
      {nullptr, L"CElectric::FillNomenc: "},
      {"<config><content>", L"CElectric::FillConfExtSystem: "},
  };
  for (const auto& c : broken) {
    // Cleared for each case, so that the count of one and the last event belong to the present
    // file.
    listener.mvEvents.clear();
    if (c.content == nullptr)
      mvDescHeads.push_back(std::make_unique<CDescHead>(sUtf8ToUtf16(mDir.sPath("missing.xml")), L""));
    // The missing file's head was pushed just above, so back() is that head; its path was never
    // written to.
    const CFileHead& head = c.content != nullptr ? rFile("broken.xml", c.content) : *mvDescHeads.back();
    // All three readers get the same head, but just one of them is run per case.
    mElectric.SetDataDescDM(&head);
    mElectric.SetNomenc(&head);
    mElectric.SetConfig(&head);
    const std::wstring prefix = c.prefix;
    if (prefix.find(L"DataDesc") != std::wstring::npos) mElectric.FillDataDescDM();
    else if (prefix.find(L"Nomenc") != std::wstring::npos) mElectric.FillNomenc();
    else mElectric.FillConfExtSystem(mRun.pCGetToc());
    ASSERT_EQ(uCount(listener, MSG_MAJOR, pressel_msg::kFailureAt), 1u) << sToString(prefix);
    // A search from the end limited to position 0 finds the prefix only at the very start, so this
    // checks how the message begins.
    EXPECT_EQ(listener.mvEvents.back().sText.rfind(prefix, 0), 0u) << sToString(listener.mvEvents.back().sText);
  }
  // The one entry is column 204 from the file with the wrong root; the failed read neither cleared
  // it nor added to it.
  EXPECT_EQ(mElectric.rmGetDataDescDMs().size(), 1u) << "what was read before stays";
}

}  // namespace electric_desc_test
