// Progress records of a run in table PubProgress and in Pub.PubProgress.
#include "database/db_progress.h"

#include <initializer_list>

#include "database/db_setting.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "library/message_ids.h"
#include "settings/secrets.h"
#include "tabulo/rec_set.h"

namespace {
// Connects for one operation and disconnects at its end, also on failure.
class CDbProgressSession {
 public:
  // Every statement needs an open session: oHasRow and pDbProgressRun use the connection but never
  // open one.
  explicit CDbProgressSession(CDBCoreA& db) : mDb(db) { mDb.Connect(); }
  ~CDbProgressSession() { mDb.Disconnect(); }
  CDbProgressSession(const CDbProgressSession&) = delete;
  CDbProgressSession& operator=(const CDbProgressSession&) = delete;

 private:
  CDBCoreA& mDb;
};

// Runs the statement with its text parameters bound in order; the result set
// of a query, null for other statements.
RecordsetPtr pDbProgressRun(CDBCoreA& db, const std::string& sql, std::initializer_list<std::string> values) {
  // The statement goes out as 8-bit SQL turned wide, and each value travels as an input parameter,
  // so quotes in a job key or step text can't end the SQL text.
  CommandPtr command = odbc::CCommand::Create();
  command->SetActiveConnection(db.pCGetConnection());
  command->SetCommandText(sToWString(sql));
  for (const std::string& value : values) {
    // An empty text is declared with size 1, so a size of 0 never reaches CreateParameter. The
    // append order must match the order of the question marks in the statement.
    const ULONG size = value.empty() ? 1 : static_cast<ULONG>(value.size());
    command->Parameters().Append(command->CreateParameter(odbc::adVarChar, odbc::adParamInput, size,
                                                          odbc::CVariant::FromString(sToWString(value))));
  }
  return command->Execute(nullptr, static_cast<LONG>(odbc::adCmdText));
}

const char kDbProgressSelect[] = "SELECT Progress FROM PubProgress WHERE PubJob = ?";
}  // namespace

// Has to run before the other operations: msJobKey is empty until the last line here, and they
// find their row by it.
void CDBProgressForService::Init(const std::string& accessPath, const std::string& connection,
                                 const std::string& connection2, const std::wstring& pubFolder, bool rePub) {
  const std::string& setting = !connection.empty() ? connection : connection2;
  SConnectionData data;
  if (!setting.empty()) {
    data = pressel::SplitServerSetting(setting);
  } else if (!accessPath.empty()) {
    data.sConnection = "Driver={Microsoft Access Driver (*.mdb, *.accdb)}; DBQ=" + accessPath;
    data.sPassword = pressel::sGetAccessDbPassword();
  }
  // Three unrelated exception types lead to one outcome, so the handlers just set a flag, and
  // cleanup and the single throw stand once below. Other exception types pass straight through.
  bool failed = false;
  try {
    Connect(data.sConnection.c_str(), data.sUserID.c_str(), data.sPassword.c_str());
  } catch (const CVXExceptionA&) {
    failed = true;
  } catch (const CVXExceptionW&) {
    failed = true;
  } catch (const _com_error&) {
    failed = true;
  }
  if (failed) {
    Disconnect();
    throw CVXExceptionW(pressel_msg::kProgressDbNotOpened, L"", eLogError);
  }
  // The connection was a test; each later operation opens its own.
  Disconnect();
  msJobKey = sMakeJobKey(pubFolder, rePub);
}

// Example: "C:/Out/AllPub/A/B/Job1/" becomes "C:\Out\AllPub\A\B\Job1"; the key starts as "Job1",
// the part behind the marker is "A\B", and the result is "A\B\Job1", or "RePub\A\B\Job1" with
// rePub set.
std::wstring CDBProgressForService::sMakeJobKey(const std::wstring& pubFolder, bool rePub) {
  std::wstring folder = pubFolder;
  for (wchar_t& c : folder)
    if (c == L'/') c = L'\\';
  while (folder.size() > 1 && folder.back() == L'\\') folder.pop_back();
  const std::size_t last = folder.rfind(L'\\');
  std::wstring key = last == std::wstring::npos ? folder : folder.substr(last + 1);
  folder = last == std::wstring::npos ? std::wstring() : folder.substr(0, last);
  // The folder part ends before the separator; one is added so that a
  // marker folder right before the last name is found.
  const std::wstring parent = folder + L"\\";
  for (const wchar_t* marker : {L"\\AllPub\\", L"\\RePub\\"}) {
    const std::size_t at = parent.find(marker);
    if (at == std::wstring::npos) continue;
    // The clamp matters when the marker is the last folder: "C:\Out\AllPub" has 13 characters but
    // the marker ends at 14 in parent, and substr past the end would throw. Clamped, rest is empty
    // and the key stays as it is.
    std::wstring rest = folder.substr(std::min(folder.size(), at + std::wcslen(marker)));
    if (!rest.empty()) key = rest + L"\\" + key;
  }
  return rePub ? L"RePub\\" + key : key;
}

bool CDBProgressForService::oHasRow() {
  CRecSet rows(pDbProgressRun(*this, kDbProgressSelect, {sToString(msJobKey)}));
  const bool found = rows.oEOF() == 0;
  rows.Close();
  return found;
}

void CDBProgressForService::SetProgress(DWORD percent, const std::wstring& text) {
  CDbProgressSession session(*this);
  // Without a row nothing is written and nothing is reported; rows are never inserted here.
  if (!oHasRow()) return;
  pDbProgressRun(*this, "UPDATE PubProgress SET Progress = " + std::to_string(percent) +
                            ", PPDesc = ? WHERE PubJob = ?",
                 {sToString(text.substr(0, 64)), sToString(msJobKey)});
}

void CDBProgressForService::SetSuccess(bool success) {
  CDbProgressSession session(*this);
  if (!oHasRow()) return;
  pDbProgressRun(*this, std::string("UPDATE PubProgress SET Success = ") + (success ? "1" : "0") +
                            " WHERE PubJob = ?",
                 {sToString(msJobKey)});
}

void CDBProgressForService::GetCallback(std::wstring& callback) {
  // Declared before rows, so it is destroyed after it and the disconnect comes last.
  CDbProgressSession session(*this);
  CRecSet rows(pDbProgressRun(*this, "Select Callback FROM PubProgress WHERE PubJob = ?", {sToString(msJobKey)}));
  callback = rows.oEOF() == 0 ? sToWString(rows.sGetValueA(0)) : std::wstring();
  rows.Close();
}

CDBProgressForPub::CDBProgressForPub(const SConnectionData& connection, DWORD pubId)
    : CDBProgress(), msPubId(std::to_string(pubId)) {
  // Just hands over the data; the connection is opened by each SetProgress.
  SetConnectionData(connection);
}

void CDBProgressForPub::SetProgress(DWORD percent, const std::wstring&) {
  // No check for a row is needed: an UPDATE whose WHERE matches nothing changes nothing.
  CDbProgressSession session(*this);
  Execute("UPDATE Pub SET PubProgress = " + std::to_string(percent) + " WHERE ID_Pub = " + msPubId);
}
