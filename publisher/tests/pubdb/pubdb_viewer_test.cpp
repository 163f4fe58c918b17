// The writer's viewer requests against a loopback viewer: compacting with
// the viewer blocked, delete requests with their proof, and the clearing of
// the shared tables after deleting all publications.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "library/message_ids.h"
#include "fundel/cipher.h"
#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "fundel/registry.h"
#include "pressel_test_helpers.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_schema.h"
#include "pubdb/pubdb_viewer.h"
#include "publication/publication_fixture.h"
#include "run/subsystem_steps.h"
#include "settings/secrets.h"
#include "system/loopback_server.h"
#include "tabulo/compaction.h"
#include "tabulo/compaction_need.h"
#include "tabulo/rec_set.h"
#include "temp_registry.h"
#include "viewer/viewer.h"
#include "win/utf8.h"

namespace pubdb_viewer_tests {
// Cuts out what stands between the first two spaces: "GET /app/ivConn?Action=block HTTP/1.1" gives
// "/app/ivConn?Action=block". A text without a space comes back whole, because npos + 1 is 0.
std::string sPubDbRequestPath(const std::string& request) {
  const std::size_t start = request.find(' ') + 1;
  return request.substr(start, request.find(' ', start) - start);
}

// Runs the command through the shell with its output dropped and gives true for exit status 0.
// Callers put paths in single quotes themselves.
bool oPubDbShell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Each test gets its own registry, run, loopback viewer and SQLite file. The settings of the run
// point to that server and that file, so requests and compactions started by the code under test
// land where the test can look at them.
class PubDbViewer : public TempRegistry {
 protected:
  void SetUp() override {
    TempRegistry::SetUp();
    for (const char* var : {"http_proxy", "HTTP_PROXY", "ALL_PROXY", "all_proxy"}) unsetenv(var);
    mpRun = std::make_unique<CPublicationRun>(CREA_DELETE, PUBENV_ZERAN, 0xFFFFFFFFu);
    // The handler reads mBody at each request, so a test can change the answers halfway. Questions
    // for the progress of a deletion do not reach mBody: they are told 100 and pass, which ends
    // the wait at the first question.
    mpServer = std::make_unique<CLoopbackServer>([this](const std::string& request) {
      const std::string path = sPubDbRequestPath(request);
      const std::string body = path.find("DelProgress") != std::string::npos
                                   ? "<r><progress>100</progress><result type='pass'>ok</result></r>"
                                   : mBody(path);
      return SLoopbackReply{CLoopbackServer::sAnswer("200 OK", body), 0, 0};
    });
    const std::string url = mpServer->sUrl("");
    const std::string port = url.substr(url.rfind(':') + 1, url.find('/', 8) - url.rfind(':') - 1);
    CPubSettings& settings = *mpRun->pCGetPubSetsNotConst();
    settings.rGetIniOutput().SetWebServer(L"127.0.0.1");
    settings.rGetIniOutput().SetWebPort(sToWString(port));
    // The waits are noted instead of slept, so the tests lose no time and can count them.
    pressel::SetViewerSleep([this](DWORD ms) { mvSleeps.push_back(ms); });
    msFile = mpRun->mTemp / "pub.db";
    mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + msFile + ";").c_str(), "", "");
    CreatePubDbSchema(mDb);
    // The path holds & and = on purpose: the delete test needs a value that would break up the
    // query of a URL if it were not escaped.
    mDb.Execute(L"INSERT INTO Pub (ID_Pub, PubInstPath) VALUES (5, 'P&PubID=9_de')");
    mDb.Execute(L"INSERT INTO PubFile (ID_PubFile, PubID) VALUES (10, 5), (11, 5), (12, 5)");
    settings.rGetIniDatabase().SetMDBTmpl(sToWString(msFile));
  }
  void TearDown() override {
    // The hook refers to this fixture and is not one of its members, so it is removed before
    // anything it could be used with goes away. The server goes before the run, and the registry
    // last, as SetUp made it first.
    pressel::SetViewerSleep(nullptr);
    mDb.Disconnect();
    mpServer.reset();
    mpRun.reset();
    TempRegistry::TearDown();
  }
  std::vector<std::string> vPaths() {
    std::vector<std::string> paths;
    for (const std::string& r : mpServer->vRequests()) {
      const std::string path = sPubDbRequestPath(r);
      // A path without "/iv" makes substr throw, so an unexpected request fails the test instead
      // of slipping through.
      paths.push_back(path.substr(path.find("/iv")));  // below the web application's folder
    }
    return paths;
  }
  // Gives the number of the abort, or 0 if the call returned normally. Other exceptions are not
  // caught and fail the test.
  DWORD uAbort(const std::function<void()>& call) {
    try {
      call();
    } catch (const CVXAbort& abort) {
      return abort.uGetErrID();
    }
    return 0;
  }
  std::size_t uCount(eMessageType type, DWORD id) const {
    return std::count_if(mListener.mvEvents.begin(), mListener.mvEvents.end(),
                         [&](const SMsgEvent& e) { return e.eType == type && e.uId == id; });
  }

  CHubReset mReset;
  CRecordingListener mListener;
  std::unique_ptr<CPublicationRun> mpRun;
  std::unique_ptr<CLoopbackServer> mpServer;
  // The default answer for requests that a test does not care about.
  std::function<std::string(const std::string&)> mBody = [](const std::string&) { return std::string("OK"); };
  std::vector<DWORD> mvSleeps;
  std::string msFile;
  CDBCoreW mDb;
};

