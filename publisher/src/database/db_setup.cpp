// Connected cores of the publication databases from the Database settings.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "database/database.h"
#include "database/db_setting.h"
#include "fundel/console.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "library/message_ids.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "settings/secrets.h"

CDBAccessW::~CDBAccessW() = default;
CDBSQLW::~CDBSQLW() = default;
CDBDB2W::~CDBDB2W() = default;

namespace {
const char kDbSetupAccessDriver[] = "Driver={Microsoft Access Driver (*.mdb, *.accdb)}; DBQ=";

const char kDbSetupDeveloperHint[] =
    "\n"
    "-------------------------------------\n"
    "     D E V E L O P E R   H I N T     \n"
    "-------------------------------------\n"
    "    Please start the process once    \n"
    "    with administrator privileges    \n"
    "   to let Db2 configure its driver   \n"
    "-------------------------------------\n";

// The cores made so far: the current one, and what the caller's vectors hold.
class CDbSetupCores {
 public:
  // Either pointer may be null, and the two are independent: listeners can be collected without
  // collecting cores.
  CDbSetupCores(std::vector<CDBCoreW*>* cores, std::vector<CDBOrmListenerDBW*>* listeners)
      : mpCores(cores), mpListeners(listeners) {}
  // Covers exceptions that leave pCCreateDBCore. After pRelease there is no current core, so this
  // does nothing on success.
  ~CDbSetupCores() { FreeCurrent(); }

  // Makes the core of the next step current. The previous one stays with the
  // caller's core vector; without one it is disconnected and freed (with its
  // listener) first.
  template <class Core>
  CDBCoreW& rMake(eDBType type) {
    // The old core has to go first, while moHanded and mpListener still describe it; they are
    // reset for the new core only afterwards.
    FreeCurrent();
    mpCurrent = std::make_unique<Core>();
    mpCurrent->SetDBType(type);
    moHanded = false;
    mpListener = nullptr;
    return *mpCurrent;
  }
  // The current core is connected: it goes into the caller's vectors.
  void Hand() {
    if (mpCores != nullptr) mpCores->push_back(mpCurrent.get());
    if (mpListeners != nullptr) {
      auto listener = std::make_unique<CDBOrmListenerDBW>();
      listener->SetDB(mpCurrent.get());
      // The unique_ptr owns the listener until push_back has succeeded, so a failing push_back
      // doesn't leak it. Only then does mpListener point to it, which is why FreeCurrent can rely
      // on finding it in the vector.
      mpListeners->push_back(listener.get());
      mpListener = listener.release();
    }
    moHanded = true;
  }
  eDBType eCurrentType() const { return mpCurrent ? mpCurrent->eGetDBType() : eDBTypeNone; }
  // Drops the current core unless the caller's core vector holds it.
  void FreeCurrent() {
    if (!mpCurrent) return;
    // The caller's vector owns a handed core, so the pointer is given up without a delete. A core
    // that failed to connect was never handed and is freed below, even when there is a vector.
    if (moHanded && mpCores != nullptr) {
      mpCurrent.release();
      return;
    }
    if (mpListener != nullptr) {
      // The listener of a core that is freed goes with it.
      mpListeners->erase(std::find(mpListeners->begin(), mpListeners->end(), mpListener));
      delete mpListener;
      mpListener = nullptr;
    }
    mpCurrent->Disconnect();
    mpCurrent.reset();
  }
  // The caller takes the current core.
  CDBCoreW* pRelease() { return mpCurrent.release(); }

 private:
  std::vector<CDBCoreW*>* mpCores;
  std::vector<CDBOrmListenerDBW*>* mpListeners;
  std::unique_ptr<CDBCoreW> mpCurrent;
  CDBOrmListenerDBW* mpListener = nullptr;  // of the current core, in *mpListeners
  bool moHanded = false;
};

// Shared by SQL Server and Db2; the Access core gets neither of the two settings made after the
// connect.
void DbSetupConnectServer(CDBCoreW& core, const std::wstring& setting, DWORD multiInsertLen) {
  SConnectionData data = pressel::SplitServerSetting(sToString(setting));
  core.Connect(data.sConnection.c_str(), data.sUserID.c_str(), data.sPassword.c_str());
  core.SetMultiInsertLen(multiInsertLen);
  // In ODBC a timeout of 0 means no limit, so long statements aren't cut off.
  core.SetCommandTimeout(0);
}
}  // namespace

namespace pressel {
void ReportFailedCore(const std::wstring& text, eDBType type, const std::wstring& sqlSetting) {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_MAJOR, pressel_msg::kFunctionFailure, L"pInitDBMain", text);
  // The hint needs all of this: an SQL Server core, the network library's mark in the text, a
  // named instance and a server that isn't the local machine.
  if (type == eDBTypeSQLServer && text.find(L"[DBNETLIB][ConnectionOpen") != std::wstring::npos) {
    std::wstring server, instance;
    GetSqlServerAndInstance(sqlSetting, server, instance);
    if (!instance.empty() && !oIsLocalhost(server)) hub.Write(MSG_MAJOR, pressel_msg::kConnectionStringRemoteDatabaseServer, server, instance, server);
  }
  if (type == eDBTypeDB2 && goRegDeveloper) {
    SetConsoleColorSuccess();
    std::fputs(kDbSetupDeveloperHint, stdout);
    // Flushed before the colour changes, or buffered text could appear in the error colour.
    std::fflush(stdout);
    SetConsoleColorError();
  }
}
}  // namespace pressel

