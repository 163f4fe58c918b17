// The folder hierarchies of a project (procedures 43 to 47): the list in
// depth-first order below a root record (level 0, id 0), folders made,
// renamed, deleted, moved or copied, files moved into a folder, a folder
// resolved, the structure merged into another project.
#include <functional>
#include <map>
#include <vector>

#include "fundel/strings.h"
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// One folder as read from the database. A parent of 0 stands for the root, which has no row of its
// own.
struct SFolderRow {
  std::int32_t id = 0;
  std::int32_t parent = 0;
  std::string name;
};

// Reads the folders of one kind in a project as a snapshot; later changes to the table do not show
// in it. The query turns a NULL parent into 0, and iInsertFolder does the reverse. The order by
// name is what sorts siblings in the list sent to the client.
std::vector<SFolderRow> ReadFolders(CServerDatabase& database, std::int32_t project, bool documents) {
  CStatement select(database,
                    "SELECT id, COALESCE(parent_id, 0), name FROM folders WHERE project_id = ? AND graphics = ?"
                    " ORDER BY name COLLATE NOCASE, id");
  select.Bind(project, documents ? 0 : 1);
  std::vector<SFolderRow> folders;
  while (select.oStep())
    folders.push_back({static_cast<std::int32_t>(select.iColumn(0)), static_cast<std::int32_t>(select.iColumn(1)),
                       select.sColumn(2)});
  return folders;
}

// Turns the flat rows into the depth-first list. With folder 1 "A" at the top and folder 2 "B"
// inside it, the records are the root at level 0, "A" at level 1 and "B" at level 2. The collected
// pointers refer to the caller's vector, which stays unchanged meanwhile.
SFolderList* pFolderList(const std::vector<SFolderRow>& folders) {
  std::vector<std::pair<const SFolderRow*, std::int32_t>> ordered;
  const std::function<void(std::int32_t, std::int32_t)> below = [&](std::int32_t parent, std::int32_t level) {
    for (const SFolderRow& row : folders)
      if (row.parent == parent) {
        ordered.emplace_back(&row, level);
        below(row.id, level + 1);
      }
  };
  // Starts from the root's id, so only folders whose chain of parents ends at 0 appear.
  below(0, 1);
  SFolderList* list = pNewList<SFolder>(ordered.size() + 1);
  list->pItems()[0] = SFolder{nullptr, 0, 0};
  for (std::size_t i = 0; i < ordered.size(); ++i)
    list->pItems()[i + 1] = SFolder{pWire(ordered[i].first->name), ordered[i].second, ordered[i].first->id};
  return list;
}

// Gives null for an id without a row, 0 included. The pointer is good only until the vector
// changes.
const SFolderRow* pFolder(const std::vector<SFolderRow>& folders, std::int32_t id) {
  for (const SFolderRow& row : folders)
    if (row.id == id) return &row;
  return nullptr;
}

// Walks from id up through the parents. A folder counts as below itself, so one call refuses both
// a folder as its own target and any of its descendants. The walk ends at the root, for which
// pFolder finds no row.
bool oIsBelow(const std::vector<SFolderRow>& folders, std::int32_t id, std::int32_t ancestor) {
  for (const SFolderRow* row = pFolder(folders, id); row; row = pFolder(folders, row->parent))
    if (row->id == ancestor) return true;
  return false;
}

// The child of parent with the name in any letter case, other than except.
const SFolderRow* pChildNamed(const std::vector<SFolderRow>& folders, std::int32_t parent, const std::string& name,
                              std::int32_t except = 0) {
  const std::wstring key = sToLower(sMultiByteToWString(name));
  for (const SFolderRow& row : folders)
    if (row.parent == parent && row.id != except && sToLower(sMultiByteToWString(row.name)) == key) return &row;
  return nullptr;
}

// Passing the folder's own id as except lets it change just the letter case of its name: "Docs"
// may become "docs" unless another sibling has that name.
bool oSiblingNamed(const std::vector<SFolderRow>& folders, std::int32_t parent, const std::string& name,
                   std::int32_t except) {
  return pChildNamed(folders, parent, name, except) != nullptr;
}

// Returns the new row's id, taken from the connection directly after the insert. A parent of 0 is
// stored as NULL.
std::int32_t iInsertFolder(CServerDatabase& database, std::int32_t project, bool documents, std::int32_t parent,
                           const std::string& name) {
  CStatement insert(database, "INSERT INTO folders (project_id, parent_id, name, graphics) VALUES (?, NULLIF(?, 0), ?, ?)");
  insert.Bind(project, parent, name, documents ? 0 : 1);
  insert.Run();
  return static_cast<std::int32_t>(database.iLastInsertId());
}

