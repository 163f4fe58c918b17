// The writer's properties, server environment names and the diagnostics of
// a database error: the Access lock-limit hint and the table dumps of a DB2
// foreign-key violation.
#include <cerrno>
#include <cwctype>

#include "fundel/convert.h"
#include "fundel/dev_mode.h"
#include "fundel/files.h"
#include "fundel/numbers.h"
#include "library/message_ids.h"
#include "win/utf8.h"
#include "pubdb/db_publish.h"
#include "pressel/messages.h"
#include "database/pubdb_tables.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"

// Access reads the column bare, while DB2 and SQL Server get a cast to a character type of at most
// 2000 characters. Another engine type yields an empty expression.
std::wstring sCastValColumn(eDBType type, const std::wstring& column) {
  switch (type) {
    case eDBTypeAccess: return column;
    case eDBTypeDB2: return L"CAST(" + column + L" AS VARCHAR (2000))";
    case eDBTypeSQLServer: return L"CAST(" + column + L" AS NVARCHAR (2000))";
    default: return std::wstring();
  }
}

// Only prop goes through sQuot. The table name is concatenated as it stands, so callers must pass
// a fixed name, as the two getters below do with their literals.
std::wstring sGetPropValue(CDBCoreW& db, const std::wstring& prop, const std::wstring& table) {
  const std::wstring column = sCastValColumn(db.eGetDBType(), L"Val");
  return db.sGetSingleRslt(L"SELECT " + column + L" FROM " + table + L" WHERE Prop = " + db.sQuot(prop));
}

namespace pressel_pubdb_props {
// Turns a null database pointer into a CVXExceptionW, so the property getters can work on a
// reference without checking it themselves.
CDBCoreW& rMain(CDBCoreW* db) {
  if (!db) throw CVXExceptionW(pressel_msg::kNoPublishDatabase, std::wstring());
  return *db;
}
}  // namespace pressel_pubdb_props

std::wstring CDBPublish::sGetAppConf(const std::wstring& prop) {
  return sGetPropValue(pressel_pubdb_props::rMain(mpDBMain), prop, L"AppConf");
}

std::wstring CDBPublish::sGetAppInfo(const std::wstring& prop) {
  return sGetPropValue(pressel_pubdb_props::rMain(mpDBMain), prop, L"AppInfo");
}

std::wstring CDBPublish::sGetServerEnvName() const {
  switch (muServerEnv) {
    case 1: return L"Production";
    case 2: return L"Staging";
    case 3: return L"Test";
    case 4: return L"Development";
    default: return L"???";
  }
}

// Compares without regard to case and hands back the list's own spelling, so "appinfo" gives
// "AppInfo". On a miss, canonical is left untouched and the result is false.
bool oIsPubDbTable(const std::wstring& name, std::wstring& canonical) {
  static const wchar_t* const kOthers[] = {L"MaxIDs", L"Model",        L"AppInfo", L"AppConf",
                                           L"Notes",  L"UsrStatusInfo", L"DefcyRep"};
  std::vector<std::wstring> names(std::begin(kOthers), std::end(kOthers));
  std::vector<CDBOrmListenerW*> none;
  // Built with an empty listener list, since the object serves here only to supply the names of
  // the ORM tables.
  CDBTabs tabs(none);
  for (CDBOrmTableBaseW* table : tabs.vGetTables()) names.push_back(table->rsGetName());
  for (const std::wstring& known : names) {
    // Equal lengths are required before the loop below, which indexes both strings with one
    // counter.
    if (known.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < known.size(); ++i)
      same = std::towlower(known[i]) == std::towlower(name[i]);
    if (same) {
      canonical = known;
      return true;
    }
  }
  return false;
}

