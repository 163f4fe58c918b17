// The phases of a run over a temporary installation: step totals, state
// checks, the stops of previews and the delete phase. The components the
// phases call that are not built yet answer empty.
#include <gtest/gtest.h>

#include <filesystem>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "pressel_test_helpers.h"
#include "pubdb/pubdb_schema.h"
#include "publication/publication_fixture.h"
#include "run/main_struct.h"
#include "run/named_steps.h"
#include "run/run_context.h"

namespace {
// Records the step totals sent to listeners, besides every message.
class CStepTotalListener : public CRecordingListener {
 public:
  // Set and reduce calls go into one list as text, so that a test can compare their order as well
  // as their values, as in "set 12", "reduce 1".
  void SetMaxSteps(DWORD steps) override { mvTotals.push_back("set " + std::to_string(steps)); }
  void ReduceMaxSteps(DWORD steps) override { mvTotals.push_back("reduce " + std::to_string(steps)); }
  // Returns the ids of the MSG_STEP messages in order of arrival. The tests compare the whole
  // list, so a missing, additional or swapped step fails.
  std::vector<DWORD> vSteps() const {
    std::vector<DWORD> ids;
    for (const SMsgEvent& e : mvEvents)
      if (e.eType == MSG_STEP) ids.push_back(e.uId);
    return ids;
  }
  // Compares the complete text, whatever the type of the message.
  bool oHasText(const std::wstring& text) const {
    for (const SMsgEvent& e : mvEvents)
      if (e.sText == text) return true;
    return false;
  }
  std::vector<std::string> mvTotals;
};

// Must run before the phase under test, which takes the switches from the run's settings.
void SetPhaseSwitches(CPublicationRun& run, bool electric, bool pdf, bool packages) {
  CIniConfig& config = run.pCGetPubSetsNotConst()->rGetIniConfig();
  config.SetCreateElectric(electric);
  config.SetCreatePDF(pdf);
  config.SetCreatePackages(packages);
}
}  // namespace

TEST(Phases, InitStepTotals) {
  struct SCase {
    const char* name;
    eCreation kind;
    bool stateOnly, electric, pdf, packages, savePub;
    std::vector<std::string> totals;
  } cases[] = {
      {"release", CREA_NEW, false, true, true, true, true, {}},
      {"release without wiring and PDF", CREA_NEW, false, false, false, true, true, {"reduce 2"}},
      {"check without wiring", CREA_CHECK, false, false, false, true, true, {"set 12", "reduce 1"}},
      {"HTML preview", CREA_PrvwHTML, false, true, true, true, true, {"set 13", "reduce 1"}},
      {"IETD preview without wiring", CREA_PrvwIETD, false, false, true, true, true, {"set 13", "reduce 1"}},
      {"suspend", CREA_SUSPEND, true, true, true, true, true, {"reduce 11"}},
      {"supplement without packages and saving", CREA_SUPPL, true, true, true, false, false, {"reduce 10"}},
      {"suspend part without saving", CREA_SUSPEND_Part, true, true, true, true, false, {"reduce 11"}},
  };
  // An empty list of totals means that no listener call is expected at all. With two switches off,
  // the release row expects one call, "reduce 2", and not two calls of 1. Each row has its own
  // listener, so totals do not run on from row to row.
  for (const SCase& c : cases) {
    CHubReset reset;
    CStepTotalListener rec;
    CPublicationRun run(c.kind);
    // The release folder is there for every kind, so the rows differ only by kind, switches and
    // the two context flags.
    run.Put("pub/P1_de/Release/XML/a.xml");
    SetPhaseSwitches(run, c.electric, c.pdf, c.packages);
    SMainStruct context;
    context.oStateOnly = c.stateOnly;
    context.oSavePub = c.savePub;
    pressel::steps::DoInit(pressel::MakeRunContext(run), context);
    EXPECT_EQ(rec.mvTotals, c.totals) << c.name;
    // The IETD preview writes straight into the output folder. The other kinds get a subfolder
    // made of the fixture's project name and language, P1 and de.
    EXPECT_EQ(context.output.sOutPath, run.mTemp.Wide(c.kind == CREA_PrvwIETD ? "pub" : "pub/P1_de")) << c.name;
    const bool preview = c.kind == CREA_CHECK || c.kind == CREA_PrvwHTML || c.kind == CREA_PrvwIETD;
    EXPECT_EQ(run.pCGetDBPublish() == nullptr, preview) << c.name << ": the writer belongs to publishing runs";
  }
}