// Copies the folders below from under to, each one before its children, because the children need
// the new id as their parent. The rows come from a snapshot taken before the first insert, so the
// copies are never copied in turn. Only folders are copied, not the files in them.
void CopyBelow(CServerDatabase& database, const std::vector<SFolderRow>& folders, std::int32_t from,
               std::int32_t project, bool documents, std::int32_t to) {
  for (const SFolderRow& row : folders)
    if (row.parent == from) CopyBelow(database, folders, row.id, project, documents,
                                      iInsertFolder(database, project, documents, to, row.name));
}

// The folders below from copied under to of another project; where that
// project has a folder of the name there already, it takes the copy's
// children, so that a second transfer adds nothing.
void MergeBelow(CServerDatabase& database, const std::vector<SFolderRow>& source, std::int32_t from,
                std::vector<SFolderRow>& target, std::int32_t project, bool documents, std::int32_t to) {
  for (const SFolderRow& row : source) {
    if (row.parent != from) continue;
    const SFolderRow* existing = pChildNamed(target, to, row.name);
    // The id is taken at once because the push_back below may move the vector's rows and leave the
    // existing pointer dangling.
    std::int32_t into = existing ? existing->id : 0;
    if (into == 0) {
      into = iInsertFolder(database, project, documents, to, row.name);
      // The new folder joins the snapshot, so a later source sibling whose name differs only in
      // letter case finds it and is merged into it. For this reason source and target must be
      // separate vectors.
      target.push_back({into, to, row.name});
    }
    MergeBelow(database, source, row.id, target, project, documents, into);
  }
}

std::wstring sFolderError(SessionRef session, const wchar_t* english, const wchar_t* german) {
  return sInLanguage(session->miLanguage, english, german);
}

}  // namespace

// The request decides between four actions: none at all only lists, a null name deletes, id 0 with
// a name creates, and any other id with a name renames. The result is the id of the folder created
// or renamed, otherwise 0. The list is sent after each successful action.
bool CDevServerHandler::oHandle(rows::ZERAN_SaveFolder, SessionRef session, std::int32_t, bool documents,
                                const SFolderRequest* request, SFolderList** folders, std::int32_t* result,
                                wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    const std::int32_t project = session->miProjectId;
    *result = 0;
    if (request != nullptr) {
      // Listing needs only a log-on; changes need level 4 for this kind of file. Smaller numbers
      // mean more rights, as the comparison in the folder transfer shows.
      if (!oHasLevel(session, eFileLevel(documents), 4, error)) return false;
      const std::vector<SFolderRow> known = ReadFolders(mDatabase, project, documents);
      const SFolderRow* folder = pFolder(known, request->miFolderId);
      // Since the snapshot holds one project and one kind, an id from another project or of the
      // other kind is refused as missing.
      if (request->miFolderId != 0 && folder == nullptr) {
        SetError(error, sFolderError(session, L"The folder does not exist.", L"Der Ordner existiert nicht."));
        return false;
      }
      if (request->mpwName == nullptr) {
        CStatement remove(mDatabase, "DELETE FROM folders WHERE id = ?");
        remove.Bind(request->miFolderId);
        remove.Run();
      } else {
        const std::string name = sUtf8(request->mpwName);
        // A rename keeps the folder where it is; the parent in the request counts only for a new
        // folder.
        const std::int32_t parent = folder ? folder->parent : request->miParentFolderId;
        if (oSiblingNamed(known, parent, name, request->miFolderId)) {
          SetError(error, sFolderError(session, L"A folder of this name exists already.",
                                       L"Ein Ordner dieses Namens existiert bereits."));
          return false;
        }
        if (folder == nullptr) {
          *result = iInsertFolder(mDatabase, project, documents, parent, name);
        } else {
          CStatement rename(mDatabase, "UPDATE folders SET name = ? WHERE id = ?");
          rename.Bind(name, folder->id);
          rename.Run();
          *result = folder->id;
        }
      }
    }
    *folders = pFolderList(ReadFolders(mDatabase, project, documents));
    return true;
  });
}