namespace pressel_pubdb_props {
// The run's base input folder; empty without a run.
std::wstring sBaseIn(const CPubMainBase* run) {
  const CPubSettings* settings = run ? run->pCGetPubSets() : nullptr;
  return settings ? settings->rCGetIniPath().rsGetBaseIn() : std::wstring();
}

// An engine number without a known key gives an empty string, which makes sGetDBErrorHint leave
// out the registry hint.
std::wstring sRegistryKeyOfEngine(int engine) {
  switch (engine) {
    case 4: return L"Computer\\HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Microsoft\\Jet\\4.0\\Engines\\Jet 4.0";
    case 14:
      return L"Computer\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\14.0\\Access Connectivity Engine\\Engines\\ACE";
    case 16:
      return L"Computer\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\16.0\\Access Connectivity Engine\\Engines\\ACE";
    default: return std::wstring();
  }
}

// The length test must come first, because the unsigned subtraction would wrap for a text shorter
// than the ending. The comparison is case-sensitive.
bool oEndsWithText(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace pressel_pubdb_props

std::wstring CDBPublish::sGetDBErrorHint(const std::wstring& description) {
  using namespace pressel_pubdb_props;
  // The blank before 3052 keeps the number from matching as the tail of a longer one such as
  // 13052.
  if (description.find(L"MaxLocksPerFile") != std::wstring::npos || description.find(L" 3052") != std::wstring::npos) {
    const std::wstring key = sRegistryKeyOfEngine(iGetAccessEngineType());
    if (!key.empty()) {
      const std::wstring rule = L"\n\t\t" + std::wstring(61, L'-');
      return rule + L"\n\t\tHint: Please increase the following value in the registry: \n\t\t" + key +
             L"\\MaxLocksPerFile" + rule + L"\n";
    }
  }
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix.
  if (description.rfind(L"[DB2/NT64]", 0) == 0 && description.find(L"SQL0530N") != std::wstring::npos) {
    std::wstring constraint;
    const std::wstring opening = L"FOREIGN KEY \"";
    const std::size_t start = description.find(opening);
    if (start != std::wstring::npos) {
      const std::size_t from = start + opening.size();
      const std::size_t end = description.find(L'"', from);
      // Without a closing quote, the rest of the description is taken as the constraint name.
      constraint = description.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from);
    }
    // Derives the tables to dump from the constraint name. For example, "X.ACTREFDM_PUBID" loses
    // "X." and splits at the first underscore into table1 "ACTREFDM" and column "PUBID". Dropping
    // "ID" gives table2 "PUB", and dropping "REFDM" gives table3 "ACT", with "EXTERNALREF" added
    // as table4. Without an underscore, all four names stay empty.
    const std::size_t dot = constraint.find(L'.');
    const std::wstring name = dot == std::wstring::npos ? constraint : constraint.substr(dot + 1);
    const std::size_t underscore = name.find(L'_');
    const std::wstring table1 = underscore == std::wstring::npos ? std::wstring() : name.substr(0, underscore);
    const std::wstring column = underscore == std::wstring::npos ? std::wstring() : name.substr(underscore + 1);
    const std::wstring table2 = oEndsWithText(column, L"ID") ? column.substr(0, column.size() - 2) : column;
    const bool refDM = oEndsWithText(table1, L"REFDM");
    const std::wstring table3 = refDM ? table1.substr(0, table1.size() - 5) : std::wstring();
    const std::wstring table4 = refDM ? L"EXTERNALREF" : std::wstring();
    const std::wstring base = sBaseIn(mpRun);
    // Old dumps must go before the loop writes new ones, or the fresh files would be deleted too.
    // An empty base is skipped because the pattern would then point at the root folder.
    if (!base.empty()) DeleteFilesFilter(base + L"/Log.Dump.*.txt");
    DWORD dumps = 0;
    // The derived names are only candidates: oDumpTable returns false for empty or unknown ones,
    // and they are not counted.
    for (const std::wstring& table : {table1, table2, table3, table4}) dumps += oDumpTable(table) ? 1 : 0;
    rCGetMsgInst().Write(MSG_DEBUG, pressel_msg::kDumpFilesWritten, sGetStrW(dumps));
    return L"\nHint: See db dump files";
  }
  return std::wstring();
}

// Returns true only if the select was logged without an exception. Exceptions from the column
// checks or the select are caught here, so they do not replace the database error being diagnosed.
bool CDBPublish::oDumpTable(const std::wstring& requested) {
  using namespace pressel_pubdb_props;
  std::wstring table;
  const std::wstring base = sBaseIn(mpRun);
  // The name may come from an error text: only known tables reach the query.
  if (requested.empty() || !oIsPubDbTable(requested, table) || !mpDBMain || base.empty()) return false;
  const std::wstring path = base + L"/Log.Dump." + table + L".txt";
  const std::string narrowPath = sUtf16ToUtf8(path);
  CMessage& hub = rCGetMsgInst();
  std::wstring failure;
  try {
    // mpRun needs no null check here, because sBaseIn returns an empty base for a null run and the
    // guard above has already returned.
    const std::wstring versId = sGetStrW(mpRun->uGetPubVersID());
    std::wstring where;
    // The first column found decides the filter, so a table with both PubVersionID and PubID is
    // limited by version. ActID is resolved through the Act rows of this version. A table with
    // none of these columns is dumped whole.
    if (mpDBMain->oColExists(table, L"PubVersionID"))
      where = L" WHERE PubVersionID = " + versId;
    else if (mpDBMain->oColExists(table, L"ID_PubVersion"))
      where = L" WHERE ID_PubVersion = " + versId;
    else if (mpDBMain->oColExists(table, L"PubID"))
      where = L" WHERE PubID = " + sGetStrW(mpRun->uGetPubID());
    else if (mpDBMain->oColExists(table, L"ActID"))
      where = L" WHERE ActID IN (SELECT ID_Act FROM Act WHERE PubVersionID = " + versId + L")";
    hub.Write(MSG_DEBUG, pressel_msg::kWritingDumpFile, path);
    TestLogSelect(narrowPath.c_str(), *mpDBMain, L"SELECT * FROM " + table + where, std::wstring());
    return true;
  } catch (const _com_error& e) {
    const std::wstring text = e.Description();
    failure = text.empty() ? L"[Dump COM Error] Unknown Reason" : text;
  } catch (...) {
    failure = L"[Dump General Error] Error Code: " + sGetStrW(static_cast<DWORD>(errno));
  }
  hub.Write(MSG_DEBUG, pressel_msg::kDumpFileFailed, path);
  try {
    // The reason goes to the path meant for the dump, so whoever opens that file finds the failure
    // text there. A second failure while writing it is swallowed and the function still returns
    // false.
    WriteFile(sToString(failure), path, L"wb");
  } catch (...) {
    // the failure stays in the debug line
  }
  return false;
}
