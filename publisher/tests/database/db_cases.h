// Cases shared by the file-database tests and the server tests: progress
// records and the publication list on a database the caller set up.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "database/db_progress.h"
#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "host/host.h"
#include "pressel/listeners.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "run/main_struct.h"
#include "system/loopback_server.h"
#include "tabulo/db_core_aw.h"

namespace pressel_db_cases {
// Runs the statements one by one in the order given, so an INSERT can follow the CREATE TABLE it
// needs.
inline void ExecAll(CDBCoreW& db, std::initializer_list<const wchar_t*> statements) {
  for (const wchar_t* sql : statements) db.Execute(std::wstring(sql));
}

// Takes the second word of the request line: in 'GET /cb?Job=7 HTTP/1.1' the first space is at 3,
// so start is 4 and the text up to the next space is '/cb?Job=7'. With no space at all, npos + 1
// wraps to 0 and the whole request comes back.
inline std::wstring sRequestPath(const std::string& request) {
  const std::size_t start = request.find(' ') + 1;
  return sToWString(request.substr(start, request.find(' ', start) - start));
}

// The PubProgress rows and the Pub column, written through records that
// Init opens with (access, connection); db inspects the same database.
inline void CheckProgressCases(CDBCoreW& db, const std::string& access, const std::string& connection) {
  // Answers with 200 whatever is asked and keeps the requests, so that the callbacks can be read
  // back below.
  CLoopbackServer callback([](const std::string&) {
    return SLoopbackReply {CLoopbackServer::sAnswer("200 OK", "ok"), 0, 0};
  });
  // The address already has a query, so the progress values have to be appended with '&'.
  const std::wstring url = sToWString(callback.sUrl("/cb?Job=7"));
  // Neighbouring rows are there to show an update that reaches too far: Pub 8 beside 7, and
  // 'Other' and the RePub key beside the plain job.
  ExecAll(db, {L"CREATE TABLE PubProgress (PubJob VARCHAR(200), Progress INTEGER, PPDesc VARCHAR(200), "
               L"Success INTEGER, Callback VARCHAR(200))",
               L"CREATE TABLE Pub (ID_Pub INTEGER, PubProgress INTEGER)",
               L"INSERT INTO Pub (ID_Pub, PubProgress) VALUES (7, 0)",
               L"INSERT INTO Pub (ID_Pub, PubProgress) VALUES (8, 0)",
               L"INSERT INTO PubProgress (PubJob, Progress) VALUES ('RePub\\A\\B\\Job', 0)",
               L"INSERT INTO PubProgress (PubJob, Progress) VALUES ('Other', 3)"});
  db.Execute(L"INSERT INTO PubProgress (PubJob, Callback) VALUES ('A\\B\\Job', '" + url + L"')");

  CDBProgressForService record;
  // The key becomes the path after AllPub, joined by backslashes, which selects the row inserted
  // just above.
  record.Init(access, connection, "", L"/srv/AllPub/A/B/Job", false);
  EXPECT_EQ(record.rsGetJobKey(), L"A\\B\\Job");
  // The description is cut to 64 characters: 100 go in and 64 are read back.
  record.SetProgress(42, std::wstring(100, L'x'));
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT Progress FROM PubProgress WHERE PubJob = 'A\\B\\Job'"), 42u)
      << "a row whose Progress is NULL exists all the same";
  EXPECT_EQ(db.sGetSingleRslt(L"SELECT PPDesc FROM PubProgress WHERE PubJob = 'A\\B\\Job'"), std::wstring(64, L'x'));
  record.SetSuccess(true);
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT Success FROM PubProgress WHERE PubJob = 'A\\B\\Job'"), 1u);
  std::wstring address = L"unchanged";
  record.GetCallback(address);
  EXPECT_EQ(address, url);

  // The listener reports steps with the callback, never above 98.
  {
    // With 2 steps announced, step one gives 50. Step two would give 100 and step three even more,
    // so the value is held at 98; the 100 is left to DbProgressFinish.
    CMessageListenerProgress listener(2, &record, nullptr);
    rCGetMsgInst().AddListener(&listener);
    rCGetMsgInst().Write(MSG_STEP, fundel_msg::kFreeText, L"Step one & more");
    rCGetMsgInst().Write(MSG_STEP, fundel_msg::kFreeText, L"Step two");
    rCGetMsgInst().Write(MSG_STEP, fundel_msg::kFreeText, L"Step three");
  }
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT Progress FROM PubProgress WHERE PubJob = 'A\\B\\Job'"), 98u);
  const std::vector<std::string> requests = callback.vRequests();
  // Three requests for three steps: the direct SetProgress and SetSuccess calls above sent none.
  // The stop also guards the indexes below.
  ASSERT_EQ(requests.size(), 3u);
  // The '&' of the text goes out as %26, since a bare one would start a new parameter.
  EXPECT_EQ(sRequestPath(requests[0]), L"/cb?Job=7&Progress=50&ProgressTxt=Step%20one%20%26%20more");
  EXPECT_EQ(sRequestPath(requests[2]), L"/cb?Job=7&Progress=98&ProgressTxt=Step%20three");

  // A re-publication key; a key without a row changes nothing and makes none.
  CDBProgressForService rePub;
  rePub.Init(access, connection, "", L"/srv/AllPub/A/B/Job", true);
  EXPECT_EQ(rePub.rsGetJobKey(), L"RePub\\A\\B\\Job");
  CDBProgressForService missing;
  // The folder name holds a quote and a DELETE statement. The count of three rows further down
  // shows that the key is used as a plain value and that no row was added for it.
  missing.Init(access, connection, "", L"/srv/Job'; DELETE FROM PubProgress; --", false);
  missing.SetProgress(11, L"text");
  missing.SetSuccess(false);
  address = L"unchanged";
  missing.GetCallback(address);
  // With no row for the key the address is emptied, not left as it was.
  EXPECT_EQ(address, L"");
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT COUNT(*) FROM PubProgress"), 3u);
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT COUNT(*) FROM PubProgress WHERE Progress = 11"), 0u);

  // The run's finish writes 100 and frees the record.
  SMainStruct context;
  // Allocated with new because DbProgressFinish frees it. The context and its listener both point
  // to the record, so both pointers must be null afterwards, and finished must not be used again.
  auto* finished = new CDBProgressForService();
  finished->Init(access, connection, "", L"/data/RePub/Old/Job", false);
  EXPECT_EQ(finished->rsGetJobKey(), L"Old\\Job");
  context.pDBProgress = finished;
  context.progressListener.SetDB(finished);
  CPubMain::DbProgressEnable(&context, true);
  // Progress is switched off again here, and the finish below writes its 100 all the same.
  CPubMain::DbProgressEnable(&context, false);
  // The row gets this key only after Init, so the record has to look for its row when it writes,
  // not when it opens.
  db.Execute(L"UPDATE PubProgress SET PubJob = 'Old\\Job' WHERE PubJob = 'RePub\\A\\B\\Job'");
  CPubMain::DbProgressFinish(&context);
  EXPECT_EQ(context.pDBProgress, nullptr);
  EXPECT_EQ(context.progressListener.pGetDB(), nullptr);
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT Progress FROM PubProgress WHERE PubJob = 'Old\\Job'"), 100u);
  EXPECT_EQ(db.sGetSingleRslt(L"SELECT PPDesc FROM PubProgress WHERE PubJob = 'Old\\Job'"), L"");
  CPubMain::DbProgressFinish(&context);  // nothing left to finish
  CPubMain::DbProgressFinish(nullptr);

  // The publication's own column.
  CDBProgressForPub pub(record.rSGetConnectionData(), 7);
  // Changes the row of the id given to the constructor and leaves id 8 alone.
  pub.SetProgress(55, L"ignored");
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT PubProgress FROM Pub WHERE ID_Pub = 7"), 55u);
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT PubProgress FROM Pub WHERE ID_Pub = 8"), 0u);
  EXPECT_FALSE(pub.oIsConnOpen()) << "no connection stays open between steps";
}

// The publication list of a database with the tables Pub and PubVersion.
inline void CheckFillPubCases(CDBCoreW& db, const std::wstring& access, const std::wstring& sql) {
  autovector<SPubCode*> list;
  EXPECT_FALSE(oFillPubWithDB(list, access, L"", sql)) << "no tables: the query fails";
  EXPECT_TRUE(list.empty());

  ExecAll(db, {L"CREATE TABLE Pub (ID_Pub INTEGER, PubInstPath VARCHAR(200), PubTitle VARCHAR(200))",
               L"CREATE TABLE PubVersion (PubID INTEGER, LifeCycID INTEGER, Latest INTEGER)"});
  struct SRow {
    int id;
    const wchar_t* path;
    int lifeCycle;
    int latest;
  };
  // Ids 2, 6 and 7 are to be listed. Id 1 and the life cycles 10, 50 and 1010 are left out, and so
  // is the version of id 6 that is not the latest.
  const SRow rows[] = {{1, L"a/one", 20, 1},    {2, L"z/two", 20, 1},   {3, L"b/draft", 10, 1},
                       {4, L"c/gone", 50, 1},   {5, L"d/gone", 1010, 1}, {6, L"e/six", 20, 0},
                       {6, L"e/six", 22, 1},    {7, L"a/seven", 1020, 1}};
  // Id 6 comes twice, so the Pub row is inserted only if its id is not there yet, while each call
  // adds a PubVersion row. That gives one publication with two versions.
  auto insert = [&db](const SRow& row) {
    db.Execute(L"INSERT INTO Pub (ID_Pub, PubInstPath, PubTitle) SELECT " + std::to_wstring(row.id) + L", '" +
               row.path + L"', 'Title " + std::to_wstring(row.id) + L"' WHERE NOT EXISTS (SELECT 1 FROM Pub "
               L"WHERE ID_Pub = " + std::to_wstring(row.id) + L")");
    db.Execute(L"INSERT INTO PubVersion (PubID, LifeCycID, Latest) VALUES (" + std::to_wstring(row.id) + L", " +
               std::to_wstring(row.lifeCycle) + L", " + std::to_wstring(row.latest) + L")");
  };
  // The first batch holds only rows that are filtered out: a query that succeeds and adds nothing
  // still returns true.
  for (const SRow& row : {rows[0], rows[2], rows[3], rows[4]}) insert(row);
  // An entry from before the call must survive, because results are appended to the list.
  list.push_back(new SPubCode(L"99", L"host", L"kept"));
  EXPECT_TRUE(oFillPubWithDB(list, access, L"", sql)) << "only id 1 and life cycles 10, 50, 1010";
  ASSERT_EQ(list.size(), 1u);

  for (const SRow& row : {rows[1], rows[5], rows[6], rows[7]}) insert(row);
  EXPECT_TRUE(oFillPubWithDB(list, access, L"", sql));
  // After the kept entry the paths run a, e, z, although the rows went in as 2, 6, 7. Id 6 appears
  // once despite its two versions.
  const std::vector<std::wstring> expected = {L"99|host|kept", L"7|a/seven|Title 7", L"6|e/six|Title 6",
                                              L"2|z/two|Title 2"};
  ASSERT_EQ(list.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(list[i]->sPubID + L"|" + list[i]->sInstPath + L"|" + list[i]->sTitle, expected[i]) << i;
    EXPECT_FALSE(list[i]->oFlag);
  }
}
}  // namespace pressel_db_cases