// Moves or copies a folder with everything below it. A move changes one parent_id and the
// descendants follow; a copy creates new rows for the whole branch.
bool CDevServerHandler::oHandle(rows::ZERAN_MoveFolder, SessionRef session, std::int32_t source, std::int32_t target,
                                bool move, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    // A first check that the caller has the level for at least one kind, made before anything is
    // said about whether the folder exists. The exact kind is checked once it is known.
    if (!oHasAnyFileLevel(session, 4, error)) return false;
    // The request does not tell the kind, so documents are searched first, then graphics. The
    // first snapshot that holds the source settles it.
    for (const bool documents : {true, false}) {
      const std::vector<SFolderRow> known = ReadFolders(mDatabase, session->miProjectId, documents);
      const SFolderRow* folder = pFolder(known, source);
      if (folder == nullptr) continue;
      if (!oHasLevel(session, eFileLevel(documents), 4, error)) return false;
      // The target must be the root or a folder of the same kind. It must not be the source or lie
      // below it: with "B" inside "A", moving "A" into "B" would cut both off from the root. The
      // test for an equal name applies to moves only, so a folder can be copied beside itself.
      if ((target != 0 && pFolder(known, target) == nullptr) || oIsBelow(known, target, source) ||
          (move && oSiblingNamed(known, target, folder->name, source))) {
        SetError(error, sFolderError(session, L"The folder cannot be placed there.",
                                     L"Der Ordner kann dort nicht abgelegt werden."));
        return false;
      }
      if (move) {
        CStatement update(mDatabase, "UPDATE folders SET parent_id = NULLIF(?, 0) WHERE id = ?");
        update.Bind(target, source);
        update.Run();
      } else {
        const std::int32_t copy = iInsertFolder(mDatabase, session->miProjectId, documents, target, folder->name);
        // The known rows were read before the copy was inserted, so the branch is copied exactly
        // once.
        CopyBelow(mDatabase, known, source, session->miProjectId, documents, copy);
      }
      return true;
    }
    SetError(error, sFolderError(session, L"The folder does not exist.", L"Der Ordner existiert nicht."));
    return false;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_MoveFilesToFolder, SessionRef session, std::int32_t folder,
                                const SIntList* ids, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oHasAnyFileLevel(session, 4, error)) return false;
    // A real folder of this project is required; 0 for the root finds no row and is refused.
    CStatement check(mDatabase, "SELECT graphics FROM folders WHERE id = ? AND project_id = ?");
    check.Bind(folder, session->miProjectId);
    if (!check.oStep()) {
      SetError(error, sFolderError(session, L"The folder does not exist.", L"Der Ordner existiert nicht."));
      return false;
    }
    // The graphics column uses the same values as kind in the files table, 0 for documents and 1
    // for graphics, so it can be bound directly in the update.
    const std::int32_t kind = static_cast<std::int32_t>(check.iColumn(0));
    if (!oHasLevel(session, eFileLevel(kind == 0), 4, error)) return false;
    // A null list changes nothing. Ids that belong to another project or to the other kind match
    // no row and are passed over without an error.
    for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i) {
      CStatement update(mDatabase,
                        "UPDATE files SET folder_id = ? WHERE doclist_id = ? AND project_id = ? AND kind = ?");
      update.Bind(folder, ids->pItems()[i], session->miProjectId, kind);
      update.Run();
    }
    return true;
  });
}

// Checks whether a folder id the client holds can still be shown: the id comes back if the project
// has such a folder of this kind, otherwise 0 for the root. An unknown folder is therefore no
// error.
bool CDevServerHandler::oHandle(rows::ZERAN_ResolveFolder, SessionRef session, bool documents, std::int32_t folder,
                                std::int32_t* shown, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    *shown = pFolder(ReadFolders(mDatabase, session->miProjectId, documents), folder) ? folder : 0;
    return true;
  });
}

bool CDevServerHandler::oHandle(rows::ZERAN_TransferFolderStructure, SessionRef session, bool documents,
                                std::int32_t project, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    if (!oLoggedOn(session, error)) return false;
    CStatement exists(mDatabase, "SELECT id FROM projects WHERE id = ?");
    exists.Bind(project);
    // Transferring into the session's own project is refused as well.
    if (project == session->miProjectId || !exists.oStep()) {
      SetError(error, sFolderError(session, L"The target project is not valid.", L"Das Ziel-Projekt ist ungültig."));
      return false;
    }
    // The rights are asked in the target project, where the folders are made; for the source
    // project the log-on is enough.
    if (iLevelIn(session->miUserId, project, eFileLevel(documents)) > 4) {
      SetError(error, sFolderError(session, L"You do not have sufficient rights to the target project.",
                                   L"Sie haben keine ausreichenden Rechte am Ziel-Projekt."));
      return false;
    }
    // Held in a variable because MergeBelow adds the folders it creates. The source rows are a
    // separate snapshot, and both sides start at the root.
    std::vector<SFolderRow> target = ReadFolders(mDatabase, project, documents);
    MergeBelow(mDatabase, ReadFolders(mDatabase, session->miProjectId, documents), 0, target, project, documents, 0);
    return true;
  });
}

}  // namespace devserver