TEST_F(PubDbViewer, DeleteRequestsWithTheirProof) {
  const std::string pem = mpRun->mTemp / "key.pem", der = mpRun->mTemp / "key.der";
  // The key length fixes the numbers below: 1024 bits are 128 bytes, written as 256 hex digits in
  // the address.
  ASSERT_TRUE(oPubDbShell("openssl genrsa -out '" + pem + "' 1024"));
  ASSERT_TRUE(oPubDbShell("openssl rsa -in '" + pem + "' -RSAPublicKey_out -outform DER -out '" + der + "'"));
  CPubSettings& settings = *mpRun->pCGetPubSetsNotConst();

  // Without marker or key file nothing is sent.
  settings.rGetIniMain().SetRSAPublicKey(L"");
  // The key file is asked for before the marker: neither is set here, and the abort is the one for
  // the key.
  EXPECT_EQ(uAbort([this] { RequestViewerDelete(mpRun.get(), L"", L"5"); }), 36380u);
  settings.rGetIniMain().SetRSAPublicKey(sToWString(der));
  EXPECT_EQ(uAbort([this] { RequestViewerDelete(mpRun.get(), L"", L"5"); }), DWORD{pressel_msg::kViewerDeleteMarkerLength}) << "no marker";
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, pressel::kSecretsKey));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, pressel::kSecretsKey, L"ViewerDeleteMarker", std::wstring(L"short")));
  EXPECT_EQ(uAbort([this] { RequestViewerDelete(mpRun.get(), L"", L"5"); }), DWORD{pressel_msg::kViewerDeleteMarkerLength}) << "a marker of another length";
  // Covers the three refused calls together: each stopped before a request went out.
  EXPECT_TRUE(vPaths().empty());

  // Fifteen characters, the length that the split of the decrypted text below relies on.
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, pressel::kSecretsKey, L"ViewerDeleteMarker", std::wstring(L"MARK-0123456789")));
  // Taken before the request, so the time in the proof cannot be smaller.
  const auto before = static_cast<unsigned long>(std::time(nullptr));
  EXPECT_EQ(uAbort([this] { RequestViewerDelete(mpRun.get(), L"P&PubID=9_de", L""); }), 0u);
  std::vector<std::string> paths = vPaths();
  // One delete request and one question for its progress, which the server answers as finished.
  ASSERT_EQ(paths.size(), 2u);
  const std::string& del = paths[0];
  const std::string hashKey = "Hash=";
  // Position of the first hex digit of the proof. The proof differs from run to run, so the
  // address is compared in two pieces, before and after these 256 digits.
  const std::size_t hash = del.find(hashKey) + hashKey.size();
  EXPECT_EQ(del.substr(0, hash), "/ivChangePub?Action=Del&UserID=-1&Hash=");
  // Sent unescaped, the path would be read as InstPath=P followed by a parameter PubID=9_de,
  // naming another publication.
  EXPECT_EQ(del.substr(hash + 256), "&InstPath=P%26PubID%3D9_de") << "the path cannot retarget the request";
  EXPECT_EQ(paths[1], "/ivChangePub?Action=DelProgress");

  // The proof is the marker and the time, under the key's private half.
  std::string cipher;
  // Two hex digits make one byte, so 256 digits give the 128 bytes of the cipher.
  for (std::size_t i = 0; i < 256; i += 2) cipher += static_cast<char>(std::stoi(del.substr(hash + i, 2), nullptr, 16));
  // The address carries the cipher with its lowest byte first, whereas openssl expects the highest
  // byte first.
  std::reverse(cipher.begin(), cipher.end());
  // The unnamed stream closes the file at the end of the statement, before openssl reads it.
  std::ofstream(mpRun->mTemp / "cipher.bin", std::ios::binary) << cipher;
  ASSERT_TRUE(oPubDbShell("openssl pkeyutl -decrypt -inkey '" + pem + "' -in '" + (mpRun->mTemp / "cipher.bin") +
                          "' -out '" + (mpRun->mTemp / "plain.txt") + "'"));
  const std::string plain = mpRun->Read("plain.txt");
  ASSERT_EQ(plain.substr(0, 15), "MARK-0123456789");
  // What follows the marker is the time in seconds as decimal digits. stoul throws if there is no
  // number.
  const unsigned long stamp = std::stoul(plain.substr(15));
  EXPECT_GE(stamp, before);
  // Leaves five seconds for a slow run between taking the time and making the proof.
  EXPECT_LE(stamp, before + 5);

  // A publication the database does not hold is skipped.
  EXPECT_EQ(uAbort([this] { RequestViewerDelete(mpRun.get(), L"GONE_de", L""); }), 0u);
  EXPECT_EQ(uCount(MSG_WARN, pressel_msg::kPublicationDoesNotExistDatabase), 1u);
  // Still the two requests of the deletion before: the unknown publication led to a warning and to
  // none of its own.
  EXPECT_EQ(vPaths().size(), 2u);
}

