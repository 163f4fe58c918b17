// Storing the entries and variables of an imported TOC file into the TOC
// tables: documents by number (else by name) when the project has them,
// sub-TOC references to TOCs of the project that close no cycle.
#pragma once

#include "store/database.h"
#include "toc/toc_import_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

// What was left out of an import that still succeeded.
struct SImportRemarks {
  int iMissingDocuments = 0;  // entries kept without their document
  int iDroppedSubTocs = 0;    // sub-TOC references left out
};

// Adds the entries as the items of the TOC's version. False with the text (in
// the user-interface language) for an entry of a type that TOCs do not have;
// the caller's transaction then stores nothing.
bool oInsertEntries(CServerDatabase& database, std::int32_t projectId, std::int32_t tocId, std::int64_t versionId,
                    const std::vector<SImportEntry>& entries, std::int32_t uiLanguage, SImportRemarks& remarks,
                    std::wstring& error);
// Gives the version's items the names of the entries, which must have the
// items' structure (levels, types, sub-TOC references) in the same order;
// false with the text when they have not.
bool oTakeEntryNames(CServerDatabase& database, std::int64_t versionId, const std::vector<SImportEntry>& entries,
                     std::int32_t uiLanguage, std::wstring& error);
// Replaces the TOC's variables of the languages row by the file's.
void ReplaceVariables(CServerDatabase& database, std::int32_t tocId, std::int32_t languageRow,
                      const std::vector<std::pair<std::string, std::string>>& variables);

}  // namespace devserver
