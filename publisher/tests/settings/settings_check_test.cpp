// Settings checks per run kind, the settings log, base paths and the server text.
#include <gtest/gtest.h>

#include <functional>

#include "fundel/exception.h"
#include "pressel/run.h"
#include "pressel/settings.h"
#include "pressel_test_helpers.h"
#include "xml/document.h"

namespace {
// The ids written by CheckSettings for the run kind, and the abort id (0: none).
struct SCheckResult {
  // The ids are kept in the order of emission and with repeats. The table compares whole vectors,
  // so swapping two checks or reporting an id twice fails a case.
  std::vector<DWORD> ids;
  DWORD abort = 0;
};

// Builds a run whose settings pass for a release, lets prepare change them and records what
// CheckSettings emits. A case therefore names only its deviation from that baseline.
SCheckResult Check(eCreation kind, const std::function<void(CPubSettings&)>& prepare,
                   ePubEnviron environ = PUBENV_ZERAN, DWORD flags = 0xFFFFFFFFu) {
  // Declared first, so it is destroyed last, after the run and the listener.
  CHubReset reset;
  SPublish job;
  job.eType = kind;
  job.eEnviron = environ;
  CPubMain run(job, eLangEnglish, nullptr, nullptr);
  run.SetUnitTestFlags(flags);
  // This refers to the settings owned by the run, not to a copy, so what prepare changes is what
  // the run itself sees.
  CPubSettings& s = *run.pCGetPubSetsNotConst();
  s.rGetIniPath().SetBaseIn(L"/jobs/j");
  s.SetBaseOut(L"/jobs/j");
  // A plain relative name passes here, while the table shows "./out" rejected. In the GUI
  // environment the same name yields 36336, because the output must then contain PubBase.
  s.rGetIniOutput().SetOutPath(L"PubOut");
  prepare(s);
  // Created after prepare, so the result holds only what is emitted from here on, not messages
  // from the setters.
  CRecordingListener listener;
  SCheckResult result;
  try {
    s.CheckSettings(kind);
  } catch (const CVXAbort& abort) {
    result.abort = abort.uGetErrID();
  }
  // This runs after a normal return as well as after an abort, so the messages emitted before the
  // exception are kept too.
  for (const SMsgEvent& e : listener.mvEvents) result.ids.push_back(e.uId);
  return result;
}

void None(CPubSettings&) {}

// Reads a Database section with the server connection.
void FillDatabase(CIniDatabase& database, const std::wstring& connection) {
  // The connection is pasted into the markup unescaped, so it must not contain characters such as
  // & or <. A failed ASSERT leaves only this helper, and the calling test goes on with an unfilled
  // section.
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXML(L"<Database><SQLConnection>" + connection + L"</SQLConnection></Database>"));
  database.Fill(doc.documentElement());
}
}  // namespace

