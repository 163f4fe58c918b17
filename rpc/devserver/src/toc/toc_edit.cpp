// The edit lock of a TOC and the saving of an editor's differences.
#include "server/handler.h"
#include "store/texts.h"
#include "toc/toc_store.h"

#include "fundel/dates.h"

#include <map>
#include <set>
#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// A null list gives an empty vector, so the save treats a list that was not sent like one without
// elements.
std::vector<std::int32_t> vInts(const SIntList* list) {
  if (list == nullptr) return {};
  return std::vector<std::int32_t>(list->pItems(), list->pItems() + list->miCount);
}

// The items of the version by id.
std::set<std::int32_t> setItemIds(CServerDatabase& database, std::int64_t versionId) {
  std::set<std::int32_t> ids;
  CStatement rows(database, "SELECT id FROM toc_items WHERE toc_version_id = ?");
  rows.Bind(versionId);
  while (rows.oStep()) ids.insert(static_cast<std::int32_t>(rows.iColumn(0)));
  return ids;
}

// True when an id is free or already one of this version's items.
bool oIdUsable(CServerDatabase& database, std::int64_t versionId, std::int32_t id) {
  // Ids are looked up across all versions, not just this one, because an id found under another
  // version must be refused. Zero and negative ids fail before any query; 0 stands for "no parent"
  // in the structure.
  CStatement find(database, "SELECT toc_version_id FROM toc_items WHERE id = ?");
  return id > 0 && (!find.Bind(id).oStep() || find.iColumn(0) == versionId);
}

}  // namespace

// Can be called more than once for the same state: the first call clears mbOpen and later ones
// return at once. It expects the caller to hold the state's mutex and to have opened a
// transaction, as both callers here do.
void CDevServerHandler::ReleaseTocLock(STocEditState& edit) {
  if (!edit.mbOpen) return;
  edit.mbOpen = false;
  // The condition on checked_out_by keeps this from clearing a lock that meanwhile belongs to
  // another user.
  CStatement(mDatabase, "UPDATE tocs SET checked_out_by = NULL WHERE id = ? AND checked_out_by = ?")
      .Bind(edit.miTocId, edit.miUserId)
      .Run();
}

// Takes the lock in the database first and creates the context handle only when that succeeded.
// The handle's cleanup function releases the lock again, so the lock does not depend on the client
// calling the end procedure.
bool CDevServerHandler::oHandle(rows::ZERAN_TocEditBegin, SContextHandle* handle, SessionRef session,
                                std::int32_t tocId, const wchar_t* /*computer*/, double stamp, std::int32_t* reason,
                                wchar_t** error) {
  *reason = 0;
  auto edit = std::make_shared<STocEditState>();
  const bool locked = oInTransaction(error, [&](CTransaction&) {
    if (!oHasLevel(session, ERightsLevel::eToc, 4, error)) return false;
    const std::int64_t version = iTocVersion(mDatabase, session->miProjectId, tocId);
    if (version == 0) {
      *reason = kTocGone;
      SetError(error, sInLanguage(session->miLanguage, L"The TOC does not exist any more in this project.",
                                  L"Das Inhaltsverzeichnis existiert in diesem Projekt nicht mehr."));
      return false;
    }
    // An exact comparison of doubles: the client has to send back the very stamp it was given,
    // without rounding.
    if (dTocStamp(mDatabase, version) != stamp) {
      *reason = kTocChanged;
      SetError(error, sInLanguage(session->miLanguage,
                                  L"The TOC was changed by another user. Therefore your view has to be updated.\n"
                                  L"Please repeat your last action.",
                                  L"Das Inhaltsverzeichnis wurde von einem anderen Benutzer ge\u00e4ndert. Deshalb muss "
                                  L"Ihre Ansicht aktualisiert werden.\nBitte wiederholen Sie Ihre letzte Aktion."));
      return false;
    }
    // The join yields no row for an unlocked TOC, and the condition on u.id skips the caller's own
    // lock. Only a lock of another user therefore stops the begin, and reason stays 0 in that
    // case.
    CStatement holder(mDatabase,
                      "SELECT u.login FROM tocs t JOIN users u ON u.id = t.checked_out_by WHERE t.id = ? AND u.id <> ?");
    if (holder.Bind(tocId, session->miUserId).oStep()) {
      SetError(error, sInLanguage(session->miLanguage, L"The TOC is being edited by ", L"Das Inhaltsverzeichnis wird bearbeitet von ") +
                          sMultiByteToWString(holder.sColumn(0)) + L".");
      return false;
    }
    CStatement(mDatabase, "UPDATE tocs SET checked_out_by = ? WHERE id = ?").Bind(session->miUserId, tocId).Run();
    // Saving and ending get the handle but no session, so the state keeps the ids they need.
    edit->miTocId = tocId;
    edit->miUserId = session->miUserId;
    edit->miProjectId = session->miProjectId;
    return true;
  });
  if (!locked) return false;
  *handle = hNewContext(Call(), edit, [this](std::shared_ptr<void>& state) {
    // The cast goes through SContextState because that is the type the stored void pointer is read
    // back as; only then is it taken down to the edit state.
    auto* open = static_cast<STocEditState*>(std::static_pointer_cast<SContextState>(state).get());
    std::lock_guard lock(open->mMutex);
    // No caller waits for an error text here, hence the null pointer.
    oInTransaction(nullptr, [&](CTransaction&) {
      ReleaseTocLock(*open);
      return true;
    });
  });
  return true;
}

