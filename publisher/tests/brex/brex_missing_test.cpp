// A missing BREX schema or parent BREX: one warning per run and missing
// file, saying where it was looked for and whether modules are still checked.
#include <filesystem>

#include "brex/brex_fixture.h"
#include "library/message_ids.h"

namespace brex_missing_test {
using namespace brex_fixture;

// One combination of missing files and the warning expected for it. pcMissing is the part of the
// message that names the missing file.
struct SMissingCase {
  const char* name;
  bool oRemoveSchema;  // the issue 4.1 BREX schema is gone
  bool oOlderBrex;     // an issue 2.3 BREX (its own schema is there)
  bool oGoneParent;    // a chain ends at a BREX that is no input
  DWORD uId;           // the warning: 36583 checked, 36584 not checked, 0 none
  const char* pcMissing;
};

class BrexMissingTest : public BrexRunTest, public ::testing::WithParamInterface<SMissingCase> {};

// Builds three issue 4.1 modules, takes away what the case asks for, and expects a single warning
// however many modules miss the same file.
TEST_P(BrexMissingTest, OneWarningNamesTheFileTheFolderAndWhetherModulesAreChecked) {
  const SMissingCase& c = GetParam();
  // Has to go before Collect, which is when the modules are read and their schema is looked up.
  if (c.oRemoveSchema) std::filesystem::remove(mDir.sPath("dtd/S1000D-Schema/S1000D_4-1/brex.xsd"));
  // With oGoneParent both a.xml and c.xml reference GONE, and b.xml reaches it through a.xml, so a
  // warning per module would be counted here. Otherwise a.xml and c.xml reference themselves and
  // nothing is missing.
  Add("a.xml", sBrex4("AAA", c.oGoneParent ? "GONE" : "AAA", sContext4("", sRule4("", "//a", "1"))));
  Add("b.xml", sBrex4("BBB", "AAA", sContext4("", sRule4("", "//b", "1"))));
  Add("c.xml", sBrex4("CCC", c.oGoneParent ? "GONE" : "CCC", sContext4("", sRule4("", "//c", "1"))));
  if (c.oOlderBrex) Add("old.xml", sBrex2("OLD", "OLD", sContext2("", sRule2("O1", "//o", "1"))));
  Collect();
  // The texts of both ids are put together, so the count of one below also rules out one warning
  // of each kind.
  std::vector<std::wstring> notes = vTexts(pressel_msg::kBREXNotFoundLookedData);
  const std::vector<std::wstring> unchecked = vTexts(pressel_msg::kBREXNotFoundLookedDataModules);
  notes.insert(notes.end(), unchecked.begin(), unchecked.end());
  if (c.uId == 0) {
    EXPECT_TRUE(notes.empty()) << c.name;
    return;
  }
  ASSERT_EQ(notes.size(), 1u) << c.name;
  EXPECT_EQ(uCount(c.uId), 1u) << c.name;
  const std::wstring& text = notes.front();
  EXPECT_NE(text.find(sToWString(c.pcMissing)), std::wstring::npos) << sToString(text);
  // A schema is reported as looked for in the catalogue folder, a parent BREX in its BREX
  // subfolder.
  const std::wstring where = sToWString(mDir.sPath(c.oRemoveSchema ? "dtd" : "dtd/BREX"));
  EXPECT_NE(text.find(where), std::wstring::npos) << sToString(text);
  const wchar_t* verdict = c.uId == 36583 ? L"are checked against the business rules that were found"
                                          : L"are not checked against business rules";
  EXPECT_NE(text.find(verdict), std::wstring::npos) << sToString(text);
}

// The two cases without the schema differ only in the issue 2.3 module: where it can be read there
// are rules to check against, and the id changes from 36584 to 36583. Tests are named by index
// because the case names contain spaces and commas, which a test name may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrexMissingTest,
    ::testing::Values(SMissingCase{"nothing missing", false, true, false, 0, ""},
                      SMissingCase{"schema gone, no BREX read", true, false, false, 36584, "S1000D_4-1/brex.xsd"},
                      SMissingCase{"schema gone, the older BREX read", true, true, false, 36583, "S1000D_4-1/brex.xsd"},
                      SMissingCase{"parent gone", false, false, true, 36583, "GONE-A-00-00-00-00A-022A-D"}),
    [](const ::testing::TestParamInfo<SMissingCase>& info) { return std::to_string(info.index); });

using BrexNotCollectedTest = BrexRunTest;

TEST_F(BrexNotCollectedTest, InputsThatAskForBusinessRulesWithoutACatalogueBrex) {
  // The expected texts quote this string as it is passed, not the temporary folder.
  const std::wstring folder = L"DTDs/BREX";
  struct {
    const char* name;
    const char* ref;  // the BREX module's parent; none: no BREX module
    std::wstring missing;
  } cases[] = {
      {"a parent that no input holds", "GONE", L"'" + sDmc("GONE") + L"' was not found (looked for in 'DTDs/BREX')"},
      {"a BREX of its own", "OWN", L"'DTDs/BREX/*.xml' was not found (looked for in 'DTDs/BREX')"},
      {"nothing asks for one", nullptr, L""},
  };
  for (const auto& c : cases) {
    // The cases share one fixture, so the folder and the file list are emptied each time;
    // otherwise own.xml of the case before would still ask for business rules in the last one.
    std::filesystem::remove_all(mDir.sPath("in"));
    std::filesystem::create_directories(mDir.sPath("in"));
    if (c.ref != nullptr) Add("own.xml", sBrex4("OWN", c.ref, sContext4("", sRule4("", "//a", "1"))));
    Add("dm.xml", sModule4("DM", "descript", "<description/>"));
    CFileList& list = *mRun.pCGetFileList();
    list.Clear();
    // Only the input folder is filled in, not dtd/BREX, so the list has no catalogue BREX.
    list.FillList(sToWString(mDir.sPath("in")), false);
    list.Analyse(mRun.pCGetDataSet()->fnAddInputFile(), false);
    // Drops the messages of the analysis and of the earlier cases, so that the count below is that
    // of this call.
    mListener.mvEvents.clear();
    WriteBrexNotCollectedNote(&mRun, *mRun.pCGetFileList(), folder);
    const std::vector<std::wstring> notes = vTexts(pressel_msg::kBREXNotFoundLookedDataModules);
    if (c.missing.empty()) {
      EXPECT_TRUE(notes.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(notes.size(), 1u) << c.name;
    EXPECT_EQ(notes.front(), L"BREX: " + c.missing + L"; the data modules are not checked against business rules.")
        << c.name;
  }
}

}  // namespace brex_missing_test
