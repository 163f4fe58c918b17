// The language versions of a file: read (procedure 67), generated from a
// base language (118) and checked out for translation (120). A file is its
// original id (doclist_id) and kind; a language version is the newest row
// of one language. A check-out for translation sets bit 4 of the check-out
// flags the client reads.
#include <map>
#include <vector>

#include "fundel/dates.h"
#include "fundel/messages.h"
#include "files/store_layout.h"
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// Bits of the check-out flags in miNumber6, combined with |: a temporary version that is checked
// out for translation carries 1 | 4 = 5.
constexpr std::int32_t kTemporaryFlag = 1, kTranslationFlag = 4;

// The newest row of every language of the file, by language number.
constexpr const char* kVersionColumns =
    "SELECT f.id, f.doclist_id, coalesce(l.code, ''), coalesce(f.checked_out_by, 0), f.temporary_version,"
    " f.translation, f.issue, f.size, f.status, f.modified, f.name, coalesce(f.folder_id, 0), f.project_id, f.kind,"
    " (SELECT count(*) FROM notes n WHERE n.file_id = f.id), f.file_id, f.store_path"
    " FROM files f LEFT JOIN languages l ON l.id = f.language_id"
    " WHERE f.project_id = ? AND f.kind = ? AND f.doclist_id = ? AND f.deactivated = 0"
    " AND f.issue = (SELECT max(g.issue) FROM files g WHERE g.project_id = f.project_id AND g.kind = f.kind"
    " AND g.doclist_id = f.doclist_id AND coalesce(g.language_id, 0) = coalesce(f.language_id, 0))"
    " ORDER BY f.language_id";

// mStatus holds raw string pointers and this struct has no destructor that releases them, so a
// row's record must end either in a result list or in RpcFreeValue, and in just one of the two.
struct SVersionRow {
  SFileStatus mStatus{};
  std::int32_t miFileNumber = 0;
  std::string msStorePath, msName;
};

// The column numbers are positions in kVersionColumns; a column added or moved there must be
// followed here and in vVersions.
SFileStatus Status(CStatement& row) {
  SFileStatus out{};
  const auto number = [&](int column) { return static_cast<std::int32_t>(row.iColumn(column)); };
  const std::int32_t checkedOutBy = number(3);
  out.miFileId = number(0);
  out.miNumber2 = number(1);
  out.miNumber3 = iLanguageNumber(row.sColumn(2));
  out.miNumber4 = checkedOutBy != 0 ? 1 : 0;
  out.miNumber5 = checkedOutBy;
  // The translation bit counts only while somebody holds the file: a row with translation = 1 but
  // no checked_out_by reports 0 for it.
  out.miNumber6 = (number(4) != 0 ? kTemporaryFlag : 0) | (checkedOutBy != 0 && number(5) != 0 ? kTranslationFlag : 0);
  out.miNumber7 = number(6);
  out.miNumber8 = number(7);
  out.miNumber9 = number(14) != 0 ? 1 : 0;
  out.miNumber10 = number(8);
  out.mdDate1 = row.dColumn(9);
  out.mpwFileName = pWire(row.sColumn(10));
  out.miValue1 = number(11);
  for (wchar_t** text : {&out.mpwText1, &out.mpwText2, &out.mpwText3, &out.mpwText4, &out.mpwText5, &out.mpwText6,
                         &out.mpwText7})
    *text = pWire("");
  out.miProjectId = number(12);
  out.mbFlag1 = number(13) == 0;
  // The query returns the highest issue of a language, so a row read here is the current one of
  // its language.
  out.mbFlag2 = true;
  out.mpTexts = pNewList<wchar_t*>(0);
  return out;
}

// The highest issue is looked for among deactivated rows too, so a language whose highest issue is
// deactivated drops out and does not fall back to an older issue. The caller owns the strings in
// the returned records.
std::vector<SVersionRow> vVersions(CServerDatabase& database, std::int32_t projectId, bool documents,
                                   std::int32_t originalId) {
  std::vector<SVersionRow> versions;
  CStatement row(database, kVersionColumns);
  row.Bind(projectId, documents ? 0 : 1, originalId);
  while (row.oStep())
    versions.push_back({Status(row), static_cast<std::int32_t>(row.iColumn(15)), row.sColumn(16), row.sColumn(10)});
  return versions;
}

