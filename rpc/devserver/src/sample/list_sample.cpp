/*
 * Adds files for list tests to a project, with their folders, notes, one reference and metadata.
 * AddListSample writes each entry of kListFiles to the staging folder, inserts its row and then
 * has PlaceRowContent place the content for that row. The project, its top folders and the users
 * must exist before, as their ids come in through SListSampleIds. GrantSampleRights stands apart
 * and copies group rights from the project named "Sample".
 */
#include "sample/list_sample.h"

#include "files/store_layout.h"
#include "sample/folder_sample.h"

#include <fstream>
#include <string>

namespace devserver {

namespace {

// One row of files. Status values are bits and may be combined, as 1 | 8 for a file both locked
// and released. The members with defaults come last so that most entries can leave them out.
struct SListFile {
  std::int32_t iFileId;
  std::int32_t iKind;  // 0 data module, 1 graphic
  const char* pcName;
  std::int32_t iLanguage;
  std::int32_t iIssue;
  std::int32_t iStatus;  // 1 locked, 2 generated, 8 released
  int iCheckedOutBy;     // 0 none, 1 admin, 2 author
  bool oNote;
  bool oDeactivated = false;
  const char* pcFolder = "";  // below the top folder of its kind
};

// Some files lie deeper in the folder trees; the checked-out graphic's
// preview has a transparent ground.
constexpr SListFile kListFiles[] = {
    {1101, 0, "DMC-ZS-A-00-40-00-00A-040A-A_001-00_EN-US.XML", 1033, 1, 8, 0, false},
    {1101, 0, "DMC-ZS-A-00-40-00-00A-040A-A_002-00_EN-US.XML", 1033, 2, 0, 0, true},
    {1101, 0, "DMC-ZS-A-00-40-00-00A-040A-A_001-00_DE-DE.XML", 1031, 1, 0, 0, false},
    {1102, 0, "DMC-ZS-A-00-50-00-00A-040A-A_001-00_EN-US.XML", 1033, 1, 0, 0, false},
    {1103, 0, "DMC-ZS-A-00-60-00-00A-040A-A_001-00_EN-US.XML", 1033, 1, 1 | 8, 0, false, false, "Airframe\\Doors"},
    {1104, 0, "DMC-ZS-A-00-70-00-00A-040A-A_001-00_EN-US.XML", 1033, 1, 2, 0, true, false, "Engine\\Fuel system"},
    {kTransparentPreviewFile, 1, "ICN-ZS-A-000000-A-00003-00001-A-001-01.CGM", 1033, 1, 0, 2, false, false,
     "Illustrations\\Engine"},
    // A graphic with an old issue that a document still references, and a
    // deactivated document.
    {2102, 1, "ICN-ZS-A-000000-A-00004-00001-A-001-01.CGM", 1033, 1, 0, 0, false, false, "Photos"},
    {2102, 1, "ICN-ZS-A-000000-A-00004-00001-A-002-01.CGM", 1033, 2, 0, 0, false, false, "Photos"},
    {1105, 0, "DMC-ZS-A-00-80-00-00A-040A-A_001-00_EN-US.XML", 1033, 1, 0, 0, false, true},
};

// The id returned means something only after an INSERT; the call that runs an UPDATE ignores it.
std::int64_t iRun(CServerDatabase& database, const char* sql, const auto&... values) {
  CStatement(database, sql).Bind(values...).Run();
  return database.iLastInsertId();
}

}  // namespace

std::filesystem::path SampleStaging(const std::filesystem::path& dataDir) {
  // Does nothing when the folder is already there, so it can be called for every file.
  std::filesystem::create_directories(dataDir / "Temp" / "Sample");
  return dataDir / "Temp" / "Sample";
}

// Copies one row per group with the new project's id in place of the old. Without a project
// "Sample" that has rights, nothing is inserted and no error is raised.
void GrantSampleRights(CServerDatabase& database, std::int64_t project) {
  CStatement(database, "INSERT INTO group_rights SELECT r.group_id, ?, r.administration, r.review_workflow, r.level1,"
                       " r.documents, r.graphics, r.toc FROM group_rights r JOIN projects p ON p.id = r.project_id"
                       " WHERE p.name = 'Sample'")
      .Bind(project)
      .Run();
}

void AddListSample(CServerDatabase& database, const std::filesystem::path& dataDir, const SListSampleIds& ids) {
  for (const SListFile& file : kListFiles) {
    const std::filesystem::path local = SampleStaging(dataDir) / file.pcName;
    std::filesystem::create_directories(local.parent_path());
    // The temporary stream closes at the end of this statement, so file_size below sees the whole
    // content.
    std::ofstream(local, std::ios::binary) << (file.iKind == 0 ? "<?xml version=\"1.0\"?>\n<dmodule/>\n" : "BEGMF; ENDMF;\n");
    // Turns the table's 0, 1 or 2 into a user id; the insert's NULLIF stores the 0 as NULL,
    // meaning not checked out.
    const std::int64_t user = file.iCheckedOutBy == 1 ? ids.admin : file.iCheckedOutBy == 2 ? ids.author : 0;
    CStatement insert(database,
                      "INSERT INTO files (file_id, doclist_id, project_id, kind, folder_id, name, language_id, issue,"
                      " status, checked_out_by, checked_out_at, size, store_path, created, modified)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, NULLIF(?, 0), ?, ?, ?, ?, ?)");
    const std::int64_t folder = iSampleFolder(database, ids.project, file.iKind == 1,
                                              file.iKind == 0 ? ids.modules : ids.graphics, file.pcFolder);
    // The file number also serves as doclist_id, and the store path starts empty. Dates follow the
    // issue: issue 1 gets now - 9 and issue 2 now - 8, so the later issue is also the younger one.
    insert.Bind(file.iFileId, file.iFileId, ids.project, file.iKind, folder,
                std::string(file.pcName), file.iLanguage, file.iIssue, file.iStatus, user,
                std::string(user ? "localhost" : ""), static_cast<std::int64_t>(std::filesystem::file_size(local)),
                std::string(), ids.now - 10 + file.iIssue, ids.now - 10 + file.iIssue);
    insert.Run();
    // Read before any further insert, such as the note's, can change the last id.
    const std::int64_t row = database.iLastInsertId();
    PlaceRowContent(database, dataDir, row, local, true);
    if (file.oDeactivated) iRun(database, "UPDATE files SET deactivated = ? WHERE id = ?", ids.now, row);
    if (file.oNote)
      iRun(database, "INSERT INTO notes (file_id, language_id, user_id, created, text) VALUES (?, ?, ?, ?, ?)", row,
           file.iLanguage, ids.author, ids.now, std::string("Please check the figures."));
  }
  // Names file numbers, not row ids, so the reference is not tied to one of the two issues of
  // 2102.
  iRun(database, "INSERT INTO file_references (source_file_id, target_file_id, kind) VALUES (1104, 2102, 1)");
  const std::int64_t responsible =
      iRun(database, "INSERT INTO meta_fields (project_id, documents, name, mandatory) VALUES (?, 1, ?, 1)", ids.project,
           std::string("Responsible"));
  const std::int64_t source =
      iRun(database, "INSERT INTO meta_fields (project_id, documents, name) VALUES (?, 0, ?)", ids.project,
           std::string("Source"));
  // One statement adds three values, the first two for "Responsible" and the third for "Source".
  // Files 1001 and 2001 are not in kListFiles.
  iRun(database, "INSERT INTO meta_values (field_id, file_id, value) VALUES (?, 1001, 'Team A'), (?, 1101, 'Team B'),"
       " (?, 2001, 'Supplier')", responsible, responsible, source);
}

}  // namespace devserver
