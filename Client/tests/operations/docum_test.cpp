// The document record and the cache paths and file ids of a document action.
#include <gtest/gtest.h>

#include "quillon/operations/docum.h"
#include "rpcmain/free.h"

namespace {

TEST(DocumRecord, DefaultAndAssignedRecords) {
  const CDocum empty;
  EXPECT_EQ(empty.miLanguage, -1);
  EXPECT_EQ(empty.miFileID, 0);
  EXPECT_TRUE(empty.msFileName.empty() && empty.mvsMetaValues.empty());
  EXPECT_FALSE(empty.moIsDocument || empty.moIsCurrent || empty.moIsDeactivated || empty.moFlag4);

  SFileStatus record{};
  record.miFileId = 12;
  record.miNumber3 = 2;
  record.miNumber10 = 9;
  record.mbFlag1 = true;
  record.mbFlag3 = true;
  record.miProjectId = 4;
  CDocum row;
  row.mvsMetaValues = {L"old", L"values", L"here"};
  row.msFileName = L"stale.xml";
  row.msStoragePath = L"stale";
  // The row holds stale texts and a stale list first, so the empty checks below show that Assign
  // clears old values and does not merely fill in new ones.
  row.Assign(record);  // every text null, no metadata list
  EXPECT_TRUE(row.msFileName.empty() && row.msFolder.empty() && row.msProject.empty());
  EXPECT_TRUE(row.mvsMetaValues.empty());
  EXPECT_TRUE(row.msStoragePath.empty());
  EXPECT_EQ(row.miLanguage, 2);
  EXPECT_EQ(row.muStatus, 9u);
  EXPECT_TRUE(row.moIsDocument && row.moIsDeactivated && !row.moIsCurrent);

  // The cast fits a literal to the record's non-const pointer. The record must not be freed as a
  // server reply would be.
  record.mpwFileName = const_cast<wchar_t*>(L"Manual.xml");
  row.Assign(record);
  // Project 4, the document folder, the base name, file id 12 and the extension make up the path.
  // The stale path from before the first Assign must not show through.
  EXPECT_EQ(row.rsGetStoragePath(), L"4\\Docs\\Manual_12.xml");
}

struct SCachePathCase {
  const wchar_t* pcName;
  bool bDocument;
  int iVariant;
  int iLanguage;
  const wchar_t* pcExpected;
};

TEST(DocumAction, CachePathsOfEveryVariant) {
  // The file id goes between base name and extension, A.xml with id 12 giving A_12.xml, and a name
  // without extension keeps the bare dot. Variant 2 depends on the document flag: an image gets a
  // versioned name, a document its own folder Doc12 and its plain name.
  const SCachePathCase cases[] = {
      {L"A.xml", true, 0, 2, L"C/A.xml"},
      {L"A.xml", true, 1, 2, L"C/__Versions/Docs/A_12.xml"},
      {L"Manual", true, 1, 2, L"C/__Versions/Docs/Manual_12."},
      {L"B.cgm", false, 2, 2, L"C/__Versions/Imgs/B_12.cgm"},
      {L"A.xml", true, 2, 2, L"C/__Read/Doc12/A.xml"},
      {L"A.xml", true, 3, 2, L"C/en/A.xml"},
      {L"A.xml", true, 3, 9, L""},  // a language without a short code
      {L"A.xml", true, 7, 2, L""},
      // Names from the server that are not one path component give no path.
      {L"..", true, 0, 2, L""},
      {L"../x.xml", true, 3, 2, L""},
      {L"sub\\x.xml", false, 2, 2, L""},
      {L"", true, 0, 2, L""},
  };
  for (const SCachePathCase& c : cases) {
    CDocumAction row;
    row.msFileName = c.pcName;
    row.moIsDocument = c.bDocument;
    row.miFileID = 12;
    row.miLanguage = c.iLanguage;
    EXPECT_EQ(row.sGetCachePath(static_cast<eCacheCopy>(c.iVariant), L"C"), c.pcExpected) << c.pcName << " variant " << c.iVariant;
  }
}

TEST(DocumAction, NewFileIdKeepsThePreviousOne) {
  CDocumAction row;
  row.msFileName = L"A.xml";
  row.miFileID = 5;
  row.miProjectID = 1;
  row.moIsDocument = true;
  EXPECT_EQ(row.rsGetStoragePath(), L"1\\Docs\\A_5.xml");
  // Setting the id the row already has is no change, so the previous id stays at -1.
  row.SetFileID(5);
  EXPECT_EQ(row.miPreviousFileID, -1);
  row.SetFileID(8);
  EXPECT_EQ(row.miPreviousFileID, 5);
  // The list still knows the row by 5, while the storage path, already asked for once with 5, must
  // be built again with 8.
  EXPECT_EQ(row.uGetListFileID(), 5);
  EXPECT_EQ(row.rsGetStoragePath(), L"1\\Docs\\A_8.xml");
}

TEST(OpenDocuments, RegistryAndEditMarks) {
  CDocumAction reading, editing, other;
  reading.miFileID = editing.miFileID = 3;
  other.miFileID = 4;
  editing.muSteps = kStepOpenForEdit | kStepUndoCheckOut | kStepReleaseEntry | kStepOpenWorkingCopy;
  EXPECT_FALSE(AnyDocumentOpen());
  RegisterOpenDocument(&reading);
  EXPECT_TRUE(AnyDocumentOpen());
  EXPECT_FALSE(AnyDocumentOpenForEdit());
  RegisterOpenDocument(&editing);
  EXPECT_TRUE(AnyDocumentOpenForEdit());
  // The reading row has no edit step itself; the answer comes from the other registered row with
  // file id 3. Id 4 has no such partner.
  EXPECT_TRUE(reading.oIsOpenForEdit());
  EXPECT_FALSE(other.oIsOpenForEdit());
  // Called on one row, this clears three of the four step bits on the other row of the same file
  // and leaves the working copy bit.
  reading.ClearOpenEditMark();
  EXPECT_EQ(editing.muSteps, std::uint32_t(kStepOpenWorkingCopy));
  editing.muSteps |= kStepOpenForEdit;
  ForgetOpenDocuments();
  EXPECT_EQ(editing.muSteps, 0u);
  // The registry was given the addresses of local rows, so both are taken out before they go out
  // of scope.
  UnregisterOpenDocument(&reading);
  UnregisterOpenDocument(&editing);
  EXPECT_FALSE(AnyDocumentOpen());
}

}  // namespace