TEST(SettingsCheck, EveryMessagePerKind) {
  using V = std::vector<DWORD>;
  // The environment and flags come last and have defaults, so most rows can leave them off.
  struct SCase {
    const char* name;
    eCreation kind;
    std::function<void(CPubSettings&)> prepare;
    V ids;
    DWORD abort;
    ePubEnviron environ = PUBENV_ZERAN;
    DWORD flags = 0xFFFFFFFFu;
  };
  // Returns a prepare function for runs addressed by TOC code. The capture copies only the two
  // pointers, which is enough because the callers pass string literals that outlive the lambda.
  auto code = [](const wchar_t* c, const wchar_t* l) {
    return [=](CPubSettings& s) {
      s.rGetIniTOC().SetTocStruct(TOCSTRUCT_TOCCODE);
      s.rGetIniTOC().SetTocCode(c);
      s.rGetIniTOC().SetTocLang(l);
    };
  };
  // Two patterns appear. A wrong run kind or code ends the check at once, with one id that is also
  // the abort id. Folder and output errors are collected first and closed by 36341: a share
  // without a server gives 36339 and 36340, then 36341 as message and abort.
  const SCase cases[] = {
      {"none", CREA_NONE, None, {36276}, 36276},
      {"delete without TOCCODE", CREA_DELETE, None, {36370}, 36370},
      {"delete without code", CREA_DELETE, code(L"", L""), {36371}, 36371},
      {"delete with code only", CREA_DELETE, code(L"C", L""), {}, 0},
      {"deleteall", CREA_DELETEALL, None, {}, 0},
      {"suspend without language", CREA_SUSPEND, code(L"C", L""), {36792}, 36792},
      {"supplement without reference", CREA_SUPPL, code(L"C", L"en"), {36791}, 36791},
      {"release by code", CREA_NEW, code(L"C", L"en"), {36256}, 36256},
      {"release passes", CREA_NEW, None, {}, 0},
      {"modules in work folder", CREA_NEW, [](CPubSettings& s) { s.rGetIniPath().SetInModul(L"__Work"); },
       {36265, 36341}, 36341},
      {"graphics in temp folder", CREA_NEW, [](CPubSettings& s) { s.rGetIniPath().SetInGraphic(L"__Tmp"); },
       {36270, 36341}, 36341},
      {"modules in temp folder", CREA_NEW, [](CPubSettings& s) { s.rGetIniPath().SetInModul(L"__Tmp"); },
       {36269, 36341}, 36341},
      {"graphics in work folder", CREA_NEW, [](CPubSettings& s) { s.rGetIniPath().SetInGraphic(L"__Work"); },
       {36266, 36341}, 36341},
      {"tocs in temp folder", CREA_NEW, [](CPubSettings& s) { s.rGetIniTOC().SetTocPath(L"__Tmp"); },
       {36271, 36341}, 36341},
      {"no module folder", CREA_NEW, [](CPubSettings& s) { s.rGetIniPath().SetInModul(L""); }, {36528, 36341}, 36341},
      {"tocs in work folder", CREA_NEW, [](CPubSettings& s) { s.rGetIniTOC().SetTocPath(L"__Work"); },
       {36267, 36341}, 36341},
      {"pdf without css", CREA_NEW, [](CPubSettings& s) { s.rGetIniConfig().SetCreatePDF(true); }, {36337, 36341},
       36341},
      {"relative output", CREA_NEW, [](CPubSettings& s) { s.rGetIniOutput().SetOutPath(L"./out"); }, {36342, 36341},
       36341},
      {"share output", CREA_NEW, [](CPubSettings& s) { s.rGetIniOutput().SetOutPath(L"//server/PubBase"); },
       {36342, 36341}, 36341},
      {"backslash output", CREA_NEW, [](CPubSettings& s) { s.rGetIniOutput().SetOutPath(L"\\out"); },
       {36342, 36341}, 36341},
      {"no output", CREA_NEW, [](CPubSettings& s) { s.rGetIniOutput().SetOutPath(L""); }, {36338, 36341}, 36341},
      {"share without server", CREA_NEW, [](CPubSettings& s) { s.rGetIniOutput().SetNetShare(L"pub"); },
       {36339, 36340, 36341}, 36341},
      {"check skips output", CREA_CHECK, [](CPubSettings& s) { s.rGetIniOutput().SetOutPath(L""); }, {}, 0},
      {"gui output without PubBase", CREA_NEW, None, {36336, 36341}, 36341, PUBENV_GUI},
      {"gui output with pubbase", CREA_NEW, [](CPubSettings& s) { s.rGetIniOutput().SetOutPath(L"/d/pubbase"); }, {},
       0, PUBENV_GUI},
      {"no pursuit", CREA_NEW, [](CPubSettings& s) { s.rGetIniConfig().SetRefPursuit(false); }, {36489, 36341},
       36341},
      {"no pursuit in check", CREA_CHECK, [](CPubSettings& s) { s.rGetIniConfig().SetRefPursuit(false); }, {}, 0},
      {"toc metadata", CREA_CHECK,
       [](CPubSettings& s) {
         // The expected ids fall into three groups, each opened by 36720. They fit the entries in
         // order: M1 alone adds 36734, m1 with R adds 36734 and 36733, r alone adds 36733. The
         // abort id stays 0, so none of them ends the run.
         s.rGetIniTOC().AddTocMeta(L"a.xml", L"", L"M1", L"");
         s.rGetIniTOC().AddTocMeta(L"b.xml", L"", L"m1", L"R");
         s.rGetIniTOC().AddTocMeta(L"c.xml", L"", L"", L"r");
       },
       {36720, 36734, 36720, 36734, 36733, 36720, 36733}, 0},
  };
  for (const SCase& c : cases) {
    SCheckResult result = Check(c.kind, c.prepare, c.environ, c.flags);
    EXPECT_EQ(result.ids, c.ids) << c.name;
    EXPECT_EQ(result.abort, c.abort) << c.name;
  }
}