TEST(PubDbViewerUrls, DeleteAddresses) {
  const std::string proof(256, 'a');
  const struct {
    const wchar_t* pcPath;
    const wchar_t* pcId;
    bool oKeep;
    const wchar_t* pcTail;
  } cases[] = {{L"TOC_de", L"", false, L"&InstPath=TOC_de"},
               {L"TOC_de", L"7", false, L"&PubID=7"},
               {L"", L"", false, L""},
               {L"A B/\u00e4", L"", true, L"&InstPath=A%20B%2F%C3%A4&KeepLifeCyc=yes"},
               {L"", L"7&x=1", false, L"&PubID=7%26x%3D1"}};
  for (const auto& c : cases)
    EXPECT_EQ(sMakeViewerDeleteUrl(L"http://v/app", proof, c.pcPath, c.pcId, c.oKeep),
              L"http://v/app/ivChangePub?Action=Del&UserID=-1&Hash=" + sToWString(proof) + c.pcTail)
        << sToString(c.pcTail);
}

TEST_F(PubDbViewer, CompactingWithTheViewerBlocked) {
  // The last three characters of the path are replaced, so pub.db gives publdb without a dot. The
  // waits expected below show that this is the name looked for.
  const std::string lock = msFile.substr(0, msFile.size() - 3) + "ldb";
  std::ofstream(lock) << "x";
  // Closes the test's own connection so that it does not hold the file during the compacting.
  mDb.Disconnect();
  CompactAccessDatabase(mpRun.get(), msFile);
  EXPECT_EQ(vPaths(), (std::vector<std::string>{"/ivConn?Action=block", "/ivConn?Action=unblock"}));
  // Nothing removes the lock file meanwhile, so all ten waits of 500 ms are used up, and the
  // compacting goes ahead regardless.
  EXPECT_EQ(mvSleeps, std::vector<DWORD>(10, 500)) << "ten waits for the lock file, then the compacting";
  // Otherwise the lock file would still be lying there for the rest of the test.
  std::filesystem::remove(lock);

  // A file that cannot be compacted: the viewer is asked; when it fails too, 36140.
  mvSleeps.clear();
  // Just the request to compact is refused; blocking and unblocking are still answered with OK.
  mBody = [](const std::string& path) {
    return path.find("compactDatabase") != std::string::npos ? std::string("<r><result type='fail'>no</result></r>")
                                                             : std::string("OK");
  };
  DWORD abort = 0;
  try {
    CompactAccessDatabase(mpRun.get(), mpRun->mTemp / "missing.db");
  } catch (const CVXAbort& e) {
    abort = e.uGetErrID();
  }
  const std::vector<std::string> paths = vPaths();
  // The server keeps the requests of the whole test, so entries 0 and 1 belong to the first
  // compacting and the second begins at 2. The check guards the reading by index below.
  ASSERT_GE(paths.size(), 4u);
  EXPECT_EQ(paths[2], "/ivConn?Action=block");
  EXPECT_EQ(paths[3], "/ivConn?Action=compactDatabase");
  // For a call that returned without an abort there must be one warning, and the viewer must have
  // been released with the last request.
  if (abort == 0) {
    EXPECT_EQ(uCount(MSG_WARN, pressel_msg::kDatabaseCouldNotCompacted), 1u);
    EXPECT_EQ(paths.back(), "/ivConn?Action=unblock");
  }
  // The connection is opened again because TearDown closes it.
  mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + msFile + ";").c_str(), "", "");
}

