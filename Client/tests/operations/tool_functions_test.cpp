// The shared tool functions: the checked-out question, executables, the end
// of a review, the viewer lookup with its port and the compare tool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "fenestra/messages.h"
#include "fundel/registry.h"
#include "junctor/names.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/operations/tool_functions.h"
#include "temp_dir.h"

namespace {

// Answers every box with the answer set and counts them.
struct SBoxes {
  // The box function is set as a plain function pointer, so it has to be static, and so do the
  // counter and the answer it uses.
  static int Answer(const wchar_t*, const wchar_t*, UINT, LANGID) {
    ++giShown;
    return giAnswer;
  }
  static inline int giShown = 0;
  // The constructor of the fixture resets the counter but not the answer, which stays as the last
  // test left it. A test whose outcome depends on the answer must set it first.
  static inline int giAnswer = IDYES;
};

// Registry keys, the box function, the developer mode and the environment outlast a test, so the
// fixture clears the viewer's keys on both sides of each test and puts the rest back at the end.
class CToolFunctionsTest : public ::testing::Test {
 protected:
  CToolFunctionsTest() : mPrevious(SetMessageBoxFunction(&SBoxes::Answer)) {
    SBoxes::giShown = 0;
    ForgetViewerProductKey();
    ClearViewer();
  }
  ~CToolFunctionsTest() override {
    SetMessageBoxFunction(mPrevious);
    ClearViewer();
    ForgetViewerProductKey();
    gbDeveloperMode = false;
    unsetenv("ZERAN_DEV_TREE");
  }
  // Deletes from the leaves up, so a key has no subkeys left when its turn comes: Leafscope\2.9
  // goes before Leafscope. The names are collected before the first deletion, so the listing does
  // not shift underneath. Results are ignored, since the key need not exist.
  static void DeleteTree(const std::wstring& key) {
    std::vector<std::wstring> children;
    oRegEnumKeys(HKEY_LOCAL_MACHINE, key.c_str(), children);
    for (const auto& child : children) DeleteTree(key + L"\\" + child);
    oDelRegKey(HKEY_LOCAL_MACHINE, key.c_str());
  }
  static void ClearViewer() {
    DeleteTree(L"Software\\Veltrona\\Leafscope");
    DeleteTree(L"Software\\Veltrona\\Leafscope EmptyPub");
  }
  // Makes the key of one installed version. A data path of "-" leaves the DataPath value out,
  // while an empty one writes an empty value, and the lookup is tested with both. A failed ASSERT
  // leaves only this function, not the test that called it.
  static void Install(const wchar_t* product, const wchar_t* version, const std::wstring& dataPath) {
    const std::wstring key = std::wstring(L"Software\\Veltrona\\") + product + L"\\" + version;
    ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, key.c_str()));
    if (dataPath != L"-") {
      ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), L"DataPath", dataPath));
    }
  }
  // Makes the folder with its parents, so "tree/pub" also gives "tree". It exists when the path is
  // returned, which the cases with a found viewer need.
  std::wstring Folder(const char* name) {
    std::filesystem::create_directories(mTemp.sPath(name));
    return std::filesystem::path(mTemp.sPath(name)).wstring();
  }
  CTempDir mTemp;
  PFN_MessageBoxExW mPrevious;
};

TEST_F(CToolFunctionsTest, TheCheckedOutQuestion) {
  struct SCase {
    std::set<DWORD> checkedOut;  // documents 1-3, graphics 11-12
    int answer;
    bool result, useChanged;
    int asked;
  };
  // Yes takes the changed versions and No goes on without them, both with the result true; only
  // Cancel gives false. The last case has a document and a graphic checked out and still expects a
  // single question.
  const SCase cases[] = {
      {{}, IDYES, true, false, 0},      // nothing checked out: no question
      {{12}, IDYES, true, true, 1},     // a checked-out graphic asks
      {{2}, IDNO, true, false, 1},
      {{2, 11}, IDCANCEL, false, false, 1},
  };
  for (const SCase& c : cases) {
    SBoxes::giShown = 0;
    SBoxes::giAnswer = c.answer;
    // Starts as the opposite of what is expected, so the case passes only if the function writes
    // the value. With nothing checked out it starts as true and has to come back false.
    bool useChanged = !c.useChanged;
    const bool result = oAskUseCheckedOut(quillon_msg::kWantPublishChangedVersionsChecked, {1, 2, 3}, {11, 12}, useChanged,
                                          [&](DWORD id, bool document) {
                                            // Ids below 10 are the documents here, so this shows
                                            // that the callback is told the right kind for each
                                            // id.
                                            EXPECT_EQ(document, id < 10) << id;
                                            return c.checkedOut.contains(id);
                                          });
    EXPECT_EQ(result, c.result) << c.answer;
    EXPECT_EQ(useChanged, c.useChanged) << c.answer;
    EXPECT_EQ(SBoxes::giShown, c.asked) << c.answer;
  }
}