// The shared pointer is fetched before the context is closed, so the state outlives its handle
// until the lock is released.
bool CDevServerHandler::oHandle(rows::ZERAN_TocEditEnd, SContextHandle* handle, wchar_t** error) {
  auto edit = pContextOf<STocEditState>(Call(), *handle, EContextKind::eTocEdit);
  Call().CloseContext(*handle);
  *handle = SContextHandle{};
  // Waits for a save still running on this state. A save that already holds the state but gets the
  // mutex later finds mbOpen false and is refused.
  std::lock_guard lock(edit->mMutex);
  return oInTransaction(error, [&](CTransaction&) {
    ReleaseTocLock(*edit);
    return true;
  });
}

// Applies the differences in a fixed order: new ids, item data, structure, attachments, then the
// stamp. A list that is missing leaves its part of the TOC as it is. Every refusal sets reload.
bool CDevServerHandler::oHandle(rows::ZERAN_TocSave, SContextHandle* handle, std::int32_t /*language*/,
                                const STocSaveRequest* request, double* stamp, bool* reload, wchar_t** error) {
  auto edit = pContextOf<STocEditState>(Call(), *handle, EContextKind::eTocEdit);
  std::lock_guard lock(edit->mMutex);
  *reload = false;
  const bool saved = oInTransaction(error, [&](CTransaction&) {
    CStatement holder(mDatabase, "SELECT count(*) FROM tocs WHERE id = ? AND checked_out_by = ?");
    // count(*) yields exactly one row, so the result of the step needs no check.
    holder.Bind(edit->miTocId, edit->miUserId).oStep();
    const std::int64_t version = iTocVersion(mDatabase, edit->miProjectId, edit->miTocId);
    // mbOpen tells whether this handle is still open, the count whether the database still has the
    // user's lock. Both are needed, since the row can change without this state.
    if (!edit->mbOpen || version == 0 || holder.iColumn(0) == 0) {
      SetError(error, L"The TOC is not locked for editing.");
      return false;
    }
    auto refuse = [&](std::int32_t id) {
      SetError(error, L"The TOC item " + std::to_wstring(id) + L" belongs to another TOC.");
      return false;
    };
    // New entries first, so that names, structure and attachments find them.
    for (const std::int32_t id : vInts(request ? request->mpIds1 : nullptr)) {
      // The check has to precede the insert: OR IGNORE would silently skip an id of another
      // version, and the later updates by id alone would then change that other TOC's item.
      if (!oIdUsable(mDatabase, version, id)) return refuse(id);
      CStatement(mDatabase, "INSERT OR IGNORE INTO toc_items (id, toc_version_id) VALUES (?, ?)").Bind(id, version).Run();
    }
    if (request != nullptr && request->mpItems != nullptr) {
      for (std::int32_t i = 0; i < request->mpItems->miCount; ++i) {
        const STocSaveItem& item = request->mpItems->pItems()[i];
        // An item may come with its data without being in the list of new ids, so it is checked
        // and, if needed, inserted here too.
        if (!oIdUsable(mDatabase, version, item.miNumber1)) return refuse(item.miNumber1);
        CStatement(mDatabase, "INSERT OR IGNORE INTO toc_items (id, toc_version_id) VALUES (?, ?)")
            .Bind(item.miNumber1, version)
            .Run();
        CStatement(mDatabase, "UPDATE toc_items SET kind = ?, sub_toc_id = ?, title = ? WHERE id = ?")
            .Bind(item.miNumber2, item.miNumber3, sUtf8(item.mpwText), item.miNumber1)
            .Run();
      }
    }
    const std::vector<std::int32_t> structure = vInts(request ? request->mpIds2 : nullptr);
    // The list alternates level and item id, so an odd length cannot be read.
    if (structure.size() % 2 != 0) {
      SetError(error, L"The TOC structure is not a list of pairs.");
      return false;
    }
    if (!structure.empty()) {
      // Read after the inserts above, so that new items count as known.
      const std::set<std::int32_t> known = setItemIds(mDatabase, version);
      // parents[n] is the item under which an entry of level n + 1 hangs, with 0 for the root. The
      // pairs (1,10) (2,11) (2,12) (1,13) give 11 and 12 the parent 10 with positions 0 and 1, and
      // 13 the root with position 1.
      std::vector<std::int32_t> parents{0};  // by level
      std::map<std::int32_t, int> positions;
      std::set<std::int32_t> placed;
      for (std::size_t i = 0; i + 1 < structure.size(); i += 2) {
        const std::int32_t level = structure[i], id = structure[i + 1];
        // The single pair (0,0) leaves placed empty, so the loop after this one deletes all items.
        // An empty list, by contrast, changes nothing.
        if (level == 0 && id == 0 && structure.size() == 2) break;  // the empty TOC
        // A level may exceed the previous one by at most 1, and the first must be 1. The insert
        // into placed comes last and catches an id that occurs twice.
        if (level < 1 || level > static_cast<std::int32_t>(parents.size()) || !known.count(id) || !placed.insert(id).second) {
          SetError(error, L"The TOC structure is not valid at item " + std::to_wstring(id) + L".");
          return false;
        }
        // Cuts off deeper levels left by earlier entries, so that back() is the parent of this
        // one.
        parents.resize(static_cast<std::size_t>(level));
        const std::int32_t parent = parents.back();
        CStatement(mDatabase, "UPDATE toc_items SET parent_id = nullif(?, 0), position = ? WHERE id = ?")
            .Bind(parent, positions[parent]++, id)
            .Run();
        parents.push_back(id);
      }
      // Deletion works by omission: an item of the version that the structure does not name is
      // removed. A structure that is sent must therefore be complete.
      for (const std::int32_t id : known)
        if (!placed.count(id)) CStatement(mDatabase, "DELETE FROM toc_items WHERE id = ?").Bind(id).Run();
    }
    // Pairs of item id and file id. The version in the condition makes ids of other TOCs, and
    // items deleted just above, match no row.
    const std::vector<std::int32_t> attachments = vInts(request ? request->mpIds3 : nullptr);
    for (std::size_t i = 0; i + 1 < attachments.size(); i += 2)
      CStatement(mDatabase, "UPDATE toc_items SET file_id = ? WHERE id = ? AND toc_version_id = ?")
          .Bind(attachments[i + 1], attachments[i], version)
          .Run();
    // The stamp always moves on, so that every other editor sees the change.
    const double next = std::max(dGetNowUTC(), dTocStamp(mDatabase, version) + 1e-6);
    CStatement(mDatabase, "UPDATE toc_versions SET created = ? WHERE id = ?").Bind(next, version).Run();
    *stamp = next;
    return true;
  });
  // Set outside the transaction's function, so that it covers every way the save can fail.
  if (!saved) *reload = true;
  return saved;
}

}  // namespace devserver