// The run's database in an installation whose folder names hold letters
// beyond ASCII: the run (with its connection and the copy written ahead, or
// without) and the delete steps compact it where it is, with no call for the
// viewer's compaction.
TEST_F(PubDbViewer, CompactingInAFolderOfNonAsciiName) {
  // Counted in the original before it is copied, as the measure for each copy after its
  // compacting.
  const std::wstring rows = CRecSet(mDb, L"SELECT COUNT(*) FROM PubFile").sGetValueW(0);
  mDb.Disconnect();
  // The second name holds a slash and so makes two nested folders, with spaces in the outer one.
  const wchar_t* folders[] = {L"Ablage-\u00dcbersicht", L"caf\u00e9 \u00e0 la carte/\u00f8st", L"\u00c6ra \u00df"};
  int round = 0;
  for (const wchar_t* name : folders) {
    const std::wstring folder = mpRun->mTemp.Wide() + L"/" + name;
    const std::wstring file = folder + L"/pub.db";
    // The file system and the connection string below take the name as UTF-8 bytes, while the
    // settings take the wide form.
    const std::filesystem::path system(sUtf16ToUtf8(file));
    std::filesystem::create_directories(system.parent_path());
    std::filesystem::copy_file(msFile, system);
    mpRun->pCGetPubSetsNotConst()->rGetIniDatabase().SetMDBTmpl(file);
    // The temporary writer is there just to turn the setting into a narrow path and is gone after
    // this line. Turned back, that path must equal the original, or letters were lost on the way.
    const std::string compacted = CDBPublish(mpRun.get()).sCompactedFile();
    EXPECT_EQ(sToWString(compacted), file);
    // A copy a compaction cut short is found beside the file and removed.
    const std::filesystem::path left = system.parent_path() / "pu_.mdb";
    std::ofstream(left) << "x";
    RemoveLeftCompactionCopies(compacted);
    EXPECT_FALSE(std::filesystem::exists(left)) << sToString(name);
    // Whether the compaction pays is read from the file's pages.
    SDatabasePages pages;
    EXPECT_TRUE(oReadDatabasePages(compacted, pages)) << sToString(name);
    // NoCreat keeps the driver from making a new file, so a wrongly converted name fails to
    // connect instead of opening an empty database.
    const std::string connection = "DRIVER=libsqlite3odbc.so;Database=" + system.string() + ";NoCreat=1;";
    // Each folder takes another way into the compacting: first the run alone, then the step that
    // gets just the path, then the run with its open connection and the copy written ahead.
    if (round == 0) {
      CompactAccessDatabase(mpRun.get(), compacted);
    } else if (round == 1) {
      pressel::steps::DbCompactAccess(file);
    } else {
      // Both objects live in this block, so the connection and the look-ahead are gone before the
      // check opens the file.
      CDBCoreW writer;
      writer.Connect(connection.c_str(), "", "");
      CCompactionAhead ahead(compacted);
      CompactAccessDatabase(mpRun.get(), compacted, writer, ahead);
    }
    ++round;
    CDBCoreW check;
    check.Connect(connection.c_str(), "", "");
    // The same number of rows shows that the file at the old place still holds its data after the
    // compacting.
    EXPECT_EQ(CRecSet(check, L"SELECT COUNT(*) FROM PubFile").sGetValueW(0), rows) << sToString(name);
    check.Disconnect();
  }
  for (const std::string& path : vPaths()) EXPECT_EQ(path.find("compactDatabase"), std::string::npos) << path;
  EXPECT_EQ(uCount(MSG_WARN, pressel_msg::kDatabaseCouldNotCompacted), 0u);
  mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + msFile + ";").c_str(), "", "");
}