TEST(SettingsCheck, LogInitInThreeForms) {
  // Ids in neither list are not tested. The absent list tells the forms apart: 36025 must appear
  // for a check and must not for a delete.
  struct SCase {
    eCreation kind;
    std::vector<DWORD> present;
    std::vector<DWORD> absent;
  } cases[] = {
      {CREA_NEW, {36045, 36024, 36027, 36240, 36028, 36056, 36068, 36032, 36035, 36237, 36057}, {36039, 36059}},
      {CREA_CHECK, {36045, 36024, 36025, 36441, 36056, 36053}, {36027, 36240, 36028, 36050, 36032, 36237, 36039}},
      {CREA_DELETE, {36045, 36024, 36026, 36240, 36048, 36039, 36237}, {36025, 36441, 36056, 36053, 36032}},
      {CREA_DELETEALL, {36024, 36237}, {36045, 36057}},
  };
  for (const SCase& c : cases) {
    CHubReset reset;
    SPublish job;
    job.eType = c.kind;
    CPubMain run(job, eLangEnglish, nullptr, nullptr);
    CPubSettings& s = *run.pCGetPubSetsNotConst();
    s.rGetIniPath().SetBaseIn(L"/jobs/j");
    s.SetBaseOut(L"/jobs/j");
    s.rGetIniOutput().SetOutPath(L"/out");
    // The connection carries a password entry, so the search for PWD at the end of the loop has
    // something to find if the log printed the connection unchanged.
    FillDatabase(s.rGetIniDatabase(), L"SERVER=db;UID=u;PWD=p");
    CRecordingListener listener;
    s.LogInit(c.kind, false, 0xFFFFFFFFu);
    for (DWORD id : c.present) EXPECT_TRUE(listener.oHas(MSG_INIT, id) || listener.oHas(MSG_BLOCK, id)) << c.kind << " " << id;
    for (DWORD id : c.absent) EXPECT_FALSE(listener.oHas(MSG_INIT, id) || listener.oHas(MSG_BLOCK, id)) << c.kind << " " << id;
    // Looks at the text of each recorded event, whatever its type, and for the key name rather
    // than the value.
    for (const SMsgEvent& e : listener.mvEvents) EXPECT_EQ(e.sText.find(L"PWD"), std::wstring::npos);
  }
}

TEST(SettingsPaths, BasePathsRePubFolderAndServerText) {
  CHubReset reset;
  SPublish job;
  job.eType = CREA_NEW;
  CPubMain run(job, eLangEnglish, nullptr, nullptr);
  CPubSettings& s = *run.pCGetPubSetsNotConst();
  // The three bases differ, so each result shows which one was put in front.
  s.rGetIniPath().SetBaseIn(L"/jobs/in");
  s.SetBaseOut(L"/jobs/out");
  s.rGetIniPath().SetINIPath(L"/inst");
  EXPECT_EQ(s.rsAddBasePath(L"/x/../y", ePubPathOut), L"/y");
  // The path is \\server\share\x. Its backslashes become slashes and it is placed below the input
  // base. The last 14 characters are server/share/x; how many slashes precede them is left open.
  const std::wstring& share = s.rsAddBasePath(L"\\\\server\\share\\x", ePubPathIn);
  EXPECT_EQ(share.rfind(L"/jobs/in/", 0), 0u) << "only a leading / makes a path absolute";
  EXPECT_EQ(share.substr(share.size() - 14), L"server/share/x");
  // The order of this call and the next matters. The result is remembered under the text "Input",
  // so the output kind asked second gets the input path back.
  EXPECT_EQ(s.rsAddBasePath(L"Input", ePubPathIn), L"/jobs/in/Input");
  EXPECT_EQ(s.rsAddBasePath(L"Input", ePubPathOut), L"/jobs/in/Input") << "the first kind asked wins";
  EXPECT_EQ(s.rsAddBasePath(L"a/../b", ePubPathIni), L"/inst/b");

  // The folder depends on state set step by step: empty without an output path, then the sibling
  // of PubBase, and with the flags at 0 a fixed folder at the root.
  EXPECT_EQ(run.sGetPathRePub(), L"");
  s.rGetIniOutput().SetOutPath(L"/pub/PubBase");
  EXPECT_EQ(run.sGetPathRePub(), L"/pub/RePub");
  run.SetUnitTestFlags(0);
  EXPECT_EQ(run.sGetPathRePub(), L"/__RePub");

  // Key names match in either case but only as whole names, so hostname is not taken for server. A
  // backslash splits off the instance, a comma stays in the server name, and neither the user, the
  // password nor the text after the bar is shown.
  struct SCase {
    const wchar_t* connection;
    const wchar_t* text;
  } cases[] = {
      {L"Server=db01,1433;Port=1500", L"db01,1433 / Port 1500"},
      {L"DATABASE=pub", L"[unknown] / DbName \"pub\""},
      {L"SERVER=db01\\SQL2019;DATABASE=pub;UID=sa;PWD=x|tail", L"db01 / Instance \"SQL2019\" / DbName \"pub\""},
      {L"hostname=h;server=s", L"s"},
  };
  for (const SCase& c : cases) {
    CIniDatabase database;
    FillDatabase(database, c.connection);
    EXPECT_EQ(database.sGetDbServerPortName(), c.text);
  }
}