// The release folder exists on disk but the database has no record of the publication. New and
// draft runs can start from that, while resume, suspend and supplement have to end with an
// exception.
TEST(Phases, PublicationStateWithoutPublication) {
  struct SCase {
    eCreation kind;
    bool ends;
    DWORD critical;  // the writer's set-up ends runs that need an earlier version
  } cases[] = {{CREA_NEW, false, 0},        {CREA_DRAFT, false, 0},    {CREA_RESUME, true, 36424},
               {CREA_SUSPEND, true, 36423}, {CREA_SUPPL, true, 36171}};
  for (const SCase& c : cases) {
    CHubReset reset;
    CRecordingListener rec;
    CPublicationRun run(c.kind, PUBENV_ZERAN, 1);
    run.Put("pub/P1_de/Release/XML/a.xml");
    // An empty publication database: the publication is not stored.
    const std::string file = run.mTemp / "pub.db";
    {
      CDBCoreW db;
      db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + file + ";").c_str(), "", "");
      CreatePubDbSchema(db);
      // The connection that creates the schema is closed before DoInit, so the run meets a
      // finished, empty database file.
      db.Disconnect();
    }
    // Has to be set before DoInit, because the writer is set up in there.
    run.pCGetPubSetsNotConst()->rGetIniDatabase().SetMDBTmpl(sToWString(file));
    SMainStruct context;
    if (c.ends)
      EXPECT_THROW(pressel::steps::DoInit(pressel::MakeRunContext(run), context), CVXAbort) << c.kind;
    else
      EXPECT_NO_THROW(pressel::steps::DoInit(pressel::MakeRunContext(run), context)) << c.kind;
    // Compares two truth values, so the message must come for the supplement and must be absent
    // for the other four kinds.
    EXPECT_EQ(rec.oHas(MSG_CRITICAL, pressel_msg::kNoCurrentPublicationAction), c.critical == 36171) << c.kind;
    if (c.critical != 0) {
      EXPECT_TRUE(rec.oHas(MSG_CRITICAL, c.critical)) << c.kind;
    }
  }
}

// The phases are left at different points: the HTML preview ends after 36009, the others go on to
// 36432. The steps alone do not tell about the folders, since a check reports the same five steps
// as a release but must not create any.
TEST(Phases, CheckStopsAndFolders) {
  struct SCase {
    eCreation kind;
    std::vector<DWORD> steps;
    bool folders;  // Images/SVG and Images/PNG created
  } cases[] = {
      {CREA_PrvwHTML, {36004, 36009}, false},
      {CREA_CHECK, {36004, 36003, 36352, 36009, 36432}, false},
      {CREA_NEW, {36004, 36003, 36352, 36009, 36432}, true},
      {CREA_PrvwIETD, {36004, 36009, 36432}, true},
  };
  for (const SCase& c : cases) {
    CHubReset reset;
    CStepTotalListener rec;
    CPublicationRun run(c.kind);
    SetPhaseSwitches(run, true, true, true);
    SMainStruct context;
    // Called on a fresh context without DoInit before it, so the step list holds the steps of this
    // phase alone.
    pressel::steps::DoCheck(pressel::MakeRunContext(run), context);
    EXPECT_EQ(rec.vSteps(), c.steps) << c.kind;
    // The fixture creates only the input folder, so these folders can come from nowhere but the
    // phase.
    EXPECT_EQ(run.Has("out/__Work/Images/SVG"), c.folders) << c.kind;
    EXPECT_EQ(run.Has("out/__Work/Images/PNG"), c.folders) << c.kind;
  }
}

