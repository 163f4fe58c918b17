// The document action on one file of the session's project: delete,
// deactivate, reactivate, check out, undo the check-out, next issue, status
// bits and the property changes, which are only acknowledged. Deleting or
// deactivating a version that carries labels asks the caller first.
#include "rpcmain/callbacks.h"
#include "rpcmain/free.h"
#include "files/store_layout.h"
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int32_t kDelete = 0, kDeactivate = 1, kReactivate = 2, kCheckOut = 5, kUndoCheckOut = 6,
                       kNextIssue = 9, kStatusBits = 17;
// Result flag: the row changed meanwhile and should be read again.
constexpr std::int32_t kRowChanged = 0x4;
// The question about a labelled file, a Yes/No/Cancel box, and its answers.
constexpr std::int32_t kLabelsQuestion = 37062, kYesNoCancel = 3, kYes = 6;

// The version the action works on: the newest row of the file or, as the
// lists name their rows, the version of that row id; 0 when there is none.
const char* const kActionRow =
    "SELECT id, checked_out_by, deactivated, status FROM files"
    " WHERE project_id = ?1 AND kind = ?2 AND (file_id = ?3 OR id = ?3)"
    " ORDER BY file_id = ?3 DESC, id DESC LIMIT 1";

// The lock among the status bits; a value with the top bit takes its bits away.
constexpr std::uint32_t kLockBit = 1, kRemoveBits = 0x80000000u;

// The caller's answer to a message in the pairs that travel with the
// action (message id, answer); 0 when it has given none.
std::int32_t iAnswerOf(const SIntPairList* pairs, std::int32_t message) {
  for (std::int32_t i = 0; pairs != nullptr && i < pairs->miCount; ++i)
    if (pairs->pItems()[i].miKey == message) return pairs->pItems()[i].miValue;
  return 0;
}

// The pairs with one more answer; the old block is freed.
void AddAnswer(SIntPairList*& pairs, std::int32_t message, std::int32_t answer) {
  const std::int32_t count = pairs != nullptr ? pairs->miCount : 0;
  SIntPairList* more = pNewList<SIntPair>(static_cast<std::size_t>(count) + 1);
  for (std::int32_t i = 0; i < count; ++i) more->pItems()[i] = pairs->pItems()[i];
  more->pItems()[count] = SIntPair{message, answer};
  RpcFreeValue(pairs);
  pairs = more;
}

}  // namespace

// The rights an action needs, by the document list's rules (d: the level of
// the file's kind): delete and deactivate d <= 2; reactivate, check out and
// give a check-out back d <= 4 (another user's check-out also the
// administration or the second rights flag); next issue d <= 3; locking d <= 3, unlocking d <= 1, any other
// status bit the second rights flag. The property changes change nothing here.
bool CDevServerHandler::oMayAct(SessionRef session, const SDocActionRequest& request, wchar_t** error) {
  const ERightsLevel level = eFileLevel(request.mbFlag2);
  switch (request.miNumber1) {
    case kDelete:
    case kDeactivate:
      return oHasLevel(session, level, 2, error);
    case kReactivate:
      return oHasLevel(session, level, 4, error);
    case kCheckOut:
      if (oHasLevel(session, level, 4, nullptr)) return true;
      SetError(error, L"You are not allowed to edit this file.");
      return false;
    case kUndoCheckOut:
      return oHasLevel(session, level, 4, error);
    case kNextIssue:
      return oHasLevel(session, level, 3, error);
    case kStatusBits: {
      const auto value = static_cast<std::uint32_t>(request.miNumber4);
      const bool removes = (value & kRemoveBits) != 0;
      const std::uint32_t bits = value & ~kRemoveBits;
      if ((bits & kLockBit) != 0 && !oHasLevel(session, level, removes ? 1 : 3, error)) return false;
      return (bits & ~kLockBit) == 0 || oHasReviewRight(session, error);
    }
    default:
      return oLoggedOn(session, error);
  }
}

bool CDevServerHandler::oMayRemoveLabelled(SessionRef session, const SDocActionRequest& request, SIntPairList*& pairs,
                                           wchar_t** error) {
  bool labelled = false;
  if (!oInTransaction(error, [&](CTransaction&) {
        if (!oLoggedOn(session, error)) return false;
        CStatement row(mDatabase, kActionRow);
        if (!row.Bind(session->miProjectId, request.mbFlag2 ? 0 : 1, request.miNumber2).oStep()) return true;
        CStatement labels(mDatabase, "SELECT 1 FROM label_files WHERE file_row_id = ?");
        labelled = labels.Bind(row.iColumn(0)).oStep();
        return true;
      }))
    return false;
  if (!labelled) return true;
  // An answer the caller gave for an earlier file stands for this one; the
  // box is asked outside the transaction, as no callback waits inside one.
  const std::wstring name = rpcmain::sTextOf(request.mpwText1);
  std::int32_t answer = iAnswerOf(pairs, kLabelsQuestion);
  if (answer == 0) {
    const std::wstring text = sInLanguage(
        session->miLanguage,
        (L"File '" + name + L"' has one or more labels. Do you still want to continue to delete the file?").c_str(),
        (L"Die Datei '" + name + L"' hat ein oder mehrere Labels. Wollen Sie die Datei trotzdem l\u00f6schen?").c_str());
    answer = ZERAN_CbMessageBox(text.c_str(), kYesNoCancel, 0);
    AddAnswer(pairs, kLabelsQuestion, answer);
  }
  if (answer == kYes) return true;
  SetError(error, sInLanguage(session->miLanguage, (L"File '" + name + L"' keeps its labels.").c_str(),
                              (L"Die Datei '" + name + L"' beh\u00e4lt ihre Labels.").c_str()));
  return false;
}