TEST_F(CToolFunctionsTest, ExecutablesAreRefusedWithAMessageWhenAsked) {
  EXPECT_FALSE(oIsExecutableFile(L"manual.xml", true));
  EXPECT_TRUE(oIsExecutableFile(L"setup.EXE", false));
  // Neither call so far may show a box: the first file is no executable, and the second call did
  // not ask for a message. The upper-case extension is recognised as well.
  EXPECT_EQ(SBoxes::giShown, 0);
  EXPECT_TRUE(oIsExecutableFile(L"run.bat", true));
  EXPECT_EQ(SBoxes::giShown, 1);
}

class CFakeReviewEnd : public IReviewEnd {
 public:
  // The id is filled in even when nothing is chosen, so an id that gets used in spite of a false
  // result would show up as 7 in miToc.
  bool oChooseToc(std::int32_t& tocId) override {
    tocId = 7;
    return mbChosen;
  }
  // Records the call before answering, so a status the server refuses can still be checked.
  bool oSetTocStatus(std::int32_t tocId, std::uint32_t status) override {
    miToc = tocId;
    muStatus = status;
    return mbServerAccepts;
  }
  void RefillLists() override { ++miRefills; }
  bool mbChosen = true, mbServerAccepts = true;
  std::int32_t miToc = 0;
  std::uint32_t muStatus = 0;
  int miRefills = 0;
};

TEST_F(CToolFunctionsTest, EndOfReview) {
  struct SCase {
    int answer;
    bool chosen, accepted, result;
    std::uint32_t status;
    int refills;
  };
  // The rows go through the end of a review: all goes well, the question is answered No, no TOC is
  // chosen, and the server refuses. In the last one the status was sent, but the lists are not
  // refilled.
  const SCase cases[] = {
      {IDYES, true, true, true, kStatusEndReview, 1},
      {IDNO, true, true, false, 0, 0},
      {IDYES, false, true, false, 0, 0},
      {IDYES, true, false, false, kStatusEndReview, 0},
  };
  for (const SCase& c : cases) {
    SBoxes::giAnswer = c.answer;
    CFakeReviewEnd review;
    review.mbChosen = c.chosen;
    review.mbServerAccepts = c.accepted;
    EXPECT_EQ(oEndReview(review), c.result);
    EXPECT_EQ(review.muStatus, c.status);
    // The TOC is 7 exactly where a status was sent; otherwise oSetTocStatus was never reached and
    // miToc is still 0.
    EXPECT_EQ(review.miToc, c.status ? 7 : 0);
    EXPECT_EQ(review.miRefills, c.refills);
  }
  // The value is 2147483652, above the largest signed 32-bit number, so it has to be held and
  // compared as unsigned.
  EXPECT_EQ(kStatusEndReview, 0x80000004u);
}

TEST_F(CToolFunctionsTest, ViewerLookup) {
  const std::wstring newer = Folder("newer"), older = Folder("older"), empty = Folder("emptypub");
  // This folder is never created, so an installation that names it points to nothing.
  const std::wstring missing = newer + L"/gone";
  struct SInstall {
    const wchar_t* product;
    const wchar_t* version;
    std::wstring dataPath;  // "-": no value
  };
  struct SCase {
    const char* name;
    std::vector<SInstall> installs;
    bool found;
    std::wstring path;
  };
  // Versions are compared by number: 2.10 beats 2.9, which would win as text. An empty DataPath or
  // a missing folder leads on to the EmptyPub product, but not to an older version of the same
  // product, as the last case shows with 2.0 beside 2.1.
  const SCase cases[] = {
      {"nothing installed", {}, false, L""},
      {"highest version", {{L"Leafscope", L"2.9", older}, {L"Leafscope", L"2.10", newer}}, true, newer},
      {"empty DataPath falls back", {{L"Leafscope", L"3.0", L""}, {L"Leafscope EmptyPub", L"1.0", empty}}, true, empty},
      {"missing DataPath", {{L"Leafscope", L"3.0", L"-"}}, false, L""},
      {"missing folder", {{L"Leafscope", L"3.0", missing}, {L"Leafscope EmptyPub", L"1.0", empty}}, true, empty},
      {"only the highest counts", {{L"Leafscope", L"2.0", older}, {L"Leafscope", L"2.1", missing}}, false, L""},
  };
  for (const SCase& c : cases) {
    // The registry and the remembered product key are both cleared, so no case finds the
    // installation of the one before.
    ClearViewer();
    ForgetViewerProductKey();
    for (const SInstall& install : c.installs) Install(install.product, install.version, install.dataPath);
    std::wstring path;
    EXPECT_EQ(oFindViewerDataPath(path), c.found) << c.name;
    // The path is compared only for a viewer that was found; what it holds after a failed lookup
    // is left open.
    if (c.found) {
      EXPECT_EQ(path, c.path) << c.name;
    }
    EXPECT_EQ(oIsViewerInstalled(), c.found) << c.name;
  }
}

