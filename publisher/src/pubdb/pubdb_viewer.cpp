// The writer's requests to the viewer web application: compacting the
// Access file with the viewer blocked, deleting a publication, and clearing
// the shared tables after all publications were deleted.
#include <ctime>
#include <filesystem>
#include <functional>

#include "database/database.h"
#include "fundel/cipher.h"
#include "fundel/convert.h"
#include "fundel/digests.h"
#include "fundel/files.h"
#include "fundel/numbers.h"
#include "library/message_ids.h"
#include "odbc/connstr.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_viewer.h"
#include "settings/secrets.h"
#include "tabulo/compaction.h"
#include "viewer/viewer.h"
#include "win/utf8.h"

namespace pressel_pubdb_viewer {
std::wstring sBase(const CPubMainBase* run) {
  const CPubSettings* settings = run ? run->pCGetPubSets() : nullptr;
  return settings ? settings->rCGetIniOutput().rsGetWebAppURL() : std::wstring();
}

// A query value with every byte of its UTF-8 form outside A-Z a-z 0-9 - _ . ~
// percent-encoded.
std::wstring sEncoded(const std::wstring& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::wstring out;
  for (unsigned char c : sUtf16ToUtf8(value)) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<wchar_t>(c);
    } else {
      out += L'%';
      out += static_cast<wchar_t>(kHex[c >> 4]);
      out += static_cast<wchar_t>(kHex[c & 15]);
    }
  }
  return out;
}

bool oExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}
}  // namespace pressel_pubdb_viewer

namespace {
// Compacts the file with the viewer's connection blocked; the viewer is asked
// to compact it when that fails.
void CompactBlocked(const CPubMainBase* run, const std::function<void()>& compact) {
  using namespace pressel_pubdb_viewer;
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_SUBSTEP, pressel_msg::kCompactDatabase);
  const std::wstring base = sBase(run);
  pressel::oCallServlet(run, base + L"/ivConn?Action=block", 36157, nullptr, true);
  try {
    compact();
  } catch (...) {
    if (!pressel::oCallServlet(run, base + L"/ivConn?Action=compactDatabase", 36157, nullptr, true))
      hub.Write(MSG_WARN, pressel_msg::kDatabaseCouldNotCompacted);
  }
  pressel::oCallServlet(run, base + L"/ivConn?Action=unblock", 36157, nullptr, true);
}

void WaitForLockFile(const std::string& path) {
  const std::string lock = (path.size() >= 3 ? path.substr(0, path.size() - 3) : path) + "ldb";
  for (int i = 0; i < 10 && oFileExist(lock); ++i) pressel::WaitViewer(500);
}
}  // namespace

void CompactAccessDatabase(CPubMainBase* run, const std::string& path) {
  CompactBlocked(run, [&path] {
    WaitForLockFile(path);
    CompactDatabase(path);
  });
}

void CompactAccessDatabase(CPubMainBase* run, const std::string& path, CDBCoreW& open) {
  CompactBlocked(run, [&path, &open] {
    WaitForLockFile(path);
    CompactDatabase(path, open);
  });
  open.Disconnect();
}

void CompactAccessDatabase(CPubMainBase* run, const std::string& path, CDBCoreW& open, CCompactionAhead& ahead) {
  CompactBlocked(run, [&path, &open, &ahead] {
    WaitForLockFile(path);
    CompactDatabase(path, open, ahead);
  });
  open.Disconnect();
}

std::wstring sMakeViewerDeleteUrl(const std::wstring& base, const std::string& proof, const std::wstring& instPath,
                                  const std::wstring& pubId, bool keepLifeCycle) {
  using pressel_pubdb_viewer::sEncoded;
  std::wstring url = base + L"/ivChangePub?Action=Del&UserID=-1&Hash=" + sToWString(proof);
  if (!pubId.empty())
    url += L"&PubID=" + sEncoded(pubId);
  else if (!instPath.empty())
    url += L"&InstPath=" + sEncoded(instPath);
  if (keepLifeCycle) url += L"&KeepLifeCyc=yes";
  return url;
}

