// The document list (procedure 60): the rows of one list kind, filtered by
// the client's column filters, with the metadata columns and the choices of
// the user and language columns. The filters are matched here, in memory,
// so that no text of the client ever becomes part of a statement.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <map>
#include <set>

#include "fundel/messages.h"
#include "server/handler.h"
#include "store/texts.h"

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// One version of a file as read from the database. id is the row and differs per version, while
// fileId is shared by the issues of a file; languageId is the key in the languages table, language
// the client's number for it. deactivated is 0 for an active file and otherwise goes out as a
// date. current is only valid once all rows have been read.
struct SListRow {
  std::int32_t id = 0, fileId = 0, docListId = 0, projectId = 0, kind = 0, folderId = 0, issue = 0, status = 0;
  std::int32_t checkedOutBy = 0, size = 0, temporary = 0, notes = 0, attachments = 0, languageId = 0, language = 0;
  double modified = 0, deactivated = 0;
  std::string name, folder, editor, project;
  bool current = false;
};

// "*" any text, "?" one character, "|" between alternatives; no case.
bool oWildMatch(const std::wstring& pattern, const std::wstring& text) {
  // Each round tests one alternative against the whole text, so "a*|b" accepts "abc" and "B" but
  // not "cb". An empty alternative matches only an empty text.
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = pattern.find(L'|', start);
    const std::wstring one = pattern.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start);
    // Iterative glob with backtracking to the last "*".
    std::size_t p = 0, t = 0, star = std::wstring::npos, mark = 0;
    auto same = [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); };
    // Pattern "a*c" on "abcc": "a" matches, "*" is noted at position 1, "b" fails against "c" and
    // the star swallows it. The first "c" then matches, but text is left over, so the star grows
    // again up to the last "c", where pattern and text end together.
    while (t < text.size()) {
      if (p < one.size() && (one[p] == L'?' || (one[p] != L'*' && same(one[p], text[t])))) {
        ++p;
        ++t;
      } else if (p < one.size() && one[p] == L'*') {
        // The star first stands for no text at all; star and mark record where to resume if that
        // turns out too short.
        star = p++;
        mark = t;
      } else if (star != std::wstring::npos) {
        // Lets the last star take one more character and tries the rest again. mark only moves
        // forward, so the loop ends.
        p = star + 1;
        t = ++mark;
      } else {
        break;
      }
    }
    while (p < one.size() && one[p] == L'*') ++p;
    // Both must be used up: after the break above text is left over, so the alternative fails even
    // if its pattern is finished.
    if (t == text.size() && p == one.size()) return true;
    if (bar == std::wstring::npos) return false;
    start = bar + 1;
  }
}

// A date filter: "<n", ">n" or the day of n.
bool oDateMatch(const std::wstring& value, double date) {
  // An empty value means that no date was chosen and lets every row pass.
  if (value.empty()) return true;
  const wchar_t op = value[0];
  // A leading "<" or ">" is skipped before the conversion; text that is not a number converts to
  // 0.
  const double number = std::wcstod(value.c_str() + ((op == L'<' || op == L'>') ? 1 : 0), nullptr);
  if (op == L'<') return date < number;
  if (op == L'>') return date > number;
  // The whole part of a date is its day, so 45000.25 and 45000.75 are the same day.
  return std::floor(date) == std::floor(number);
}

std::wstring sWide(const std::string& utf8) { return sMultiByteToWString(utf8); }

// Reads leading digits and ignores the rest; a text without a number gives 0.
std::int32_t iNumber(const std::wstring& text) { return static_cast<std::int32_t>(std::wcstol(text.c_str(), nullptr, 10)); }

// The later of two versions: the higher issue, then the younger row.
bool oNewer(const SListRow& a, const SListRow& b) { return a.issue != b.issue ? a.issue > b.issue : a.id > b.id; }

