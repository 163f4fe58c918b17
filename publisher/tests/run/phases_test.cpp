// The phases of a run over a temporary installation: step totals, state
// checks, the stops of previews and the delete phase. The components the
// phases call that are not built yet answer empty.
#include <gtest/gtest.h>

#include "fundel/exception.h"
#include "pressel_test_helpers.h"
#include "publication/publication_fixture.h"
#include "run/main_struct.h"
#include "run/named_steps.h"

namespace {
// Records the step totals sent to listeners, besides every message.
class CStepTotalListener : public CRecordingListener {
 public:
  void SetMaxSteps(DWORD steps) override { mvTotals.push_back("set " + std::to_string(steps)); }
  void ReduceMaxSteps(DWORD steps) override { mvTotals.push_back("reduce " + std::to_string(steps)); }
  std::vector<DWORD> vSteps() const {
    std::vector<DWORD> ids;
    for (const SMsgEvent& e : mvEvents)
      if (e.eType == MSG_STEP) ids.push_back(e.uId);
    return ids;
  }
  bool oHasText(const std::wstring& text) const {
    for (const SMsgEvent& e : mvEvents)
      if (e.sText == text) return true;
    return false;
  }
  std::vector<std::string> mvTotals;
};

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
  for (const SCase& c : cases) {
    CHubReset reset;
    CStepTotalListener rec;
    CPublicationRun run(c.kind);
    run.Put("pub/P1_de/Release/XML/a.xml");
    SetPhaseSwitches(run, c.electric, c.pdf, c.packages);
    SMainStruct context;
    context.oStateOnly = c.stateOnly;
    context.oSavePub = c.savePub;
    pressel::steps::DoInit(context);
    EXPECT_EQ(rec.mvTotals, c.totals) << c.name;
    EXPECT_EQ(context.output.sOutPath, run.mTemp.Wide(c.kind == CREA_PrvwIETD ? "pub" : "pub/P1_de")) << c.name;
    const bool preview = c.kind == CREA_CHECK || c.kind == CREA_PrvwHTML || c.kind == CREA_PrvwIETD;
    EXPECT_EQ(run.pCGetDBPublish() == nullptr, preview) << c.name << ": the writer belongs to publishing runs";
  }
}

TEST(Phases, PublicationStateWithoutPublication) {
  struct SCase {
    eCreation kind;
    bool ends;
  } cases[] = {{CREA_NEW, false}, {CREA_DRAFT, false}, {CREA_RESUME, true}, {CREA_SUSPEND, true}, {CREA_SUPPL, true}};
  for (const SCase& c : cases) {
    CHubReset reset;
    CRecordingListener rec;
    CPublicationRun run(c.kind, PUBENV_ZERAN, 1);
    run.Put("pub/P1_de/Release/XML/a.xml");
    SMainStruct context;
    if (c.ends)
      EXPECT_THROW(pressel::steps::DoInit(context), CVXAbort) << c.kind;
    else
      EXPECT_NO_THROW(pressel::steps::DoInit(context)) << c.kind;
    EXPECT_EQ(rec.oHas(MSG_CRITICAL, 36171), c.ends) << c.kind;
  }
}

TEST(Phases, CheckStopsAndFolders) {
  struct SCase {
    eCreation kind;
    std::vector<DWORD> steps;
    bool folders;  // Images/SVG and Images/PNG created
  } cases[] = {
      {CREA_PrvwHTML, {36009}, false},
      {CREA_CHECK, {36352, 36009, 36432}, false},
      {CREA_NEW, {36352, 36009, 36432}, true},
      {CREA_PrvwIETD, {36009, 36432}, true},
  };
  for (const SCase& c : cases) {
    CHubReset reset;
    CStepTotalListener rec;
    CPublicationRun run(c.kind);
    SetPhaseSwitches(run, true, true, true);
    SMainStruct context;
    pressel::steps::DoCheck(context);
    EXPECT_EQ(rec.vSteps(), c.steps) << c.kind;
    EXPECT_EQ(run.Has("out/__Work/Images/SVG"), c.folders) << c.kind;
    EXPECT_EQ(run.Has("out/__Work/Images/PNG"), c.folders) << c.kind;
  }
}

TEST(Phases, FillAndCopyByKind) {
  struct SCase {
    const char* name;
    eCreation kind;
    std::vector<DWORD> steps;
    bool packagesAsked;  // the writer was asked for the package state
    const char* state;   // state folder afterwards
  } cases[] = {
      {"release", CREA_NEW, {36019, 36535, 36536}, true, "Release"},
      {"draft", CREA_DRAFT, {36019, 36535, 36536}, false, "Draft"},
      {"suspend", CREA_SUSPEND, {36019, 36535}, true, "Suspend"},
  };
  for (const SCase& c : cases) {
    CHubReset reset;
    CStepTotalListener rec;
    CPublicationRun run(c.kind, PUBENV_ZERAN, 0x20);
    run.Put("pub/P1_de/Release/XML/a.xml");
    SetPhaseSwitches(run, true, false, true);
    SMainStruct context;
    pressel::steps::DoInit(context);
    EXPECT_TRUE(pressel::steps::oDoFillDBAndCopy(context)) << c.name;
    EXPECT_EQ(rec.vSteps(), c.steps) << c.name;
    EXPECT_EQ(rec.oHasText(L"CDBPublish::GetLastVersion: not built yet"), c.packagesAsked) << c.name;
    EXPECT_TRUE(run.Has("pub/P1_de/" + std::string(c.state))) << c.name;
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
  pressel::steps::DoDelete(context);
  EXPECT_TRUE(rec.oHasText(L"Configuration Error: PubInfo-Parameters 'TocCode'/'TocLang' are empty, so that the "
                           L"publication and 'RePub' directory cannot be deleted."));
  EXPECT_TRUE(run.Has("repub/P1_de/PubInfo.xml"));
  CIniTOC& toc = run.pCGetPubSetsNotConst()->rGetIniTOC();
  toc.SetTocCode(L"P1");
  toc.SetTocLang(L"de");
  pressel::steps::DoDelete(context);
  EXPECT_TRUE(rec.oHas(MSG_SUBSTEP, 36375));
  EXPECT_FALSE(run.Has("repub/P1_de"));
  EXPECT_EQ(rec.vSteps(), (std::vector<DWORD> {36372, 36372}));
  EXPECT_EQ(rec.mvTotals, (std::vector<std::string> {"set 3", "set 3"}));
}

TEST(Phases, CollectWithoutModules) {
  CHubReset reset;
  CStepTotalListener rec;
  CPublicationRun run(CREA_NEW);
  run.pCGetPubSetsNotConst()->rGetIniTOC().SetMandator(L"AUTO", 0);
  ASSERT_TRUE(run.oIsMandantAUTO());
  SMainStruct context;
  EXPECT_THROW(pressel::steps::DoCollect(context), CVXAbort);
  EXPECT_TRUE(rec.oHas(MSG_INFO, 36437)) << "no business rules: information outside PLV profiles";
  EXPECT_TRUE(rec.oHas(MSG_INFO, 36367));
  EXPECT_TRUE(rec.oHas(MSG_WARN, 36741)) << "no profile detected";
  EXPECT_TRUE(rec.oHas(MSG_CRITICAL, 36177));
  EXPECT_EQ(context.uSuppls, 0u);
}