DWORD uAnnounceViewerDelete(CPubMainBase* run, const std::wstring& instPathGiven, const std::wstring& pubId) {
  CMessage& hub = rCGetMsgInst();
  const std::wstring instPath = instPathGiven == L"_xx" ? std::wstring() : instPathGiven;
  hub.Write(MSG_SUBSTEP, pressel_msg::kDeletePublication, !instPath.empty() ? instPath : L"ID=" + pubId);
  const CPubSettings* settings = run ? run->pCGetPubSets() : nullptr;
  std::wstring access, db2, sql;
  if (settings) {
    const CIniDatabase& db = settings->rCGetIniDatabase();
    if (!db.rsGetMDBTmpl().empty()) access = run->rsAddBasePath(db.rsGetMDBTmpl(), ePubPathIni);
    db2 = db.rsGetDB2Conn();
    sql = db.rsGetSQLConn();
  }
  const DWORD files = CDBPublish::uGetNFiles(pubId, instPath, access, db2, sql);
  if (files == 0xFFFFFFFFu) hub.Write(MSG_WARN, pressel_msg::kPublicationDoesNotExistDatabase, instPath);
  return files;
}

void RequestViewerDelete(CPubMainBase* run, const std::wstring& instPath, const std::wstring& pubId) {
  const DWORD files = uAnnounceViewerDelete(run, instPath, pubId);
  if (files != 0xFFFFFFFFu) SendViewerDelete(run, instPath, pubId, files);
}

void SendViewerDelete(CPubMainBase* run, const std::wstring& instPathGiven, const std::wstring& pubId, DWORD files) {
  CMessage& hub = rCGetMsgInst();
  const std::wstring instPath = instPathGiven == L"_xx" ? std::wstring() : instPathGiven;
  const CPubSettings* settings = run ? run->pCGetPubSets() : nullptr;
  std::wstring key;
  if (settings && !settings->rCGetIniMain().rsGetRSAPublicKey().empty())
    key = run->rsAddBasePath(settings->rCGetIniMain().rsGetRSAPublicKey(), ePubPathIni);
  const std::string keyPath = sUtf16ToUtf8(key);
  if (key.empty() || !pressel_pubdb_viewer::oExists(keyPath)) hub.Write(MSG_CRITICAL, pressel_msg::kPublicKeyRSAPublicKeyMissing);
  const std::string marker = pressel::sGetViewerDeleteMarker();
  if (marker.size() != 15)
    hub.Write(MSG_CRITICAL, pressel_msg::kViewerDeleteMarkerLength);
  CCryptRSA rsa;
  rsa.Init();
  rsa.ReadKey(keyPath);
  unsigned char cipher[128];
  rsa.Crypt(marker + sGetStrA(static_cast<DWORD>(std::time(nullptr))), cipher);
  const std::wstring base = pressel_pubdb_viewer::sBase(run);
  const bool packages = run && run->oIsCreatePackages();
  pressel::oCallServlet(run, sMakeViewerDeleteUrl(base, sToHexFromBuffer(cipher, sizeof cipher), instPath, pubId, packages),
                        36188, nullptr, true);
  pressel::PollViewerProgress(run, base + L"/ivChangePub?Action=DelProgress", files,
                              pressel::SProgressMsgIds{36500, 36504, 36501, 36503, 36502});
  CheckPubDllStop();
}

void CDBPublish::PostDeleteAll(const std::wstring& accessPath, const std::wstring& db2Conn,
                               const std::wstring& sqlConn) {
  static const wchar_t* const kStatements[] = {
      L"DELETE FROM TmpTbl",
      L"DELETE FROM DefcyRep",
      L"DELETE FROM ExternalRef WHERE PubID <> 1",
      L"DELETE FROM ExtLinkGrp WHERE ExtLinkID > 0",
      L"DELETE FROM ExtLink WHERE ActID > 1",
      L"DELETE FROM ExtSelGrp WHERE ExtSelGrpID > 0",
      L"DELETE FROM InxExtLinkGrp WHERE ID_InxExtLinkGrp > 0",
      L"DELETE FROM InxExtSelGrp WHERE ID_InxExtSelGrp > 0",
      L"DELETE FROM UsrModel2Right WHERE UsrID > 1",
      L"DELETE FROM Notes",
      L"DELETE FROM UsrBookmark",
      L"DELETE FROM UsrStatusInfo",
  };
  std::unique_ptr<CDBCoreW> db;
  auto report = [&](const std::wstring& text) {
    const std::wstring secret = db ? sToWString(db->rSGetConnectionData().sPassword) : std::wstring();
    rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kFunctionFailure, L"CDBPublish::PostDeleteAll", odbc::sMaskSecrets(text, secret));
  };
  try {
    db.reset(pCCreateDBCore(accessPath, db2Conn, sqlConn, 0, nullptr, nullptr));
    if (!db) {
      report(L"no database connection");
      return;
    }
    for (const wchar_t* statement : kStatements) db->Execute(std::wstring(statement));
  } catch (const CVXExceptionW& e) {
    report(e.sGetMsg(eGetPubDllLanguage()));
  } catch (const _com_error& e) {
    report(e.Description());
  }
  if (db) db->Disconnect();
}