TEST_F(CToolFunctionsTest, ThePortOfTheViewer) {
  std::wstring port;
  EXPECT_FALSE(oGetPortHTTP(port)) << "no viewer";
  Install(L"Leafscope", L"1.0", Folder("data"));
  // The port belongs to the product's key, while DataPath lies one level deeper under the version.
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, L"Software\\Veltrona\\Leafscope", L"PortHTTP", std::wstring(L"9090")));
  EXPECT_EQ(sGetPortHTTP(), L"9090");
  // The viewer has to be gone and forgotten first, or 9090 could still be found instead of the
  // developer default.
  ClearViewer();
  ForgetViewerProductKey();
  gbDeveloperMode = true;
  EXPECT_EQ(sGetPortHTTP(), L"8080") << "developer mode, no viewer";
}

TEST_F(CToolFunctionsTest, TheDeveloperFile) {
  const std::wstring base = Folder("tree/pub");
  std::filesystem::create_directories(mTemp.sPath("tree/pub/PubBase"));
  struct SCase {
    std::string content;
    std::wstring path;
  };
  const std::string baseText = std::filesystem::path(base).string();
  // The key may be followed by a blank or a tab, lines may end in CRLF, and blanks after the value
  // are dropped. A value naming the PubBase folder and one naming the folder above it both give
  // base. A folder that does not exist gives an empty path.
  const SCase cases[] = {
      {"PubBasePath " + baseText + "\\PubBase\r\nOther=1\n", base},
      {"# viewer\nPubBasePath\t" + baseText + "  \n", base},
      {"PubBasePath " + baseText + "/missing\n", L""},
      {"PubBase", L""},                      // too short
      {"Other=" + baseText + "\n", L""},     // no key
  };
  for (const SCase& c : cases) EXPECT_EQ(sViewerPathFromDeveloperFile(c.content), c.path) << c.content;

  // The lookup finds the file through this variable, as dev/leafscope.cfg below the tree. The
  // destructor of the fixture unsets it again.
  setenv("ZERAN_DEV_TREE", mTemp.sPath("tree").c_str(), 1);
  std::filesystem::create_directories(mTemp.sPath("tree/dev"));
  std::ofstream(mTemp.sPath("tree/dev/leafscope.cfg")) << cases[0].content;
  std::wstring path;
  EXPECT_FALSE(oFindViewerDataPath(path)) << "the file counts in developer mode only";
  gbDeveloperMode = true;
  EXPECT_TRUE(oFindViewerDataPath(path));
  EXPECT_EQ(path, base);
}

TEST_F(CToolFunctionsTest, TheCompareTool) {
  const std::wstring key = sGetRegKeyClientSettings();
  ASSERT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, key.c_str()));
  SCompareTool tool;
  // Values from an earlier run of the test would spoil the first check. The results are ignored,
  // since the values need not exist.
  oDelRegValue(HKEY_CURRENT_USER, key.c_str(), L"CompareToolPath");
  oDelRegValue(HKEY_CURRENT_USER, key.c_str(), L"CompareToolType");
  EXPECT_FALSE(tool.oLoad());
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, key.c_str(), L"CompareToolPath", std::wstring(L"/usr/bin/meld")));
  // A path alone is not enough: without a stored type the tool counts as not set up.
  EXPECT_FALSE(tool.oLoad()) << "type 0";
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, key.c_str(), L"CompareToolType", DWORD{1}));
  EXPECT_TRUE(tool.oLoad());
  EXPECT_EQ(tool.msPath, L"/usr/bin/meld");
  EXPECT_EQ(tool.miType, 1);
  // Both values are removed again, because the settings are shared by the tests of this program.
  oDelRegValue(HKEY_CURRENT_USER, key.c_str(), L"CompareToolPath");
  oDelRegValue(HKEY_CURRENT_USER, key.c_str(), L"CompareToolType");
}

}  // namespace
