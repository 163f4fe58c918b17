/*
 * Runs the progress record and the publication list on SQLite files in the temporary folder of
 * PresselDb. Job keys and failed connections are tested here, while the work on rows is left to
 * the shared cases of db_cases.h. sMakeFile has to run before those, as it creates the file and
 * connects mInspect, through which the cases read what was written.
 */
#include "database/db_progress.h"

#include <gtest/gtest.h>

#include "database/db_cases.h"
#include "database/db_fixture.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "library/message_ids.h"

namespace {
using DbProgress = PresselDb;

// The key is what follows AllPub or RePub, joined by backslashes; without such a folder it is the
// last name alone. A closing backslash is dropped.
TEST_F(DbProgress, JobKeyOfThePublicationFolder) {
  struct SCase {
    const wchar_t* folder;
    bool rePub;
    const wchar_t* key;
  } cases[] = {
      {L"/srv/AllPub/A/B/Job", false, L"A\\B\\Job"},
      {L"/srv/AllPub/A/B/Job", true, L"RePub\\A\\B\\Job"},
      {L"C:\\Data\\AllPub\\A\\B\\Job\\", false, L"A\\B\\Job"},
      {L"/srv/AllPub/Job", false, L"Job"},
      {L"/srv/Jobs/Job", false, L"Job"},
      {L"/srv/RePub/X/Job", false, L"X\\Job"},
      {L"Job", true, L"RePub\\Job"},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(CDBProgressForService::sMakeJobKey(c.folder, c.rePub), c.key) << sToString(c.folder);
}

TEST_F(DbProgress, InitThatCannotConnectThrows) {
  CDBProgressForService record;
  // The empty connection leaves only the missing file to open; the second names a folder that does
  // not exist. Both must leave the record closed.
  for (const std::string& connection : {std::string(), std::string("DRIVER=libsqlite3odbc.so;Database=/no/such/dir/x.db;")}) {
    try {
      record.Init(msDir + "/missing.db", connection, "", L"/srv/Job", false);
      FAIL() << "connected to a missing database";
    } catch (const CVXExceptionW& e) {
      EXPECT_EQ(e.uGetErrID(), DWORD{pressel_msg::kProgressDbNotOpened});
      EXPECT_EQ(e.sGetMsg(eLangEnglish), L"PubProgress::Init: Could not open progress database");
    }
    EXPECT_FALSE(record.oIsConnOpen());
  }
}

TEST_F(DbProgress, RowsOnAFileDatabase) {
  const std::string file = sMakeFile("progress.db");
  pressel_db_cases::CheckProgressCases(mInspect, file, "");
}

TEST_F(DbProgress, PublicationListOfAFileDatabase) {
  const std::string file = sMakeFile("pub.db");
  pressel_db_cases::CheckFillPubCases(mInspect, sToWString(file), L"");
  // The shared cases query three times, and just the first call, made before the tables exist, may
  // report.
  EXPECT_EQ(uCount(MSG_ERROR, pressel_msg::kFunctionFailure), 1u) << "the failed query";
  const std::vector<std::wstring> errors = vTexts(MSG_ERROR);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0].rfind(L"DLLPubInterface::oFillPubWithDB: ", 0), 0u);
}
}  // namespace
