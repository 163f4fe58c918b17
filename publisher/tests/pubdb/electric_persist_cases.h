// The wiring collector's rows written into a publication database and read
// back table by table, with the heads of wiring modules and description
// files; shared by the SQLite and the server tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "helpers/key_test_heads.h"
#include "pressel/run.h"
#include "pubdb/electric.h"
#include "pubdb/pubdb_cases.h"
#include "pubdb/pubdb_schema.h"
#include "tags/tag_fixture.h"
#include "win/utf8.h"

namespace electric_persist_cases {

// Fills a database with the collector's rows and checks them by SQL, in a form that tests for
// different servers can share. The heads are built by hand, so wiring modules need no files, while
// description files are really written and read. A derived fixture replaces oConnect and calls
// CheckEveryTableReadBack, which parses two modules, sets the description files, splits the
// ranges, runs Check, persists and then queries. That order matters, as the rows expected are
// those of the split ranges and of the files read by Check.
class CElecTestDmc : public key_test_heads::CFixedDmc {
 public:
  CElecTestDmc(const std::wstring& dmc, const std::wstring& modelic) : CFixedDmc(dmc) { mvsParts = {modelic}; }
};

// The number of arguments picks the kind of head: three for a wiring module, two for a description
// file. Both kinds fit in one list of the fixture.
class CElecTestHead : public CFileHead {
 public:
  // An issue-2 wiring module head with its DMC and model code.
  CElecTestHead(const std::wstring& file, const std::wstring& dmc, const std::wstring& modelic) {
    // The fields are set by hand because no file is analysed; the model code goes into the DMC as
    // its single part.
    mpCDmc = std::make_unique<CElecTestDmc>(dmc, modelic);
    msFile = file;
    msIssNo = L"001";
    msLangLang = L"en";
    muSchemaMajor = 2;
    msSchemaVersion = L"2.3";
    meType = FT_DM;
    meModType = DESCRIPT;
  }
  // A description file whose model code the input analysis read.
  CElecTestHead(const std::wstring& path, const std::wstring& code) : CFileHead(path) { msCode = code; }
};

// Equipment, wires and harnesses of an issue-2 module, without applicability.
inline const wchar_t* const kWiring2 =
    L"<wrngdata><elecequips>"
    L"<elecequip chginfo='add'><rfd>E1</rfd><nomenc>Box</nomenc><pnr>P1</pnr><rpc>R</rpc><instloc>L</instloc>"
    L"<sibplugid>E1</sibplugid><nhassy>N</nhassy><clc> -12x</clc></elecequip>"
    L"<elecequip><rfd>E2</rfd><sibplugid>E9</sibplugid></elecequip><note/></elecequips>"
    L"<wires><wire chginfo='modify' wirestate='stowed'><wireid><circode>C\u2013 1</circode><wireno>W\u20141</wireno>"
    L"<secid>S</secid></wireid><wireconnection>"
    L"<fromequip><rfd>E1</rfd><contactinfo><netanacode>7</netanacode><wireconcode>K</wireconcode>"
    L"<contact ident='c1' function='f'/></contactinfo><screens><screen>x</screen><screen>12</screen>"
    L"<screen>O3</screen><screen>S1</screen></screens></fromequip>"
    L"<toequip><rfd>E5</rfd><screens><screen>x</screen><screen>12</screen><screen>I3</screen><screen>S2</screen>"
    L"</screens></toequip></wireconnection>"
    L"<wireinformation><harnid>H9</harnid><colour>red</colour><screens><screen>a</screen><screen>b</screen></screens>"
    L"<twists><twist>t1</twist><twist>t2</twist></twists><wirecode><wiretype>T\u2012X</wiretype>"
    L"<wiregauge>20</wiregauge></wirecode></wireinformation></wire>"
    L"<wire><wireconnection><fromequip><screens><screen>1</screen><screen>2</screen><screen>I3</screen></screens>"
    L"</fromequip><toequip><rfd>E2</rfd><screens><screen>1</screen><screen>2</screen><screen>I3</screen>"
    L"<screen>4</screen><screen>5</screen></screens></toequip></wireconnection></wire></wires>"
    L"<harnesses><harness><harnid>H1</harnid><rpc>R</rpc><harninfo><harnvar>V</harnvar><harnissue>2</harnissue>"
    L"<pnr>HP</pnr></harninfo></harness><harness><harnid>H2</harnid></harness></harnesses></wrngdata>";

// The connection is opened in SetUp through a virtual call, so a server test has to replace
// oConnect alone and inherits the tables, the helpers and the checks.
class ElectricPersistTest : public tag_test::TagTest {
 protected:
  void SetUp() override {
    // A false result means there is no server, and the test is skipped, not failed. The skip
    // leaves SetUp before the tables are created and the test body does not run, though TearDown
    // still does.
    if (!oConnect()) GTEST_SKIP() << "no database server";
    CreatePubDbSchema(mDb);
  }
  void TearDown() override { mDb.Disconnect(); }
  // Connects mDb to an empty database; SQLite unless a server test says otherwise.
  virtual bool oConnect() {
    mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + mDir.sPath("pub.db") + ";").c_str(), "", "");
    return true;
  }
  const CFileHead& rDescFile(const std::string& name, const std::string& content) {
    // The head is given an empty model code and kept in the fixture, as the collector receives its
    // address and reads the file later.
    mvElecHeads.push_back(std::make_unique<CElecTestHead>(sUtf8ToUtf16(mDir.sWrite(name, content)), L""));
    return *mvElecHeads.back();
  }
  CMod& rWiringModule(const std::wstring& dmc, const std::wstring& modelic) {
    // Stored before the module is created from it; the vector holds pointers, so adding further
    // heads does not move this one.
    mvElecHeads.push_back(std::make_unique<CElecTestHead>(L"DMC-" + dmc + L".xml", dmc, modelic));
    mvModules.emplace_back(CMod::pCCreate(mvElecHeads.back().get(), nullptr, &mRun));
    return *mvModules.back();
  }

  // Rows of every wiring table, their values (negative ones too) and the
  // ids that link rows take from their parents.
  void CheckEveryTableReadBack();

  CDBCoreW mDb;
  CElectric mElectric;
  std::vector<std::unique_ptr<CElecTestHead>> mvElecHeads;
};