// Copies the records with their string pointers, not the strings behind them. The list takes the
// strings over, so the records passed in must not be freed afterwards.
SFileStatusList* pStatusList(std::vector<SFileStatus>& records) {
  SFileStatusList* list = pNewList<SFileStatus>(records.size());
  std::copy(records.begin(), records.end(), list->pItems());
  return list;
}

// For rows whose records go nowhere else; used after pStatusList, it would release strings that
// the result still points to.
void FreeRows(std::vector<SVersionRow>& rows) {
  for (SVersionRow& row : rows) RpcFreeValue(row.mStatus);
}

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_GetFileLanguages, SessionRef session, SFileKey key,
                                SFileStatusList** languages, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    // The key names the file by its original id or by the id of one of its
    // versions; an original's file id is its original id.
    CStatement original(mDatabase,
                        "SELECT coalesce((SELECT doclist_id FROM files WHERE project_id = ? AND kind = ? AND file_id = ?"
                        " LIMIT 1), ?)");
    // With a row of file_id 12 and doclist_id 5, key 12 gives 5; if no row has that file_id, the
    // key itself is taken as the original id. The outer SELECT has no FROM, so it yields a row in
    // both cases.
    original.Bind(session->miProjectId, key.mbDocuments ? 0 : 1, key.miFileId, key.miFileId).oStep();
    std::vector<SVersionRow> rows = vVersions(mDatabase, session->miProjectId, key.mbDocuments,
                                              static_cast<std::int32_t>(original.iColumn(0)));
    std::vector<SFileStatus> records;
    // The records take over the strings of the rows here, which is why no FreeRows follows.
    for (SVersionRow& row : rows) records.push_back(row.mStatus);
    *languages = pStatusList(records);
    return true;
  });
}

// Handles the requests one after the other and gives up on the first that cannot be met, before
// either result list is set. The new rows are read back at the end, so the client gets complete
// records.
bool CDevServerHandler::oHandle(rows::ZERAN_CreateLanguageVersions, SessionRef session, bool documents,
                                std::int32_t baseLanguage, bool, SLanguageVersionRequestList** requests,
                                SFileStatusList** created, SFileStatusList** further, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oHasLevel(session, eFileLevel(documents), 3, error)) return false;
    // The list may be missing at either level of the pointer; the call then succeeds with two
    // empty lists.
    const SLanguageVersionRequestList* list = requests != nullptr ? *requests : nullptr;
    std::vector<std::pair<std::int32_t, std::int64_t>> made;  // original id, new row
    for (std::int32_t i = 0; list != nullptr && i < list->miCount; ++i) {
      const SLanguageVersionRequest& request = list->pItems()[i];
      std::vector<SVersionRow> versions = vVersions(mDatabase, session->miProjectId, documents, request.miNumber1);
      const SVersionRow* base = nullptr;
      bool exists = false;
      for (const SVersionRow& v : versions) {
        // base points into versions, so versions must stay unchanged and unfreed until the insert
        // below has read the row id from it.
        if (v.mStatus.miNumber3 == baseLanguage) base = &v;
        if (v.mStatus.miNumber3 == request.miNumber2) exists = true;
      }
      // The range test has to come first, because it guards the index into gppcLangShortA: 0 and 7
      // are refused without touching the table. On success the statement stays on its row, and the
      // insert reads the language id from there.
      CStatement language(mDatabase, "SELECT id FROM languages WHERE substr(code, 1, 2) = ?");
      const bool known = request.miNumber2 > 0 && request.miNumber2 < 7 &&
                         language.Bind(std::string(gppcLangShortA[request.miNumber2])).oStep();
      // Since the versions are read again for each request, a second request for the same file and
      // language in one list is refused here as well.
      if (base == nullptr || exists || !known) {
        FreeRows(versions);
        SetError(error, sInLanguage(session->miLanguage, L"The language version cannot be generated.",
                                    L"Die Sprachversion kann nicht generiert werden."));
        return false;
      }
      // File ids are counted over all projects and kinds: after a highest id of 41 the new version
      // gets 42, and an empty table starts at 1.
      CStatement next(mDatabase, "SELECT coalesce(max(file_id), 0) + 1 FROM files");
      next.oStep();
      // The new row has its own file_id but keeps the doclist_id of the base, which ties the
      // versions together. It starts at issue 0, so next to a base at issue 3 it counts as behind,
      // and a check-out for translation picks it up.
      CStatement(mDatabase,
                 "INSERT INTO files (file_id, doclist_id, project_id, kind, folder_id, name, language_id, issue,"
                 " status, size, store_path, created, modified) SELECT ?, doclist_id, project_id, kind, folder_id,"
                 " name, ?, 0, 2, size, store_path, ?, ? FROM files WHERE id = ?")
          .Bind(next.iColumn(0), language.iColumn(0), dGetNowUTC(), dGetNowUTC(), base->mStatus.miFileId)
          .Run();
      CopyRowContent(mDatabase, mDataDir, mDatabase.iLastInsertId());
      made.emplace_back(request.miNumber1, mDatabase.iLastInsertId());
      FreeRows(versions);
    }
    std::vector<SFileStatus> records;
    // A file requested in two languages is read twice; each pass keeps just the row made for its
    // own request and frees the others.
    for (const auto& [original, rowId] : made)
      for (SVersionRow& v : vVersions(mDatabase, session->miProjectId, documents, original)) {
        if (v.mStatus.miFileId == rowId)
          records.push_back(v.mStatus);
        else
          RpcFreeValue(v.mStatus);
      }
    *created = pStatusList(records);
    std::vector<SFileStatus> none;
    *further = pStatusList(none);
    return true;
  });
}