// The one row of query kind 7. The id names a file (its newest version) or,
// as the lists name their rows, one version by its row id; with `latest` a
// row id stands for the newest version of its file in its language.
const SListRow* pOneRow(const std::vector<SListRow>& all, std::int32_t id, std::int32_t fileKind, bool latest) {
  // A file id takes precedence: a number that is both a file id and a row id is read as the file
  // id. The result points into all, which must not grow or move while it is in use.
  const SListRow* found = nullptr;
  for (const SListRow& r : all)
    if (r.kind == fileKind && r.fileId == id && (!found || oNewer(r, *found))) found = &r;
  if (found) return found;
  for (const SListRow& r : all)
    if (r.kind == fileKind && r.id == id) found = &r;
  if (!found || !latest) return found;
  // Stays within the language of the row that was named, so a newer issue in another language does
  // not replace it.
  const SListRow* newest = found;
  for (const SListRow& r : all)
    if (r.kind == fileKind && r.fileId == found->fileId && r.languageId == found->languageId && oNewer(r, *newest))
      newest = &r;
  return newest;
}

}  // namespace

// Loads the readable rows into memory first, marks the current ones, then gathers the file ids
// related to the list kind. wanted applies the list kind and passes the client's filters; what is
// left is written to the result with its columns and choices.
bool CDevServerHandler::oHandle(rows::ZERAN_GetDocList, SessionRef session, const SDocListQuery* query,
                                SDocListResult* result, wchar_t** error) {
  return oInTransaction(error, [&](CTransaction&) {
    const std::int32_t kind = query->miListKind;
    const bool documents = query->mbDocuments;
    // Bits used below: 1 lists all projects, 4 takes the newest version for kind 7, 8 limits kinds
    // 3, 9 and 10 to current rows, 16 adds the workflow activity, and 0x20 limits kind 5 to the
    // session user's own check-outs.
    const std::uint32_t flags = static_cast<std::uint32_t>(query->miOptions);
    const bool allProjects = (flags & 1) != 0;
    if (!oLoggedOn(session, error)) return false;
    // Rows only of the projects and kinds the user may read: a project's
    // list of a kind without the read right is empty (the client fills both
    // lists of a project it opens).
    std::map<std::pair<std::int32_t, std::int32_t>, bool> readable;
    // Remembers the answer per project and file kind, so the right is looked up once for a pair
    // and not again for each row.
    auto mayRead = [&](std::int32_t project, std::int32_t fileKind) {
      const auto known = readable.find({project, fileKind});
      if (known != readable.end()) return known->second;
      return readable[{project, fileKind}] = oMayReadIn(session->miUserId, project, eFileLevel(fileKind == 0));
    };
    // The left joins keep files without folder, editor or language. The order of the columns is
    // fixed by the reading loop below, which takes them by position.
    CStatement select(mDatabase,
                      "SELECT f.id, f.file_id, f.doclist_id, f.project_id, f.kind, COALESCE(f.folder_id, 0), f.issue,"
                      " f.status, COALESCE(f.checked_out_by, 0), f.size, f.temporary_version,"
                      " (SELECT COUNT(*) FROM notes n WHERE n.file_id = f.id),"
                      " (SELECT COUNT(*) FROM attachments a WHERE a.file_id = f.id), COALESCE(f.language_id, 0),"
                      " f.modified, f.deactivated, f.name, COALESCE(d.name, ''),"
                      " COALESCE(NULLIF(u.full_name, ''), u.login, ''), p.name, COALESCE(l.code, '')"
                      " FROM files f JOIN projects p ON p.id = f.project_id LEFT JOIN folders d ON d.id = f.folder_id"
                      " LEFT JOIN users u ON u.id = f.checked_out_by LEFT JOIN languages l ON l.id = f.language_id"
                      " WHERE ? = 1 OR f.project_id = ? ORDER BY f.id");
    select.Bind(allProjects ? 1 : 0, session->miProjectId);
    std::vector<SListRow> all;
    // Highest issue per kind, file id and language; rows without a language form a group of their
    // own under 0.
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::int32_t> newest;
    while (select.oStep()) {
      SListRow r;
      // The pointers must stand in the order of columns 0 to 13 of the statement; the texts and
      // dates follow by number.
      std::int32_t* numbers[] = {&r.id, &r.fileId, &r.docListId, &r.projectId, &r.kind, &r.folderId, &r.issue,
                                 &r.status, &r.checkedOutBy, &r.size, &r.temporary, &r.notes, &r.attachments,
                                 &r.languageId};
      for (int i = 0; i < 14; ++i) *numbers[i] = static_cast<std::int32_t>(select.iColumn(i));
      r.modified = select.dColumn(14);
      r.deactivated = select.dColumn(15);
      r.name = select.sColumn(16);
      r.folder = select.sColumn(17);
      r.editor = select.sColumn(18);
      r.project = select.sColumn(19);
      // Only the first two letters count, "en" of "en-US". A missing or unknown code becomes 0.
      const std::wstring code = sWide(select.sColumn(20).substr(0, 2));
      r.language = code.empty() ? 0 : std::max(0, iGetLangID(code.c_str()));
      // Unreadable rows are dropped before anything else sees them, so they can neither be shown
      // nor serve as the owner of a list.
      if (!mayRead(r.projectId, r.kind)) continue;
      // Deactivated rows count as well: if the highest issue is deactivated, no older issue of
      // that language becomes current.
      auto& top = newest[{r.kind, r.fileId, r.languageId}];
      top = std::max(top, r.issue);
      all.push_back(std::move(r));
    }
    // Needs its own pass, because the highest issue is known only after the last row. From here on
    // all must keep its size, since the pointers below refer to its elements.
    for (SListRow& r : all) r.current = newest[{r.kind, r.fileId, r.languageId}] == r.issue;

    // The file the list depends on, and the references around it.
    const SListRow* owner = nullptr;
    // The owner is named by its row id. If it is not among the readable rows, kinds 2, 3, 9 and 10
    // come back empty.
    for (const SListRow& r : all)
      if (r.id == query->miOwnerId) owner = &r;
    std::set<std::int32_t> related;
    auto collect = [&](const char* sql, std::int32_t fileId) {
      CStatement refs(mDatabase, sql);
      refs.Bind(fileId);
      while (refs.oStep()) related.insert(static_cast<std::int32_t>(refs.iColumn(0)));
    };
    const char* kTargets = "SELECT target_file_id FROM file_references WHERE source_file_id = ?";
    const char* kSources = "SELECT source_file_id FROM file_references WHERE target_file_id = ?";
    if (owner) {
      // References are stored by file id, not by row id. For kind 3 the direction depends on the
      // list asked for: documents are the files that refer to the owner, graphics the files it
      // refers to.
      if (kind == 3) collect(documents ? kSources : kTargets, owner->fileId);
      if (kind == 9) collect(kTargets, owner->fileId);
      if (kind == 10) collect(kSources, owner->fileId);
    }
    // Collects the files that are in use, documents through the TOC and graphics through
    // references; wanted then shows those that are not in the set.
    if (kind == 4) {
      CStatement used(mDatabase, documents ? "SELECT DISTINCT file_id FROM toc_items"
                                           : "SELECT DISTINCT target_file_id FROM file_references");
      while (used.oStep()) related.insert(static_cast<std::int32_t>(used.iColumn(0)));
    }
    // The join gives one row per stored version of the graphic. A graphic with issues 0 and 1
    // counts two distinct issues and qualifies; two languages of the same issue count as one.
    if (kind == 11) {
      // Documents that reference a graphic of which a newer issue exists.
      CStatement old(mDatabase,
                     "SELECT DISTINCT r.source_file_id FROM file_references r JOIN files g ON g.file_id = r.target_file_id"
                     " AND g.kind = 1 GROUP BY r.id HAVING COUNT(DISTINCT g.issue) > 1");
      while (old.oStep()) related.insert(static_cast<std::int32_t>(old.iColumn(0)));
    }
    const std::int32_t fileKind = documents ? 0 : 1;
    const bool onlyLatest = (flags & 8) != 0;
    // wanted compares addresses for kind 7, so this must point to the element in all and not to a
    // copy.
    const SListRow* single = kind == 7 ? pOneRow(all, query->miOwnerId, fileKind, (flags & 4) != 0) : nullptr;
    // Kinds 2, 5 and 6 do not ask for current rows: they show the versions of the owner, the
    // checked-out rows and the deactivated rows, whatever their issue. An unknown kind gives an
    // empty list.
    auto wanted = [&](const SListRow& r) {
      const bool active = r.deactivated == 0;
      switch (kind) {
        case 0:
        case 1:
          // A folder id of 0 or less means no restriction to a folder.
          return r.kind == fileKind && active && r.current && (query->miFolderId <= 0 || r.folderId == query->miFolderId);
        case 2: return owner && r.kind == owner->kind && r.fileId == owner->fileId;
        case 3: return owner && r.kind == fileKind && active && related.count(r.fileId) && (!onlyLatest || r.current);
        case 4: return r.kind == fileKind && active && r.current && !related.count(r.fileId);
        case 5:
          return r.kind == fileKind && r.checkedOutBy != 0 && (!(flags & 0x20) || r.checkedOutBy == session->miUserId);
        case 6: return r.kind == fileKind && !active;
        case 7: return &r == single;
        case 9:
        // Both kinds list documents only, whichever file kind the query names.
        case 10: return owner && r.kind == 0 && active && related.count(r.fileId) && (!onlyLatest || r.current);
        case 11: return r.kind == 0 && active && r.current && related.count(r.fileId);
        default: return false;
      }
    };

    // Metadata columns of the file class.
    std::vector<std::pair<std::int32_t, std::string>> fields;
    // Runs parallel to fields: the same index gives the mandatory mark of that column.
    std::vector<bool> fieldFlags;
    CStatement meta(mDatabase,
                    "SELECT id, name, mandatory FROM meta_fields WHERE project_id = ? AND documents = ? ORDER BY id");
    // The columns are those of the session's project, even when the list spans all projects.
    meta.Bind(session->miProjectId, documents ? 1 : 0);
    while (meta.oStep()) {
      fields.emplace_back(static_cast<std::int32_t>(meta.iColumn(0)), meta.sColumn(1));
      fieldFlags.push_back(meta.iColumn(2) != 0);
    }
    // A file without a value for the field gives an empty text, which a filter of "*" still
    // matches.
    auto metaValue = [&](std::int32_t field, std::int32_t fileId) {
      CStatement value(mDatabase, "SELECT value FROM meta_values WHERE field_id = ? AND file_id = ?");
      return value.Bind(field, fileId).oStep() ? value.sColumn(0) : std::string();
    };

    // The filters: pairs of name and value.
    std::vector<std::pair<std::wstring, std::wstring>> filters;
    // A name at the end without its value is ignored, and a missing list means no filters.
    for (std::int32_t i = 0; query->mpFilters && i + 1 < query->mpFilters->miCount; i += 2)
      filters.emplace_back(rpcmain::sTextOf(query->mpFilters->pItems()[i]),
                           rpcmain::sTextOf(query->mpFilters->pItems()[i + 1]));
    // -1 tells the client that the column has no filter; 0 would be a value it can choose.
    std::int32_t userPick = -1, langPick = -1;
    auto passes = [&](const SListRow& r) {
      // A row must satisfy every filter whose name is known here; other names have no effect.
      for (const auto& [name, value] : filters) {
        if (name == L"File" && !oWildMatch(value, sWide(r.name))) return false;
        if (name == L"Date" && !oDateMatch(value, r.modified)) return false;
        // The value 0 selects the files that nobody has checked out.
        if (name == L"User" && r.checkedOutBy != iNumber(value)) return false;
        if (name == L"Lang" && r.language != iNumber(value)) return false;
        // The digits after "Meta" are the field id: "Meta12" tests the value of field 12.
        if (name.rfind(L"Meta", 0) == 0 && !oWildMatch(value, sWide(metaValue(iNumber(name.substr(4)), r.fileId))))
          return false;
      }
      return true;
    };
    for (const auto& [name, value] : filters) {
      if (name == L"User") userPick = iNumber(value);
      if (name == L"Lang") langPick = iNumber(value);
    }

    // Keeps the order of the statement, by row id.
    std::vector<const SListRow*> shown;
    for (const SListRow& r : all)
      if (wanted(r) && passes(r)) shown.push_back(&r);

    result->mpFiles = pNewList<SFileStatus>(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const SListRow& r = *shown[i];
      SFileStatus& out = result->mpFiles->pItems()[i];
      // The client gets the row id here, not the file id; it is the same kind of id that the owner
      // lookup above expects.
      out.miFileId = r.id;
      out.miNumber2 = r.docListId;
      out.miNumber3 = r.language;
      out.miNumber4 = r.checkedOutBy != 0 ? 1 : 0;
      out.miNumber5 = r.checkedOutBy;
      out.miNumber6 = r.temporary != 0 ? 1 : 0;
      out.miNumber7 = r.issue;
      out.miNumber8 = r.size;
      out.miNumber9 = r.notes != 0 ? 1 : 0;
      out.miNumber10 = r.status;
      out.mdDate1 = r.modified;
      out.mdDate2 = r.deactivated;
      out.mpwFileName = pWire(r.name);
      out.miValue1 = r.folderId;
      out.mpwText1 = pWire(r.folder);
      // The workflow activity of the file (flag 16): name, colour, state.
      std::string activity, colour;
      // Without flag 16, or without an entry for the file, both texts stay empty and miKind is not
      // set here.
      if (flags & 16) {
        // The entry's state as the session user sees it in the lists: 3 open
        // for a group of the user (to accept), 2 active with the user (to
        // finish or abort), 4 active with another user, 1 open for another
        // group; suspended (6) and waiting (9) entries keep their state.
        CStatement todo(mDatabase,
                        "SELECT a.name, a.color, CASE"
                        " WHEN t.state = 2 AND (t.group_id IS NULL OR t.group_id IN"
                        "  (SELECT group_id FROM group_members WHERE user_id = ?1)) THEN 3"
                        " WHEN t.state = 2 THEN 1"
                        " WHEN t.state = 4 AND t.user_id = ?1 THEN 2"
                        " ELSE t.state END"
                        " FROM todos t JOIN activities a ON a.id = t.activity_id"
                        " WHERE t.file_id = ?2 AND t.kind = ?3 LIMIT 1");
        if (todo.Bind(session->miUserId, r.fileId, r.kind == 0 ? 1 : 2).oStep()) {
          activity = todo.sColumn(0);
          char text[8];
          // The mask leaves six hex digits, which with "#" and the terminator fill the buffer of 8
          // exactly: 255 becomes "#0000ff".
          std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(todo.iColumn(1)) & 0xFFFFFFu);
          colour = text;
          out.miKind = static_cast<std::int32_t>(todo.iColumn(2));
        }
      }
      out.mpwText2 = pWire(activity);
      out.mpwText3 = pWire(colour);
      out.mpwText4 = pWire(r.editor);
      out.mpwText5 = pWire(r.editor);
      out.mpwText6 = pWire("");
      // The project is named only for rows from outside the session's project.
      out.mpwText7 = pWire(r.projectId == session->miProjectId ? std::string() : r.project);
      out.miProjectId = r.projectId;
      out.mbFlag1 = r.kind == 0;
      out.mbFlag2 = r.current;
      out.mbFlag3 = r.deactivated != 0;
      out.miValue2 = r.attachments;
      // The values follow the order of fields, the same order as mpColumns, so the client can
      // match them by index.
      out.mpTexts = pNewList<wchar_t*>(fields.size());
      for (std::size_t k = 0; k < fields.size(); ++k) out.mpTexts->pItems()[k] = pWire(metaValue(fields[k].first, r.fileId));
    }
    result->mpColumns = pNewList<SDocListColumn>(fields.size());
    for (std::size_t k = 0; k < fields.size(); ++k)
      result->mpColumns->pItems()[k] = SDocListColumn{fields[k].first, fieldFlags[k], pWire(fields[k].second)};

    // The choices of the user (0) and language (1) columns.
    result->mpChoices = pNewList<SDocListChoice>(2);
    CStatement users(mDatabase, "SELECT id, COALESCE(NULLIF(full_name, ''), login) FROM users ORDER BY id");
    result->mpChoices->pItems()[0] = SDocListChoice{0, userPick, pIdNames(users)};
    // Gathered first, because pNewList needs the final number of entries.
    std::vector<std::pair<std::int32_t, std::string>> languages;
    CStatement langs(mDatabase, "SELECT code, name FROM languages ORDER BY id");
    while (langs.oStep()) {
      const std::wstring code = sWide(langs.sColumn(0).substr(0, 2));
      languages.emplace_back(std::max(0, iGetLangID(code.c_str())), langs.sColumn(1));
    }
    SIdNameList* langList = pNewList<SIdName>(languages.size());
    for (std::size_t k = 0; k < languages.size(); ++k)
      langList->pItems()[k] = SIdName{languages[k].first, pWire(languages[k].second)};
    // The position in the list matches the column number in the entry, 0 for users and 1 for
    // languages.
    result->mpChoices->pItems()[1] = SDocListChoice{1, langPick, langList};
    return true;
  });
}

}  // namespace devserver
