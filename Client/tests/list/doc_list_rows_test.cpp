// The status number and the cells of a row in every kind of list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "list_test_support.h"
#include "quillon/base/globals.h"
#include "quillon/list/doc_list_columns.h"
#include "quillon/list/doc_list_rows.h"

namespace {

using listtest::Record;

constexpr std::int32_t kRowsUser = 5, kRowsOther = 6;

// Status numbers depend on the disk, on global session data and on the cache, so the fixture
// supplies all three: a temporary folder with one file, the globals, and a fake cache whose
// changed set the tests fill.
class DocListRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    mRoot = std::filesystem::temp_directory_path() / ("quillon_rows_" + std::to_string(::getpid()));
    std::filesystem::create_directories(mRoot / "Sample" / "en");
    gsCacheRoot = mRoot.wstring();
    gProject.msName = L"Sample";
    gSession.miUserId = kRowsUser;
    gSession.miLanguage = 2;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // test looks for it. here.xml exists and gone.xml does not, which separates status 3 from
    // status 2.
    std::ofstream(mRoot / "Sample" / "en" / "here.xml") << "x";
  }
  // The globals outlive the fixture, so they are reset to keep this session from leaking into
  // other tests of the same program.
  void TearDown() override {
    std::filesystem::remove_all(mRoot);
    gsCacheRoot.clear();
    gProject = {};
    gSession = {};
  }
  // Rebuilds mColumns for the given kind on each call. Column positions read from mColumns
  // therefore belong to the latest call, and cells of an earlier call with another kind must not
  // be indexed with them.
  SRowCells Cells(const CDocum& record, eDocListKind kind) {
    SColumnContext context;
    context.meKind = kind;
    context.mbAttachments = true;
    context.mvMeta = {{7, true, L"Responsible"}};
    mColumns = {};
    vDocListColumns(context, mColumns);
    SRowContext rows{kind, false, kRowsUser, &mColumns, nullptr};
    return BuildRowCells(record, rows);
  }
  std::filesystem::path mRoot;
  SDocListColumns mColumns;
  listtest::CFakeCache mCache;
};

CDocum Mine(const wchar_t* name, std::int32_t bits = 0, std::int32_t status = 0) {
  CDocum r = Record(10, name);
  r.miCheckedOut = 1;
  r.miCheckOutUser = kRowsUser;
  r.muCheckOutFlags = bits;
  r.muStatus = status;
  return r;
}

TEST_F(DocListRowsTest, TheStatusNumberOfEveryBranch) {
  CDocum other = Record(11, L"x.xml");
  other.miCheckedOut = 1;
  other.miCheckOutUser = kRowsOther;
  // Takes the record by value, so a case changes its own copy and "other" stays as it is for the
  // cases that follow.
  auto with = [](CDocum r, auto change) {
    change(r);
    return r;
  };
  auto activity = [](std::int32_t state) { return [state](CDocum& r) { r.miKind = state; }; };
  struct SCase {
    const char* pcName;
    CDocum mRecord;
    eDocListKind meKind;
    bool mbChanged;
    int miStatus;
  };
  // The same own file shows how the inputs combine: 3 unchanged, 7 changed, 9 changed with status
  // 2, 10 changed with check-out bit 4. In a reference list the change is ignored and it stays 3.
  const SCase cases[] = {
      {"mine without a working copy", Mine(L"gone.xml"), eDocListDocuments, false, 2},
      {"mine", Mine(L"here.xml"), eDocListDocuments, false, 3},
      {"mine, temp, main list", Mine(L"here.xml", 1), eDocListDocuments, true, 8},
      {"mine, temp, versions kinds", Mine(L"here.xml", 1), eDocListReferences, false, 4},
      {"mine, generated", Mine(L"here.xml", 0, 2), eDocListGraphics, false, 5},
      {"mine, no temp check-in", Mine(L"here.xml", 4), eDocListDocuments, false, 6},
      {"changed", Mine(L"here.xml"), eDocListCheckedOut, true, 7},
      {"changed, generated", Mine(L"here.xml", 0, 2), eDocListDocuments, true, 9},
      {"changed, no temp check-in", Mine(L"here.xml", 4), eDocListDocuments, true, 10},
      {"changed but a reference list", Mine(L"here.xml"), eDocListReferences, true, 3},
      {"other", other, eDocListDocuments, false, 1},
      {"other, temp, checked-out list", with(other, [](CDocum& r) { r.muCheckOutFlags = 1; }), eDocListCheckedOut, false, 17},
      {"other, generated", with(other, [](CDocum& r) { r.muStatus = 2; }), eDocListCheckedOut, false, 18},
      {"other, no temp", with(other, [](CDocum& r) { r.muCheckOutFlags = 4; }), eDocListCheckedOut, false, 19},
      {"free", Record(12, L"f.xml"), eDocListDocuments, false, 0},
      {"free locked", with(Record(12, L"f.xml"), [](CDocum& r) { r.muStatus = 1; }), eDocListDocuments, false, 16},
      {"free generated", with(Record(12, L"f.xml"), [](CDocum& r) { r.muStatus = 2; r.miKind = 2; }),
       eDocListGraphics, false, 15},
      {"activity 3", with(Record(12, L"f.xml"), activity(3)), eDocListDocuments, false, 12},
      {"activity 4", with(Record(12, L"f.xml"), activity(4)), eDocListDocuments, false, 13},
      {"activity 6", with(Record(12, L"f.xml"), activity(6)), eDocListDocuments, false, 14},
      {"activity 1", with(Record(12, L"f.xml"), activity(1)), eDocListDocuments, false, 11},
      {"current in a reference list", with(Record(12, L"f.xml"), [](CDocum& r) { r.moIsCurrent = true; }),
       eDocListReferencingDocs, false, 20},
      {"deactivated in a reference list", with(Record(12, L"f.xml"), [](CDocum& r) { r.moIsDeactivated = true; }),
       eDocListReferences, false, 21},
      {"free in the checked-out list", Record(12, L"f.xml"), eDocListCheckedOut, false, 0},
  };
  for (const SCase& test : cases) {
    // The cache is shared by all cases of this test and the records from Mine() all use id 10, so
    // a mark left over from one case would turn the next one into "changed".
    mCache.msetChanged.clear();
    if (test.mbChanged) mCache.msetChanged.insert(static_cast<DWORD>(test.mRecord.miFileID));
    const SRowCells cells = Cells(test.mRecord, test.meKind);
    EXPECT_EQ(cells.miStatus, test.miStatus) << test.pcName;
    EXPECT_EQ(cells.mvImages[0], test.miStatus) << test.pcName;
    CDocum noted = test.mRecord;
    noted.miNote = 1;
    const SRowCells withNote = Cells(noted, test.meKind);
    // A note adds 23 to the number, for example 3 becomes 26. The highest plain status here is 21,
    // so the numbers with and without a note do not overlap.
    EXPECT_EQ(withNote.miStatus, test.miStatus + 23) << test.pcName;
    EXPECT_EQ(withNote.mvTexts[static_cast<std::size_t>(mColumns.miStatusNumber)], std::to_wstring(test.miStatus + 23));
  }
}

