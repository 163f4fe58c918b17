/*
 * Turns one fixed, ordered table of DELETE statements into the labelled statements for a given
 * condition, and runs such a statement on one connection. The order of the table is part of the
 * logic: steps that find their rows through a join need the joined rows still present, and steps
 * without a condition sweep up what earlier steps left unreferenced. DeleteCascade takes a single
 * label and statement, so going through the list in order, and stopping on a failure, is left to
 * its caller. Two readers collect the act ids of a version; they have to run before the deletion,
 * since they read StatusInfo and Graphic, which the steps empty.
 */
#include "pubdb/pubdb_delete_steps.h"

#include <chrono>

#include "library/message_ids.h"
#include "fundel/message_ids.h"
#include "odbc/error.h"
#include "pressel/messages.h"
#include "tabulo/db_core.h"
#include "tabulo/rec_set.h"

namespace pressel_pubdb_delete {
namespace {
// The statements as the package consumer expects them, byte for byte
// ("ID_PubFIle" in step 14 included); the bounds keep the fixed rows.
const std::vector<SDeleteStep> kDeleteSteps = {
    {"  1a ", L"DELETE FROM ApplModel2SI WHERE EXISTS (SELECT ID_StatusInfo FROM StatusInfo WHERE StatusInfoID = ID_StatusInfo AND ", L")", true},
    {"  1b ", L"DELETE FROM ApplInfo WHERE EXISTS (SELECT ID_ApplModel FROM ApplModel INNER JOIN PubVersion ON ApplModel.PubVersionID = PubVersion.ID_PubVersion WHERE ID_ApplModel = ApplModelID AND ", L")", true},
    {"  1c ", L"DELETE FROM ApplModel WHERE EXISTS (SELECT ID_PubVersion FROM PubVersion WHERE ApplModel.PubVersionID = PubVersion.ID_PubVersion AND ", L")", true},
    {"  1d ", L"DELETE FROM ApplGroup2SI WHERE EXISTS (SELECT ID_StatusInfo FROM StatusInfo WHERE StatusInfoID = ID_StatusInfo AND ", L")", true},
    {"  1e ", L"DELETE FROM ApplGroup WHERE EXISTS (SELECT ID_PubVersion FROM PubVersion WHERE ApplGroup.PubVersionID = PubVersion.ID_PubVersion AND ", L")", true},
    {"  2a ", L"DELETE FROM StatusInfoEx WHERE EXISTS (SELECT ID_StatusInfo FROM StatusInfo WHERE StatusInfoEx.StatusInfoID = StatusInfo.ID_StatusInfo AND ", L")", true},
    {"  2b ", L"DELETE FROM StatusInfo WHERE ", L"", true},
    {"  3  ", L"DELETE FROM File2InLink WHERE EXISTS (SELECT ID_Act FROM Act WHERE ActID = ID_Act AND ", L")", true},
    {"  4  ", L"DELETE FROM File2DMLink WHERE EXISTS (SELECT ID_Act FROM Act WHERE ActID = ID_Act AND ", L")", true},
    {"  5  ", L"DELETE FROM LinkGrp WHERE EXISTS (SELECT ID_Link FROM Link INNER JOIN Act ON Link.ActID = Act.ID_Act WHERE LinkID = ID_Link AND ", L")", true},
    {"  6  ", L"DELETE FROM InxLinkGrp WHERE NOT EXISTS (SELECT LinkGrpID FROM File2InLink WHERE LinkGrpID = ID_InxLinkGrp) AND NOT EXISTS (SELECT LinkGrpID FROM LinkGrp WHERE LinkGrpID = ID_InxLinkGrp) AND ID_InxLinkGrp > 0", L"", false},
    {"  7  ", L"DELETE FROM SelGrp WHERE EXISTS (SELECT SelGrpID FROM Link INNER JOIN Act ON Link.ActID = Act.ID_Act WHERE SelGrp.SelGrpID = Link.SelGrpID AND ", L") AND SelGrpID > 0", true},
    {"  8  ", L"DELETE FROM ElecEquipRefDM WHERE ", L"", true},
    {"  9  ", L"DELETE FROM ElecWireRefDM WHERE ", L"", true},
    {" 10  ", L"DELETE FROM ElecHarnRefDM WHERE ", L"", true},
    {" 11  ", L"DELETE FROM Link WHERE EXISTS (SELECT ID_Act FROM Act WHERE ActID = ID_Act AND ", L") AND ID_Link > 0", true},
    {" 12  ", L"DELETE FROM InxSelGrp WHERE NOT EXISTS (SELECT SelGrpID FROM SelGrp WHERE SelGrp.SelGrpID = ID_InxSelGrp) AND ID_InxSelGrp > 0", L"", false},
    {" 13  ", L"DELETE FROM Hotspot2Title WHERE EXISTS (SELECT ID_PubFile FROM PubFile WHERE ID_PubFile = ModFileID AND PubFile.", L")", true},
    {" 14  ", L"DELETE FROM Hotspot2Title WHERE EXISTS (SELECT ID_PubFile FROM PubFile WHERE ID_PubFIle = GraphFileID AND PubFile.", L")", true},
    {" 15  ", L"DELETE FROM Act2Servlet WHERE EXISTS (SELECT ID_Act FROM Act WHERE ActID = ID_Act AND ", L")", true},
    {" 16  ", L"DELETE FROM Act2File WHERE EXISTS (SELECT ID_Act FROM Act WHERE ID_Act = ActID AND ", L")", true},
    {" 16a ", L"DELETE FROM Hotspot WHERE EXISTS (SELECT ID_Graphic FROM Graphic WHERE ID_Graphic = GraphicID AND ", L")", true},
    {" 16b ", L"DELETE FROM Graphic WHERE ", L"", true},
    {" 16c ", L"DELETE FROM Figure WHERE ", L"", true},
    {" 16d ", L"DELETE FROM Symbol WHERE ", L"", true},
    {" 17a ", L"DELETE FROM Suppl2Attach WHERE EXISTS (SELECT ID_Suppl FROM Suppl WHERE ID_Suppl = SupplID AND Suppl.", L")", true},
    {" 17b ", L"DELETE FROM Act2Suppl WHERE EXISTS (SELECT ID_Suppl FROM Suppl WHERE ID_Suppl = SupplID AND Suppl.", L")", true},
    {" 17c ", L"DELETE FROM Suppl WHERE ", L"", true},
    {" 19a ", L"DELETE FROM DMReqPers WHERE EXISTS (SELECT DISTINCT ID_PubFile FROM PubFile WHERE ID_PubFile = PubFileID AND ", L")", true},
    {" 19b ", L"DELETE FROM DMSuSuSpa WHERE EXISTS (SELECT DISTINCT ID_PubFile FROM PubFile WHERE ID_PubFile = PubFileID AND ", L")", true},
    {" 19c ", L"DELETE FROM File2IPCLink WHERE EXISTS (SELECT DISTINCT ID_PubFile FROM PubFile WHERE ID_PubFile = PubFileID AND ", L")", true},
    {" 20  ", L"DELETE FROM PubFile WHERE ", L" AND ID_PubFile > 4", true},
    {" 21  ", L"DELETE FROM ListItemAlt WHERE EXISTS (SELECT ID_ListItem FROM ListItem WHERE ID_ListItem = ListItemID AND ", L")", true},
    {" 23  ", L"DELETE FROM ListItem WHERE ", L"", true},
    {" 25  ", L"DELETE FROM Cont WHERE ", L" AND ID_Cont > 2", true},
    {" 26  ", L"DELETE FROM InxContGrp WHERE NOT EXISTS (SELECT ContGrpID FROM Cont WHERE ID_InxContGrp = ContGrpID)", L"", false},
    {" 27  ", L"DELETE FROM MarkGrp WHERE EXISTS (SELECT ID_Act FROM Act WHERE ID_Act = ActID AND ", L")", true},
    {" 28  ", L"DELETE FROM InxMarkGrp WHERE NOT EXISTS (SELECT MarkGrpID FROM MarkGrp WHERE ID_InxMarkGrp = MarkGrpID)", L"", false},
    {" 29  ", L"DELETE FROM UsrStatusInfo WHERE EXISTS (SELECT ID_Act FROM Act WHERE ID_Act = ActID AND ", L")", true},
    {" 30  ", L"DELETE FROM Act WHERE ", L" AND ID_Act > 2", true},
    {" 31  ", L"DELETE FROM TitleToc WHERE NOT EXISTS (SELECT DISTINCT TitleTocID FROM Act WHERE ID_TitleToc = TitleTocID) AND ID_TitleToc > 1", L"", false},
    {" 32  ", L"DELETE FROM TitleChap WHERE NOT EXISTS (SELECT DISTINCT TitleChapID FROM Act WHERE ID_TitleChap = TitleChapID) AND ID_TitleChap > 1", L"", false},
    {" 33  ", L"DELETE FROM TitleMod WHERE NOT EXISTS (SELECT DISTINCT TitleModID FROM Act WHERE ID_TitleMod = TitleModID) AND ID_TitleMod > 1", L"", false},
    {" 59  ", L"DELETE FROM ElecExtSystem WHERE ", L"", true},
    {" 60  ", L"DELETE FROM ElecEquip2App WHERE EXISTS (SELECT ID_ElecEquip FROM ElecEquip WHERE ID_ElecEquip = EquipID AND ", L")", true},
    {" 61  ", L"DELETE FROM ElecEquip WHERE ", L"", true},
    {" 62  ", L"DELETE FROM ElecHarn2App WHERE EXISTS (SELECT ID_ElecHarn FROM ElecHarn WHERE ID_ElecHarn = HarnID AND ", L")", true},
    {" 63  ", L"DELETE FROM ElecHarn WHERE ", L"", true},
    {" 64  ", L"DELETE FROM ElecWire2App WHERE EXISTS (SELECT ID_ElecWire FROM ElecWire WHERE ID_ElecWire = WireID AND ", L")", true},
    {" 65  ", L"DELETE FROM ElecWire WHERE ", L"", true},
    {" 66  ", L"DELETE FROM ElecAppRng2Conf WHERE EXISTS (SELECT ID_ElecAppConf FROM ElecAppConf WHERE ID_ElecAppConf = ConfigID AND ", L") OR EXISTS (SELECT ID_ElecAppRng FROM ElecAppRng INNER JOIN ElecAppBase ON ElecAppRng.AppBaseID = ElecAppBase.ID_ElecAppBase WHERE ID_ElecAppRng = RangeID AND %C)", true},
    {" 67  ", L"DELETE FROM ElecAppRng WHERE EXISTS (SELECT ID_ElecAppBase FROM ElecAppBase WHERE ID_ElecAppBase = AppBaseID AND ", L")", true},
    {" 68  ", L"DELETE FROM ElecAppConf WHERE ", L"", true},
    {" 69  ", L"DELETE FROM ElecAppBase WHERE ", L"", true},
    {" 70  ", L"DELETE FROM Media WHERE ", L"", true},
    {" 71  ", L"DELETE FROM MediaObj WHERE ", L"", true},
};
}  // namespace

// The table is built during static initialisation and then never changes, so the reference stays
// valid for the rest of the run. Code that itself runs during static initialisation elsewhere must
// not call this, as the order between source files is not fixed.
const std::vector<SDeleteStep>& rvGetDeleteSteps() { return kDeleteSteps; }

// For "PubVersionID IN (7)", step 2b becomes "DELETE FROM StatusInfo WHERE PubVersionID IN (7)"
// and step 20 ends in "PubVersionID IN (7) AND ID_PubFile > 4". The condition is pasted in as it
// stands. It must begin with a bare column name, because steps such as 13 and 17a put "PubFile."
// or "Suppl." directly in front of it. It also needs brackets around an OR at its top level, or
// the AND of a tail would bind to the last part only.
std::vector<std::pair<std::string, std::wstring>> vDeleteStatements(const std::wstring& condition, bool rePub) {
  std::vector<std::pair<std::string, std::wstring>> out;
  out.reserve(kDeleteSteps.size());
  for (const SDeleteStep& step : kDeleteSteps) {
    // The label is compared with its padding, so a change to the blanks of this label in the table
    // would bring the user states' step back into a republication.
    if (rePub && std::string(step.pcLabel) == " 29  ") continue;
    std::wstring statement = step.pcHead;
    // Steps without a condition are complete in their head and work on the whole table, not on the
    // given versions. They remove index and title rows nothing refers to any more, so they find
    // something only after the referring rows are gone: step 12 follows 7, step 26 follows 25, and
    // steps 31 to 33 follow 30.
    if (step.oCondition) statement += condition;
    // Copied because the table's own text must stay as it is for the next call. Only the first
    // "%C" is replaced, which is enough as step 66 is the one tail that has it, and has it once.
    std::wstring tail = step.pcTail;
    // A tail may use the condition a second time.
    if (const std::size_t at = tail.find(L"%C"); at != std::wstring::npos) tail.replace(at, 2, condition);
    statement += tail;
    out.emplace_back(step.pcLabel, std::move(statement));
  }
  return out;
}

// Adds to the map without clearing it, so calls for several versions gather their ids under the
// same keys. Rows (A, 5), (A, 9) and (B, 7) give A the ids 5 and 9 and B the id 7. The version id
// goes into the SQL unquoted and must be the text of a number.
void CollectActIDs(CDBCoreW& db, const std::wstring& versionId, std::map<std::wstring, SActIDs>& acts) {
  const std::pair<const wchar_t*, DWORD> queries[] = {
      {L"SELECT MCode, ActID FROM StatusInfo WHERE PubVersionID = ", 1},
      {L"SELECT ICN, ActID FROM Graphic WHERE PubVersionID = ", 0},
  };
  // Runs parallel to the queries above: a further query needs its order here and a higher loop
  // bound. Sorting by act id within a key makes the ids that one query adds to a key ascend.
  const wchar_t* const orders[] = {L" ORDER BY MCode, ActID", L" ORDER BY ICN, ActID"};
  for (std::size_t q = 0; q < 2; ++q) {
    for (CRecSet rs(db, queries[q].first + versionId + orders[q]); !rs.oEOF(); rs.MoveNext()) {
      const std::wstring key = rs.sGetValueW(0);
      const DWORD act = rs.uGetValue(1);
      // The kind is set only when the key is new. Status rows are read first, so a key found by
      // both queries keeps kind 1 and just gains the act ids of the graphics.
      auto [entry, inserted] = acts.try_emplace(key);
      if (inserted) entry->second.muKind = queries[q].second;
      entry->second.mvuOld.push_back(act);
    }
  }
}

// Appends to the list without clearing it or dropping duplicates. The query has no ORDER BY, so
// callers cannot count on ascending ids.
void CollectSuspendedActs(CDBCoreW& db, const std::wstring& versionId, std::vector<std::wstring>& acts) {
  for (CRecSet rs(db, L"SELECT ActID FROM StatusInfo WHERE PubVersionID = " + versionId + L" AND Suspended = 1");
       !rs.oEOF(); rs.MoveNext())
    acts.push_back(std::to_wstring(rs.uGetValue(0)));
}

std::wstring sConnectionKindText(int type) {
  switch (type) {
    case eDBTypeAccess: return L"MDB";
    case eDBTypeDB2: return L"DB2";
    case eDBTypeSQLServer: return L"SQL";
    case eDBTypeTextTables: return L"ISAM";
    default: return L"???";
  }
}

// Works on one connection only; the kind text serves the progress message alone and does not
// influence how the statement is run.
void DeleteCascade(const std::string& label, bool progress, const std::wstring& kind, CDBCoreBaseBase& db,
                   const std::wstring& statement) {
  CMessage& hub = rCGetMsgInst();
  // The label is widened character by character, which is right for plain ASCII labels such as
  // those of the table.
  if (progress) hub.Write(MSG_DETAIL, pressel_msg::kRemoveDataFromDatabaseTable, std::wstring(label.begin(), label.end()), kind);
  // A recording connection has no affected rows to count and nothing to time, so it leaves before
  // the error handling; an exception from it reaches the caller without the Major message.
  if (db.eGetDBType() == eDBTypeTextTables) {
    db.Execute(statement);
    return;
  }
  // A steady clock keeps the reported time right even if the system time is changed during a long
  // delete.
  const auto start = std::chrono::steady_clock::now();
  // Stays -1, meaning no count, until iExecute returns.
  int affected = -1;
  try {
    affected = db.iExecute(statement);
  } catch (const odbc::CComError&) {
    // The cast cuts off fractions: a failure after 2.9 seconds is reported as 2.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    hub.Write(MSG_MAJOR, fundel_msg::kGeneralError,
              L"[CDBPublish::DeleteCascade] SQL Query failed (took " + std::to_wstring(seconds.count()) +
                  L" seconds, affected rows: " + std::to_wstring(affected) + L"): \"" + statement + L"\"");
    // Passes on the same exception object, so the caller can still tell the database error and
    // does not go on to steps that rely on this one.
    throw;
  }
}
}  // namespace pressel_pubdb_delete
