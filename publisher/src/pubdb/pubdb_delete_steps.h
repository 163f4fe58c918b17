// The steps that remove the content rows of replaced versions from every
// table, in the order that deletes referring rows before the rows they
// refer to; each as its progress label and its statement.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pubdb/db_publish.h"
#include "win/types.h"

class CDBCoreBaseBase;
class CDBCoreW;

namespace pressel_pubdb_delete {
// One step: the statement is head, the condition (when the step has one)
// and tail; "%C" in the tail stands for the condition once more.
struct SDeleteStep {
  const char* pcLabel;
  const wchar_t* pcHead;
  const wchar_t* pcTail;
  bool oCondition;
};

// Every step in order (56); step " 29  " removes the user states.
const std::vector<SDeleteStep>& rvGetDeleteSteps();

// The labels and statements for the condition ("PubVersionID IN (...)" or
// "PubID = n"); a republication leaves out the user states' step.
std::vector<std::pair<std::string, std::wstring>> vDeleteStatements(const std::wstring& condition, bool rePub);

// The kind text of a connection type in messages: "MDB", "DB2", "SQL",
// "ISAM" (the statement-script writer) or "???".
std::wstring sConnectionKindText(int type);
// One deletion step on one connection: the progress message (36766) when
// asked; a script connection records the statement; a database runs it, and
// a failure is reported as Major 39020 with the time taken, the affected
// rows and the statement, then passed on.
void DeleteCascade(const std::string& label, bool progress, const std::wstring& kind, CDBCoreBaseBase& db,
                   const std::wstring& statement);

using SActIDs = ::SActIDs;

// The act ids of the version's status rows per module code, then of its
// graphics per ICN; an existing key keeps its kind and gets the further ids.
void CollectActIDs(CDBCoreW& db, const std::wstring& versionId, std::map<std::wstring, SActIDs>& acts);
// The ids joined by ", ".
std::wstring sJoinIds(const std::vector<DWORD>& ids);
// The acts of the version's suspended status rows, as texts, in result order.
void CollectSuspendedActs(CDBCoreW& db, const std::wstring& versionId, std::vector<std::wstring>& acts);
}  // namespace pressel_pubdb_delete