TEST(Phases, FillAndCopyByKind) {
  struct SCase {
    const char* name;
    eCreation kind;
    std::vector<DWORD> steps;
    bool fullPackage;    // built from the writer's package state
    const char* state;   // state folder afterwards
  } cases[] = {
      // 36006: the writer commits at the end.
      {"release", CREA_NEW, {36019, 36535, 36536, 36006}, true, "Release"},
      {"draft", CREA_DRAFT, {36019, 36535, 36536, 36006}, false, "Draft"},
      {"suspend", CREA_SUSPEND, {36019, 36535, 36006}, false, "Suspend"},
  };
  for (const SCase& c : cases) {
    CHubReset reset;
    CStepTotalListener rec;
    CPublicationRun run(c.kind, PUBENV_ZERAN, 0x20);
    run.Put("pub/P1_de/Release/XML/a.xml");
    SetPhaseSwitches(run, true, false, true);
    SMainStruct context;
    // Has to come first: it prepares the database writer and the output path that the fill and
    // copy phase works with. The listener is already there, so the step list compared below spans
    // both phases.
    pressel::steps::DoInit(pressel::MakeRunContext(run), context);
    EXPECT_TRUE(pressel::steps::oDoFillDBAndCopy(pressel::MakeRunContext(run), context)) << c.name;
    EXPECT_EQ(rec.vSteps(), c.steps) << c.name;
    bool fullPackage = false;
    // Searches the whole temporary folder for the name part, so the test depends neither on where
    // the package is put nor on the rest of its name.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(run.mTemp.Path()))
      fullPackage = fullPackage || entry.path().filename().string().find("_Full_") != std::string::npos;
    // A draft reports the same steps as a release, 36536 included, but must not leave a full
    // package. The step list could not show this difference.
    EXPECT_EQ(fullPackage, c.fullPackage) << c.name;
    EXPECT_TRUE(run.Has("pub/P1_de/" + std::string(c.state))) << c.name;
    // A suspend run hands out no data, yet its database work must be finished like that of the
    // other kinds, as the last check of the loop demands.
    EXPECT_EQ(context.oDataProvided, c.kind != CREA_SUSPEND) << c.name;
    EXPECT_TRUE(context.oDbFinished) << c.name;
  }
}

TEST(Phases, DeleteRemovesTheStore) {
  CHubReset reset;
  CStepTotalListener rec;
  CPublicationRun run(CREA_DELETE);
  run.Put("repub/P1_de/PubInfo.xml");
  SMainStruct context;
  // The first call runs without TocCode and TocLang. It must report that and keep the store,
  // although the fixture has already set the project name and language to P1 and de: those do not
  // stand in for the two parameters.
  pressel::steps::DoDelete(pressel::MakeRunContext(run), context);
  EXPECT_TRUE(rec.oHasText(L"Configuration Error: PubInfo-Parameters 'TocCode'/'TocLang' are empty, so that the "
                           L"publication and 'RePub' directory cannot be deleted."));
  EXPECT_TRUE(run.Has("repub/P1_de/PubInfo.xml"));
  CIniTOC& toc = run.pCGetPubSetsNotConst()->rGetIniTOC();
  // Code and language together name the store folder, P1 and de giving P1_de.
  toc.SetTocCode(L"P1");
  toc.SetTocLang(L"de");
  pressel::steps::DoDelete(pressel::MakeRunContext(run), context);
  EXPECT_TRUE(rec.oHas(MSG_SUBSTEP, pressel_msg::kDeleteRepublicationData));
  EXPECT_FALSE(run.Has("repub/P1_de"));
  // The listener has heard both calls, so each entry appears twice: the refused deletion also
  // announces its step and its total of 3.
  EXPECT_EQ(rec.vSteps(), (std::vector<DWORD> {36372, 36372}));
  EXPECT_EQ(rec.mvTotals, (std::vector<std::string> {"set 3", "set 3"}));
}