bool CDevServerHandler::oHandle(rows::ZERAN_DocumentAction, SessionRef session, const SDocActionRequest* request,
                                SIntPairList** pairs, SDocActionResult* result, wchar_t** error) {
  *result = SDocActionResult{request->miNumber2, nullptr, 0};
  const bool removes = request->miNumber1 == kDelete || request->miNumber1 == kDeactivate;
  // The rights first: no question goes to a caller who may not act anyway.
  if (removes && !oInTransaction(error, [&](CTransaction&) { return oMayAct(session, *request, error); }))
    return false;
  if (removes && !oMayRemoveLabelled(session, *request, *pairs, error)) return false;
  return oInTransaction(error, [&](CTransaction&) {
    if (!oMayAct(session, *request, error)) return false;
    const std::int32_t kind = request->mbFlag2 ? 0 : 1;
    CStatement row(mDatabase, kActionRow);
    row.Bind(session->miProjectId, kind, request->miNumber2);
    if (!row.oStep()) {
      SetError(error, L"The file does not exist.");
      return false;
    }
    const std::int64_t id = row.iColumn(0);
    const std::int64_t owner = row.iColumn(1);
    const bool deactivated = row.dColumn(2) != 0;
    const std::int64_t status = row.iColumn(3);
    switch (request->miNumber1) {
      case kDelete:
        CStatement(mDatabase, "DELETE FROM files WHERE id = ?").Bind(id).Run();
        return true;
      case kDeactivate:
        CStatement(mDatabase, "UPDATE files SET deactivated = 1 WHERE id = ?").Bind(id).Run();
        return true;
      case kReactivate:
        CStatement(mDatabase, "UPDATE files SET deactivated = 0 WHERE id = ?").Bind(id).Run();
        return true;
      case kCheckOut:
        if (owner == session->miUserId) {
          // A list that has not shown the check-out yet: said as it is.
          result->miNumber2 = kRowChanged;
          SetError(error, sInLanguage(session->miLanguage, L"The file is checked out by you already.",
                                      L"Die Datei ist bereits von Ihnen ausgecheckt."));
          return false;
        }
        if (owner != 0 || deactivated) {
          result->miNumber2 = kRowChanged;
          SetError(error, L"The file is checked out by another user or deactivated.");
          return false;
        }
        CStatement(mDatabase, "UPDATE files SET checked_out_by = ?, checked_out_at = ? WHERE id = ?")
            .Bind(session->miUserId, sUtf8(request->mpwText2), id)
            .Run();
        return true;
      case kUndoCheckOut:
        if (owner != session->miUserId && !request->mbFlag3) {
          SetError(error, L"The file is not checked out by this user.");
          return false;
        }
        if (owner != session->miUserId && owner != 0) {
          // Another user's check-out: the administration or the second rights flag.
          const SUserRights rights = RightsIn(session->miUserId, session->miProjectId);
          if (!rights.mbAdministration && !oHasReviewRight(session, error)) return false;
        }
        // Giving the check-out back drops a temporary version with it.
        CStatement(mDatabase, "UPDATE files SET checked_out_by = NULL, checked_out_at = '', temporary_version = 0"
                              " WHERE id = ?")
            .Bind(id)
            .Run();
        return true;
      case kNextIssue: {
        CStatement next(mDatabase, "SELECT MAX(file_id) + 1 FROM files");
        next.oStep();
        CStatement(mDatabase,
                   "INSERT INTO files (file_id, doclist_id, project_id, kind, folder_id, name, language_id, issue,"
                   " status, size, store_path, created, modified, original_id)"
                   " SELECT ?, doclist_id, project_id, kind, folder_id, name, language_id, issue + 1, 0, size,"
                   " store_path, created, modified, original_id FROM files WHERE id = ?")
            .Bind(next.iColumn(0), id)
            .Run();
        // The new issue's id as the lists know its row, which the client marks.
        const std::int64_t row = mDatabase.iLastInsertId();
        result->miNumber1 = static_cast<std::int32_t>(row);
        CopyRowContent(mDatabase, mDataDir, row);
        return true;
      }
      case kStatusBits: {
        const auto value = static_cast<std::uint32_t>(request->miNumber4);
        const std::int64_t bits = value & 0x7FFFFFFFu;
        const std::int64_t updated = (value & kRemoveBits) ? (status & ~bits) : (status | bits);
        CStatement(mDatabase, "UPDATE files SET status = ? WHERE id = ?").Bind(updated, id).Run();
        return true;
      }
      default:
        return true;
    }
  });
}

}  // namespace devserver
