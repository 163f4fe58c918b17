/*
 * Turns the parsed entries of a TOC file into rows of toc_items and toc_variables. Inserting walks
 * the entries in file order, resolves each one's document or sub-TOC within the project, and
 * derives parent and position from the levels; taking names instead matches the entries one by one
 * with an existing version and changes titles only. Variables are replaced separately for one TOC
 * and language. Nothing here opens a transaction, and a failed insert can leave rows behind, so
 * the caller has to run these functions inside one and give it up on false.
 */
#include "toc/toc_import_store.h"

#include "store/texts.h"
#include "toc/toc_store.h"

#include <algorithm>
#include <array>

namespace devserver {

namespace {

// Kept apart from kTypes because such entries are resolved and stored differently.
constexpr std::int64_t kSubTocType = 8192;

// The entry types of a TOC: document, the generated lists, chapter, appendix,
// spare parts, additional chapter, title page, additional file.
constexpr std::array<std::int64_t, 12> kTypes{0, 1, 2, 3, 4, 5, 256, 512, 1024, 2048, 4096, 0x4000};

bool oKnownType(std::int64_t type) {
  return type == kSubTocType || std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

// The document of the entry: its number when the project has it, else the
// document of its attachment's name; 0 without one.
std::int64_t iDocumentOf(CServerDatabase& database, std::int32_t projectId, const SImportEntry& entry) {
  // A number the project does not have is no failure yet: the search goes on with the attachment's
  // name.
  if (entry.iDocNumber != 0) {
    CStatement number(database, "SELECT 1 FROM files WHERE file_id = ? AND project_id = ? AND kind = 0 LIMIT 1");
    if (number.Bind(entry.iDocNumber, projectId).oStep()) return entry.iDocNumber;
  }
  if (entry.sAttach.empty()) return 0;
  // Several issues can share a name; the order takes the highest one.
  CStatement name(database,
                  "SELECT file_id FROM files WHERE name = ? COLLATE NOCASE AND project_id = ? AND kind = 0"
                  " ORDER BY issue DESC LIMIT 1");
  return name.Bind(entry.sAttach, projectId).oStep() ? name.iColumn(0) : 0;
}

// The TOC a sub-TOC entry refers to: its id, else the TOC of its name; 0 when
// the project has neither or the reference would lead back to the TOC.
std::int64_t iSubTocOf(CServerDatabase& database, std::int32_t projectId, std::int32_t tocId,
                       const SImportEntry& entry) {
  CStatement byId(database, "SELECT id FROM tocs WHERE id = ? AND project_id = ?");
  CStatement byName(database, "SELECT id FROM tocs WHERE name = ? COLLATE NOCASE AND project_id = ? ORDER BY id");
  std::int64_t sub = 0;
  // The title is tried only when the id is 0 or not in the project. An id that is found but
  // refused below does not fall back to the title.
  if (entry.iSubTocId != 0 && byId.Bind(entry.iSubTocId, projectId).oStep())
    sub = byId.iColumn(0);
  else if (!entry.sTitle.empty() && byName.Bind(entry.sTitle, projectId).oStep())
    sub = byName.iColumn(0);
  // Guards against loops: with TOC 3 as the target, a reference to 3 itself or to a TOC that has 3
  // among its sub-TOCs gives 0.
  if (sub == 0 || sub == tocId || setSubTocsOf(database, static_cast<std::int32_t>(sub)).count(tocId) != 0) return 0;
  return sub;
}

void SetUnknownType(std::int64_t type, std::int32_t uiLanguage, std::wstring& error) {
  error = sInLanguage(uiLanguage, L"The TOC file has an entry of the unknown type ",
                      L"Die TOC-Datei hat einen Eintrag des unbekannten Typs ") +
          std::to_wstring(type) + L".";
}

}  // namespace

bool oInsertEntries(CServerDatabase& database, std::int32_t projectId, std::int32_t tocId, std::int64_t versionId,
                    const std::vector<SImportEntry>& entries, std::int32_t uiLanguage, SImportRemarks& remarks,
                    std::wstring& error) {
  // Reserves as many ids as there are entries. Dropped entries use none, so some of the block can
  // stay unused.
  std::int64_t id = iReserveTocItemIds(database, static_cast<std::int64_t>(entries.size()));
  std::vector<std::int64_t> parents{0};  // by level
  std::vector<int> positions{0};
  for (const SImportEntry& entry : entries) {
    if (!oKnownType(entry.iType)) {
      SetUnknownType(entry.iType, uiLanguage, error);
      return false;
    }
    // parents has one element more than the depth of the last stored entry. After an entry of
    // level 1 its size is 2, so level 2 is accepted and level 3 refused.
    if (entry.iLevel < 1 || entry.iLevel > static_cast<int>(parents.size())) {
      error = sInLanguage(uiLanguage, L"The TOC file's entries are not nested.",
                          L"Die Eintr\u00e4ge der TOC-Datei sind nicht geschachtelt.");
      return false;
    }
    // Both vectors are cut to the entry's level together: back() then gives its parent and the
    // next free position under it.
    parents.resize(static_cast<std::size_t>(entry.iLevel));
    positions.resize(static_cast<std::size_t>(entry.iLevel));
    std::int64_t sub = 0;
    if (entry.iType == kSubTocType) {
      sub = iSubTocOf(database, projectId, tocId, entry);
      if (sub == 0) {
        // A dropped reference is counted but takes no position, so the siblings after it follow
        // without a gap.
        ++remarks.iDroppedSubTocs;
        continue;
      }
    }
    const std::int64_t document = iDocumentOf(database, projectId, entry);
    // Counts only entries that named a document which was not found; a chapter without number and
    // attachment is no loss. The entry itself is still stored, with file id 0.
    if (document == 0 && (entry.iDocNumber != 0 || !entry.sAttach.empty()) && sub == 0) ++remarks.iMissingDocuments;
    // A sub-TOC row gets kind 0 and file id 0 and is recognised by its sub_toc_id alone. The
    // parent 0 of a top entry becomes NULL.
    CStatement(database,
               "INSERT INTO toc_items (id, toc_version_id, parent_id, position, kind, file_id, sub_toc_id, title)"
               " VALUES (?, ?, nullif(?, 0), ?, ?, ?, ?, ?)")
        .Bind(id, versionId, parents.back(), positions.back()++, sub != 0 ? std::int64_t{0} : entry.iType,
              sub != 0 ? std::int64_t{0} : document, sub, entry.sTitle)
        .Run();
    // The stored entry becomes the possible parent of the next one, with its own position count
    // starting at 0.
    parents.push_back(id++);
    positions.push_back(0);
  }
  return true;
}

bool oTakeEntryNames(CServerDatabase& database, std::int64_t versionId, const std::vector<SImportEntry>& entries,
                     std::int32_t uiLanguage, std::wstring& error) {
  const std::vector<STreeRecord> records = vTreeRecords(database, versionId);
  // The kind is not compared for sub-TOC entries, as the file has 8192 there and the row 0.
  auto same = [](const STreeRecord& record, const SImportEntry& entry) {
    const bool subToc = record.row.iSubTocId != 0;
    return record.iLevel == entry.iLevel && subToc == (entry.iType == kSubTocType) &&
           (subToc || record.row.iKind == entry.iType);
  };
  // With both end iterators given, std::equal also fails on different lengths, so the loop below
  // can use one index for both lists.
  if (!std::equal(records.begin(), records.end(), entries.begin(), entries.end(), same)) {
    error = sInLanguage(uiLanguage,
                        L"The entries of the TOC file do not have the structure of the TOC. Import it as a new TOC"
                        L" or overwrite the TOC.",
                        L"Die Eintr\u00e4ge der TOC-Datei haben nicht die Struktur des TOC. Importieren Sie sie als"
                        L" neues TOC oder \u00fcberschreiben Sie das TOC.");
    return false;
  }
  // The titles of sub-TOC entries stay as they are; only the other entries take the file's names.
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].row.iSubTocId == 0)
      CStatement(database, "UPDATE toc_items SET title = ? WHERE id = ?")
          .Bind(entries[i].sTitle, records[i].row.iId)
          .Run();
  return true;
}

// Affects only variables of the TOC itself (item_id 0) in one language; rows with a NULL language
// count as language 0. An empty list just deletes, and variables without a name are skipped.
void ReplaceVariables(CServerDatabase& database, std::int32_t tocId, std::int32_t languageRow,
                      const std::vector<std::pair<std::string, std::string>>& variables) {
  CStatement(database, "DELETE FROM toc_variables WHERE toc_id = ? AND coalesce(language_id, 0) = ? AND item_id = 0")
      .Bind(tocId, languageRow)
      .Run();
  for (const auto& [name, value] : variables)
    if (!name.empty())
      CStatement(database,
                 "INSERT INTO toc_variables (toc_id, item_id, language_id, name, value) VALUES (?, 0, ?, ?, ?)")
          .Bind(tocId, languageRow, name, value)
          .Run();
}

}  // namespace devserver