CDBCoreW* pCCreateDBCore(const std::wstring& accessPath, const std::wstring& db2Setting,
                         const std::wstring& sqlSetting, DWORD multiInsertLen, std::vector<CDBCoreW*>* cores,
                         std::vector<CDBOrmListenerDBW*>* listeners) {
  // Each step below runs rMake, connect, Hand in this order. With Access and SQL Server both set
  // and a core vector given, a failing SQL Server connect returns null, but the Access core stays
  // in the vector, connected, for the caller to free.
  CDbSetupCores made(cores, listeners);
  try {
    if (!accessPath.empty()) {
      CDBCoreW& core = made.rMake<CDBAccessW>(eDBTypeAccess);
      // Comes before the file checks and the connect, so the warning is out even when one of those
      // fails.
      CheckAccessEngines();
      if (!oFileExist(accessPath)) throw CVXExceptionW(fundel_msg::kFileNotFound, accessPath, eLogError);
      if (!oIsFileWriteable(accessPath.c_str())) throw CVXExceptionW(fundel_msg::kFileCannotChangedInstallApplication, accessPath, eLogError);
      ConnectAccessFile(core, accessPath, sToWString(pressel::sGetAccessDbPassword()));
      made.Hand();
    }
    if (!sqlSetting.empty()) {
      CDBCoreW& core = made.rMake<CDBSQLW>(eDBTypeSQLServer);
      core.SetNForVarchar();
      DbSetupConnectServer(core, sqlSetting, multiInsertLen);
      made.Hand();
    }
    if (!db2Setting.empty()) {
      DbSetupConnectServer(made.rMake<CDBDB2W>(eDBTypeDB2), db2Setting, multiInsertLen);
      made.Hand();
    }
  } catch (const CVXExceptionW& e) {
    // Read before FreeCurrent: without a current core the type is eDBTypeNone and no hint would be
    // written.
    const eDBType failed = made.eCurrentType();
    made.FreeCurrent();
    pressel::ReportFailedCore(e.sGetMsg(eGetPubDllLanguage()), failed, sqlSetting);
    return nullptr;
  } catch (...) {
    rCGetMsgInst().Write(MSG_SUBSTEP, pressel_msg::kCoreSetupFailedMark);
    made.FreeCurrent();
    throw;
  }
  return made.pRelease();
}

void CheckAccessEngines() {
  // Looks at two fixed paths for Office16, one in Office's own virtual folder and one under the
  // shared Common Files; the message needs both files.
  if (oFileExist(L"C:\\Program Files\\Microsoft Office\\root\\vfs\\ProgramFilesCommonX64\\Microsoft "
                 L"Shared\\Office16\\ACEODBC.DLL") &&
      oFileExist(L"C:\\Program Files\\Common Files\\microsoft shared\\OFFICE16\\ACEODBC.DLL"))
    rCGetMsgInst().Write(MSG_MAJOR, pressel_msg::kTwoAccessEngines);
}

namespace {
// One source for the string, so that ConnectAccessFile and pOpenAccessFileAhead ask for exactly
// the same connection.
std::string sAccessFileConnection(const std::wstring& path) { return kDbSetupAccessDriver + sToString(path); }
}  // namespace

void ConnectAccessFile(CDBCoreW& core, const std::wstring& path, const std::wstring& password) {
  core.Connect(sAccessFileConnection(path).c_str(), "", sToString(password).c_str());
}

std::unique_ptr<CConnectionAhead> pOpenAccessFileAhead(const std::wstring& path,
                                                       std::function<std::string()> password) {
  // The data ConnectAccessFile connects with, with pCCreateDBCore's password.
  return std::make_unique<CConnectionAhead>(sAccessFileConnection(path), "", [password = std::move(password)] {
    // The trip through wide text repeats the conversions on the way through pCCreateDBCore and
    // ConnectAccessFile, so both give the same 8-bit password. The function is only stored here,
    // not called.
    return sToString(sToWString(password()));
  });
}

// Example: in "Driver=x;Server=HOST\INST;Uid=a" the key is found at 8, the value runs from 16 up
// to 25, and the result is "HOST" and "INST". Without a backslash the whole value is the server
// and instance stays empty.
void GetSqlServerAndInstance(const std::wstring& setting, std::wstring& server, std::wstring& instance) {
  server.clear();
  instance.clear();
  const std::wstring key = L";server=";
  // The search ignores case, but the value is cut from the original text and keeps its case. The
  // leading ";" in the key means that a server item at the very start isn't found.
  const std::size_t at = sToLower(setting).find(key);
  if (at == std::wstring::npos) return;
  const std::size_t begin = at + key.size();
  const std::size_t end = setting.find(L';', begin);
  if (begin >= setting.size() || end == std::wstring::npos) return;
  const std::wstring value = setting.substr(begin, end - begin);
  const std::size_t slash = value.find(L'\\');
  server = value.substr(0, slash);
  if (slash != std::wstring::npos) instance = value.substr(slash + 1);
}

void CorrectTextForDB(std::wstring& text) { ShrinkWhitespaces(text); }