TEST_F(DocListRowsTest, HiddenCellsAndTheCheckOutOrder) {
  CDocum locked = Record(42, L"f.xml");
  // Differs from the record's own id 42, so that mixing up the two hidden id columns is noticed.
  locked.miOriginalID = 40;
  locked.muStatus = 1;
  locked.mdDate = 45000.5;
  locked.mvsMetaValues = {L"Team A"};
  locked.miAttachments = 2;
  locked.miLanguage = 9;  // beyond the table of languages: no text
  const SRowCells cells = Cells(locked, eDocListDocuments);
  const auto text = [&](int column) { return cells.mvTexts[static_cast<std::size_t>(column)]; };
  EXPECT_EQ(text(mColumns.miDocID), L"42");
  EXPECT_EQ(text(mColumns.miDocListID), L"40");
  // The date is written as a plain number with five decimals.
  EXPECT_EQ(text(mColumns.miDateNumber), L"45000.50000");
  EXPECT_EQ(text(mColumns.miStatusNumber), L"16");
  EXPECT_EQ(text(mColumns.miCheckOutOrder), L"0");
  EXPECT_EQ(text(mColumns.miScratch), L"");
  // The meta column set up in Cells() is the last visible one, hence miVisible - 1.
  EXPECT_EQ(text(mColumns.miVisible - 1), L"Team A");
  EXPECT_EQ(text(mColumns.miAttachment), L"2");
  EXPECT_EQ(cells.mvImages[static_cast<std::size_t>(mColumns.miAttachment)], 22);
  EXPECT_EQ(text(mColumns.miLang), L"");
  // Both calls use the same kind, so the column position is the same. The locked row has order 0
  // although its status is 16, while the own file gets 3.
  EXPECT_EQ(Cells(Mine(L"here.xml"), eDocListDocuments).mvTexts[static_cast<std::size_t>(mColumns.miCheckOutOrder)], L"3");
}

TEST_F(DocListRowsTest, TheVersionsListShowsItsIconOnTheVersionAndThePlaceholderOnlyItsName) {
  CDocum current = Record(3, L"v.xml");
  current.moIsCurrent = true;
  current.miVersion = 4;
  current.miNote = 1;
  const SRowCells versions = Cells(current, eDocListVersions);
  EXPECT_EQ(versions.mvTexts[static_cast<std::size_t>(mColumns.miVersion)], L"4");
  // Neither this icon nor the status moves by 23 here, although the record has a note.
  EXPECT_EQ(versions.mvImages[static_cast<std::size_t>(mColumns.miVersion)], 20);
  EXPECT_EQ(versions.miStatus, 0);

  CDocum placeholder = Record(-5, L"missing.xml");
  placeholder.miVersion = 3;
  const SRowCells cells = Cells(placeholder, eDocListReferencedDocs);
  EXPECT_EQ(cells.mvTexts[0], L"missing.xml");
  EXPECT_EQ(cells.mvImages[0], -1);
  // The negative id is printed as an unsigned 32-bit number: 4294967296 - 5 = 4294967291. The
  // version cell stays empty although the record holds version 3.
  EXPECT_EQ(cells.mvTexts[static_cast<std::size_t>(mColumns.miDocID)], L"4294967291");
  EXPECT_EQ(cells.mvTexts[static_cast<std::size_t>(mColumns.miVersion)], L"");
}

}  // namespace