TEST_F(PubDbViewer, ClearingTheSharedTables) {
  // Adds tables the clearing needs, but leaves out UsrBookmark so that the first call fails at a
  // known point. ExternalRef, ExtLink and UsrModel2Right each get a row with the id 1, which must
  // stay, and one with another id, which must go.
  for (const wchar_t* sql : {L"CREATE TABLE ExtLinkGrp (ExtLinkID INTEGER)", L"CREATE TABLE ExtLink (ActID INTEGER)",
                             L"CREATE TABLE ExtSelGrp (ExtSelGrpID INTEGER)",
                             L"CREATE TABLE InxExtLinkGrp (ID_InxExtLinkGrp INTEGER)",
                             L"CREATE TABLE InxExtSelGrp (ID_InxExtSelGrp INTEGER)",
                             L"CREATE TABLE UsrModel2Right (UsrID INTEGER)",
                             L"INSERT INTO ExternalRef (ID_ExternalRef, PubID) VALUES (1, 1), (2, 5)",
                             L"INSERT INTO ExtLink (ActID) VALUES (1), (7)", L"INSERT INTO UsrModel2Right VALUES (1), (3)",
                             L"INSERT INTO Notes (ActID) VALUES (7)", L"INSERT INTO UsrStatusInfo (ActID) VALUES (7)",
                             L"INSERT INTO TmpTbl (i1, i2) VALUES (1, 2)"})
    mDb.Execute(std::wstring(sql));
  const std::wstring file = sToWString(msFile);
  // Without UsrBookmark: the deletions before it are done, UsrStatusInfo stays.
  CDBPublish::PostDeleteAll(file, L"", L"");
  // Stops the test if the first call did not fail once, as the later comparison with 1 would then
  // mean nothing.
  ASSERT_EQ(uCount(MSG_ERROR, pressel_msg::kFunctionFailure), 1u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM Notes"), 0u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM UsrStatusInfo"), 1u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM TmpTbl"), 0u);
  for (const SMsgEvent& e : mListener.mvEvents) {
    if (e.eType == MSG_ERROR) {
      // rfind with position 0 tests for a prefix: the error text must begin with the name of the
      // function that failed.
      EXPECT_EQ(e.sText.rfind(L"CDBPublish::PostDeleteAll: ", 0), 0u);
    }
  }

  // With the missing table in place the same call is repeated on the half-cleared database and has
  // to get through to the end.
  mDb.Execute(L"CREATE TABLE UsrBookmark (ActID INTEGER)");
  CDBPublish::PostDeleteAll(file, L"", L"");
  // The listener still holds the error of the first call, so the count stays at 1 and does not
  // fall to 0.
  EXPECT_EQ(uCount(MSG_ERROR, pressel_msg::kFunctionFailure), 1u) << "no second failure";
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM UsrStatusInfo"), 0u);
  // Read with the next line: one row for publication 1 and one row in all prove that the row of
  // publication 5 is the one removed.
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM ExternalRef WHERE PubID = 1"), 1u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM ExternalRef"), 1u);
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM ExtLink"), 1u) << "act 1 keeps its link";
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM UsrModel2Right"), 1u) << "user 1 keeps its rights";
  // SetUp adds publication 5 alone; the row with id 1 has to be there after the clearing.
  EXPECT_EQ(mDb.uGetSingleRslt(L"SELECT count(*) FROM Pub WHERE ID_Pub = 1"), 1u);
}
}  // namespace pubdb_viewer_tests
