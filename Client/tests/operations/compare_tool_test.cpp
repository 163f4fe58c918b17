// The external compare tool: its arguments per type, the files fetched and
// the start without a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../tools/box_recorder.h"
#include "dev_server_fixture.h"
#include "quillon/operations/compare_tool.h"
#include "quillon/operations/tool_functions.h"

namespace fs = std::filesystem;

namespace {

// Titles, ids and the working-copy mark are given here so that each test states the whole side in
// one line.
SCompareSide Side(const wchar_t* path, const wchar_t* title, DWORD id, bool workingCopy = false) {
  SCompareSide side;
  side.msPath = path;
  side.msTitle = title;
  side.muFileID = id;
  side.moWorkingCopy = workingCopy;
  return side;
}

// The cache side: records what is fetched and answers local paths.
class CFakeFiles : public ICompareFiles {
 public:
  // Only the latest list of ids is kept; mbFetches decides the answer, so a test can make the
  // fetch fail.
  bool oFetch(bool, const std::vector<int>& ids) override {
    mvFetched = ids;
    return mbFetches;
  }
  // The answer is just a prefix on the path, with no file behind it: x y.xml becomes /cache/x
  // y.xml.
  std::wstring sLocalPath(const SCompareSide& side) override { return L"/cache/" + side.msPath; }
  std::vector<int> mvFetched;
  bool mbFetches = true;
};

}  // namespace

// The blank in the left path and the quotes in the right title must come through unchanged,
// because each item is one argument and is not quoted for a shell. Type 2 puts the titles after
// the paths, type 3 puts them before, each behind its switch. Types 0 and 7 give an empty list.
TEST(CompareArguments, EachTypeHasItsItemsInOrder) {
  const SCompareSide left = Side(L"/c/a b.xml", L"A, issue 1", 1);
  const SCompareSide right = Side(L"/c/b.xml", L"B \"2\"", 2);
  struct SCase {
    int miType;
    std::vector<std::wstring> mvItems;
  };
  const SCase cases[] = {
      {1, {L"/c/a b.xml", L"/c/b.xml"}},
      {2, {L"/c/a b.xml", L"/c/b.xml", L"A, issue 1", L"B \"2\""}},
      {3, {L"/ub", L"/wl", L"/wr", L"/dl", L"A, issue 1", L"/dr", L"B \"2\"", L"/c/a b.xml", L"/c/b.xml"}},
      {0, {}},
      {7, {}},
  };
  for (const SCase& test : cases) EXPECT_EQ(vCompareArguments(test.miType, left, right), test.mvItems) << test.miType;
}

TEST(CompareArguments, AWorkingCopyIsNotFetched) {
  // Id 5 drops out because its side is a working copy. Without that mark both ids are listed, left
  // before right.
  EXPECT_EQ(vCompareFileIds(Side(L"a", L"", 5, true), Side(L"b", L"", 4)), std::vector<int>({4}));
  EXPECT_EQ(vCompareFileIds(Side(L"a", L"", 5), Side(L"b", L"", 4)), std::vector<int>({5, 4}));
}

class CompareToolTest : public ::testing::Test {
 protected:
  // The tool is a small shell script in a folder with a blank in its name. It writes one line per
  // argument into its own folder, found through $0.
  CompareToolTest() {
    fs::create_directories(Tools());
    // The script fills args.part and renames it at the end, so a reader that waits for args.txt
    // finds it complete. The stream is a temporary and closes at the end of this statement, before
    // the script can be started.
    std::ofstream(Tool()) << "#!/bin/sh\nd=\"$(dirname \"$0\")\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args.part\"\n"
                             "mv \"$d/args.part\" \"$d/args.txt\"\n";
    fs::permissions(Tool(), fs::perms::owner_all);
  }
  // The chosen tool is a saved setting that outlives the test, so the defaults are written back
  // here.
  ~CompareToolTest() override { SCompareTool().Save(); }
  fs::path Tools() const { return mFolder.rPath() / "my tools"; }
  fs::path Tool() const { return Tools() / "record tool"; }
  // CompareWithTool takes no tool as a parameter; it finds the one saved here, so this must run
  // before it.
  static void Use(int type, const fs::path& tool) {
    SCompareTool setting;
    setting.miType = type;
    setting.msPath = tool.wstring();
    setting.Save();
  }
  // The tool runs as a process of its own, so its file may appear late. The loop waits up to 6000
  // times 10 ms, one minute; after that the result is an empty string and the comparison fails.
  std::string sRecordedArguments() const {
    const fs::path file = Tools() / "args.txt";
    for (int i = 0; i < 6000 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  devtest::CTempFolder mFolder;
  CFakeFiles mFiles;
};

TEST_F(CompareToolTest, TheToolWithBlanksInItsPathGetsEachItemAsOneArgument) {
  tools_test::CToolBoxes boxes;
  Use(1, Tool());
  // The left side is a working copy, so id 10 must be missing from the fetched list.
  SCompareSide left = Side(L"x y.xml", L"X", 10, true);
  SCompareSide right = Side(L"z.xml", L"Z", 11);
  CompareWithTool(left, right, mFiles);
  EXPECT_EQ(mFiles.mvFetched, std::vector<int>({11}));
  // The sides are passed by reference, and the local path replaces the one they came with.
  EXPECT_EQ(left.msPath, L"/cache/x y.xml");
  // One line per argument shows that the blank in x y.xml did not split it.
  EXPECT_EQ(sRecordedArguments(), "/cache/x y.xml\n/cache/z.xml\n");
  EXPECT_TRUE(boxes.rvTexts().empty());
}

TEST_F(CompareToolTest, RefusalsNameTheirMessage) {
  struct SCase {
    const char* pName;
    int miType;
    bool mbToolExists;
    const wchar_t* pwLeft;
    DWORD muMessage;
  };
  // The letter U+0416 does not fit into 8 bits, and that case runs with an existing tool, so the
  // name alone causes the refusal.
  const SCase cases[] = {
      {"no tool chosen", 0, true, L"a.xml", 50247},
      {"a name beyond 8 bits for the two-title tool", 2, true, L"\u0416.xml", 50135},
      {"a tool that cannot start", 1, false, L"a.xml", 39001},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.pName);
    // A new recorder per case makes the count of one box below belong to this case.
    tools_test::CToolBoxes boxes;
    // The fixture has already written the working script, so a failing start needs a different
    // name in the same folder.
    Use(test.miType, test.mbToolExists ? Tool() : Tools() / "missing");
    SCompareSide left = Side(test.pwLeft, L"L", 1);
    SCompareSide right = Side(L"b.xml", L"R", 2);
    CompareWithTool(left, right, mFiles);
    ASSERT_EQ(boxes.rvTexts().size(), 1u);
    EXPECT_TRUE(boxes.oShown(test.muMessage)) << boxes.rvTexts().front();
  }
}