TEST(Phases, CollectWithoutModules) {
  CHubReset reset;
  CStepTotalListener rec;
  CPublicationRun run(CREA_NEW);
  run.pCGetPubSetsNotConst()->rGetIniTOC().SetMandator(L"AUTO", 0);
  // The warning about the mandator expected below belongs to automatic detection, so the test
  // stops here if the setting did not take effect.
  ASSERT_TRUE(run.oIsMandantAUTO());
  SMainStruct context;
  // The phase ends by exception, but the messages sent before it stay in the listener and can be
  // checked afterwards.
  EXPECT_THROW(pressel::steps::DoCollect(pressel::MakeRunContext(run), context), CVXAbort);
  EXPECT_TRUE(rec.oHas(MSG_INFO, pressel_msg::kPublicationContainsNoBREXModules)) << "no business rules: information outside PLV profiles";
  EXPECT_TRUE(rec.oHas(MSG_INFO, pressel_msg::kPublicationContainsNoDataModules));
  EXPECT_TRUE(rec.oHas(MSG_WARN, pressel_msg::kMandatorCouldNotDetected)) << "no profile detected";
  EXPECT_TRUE(rec.oHas(MSG_CRITICAL, pressel_msg::kNoObjectsCouldCreatedData));
  EXPECT_EQ(context.uSuppls, 0u);
}

namespace phases_test {
// A 4.1 module of the schema with the code's model ident code and, when
// given, the model ident code of its BREX module.
std::string sPhaseModule(const std::string& modelic, const std::string& schema, const std::string& brexModelic = "") {
  // Builds the code element for the module itself and for its reference. All parts but the model
  // are fixed, so a reference fits a module as soon as the models agree: "OWNBREX" as reference
  // finds the module made with "OWNBREX".
  auto code = [](const std::string& model) {
    return "<dmCode modelIdentCode=\"" + model +
           "\" systemDiffCode=\"A\" systemCode=\"01\" subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"0000\" "
           "disassyCode=\"00\" disassyCodeVariant=\"A\" infoCode=\"022\" infoCodeVariant=\"A\" "
           "itemLocationCode=\"D\"/>";
  };
  // The schema name becomes the file name at the end of the location, "brex" giving brex.xsd. This
  // is what sets a BREX module apart from a descriptive one here, as the content is empty in both.
  std::string text = "<?xml version=\"1.0\"?>\n<dmodule xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                     "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/" +
                     schema + ".xsd\"><identAndStatusSection><dmAddress><dmIdent>" + code(modelic) +
                     "<language languageIsoCode=\"en\" countryIsoCode=\"DE\"/><issueInfo issueNumber=\"001\" "
                     "inWork=\"00\"/></dmIdent></dmAddress><dmStatus issueType=\"new\">";
  // Without a model no reference is written, which ends a chain of BREX modules.
  if (!brexModelic.empty())
    text += "<brexDmRef><dmRef><dmRefIdent>" + code(brexModelic) + "</dmRefIdent></dmRef></brexDmRef>";
  return text + "</dmStatus></identAndStatusSection><content/></dmodule>";
}
}  // namespace phases_test