inline void ElectricPersistTest::CheckEveryTableReadBack() {
  // This module has no applicability, so its two pieces of equipment, two wires and two harnesses
  // all share the row without type and the range -1 to -1. Its odd spellings are read back below:
  // the long dashes in names become plain hyphens, and the clc text " -12x" becomes -12.
  mElectric.Parse(&rWiringModule(L"W1", L"BIKE"), Load(kWiring2));
  // The second module adds what the first lacks: harness H3 with overlapping ranges and a
  // configuration, and a wire with a negative code, which shows that the sign survives the way
  // into the table and back.
  mElectric.Parse(&rWiringModule(L"W2", L"BIKE"),
                  Load(L"<wrngdata><harnesses><harness><harnid>H3</harnid><applics><applic><type>T</type>"
                       L"<model model='M'><version version='V'><versrank><range from='1' to='10'/>"
                       L"<range from='5' to='20'/></versrank></version><config><mod authno='A'/></config></model>"
                       L"</applic></applics></harness></harnesses>"
                       L"<wires><wire><wireid><wireno>W-2</wireno></wireid><wireconnection><fromequip><rfd>E2</rfd>"
                       L"<contactinfo><netanacode>-3</netanacode></contactinfo></fromequip></wireconnection>"
                       L"</wire></wires></wrngdata>"));
  // The load V equals the version of H3's applicability, which sets ExtLoad on that row; the
  // system's texts are in lower case and are expected in capitals.
  mElectric.SetConfig(&rDescFile(
      "config.xml", "<config><content><applic><electric><system ident='sys1' version='v1' rank='3'><ident>"
                    "<tailno>t-1</tailno><militarySymbol>ms</militarySymbol><variant>va</variant></ident></system>"
                    "<extload>V</extload></electric></applic></content></config>"));
  mElectric.SetDataDescDM(&rDescFile("dd.xml",
                                     "<Import Table='E_DATA_DESC_DM'>"
                                     "<Row><container>WIRES</container><ename>COLOUR</ename><dmc>DMC-A</dmc></Row>"
                                     "<Row><container>ELECEQUIP</container><ename>RFD</ename><dmc>DMC-B</dmc></Row>"
                                     "<Row><container>HARNESS</container><ename>PNR</ename><dmc>DMC-B</dmc></Row>"
                                     "</Import>"));
  // Must come before Persist: the range table is expected to hold the pieces 1-4, 5-10 and 11-20
  // and not the ranges 1-10 and 5-20 as written.
  mElectric.SplitRanges();
  // Reads the configuration and description files set above; without it their tables would stay
  // empty.
  mElectric.Check(mRun.pCGetToc());
  // DMC-A is a module of the data set, DMC-B is not.
  CElecTestHead head(L"DMC-A.xml", L"DMC-A", L"BIKE");
  // Added before Persist, which then writes a Link row for DMC-A and an ExternalRef row for DMC-B.
  ASSERT_NE(mRun.pCGetDataSet()->pCAddModule(&head, nullptr), nullptr);
  {
    // The block limits the life of the fill, so it is finished and gone before the queries below
    // use the same connection.
    pressel_pubdb_cases::SPubDbFill fill(mDb);
    mElectric.Persist(*fill.mpTabs, &mRun);
    fill.mpTabs->PersistFinish();
  }
  // The four ranges are three pieces and the one of -1. ElecHarn2App has five rows: three for H3,
  // one per piece, and one each for H1 and H2. ConfigID 1 marks a link without a configuration, so
  // two equipment links, three wire links and one range link carry it. The queries that expect 0
  // look for link rows whose parent is missing, and they let ConfigID 1 pass because it need not
  // have a row of its own.
  const struct {
    const wchar_t* query;
    DWORD count;
  } cases[] = {
      {L"SELECT count(*) FROM ElecEquip", 2},
      {L"SELECT count(*) FROM ElecWire", 3},
      {L"SELECT count(*) FROM ElecHarn", 3},
      {L"SELECT count(*) FROM ElecAppBase", 2},
      {L"SELECT count(*) FROM ElecAppBase WHERE Type = 'T' AND Model = 'M' AND Vers = 'V' AND ExtLoad = 1", 1},
      {L"SELECT count(*) FROM ElecAppConf WHERE Txt = 'A'", 1},
      {L"SELECT count(*) FROM ElecAppRng WHERE RngFrom = -1 AND RngTo = -1", 1},
      {L"SELECT count(*) FROM ElecAppRng", 4},
      {L"SELECT count(*) FROM ElecAppRng r JOIN ElecAppBase b ON r.AppBaseID = b.ID_ElecAppBase "
       L"WHERE b.Type = 'T' AND ((r.RngFrom = 1 AND r.RngTo = 4) OR (r.RngFrom = 5 AND r.RngTo = 10) OR "
       L"(r.RngFrom = 11 AND r.RngTo = 20))",
       3},
      {L"SELECT count(*) FROM ElecAppRng2Conf", 4},
      {L"SELECT count(*) FROM ElecAppRng2Conf WHERE ConfigID = 1", 1},
      {L"SELECT count(*) FROM ElecHarn2App", 5},
      {L"SELECT count(*) FROM ElecHarn2App l JOIN ElecHarn h ON l.HarnID = h.ID_ElecHarn JOIN ElecAppConf c ON "
       L"l.ConfigID = c.ID_ElecAppConf WHERE h.Name = 'H3' AND c.Txt = 'A'",
       3},
      {L"SELECT count(*) FROM ElecEquip2App WHERE ConfigID = 1", 2},
      {L"SELECT count(*) FROM ElecWire2App WHERE ConfigID = 1", 3},
      {L"SELECT count(*) FROM ElecWire WHERE FromScrType = 131084 AND ToScrType = 65548 AND NameSys = 'C- 1' AND "
       L"NameNo = 'W-1' AND NameSec = 'S' AND Harn = 'H9' AND Type = 'T-X' AND WSize = '20' AND ChgInfo = 2 AND "
       L"FromNetAnaCode = 7 AND FromWCC = 'K' AND FromCont = 'c1' AND FromFunc = 'f' AND FromScreen = 'S1' AND "
       L"ToScreen = 'S2' AND ToRFD = 'E5'",
       1},
      {L"SELECT count(*) FROM ElecWire WHERE NameNo = 'W-2' AND FromNetAnaCode = -3 AND FromRFD = 'E2'", 1},
      {L"SELECT count(*) FROM ElecEquip WHERE CLC = -12 AND ChgInfo = 1 AND HistGrpID = ID_ElecEquip AND "
       L"RFD = 'E1' AND Name = 'Box' AND PNR = 'P1' AND InstLoc = 'L' AND SibPlug = 'E1' AND NextHigher = 'N'",
       1},
      {L"SELECT count(*) FROM ElecHarn WHERE Name = 'H1' AND RPC = 'R' AND Vari = 'V' AND Issue = '2' AND "
       L"PNR = 'HP'",
       1},
      {L"SELECT count(*) FROM ElecExtSystem WHERE Ident = 'SYS1' AND Version = 'V1' AND Tailno = 'T-1' AND "
       L"MilSymbol = 'MS' AND Variant = 'VA' AND Rank = 3",
       1},
      {L"SELECT count(*) FROM ElecWireRefDM w JOIN Link l ON w.LinkID = l.ID_Link "
       L"WHERE w.RefType = 201 AND w.ExtRefID IS NULL AND w.WireID = 0",
       1},
      {L"SELECT count(*) FROM ElecEquipRefDM e JOIN ExternalRef x ON e.ExtRefID = x.ID_ExternalRef "
       L"WHERE e.RefType = 302 AND e.LinkID IS NULL AND x.MCode = 'DMC-B'",
       1},
      {L"SELECT count(*) FROM ElecHarnRefDM h JOIN ExternalRef x ON h.ExtRefID = x.ID_ExternalRef "
       L"WHERE h.RefType = 402 AND x.MCode = 'DMC-B'",
       1},
      // Every link row names a parent written before it.
      {L"SELECT count(*) FROM ElecAppRng WHERE AppBaseID NOT IN (SELECT ID_ElecAppBase FROM ElecAppBase)", 0},
      {L"SELECT count(*) FROM ElecAppRng2Conf WHERE RangeID NOT IN (SELECT ID_ElecAppRng FROM ElecAppRng) OR "
       L"(ConfigID <> 1 AND ConfigID NOT IN (SELECT ID_ElecAppConf FROM ElecAppConf))",
       0},
      {L"SELECT count(*) FROM ElecEquip2App WHERE EquipID NOT IN (SELECT ID_ElecEquip FROM ElecEquip) OR "
       L"RangeID NOT IN (SELECT ID_ElecAppRng FROM ElecAppRng)",
       0},
      {L"SELECT count(*) FROM ElecWire2App WHERE WireID NOT IN (SELECT ID_ElecWire FROM ElecWire) OR "
       L"RangeID NOT IN (SELECT ID_ElecAppRng FROM ElecAppRng)",
       0},
      {L"SELECT count(*) FROM ElecHarn2App WHERE HarnID NOT IN (SELECT ID_ElecHarn FROM ElecHarn) OR "
       L"RangeID NOT IN (SELECT ID_ElecAppRng FROM ElecAppRng) OR "
       L"(ConfigID <> 1 AND ConfigID NOT IN (SELECT ID_ElecAppConf FROM ElecAppConf))",
       0},
  };
  // The query text goes into the failure message, since the counts alone would not tell which
  // table is wrong.
  for (const auto& c : cases) EXPECT_EQ(mDb.uGetSingleRslt(c.query), c.count) << sToString(c.query);
  // Several screens of a wire share one column, joined by tabs in the order of the module; the
  // twists are stored the same way.
  EXPECT_EQ(mDb.sGetSingleRslt(L"SELECT Screen FROM ElecWire WHERE NameNo = 'W-1'"), L"a\tb");
  EXPECT_EQ(mDb.sGetSingleRslt(L"SELECT Twist FROM ElecWire WHERE NameNo = 'W-1'"), L"t1\tt2");
}

}  // namespace electric_persist_cases
