// The run object answers what it holds: every member of the query interface
// whose neutral answer is a constant is listed here with the state of a run
// in which the run object gives another answer, so that no constant stands
// in for a value of the run. A new member with a constant body in run.h that
// is missing from the list fails the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "pressel/run.h"
#include "pressel_test_helpers.h"
#include "pubdb/db_publish.h"
#include "temp_folder.h"

namespace run_answers_test {

// A run of the kind with a database writer holding distinct ids and a data
// set whose highest module class is 3.
struct SRunState {
  SPublish mJob;
  std::unique_ptr<CPubMain> mpRun;
  CDBPublish* mpWriter = nullptr;

  explicit SRunState(eCreation kind = CREA_NEW) {
    mJob.eType = kind;
    mpRun = std::make_unique<CPubMain>(mJob, eLangEnglish, nullptr, nullptr);
    mpWriter = new CDBPublish(mpRun.get());
    mpWriter->SetRunIDs(8, 5, 41);
    auto current = std::make_unique<SPubVersionRec>();
    current->muPubVersionID = 40;
    current->muPVRelID = 37;
    mpWriter->SetCurrentVersion(std::move(current), nullptr);
    mpWriter->SetServerEnv(SERVERENV_PROD);
    mpRun->SetDBPublish(mpWriter);
    mpRun->pCGetDataSet()->CalcMaxSecClass(3);
  }
  CPubMain& Run() { return *mpRun; }
  CPubSettings& Settings() { return *mpRun->pCGetPubSetsNotConst(); }
};

std::string sYes(bool on) { return on ? "true" : "false"; }

// One member: the base's constant answer and the run object's answer in a
// run whose state makes it another (set up inside the check).
struct SMember {
  const char* pcName;
  std::string sBase;
  std::function<std::string()> fAnswer;
};

// The answer of a kind test for a run of the kind.
std::function<std::string()> KindAnswer(eCreation kind, bool (CPubMain::*test)() const) {
  return [kind, test] {
    SRunState state(kind);
    return sYes((state.Run().*test)());
  };
}

std::vector<SMember> vMembers() {
  std::vector<SMember> members = {
      {"oHasFeatFlagIcnKey", "false",
       [] {
         SRunState s;
         s.Settings().rGetIniConfig().SetFeatFlags(1);
         return sYes(s.Run().oHasFeatFlagIcnKey());
       }},
      {"sGetSchemaSuffix", "",
       [] {
         SRunState s;
         s.Settings().rGetIniTOC().AddToMandatorList(L"AUTO");
         s.Settings().rGetIniTOC().AddToMandatorList(L"NONE");
         s.Settings().rGetIniTOC().AddToMandatorList(L"ACME");
         s.Settings().rGetIniTOC().SetMandator(L"ACME", 0);
         return sToString(s.Run().sGetSchemaSuffix());
       }},
      {"rsGetMandator", "",
       [] {
         SRunState s;
         s.Settings().rGetIniTOC().AddToMandatorList(L"AUTO");
         return sToString(s.Run().rsGetMandator());
       }},
      {"pCGetDBPublish", "null",
       [] {
         SRunState s;
         return std::string(s.Run().pCGetDBPublish() == s.mpWriter ? "the writer" : "other");
       }},
      {"oIsServerEnvProd", "false", [] { return sYes(SRunState().Run().oIsServerEnvProd()); }},
      {"uGetPubID", "0", [] { return std::to_string(SRunState().Run().uGetPubID()); }},
      {"uGetPubVersID", "0", [] { return std::to_string(SRunState().Run().uGetPubVersID()); }},
      {"uGetPVRelID", "0", [] { return std::to_string(SRunState().Run().uGetPVRelID()); }},
      {"uGetNewPubVersion", "0", [] { return std::to_string(SRunState().Run().uGetNewPubVersion()); }},
      {"rsGetMIDescPDF", "",
       [] {
         SRunState s;
         return std::string(&s.Run().rsGetMIDescPDF() == &s.mpWriter->rsGetMIDesc() ? "the writer's" : "other");
       }},
      {"oIsUTestSavePub", "false",
       [] {
         SRunState s;
         s.mJob.uFlags = 128;
         return sYes(s.Run().oIsUTestSavePub());
       }},
      {"pCGetPubSetsNotConst", "null",
       [] { return std::string(SRunState().Run().pCGetPubSetsNotConst() != nullptr ? "the settings" : "null"); }},
      {"pCGetPubSets", "null",
       [] { return std::string(SRunState().Run().pCGetPubSets() != nullptr ? "the settings" : "null"); }},
      {"oIsDelInput", "false",
       [] {
         SRunState s;
         s.Settings().rGetIniConfig().SetDelInput(true);
         return sYes(s.Run().oIsDelInput());
       }},
      {"oIsCreaSUSPEND", "false", KindAnswer(CREA_SUSPEND, &CPubMain::oIsCreaSUSPEND)},
      {"oIsCreaSUSPEND_Part", "false", KindAnswer(CREA_SUSPEND_Part, &CPubMain::oIsCreaSUSPEND_Part)},
      {"oIsCreaSUSPEND_All", "false", KindAnswer(CREA_SUSPEND_Part, &CPubMain::oIsCreaSUSPEND_All)},
      {"oIsCreaRESUME", "false", KindAnswer(CREA_RESUME, &CPubMain::oIsCreaRESUME)},
      {"oIsCreaRESUME_Part", "false", KindAnswer(CREA_RESUME_Part, &CPubMain::oIsCreaRESUME_Part)},
      {"oIsCreaDELETE", "false", KindAnswer(CREA_DELETE, &CPubMain::oIsCreaDELETE)},
      {"oIsCreaDELETEALL", "false", KindAnswer(CREA_DELETEALL, &CPubMain::oIsCreaDELETEALL)},
      {"oIsCreaCHECK", "false", KindAnswer(CREA_CHECK, &CPubMain::oIsCreaCHECK)},
      {"oIsCreaPrvwHTML", "false", KindAnswer(CREA_PrvwHTML, &CPubMain::oIsCreaPrvwHTML)},
      {"oIsCreaPrvwIETD", "false", KindAnswer(CREA_PrvwIETD, &CPubMain::oIsCreaPrvwIETD)},
      {"oIsCreaFM", "false", KindAnswer(CREA_FM, &CPubMain::oIsCreaFM)},
      {"oIsCreaDRAFT", "false", KindAnswer(CREA_DRAFT, &CPubMain::oIsCreaDRAFT)},
      {"oIsCreaSUPPL", "false", KindAnswer(CREA_SUPPL, &CPubMain::oIsCreaSUPPL)},
      {"oIsCreaAPPLIC", "false", KindAnswer(CREA_APPLIC, &CPubMain::oIsCreaAPPLIC)},
      {"oIsCrea_Part", "false", KindAnswer(CREA_APPLIC, &CPubMain::oIsCrea_Part)},
      {"oIsEnvironGUI", "false",
       [] {
         SRunState s;
         s.mJob.eEnviron = PUBENV_GUI;
         return sYes(s.Run().oIsEnvironGUI());
       }},
      {"oIsEnvironZERAN", "false",
       [] {
         SRunState s;
         s.mJob.eEnviron = PUBENV_ZERAN;
         return sYes(s.Run().oIsEnvironZERAN());
       }},
      {"oIsTocLangDE", "true",
       [] {
         SRunState s;
         s.mJob.eTocLang = eLangEnglish;
         return sYes(s.Run().oIsTocLangDE());
       }},
      {"oIsRePub", "false",
       [] {
         SRunState s;
         s.mJob.uFlags = 2;
         return sYes(s.Run().oIsRePub());
       }},
      {"oIsSavePub", "false",
       [] {
         SRunState s;
         s.Settings().rGetIniConfig().SetSavePub(true);
         return sYes(s.Run().oIsSavePub());
       }},
      {"oIsSavePubGUIPossible", "false",
       [] {
         SRunState s;
         s.Settings().rGetIniOutput().SetOutPath(L"/pub");
         return sYes(s.Run().oIsSavePubGUIPossible());
       }},
      {"sGetCreaText", "", [] { return sToString(SRunState().Run().sGetCreaText()); }},
      {"uGetMaxSecClass", "1", [] { return std::to_string(SRunState().Run().uGetMaxSecClass()); }},
  };
  // Set while the run executes (the life cycle of its kind, the debug switch
  // of its settings) and carried out by it: answered by the run's own
  // members, which the publishing tests read back.
  for (const char* executed : {"uGetLifeCycle", "oIsDebug", "ExecuteExternal"})
    members.push_back({executed, "", nullptr});
  return members;
}

TEST(RunAnswers, NoConstantStandsInForTheRunsValue) {
  CHubReset reset;
  for (const SMember& member : vMembers()) {
    if (!member.fAnswer) continue;
    EXPECT_NE(member.fAnswer(), member.sBase) << member.pcName << " answers the base's constant";
  }
  // The values themselves: those of the writer and the data set.
  SRunState release;
  EXPECT_EQ(release.Run().uGetPubID(), 5u);
  EXPECT_EQ(release.Run().uGetPubVersID(), 41u);
  EXPECT_EQ(release.Run().uGetPVRelID(), 41u) << "a release is its own release";
  EXPECT_EQ(release.Run().uGetNewPubVersion(), 1u);
  EXPECT_EQ(release.Run().uGetMaxSecClass(), 3u);
  EXPECT_EQ(SRunState(CREA_SUSPEND).Run().uGetPVRelID(), 37u) << "a state change keeps the current release";
  EXPECT_FALSE(SRunState(CREA_SUSPEND).Run().oIsServerEnvProd()) << "only releases, drafts and applicability";
  // Without a writer every answer of the database is the neutral one.
  SPublish job;
  CPubMain bare(job, eLangEnglish, nullptr, nullptr);
  EXPECT_EQ(bare.uGetPubID() + bare.uGetPubVersID() + bare.uGetPVRelID() + bare.uGetNewPubVersion(), 0u);
  EXPECT_FALSE(bare.oIsServerEnvProd());
  EXPECT_EQ(bare.rsGetMIDescPDF(), L"");
  EXPECT_EQ(bare.uGetMaxSecClass(), 1u);
}

TEST(RunAnswers, EveryConstantOfTheInterfaceIsListed) {
  // The members of the query interface whose inline body is a constant.
  const std::string header = GetFile(std::string(ZERAN_SOURCE_ROOT) + "/publisher/include/pressel/run_query.h");
  const std::size_t begin = header.find("class CPubMainBase {"), end = header.find("};", begin);
  ASSERT_NE(begin, std::string::npos);
  const std::string body = header.substr(begin, end - begin);
  static const std::regex kConstant(
      R"(virtual [^;{]*?\b(\w+)\([^)]*\)[^{;]*\{ return (?:0|true|false|nullptr|std::wstring\(\))?; \})");
  std::set<std::string> listed;
  for (const SMember& member : vMembers()) listed.insert(member.pcName);
  std::size_t found = 0;
  for (auto it = std::sregex_iterator(body.begin(), body.end(), kConstant); it != std::sregex_iterator(); ++it, ++found)
    EXPECT_TRUE(listed.count((*it)[1].str()) != 0) << (*it)[1].str() << " has a constant body and is not listed";
  EXPECT_GT(found, 30u) << "the pattern reads the header";
}
}  // namespace run_answers_test