TEST(Phases, AnalyseFillsTheFileListAndCollectNamesItsBrexModules) {
  CHubReset reset;
  CStepTotalListener rec;
  CPublicationRun run(CREA_NEW);
  // The system's BREX modules lie in the BREX folder below this catalogue folder, apart from the
  // job's input.
  run.pCGetPubSetsNotConst()->rGetIniMain().SetDTDCatalog(run.mTemp.Wide("dtd"));
  // The input's own BREX module refers to the system's, which refers to none.
  run.Put("job/Input/dm.xml", phases_test::sPhaseModule("TESTA", "descript", "OWNBREX"));
  run.Put("job/Input/own.xml", phases_test::sPhaseModule("OWNBREX", "brex", "SYSBREX"));
  run.Put("job/Input/ICN-1.xml", "<x/>");
  run.Put("dtd/BREX/sys.xml", phases_test::sPhaseModule("SYSBREX", "brex"));
  // No module refers to this one. It must not turn up among the two BREX files or in the messages
  // below.
  run.Put("dtd/BREX/unused.xml", phases_test::sPhaseModule("UNUSED", "brex"));
  SMainStruct context;
  pressel::steps::DoAnalyse(pressel::MakeRunContext(run), context);
  EXPECT_TRUE(rec.oHasText(L"Number of analysed files: 4"));
  // Two files follow from the chain: dm.xml refers to OWNBREX in the input, and own.xml to SYSBREX
  // in the catalogue.
  ASSERT_EQ(run.pCGetFileList()->rvGetBREXFiles().size(), 2u);

  // Needs the file list that DoAnalyse left in the same run. The exception comes after the BREX
  // messages, so these can still be compared.
  EXPECT_THROW(pressel::steps::DoCollect(pressel::MakeRunContext(run), context), CVXAbort) << "the TOC gives no module";
  std::vector<std::wstring> brexLines;
  for (const SMsgEvent& e : rec.mvEvents)
    if (e.uId == 36434 || e.uId == 36449 || e.uId == 36847) brexLines.push_back(e.sText);
  // The order counts: the input's own module comes before the system's, and only the latter is
  // marked and reported as added.
  EXPECT_EQ(brexLines, (std::vector<std::wstring> {L"Parse BREX module: 'own.xml'...",
                                                   L"Parse BREX module: 'sys.xml' (SYSTEM)...",
                                                   L"BREX 'sys.xml' is added by the system."}));
}

TEST(Phases, IetdPreviewGivesItsBrexModulesThePolyfillScript) {
  CHubReset reset;
  CStepTotalListener rec;
  CPublicationRun run(CREA_PrvwIETD);
  run.pCGetPubSetsNotConst()->rGetIniMain().SetTStyle(L"xsl/dm_$$lang$$.xsl");
  // The line ends are CRLF, and the fixture writes and reads in binary mode, so the offset checked
  // below holds to the byte.
  run.Put("in/brex.xml", "<?xml version=\"1.0\"?>\r\n<dmodule id=\"b\">\r\n<content/></dmodule>");
  SMainStruct context;
  pressel::steps::DoInit(pressel::MakeRunContext(run), context);
  // Filled by hand in place of the phases that would collect the modules, and only after DoInit,
  // which writes to the same output structure.
  context.output.vsBrexFiles = {run.mTemp.Wide("in/brex.xml")};
  pressel::steps::DoCompletePrvwIETD(pressel::MakeRunContext(run), context);
  // Both copies lie directly below pub, without P1_de, because an IETD preview has no publication
  // subfolder. Each one needs the script.
  for (const char* copy : {"pub/Brex/brex.xml", "pub/XML/brex.xml"}) {
    const std::string text = run.Read(copy);
    const std::size_t tag = text.find("<dmodule id=\"b\">\r\n");
    // Has to stop the test: npos + 18 would wrap round to 17 and the next comparison would run
    // against a meaningless position.
    ASSERT_NE(tag, std::string::npos) << copy << text;
    // The start tag has 16 characters and its CRLF 2, so the script must begin exactly 18 behind
    // the start of the tag.
    EXPECT_EQ(text.find("<script src=\""), tag + 18) << "behind the start tag and its line end: " << text;
    EXPECT_NE(text.find("xslt-polyfill.bootstrap.js#stylesheet="), std::string::npos) << text;
  }
}