// Works in two passes: every file is checked and its rows are collected before the first update,
// so a version held by another user stops the call while nothing has been changed.
bool CDevServerHandler::oHandle(rows::ZERAN_CheckOutFiles, SessionRef session, bool documents, const SIntList* ids,
                                const wchar_t* computer, const wchar_t*, SFileStatusList** files, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oHasLevel(session, eFileLevel(documents), 3, error)) return false;
    std::vector<std::int64_t> rowIds;
    for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i) {
      std::vector<SVersionRow> versions = vVersions(mDatabase, session->miProjectId, documents, ids->pItems()[i]);
      // With issues 3, 3 and 2 only the last version is checked out; a file whose versions all
      // have the same issue contributes nothing.
      std::int32_t highest = 0;
      for (const SVersionRow& v : versions) highest = std::max(highest, v.mStatus.miNumber7);
      // The versions behind the highest number are the ones to translate.
      for (const SVersionRow& v : versions) {
        if (v.mStatus.miNumber7 == highest) continue;
        // A version the user already holds is accepted and simply marked again.
        if (v.mStatus.miNumber5 != 0 && v.mStatus.miNumber5 != session->miUserId) {
          FreeRows(versions);
          SetError(error, sInLanguage(session->miLanguage, L"A language version is checked out by another user.",
                                      L"Eine Sprachversion ist von einem anderen Benutzer ausgecheckt."));
          return false;
        }
        rowIds.push_back(v.mStatus.miFileId);
      }
      FreeRows(versions);
    }
    std::vector<SFileStatus> records;
    for (const std::int64_t rowId : rowIds) {
      // checked_out_at receives the name of the computer, not a time. Setting translation together
      // with checked_out_by is what makes Status report the translation bit.
      CStatement(mDatabase, "UPDATE files SET checked_out_by = ?, checked_out_at = ?, translation = 1 WHERE id = ?")
          .Bind(session->miUserId, sUtf8(computer), rowId)
          .Run();
    }
    // The versions are read again after the updates, because the records from the first pass still
    // show the old check-out state.
    for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i)
      for (SVersionRow& v : vVersions(mDatabase, session->miProjectId, documents, ids->pItems()[i])) {
        if (std::find(rowIds.begin(), rowIds.end(), v.mStatus.miFileId) != rowIds.end())
          records.push_back(v.mStatus);
        else
          RpcFreeValue(v.mStatus);
      }
    *files = pStatusList(records);
    return true;
  });
}

}  // namespace devserver
