/*
 * Fills an empty database with users, groups, projects, files, messages, a table of contents and
 * workflow data, all in one transaction. The ids returned by the early inserts are passed on to
 * the later ones and to the helpers for lists, previews, publications, workflow and the S1000D
 * project, so the order of the steps matters. File contents are first written to a staging folder,
 * then handed to PlaceRowContent together with their row. The staging folder is deleted after the
 * commit.
 */
#include "sample/sample_data.h"
#include "access/password_hash.h"

#include "files/store_layout.h"
#include "sample/list_sample.h"
#include "sample/preview_pictures.h"
#include "sample/publication_sample.h"
#include "sample/s1000d_sample.h"

#include "fundel/cipher.h"
#include "fundel/dates.h"
#include "workflow/sample_workflow.h"

#include <fstream>

namespace devserver {
namespace {

struct SSampleFile {
  std::int32_t iFileId;
  std::int32_t iKind;  // 0 data module, 1 graphic
  const char* pcName;
  std::int32_t iIssue;
  bool oCheckedOut;
};

// An id that occurs twice is one graphic in two issues. The ids are used again as plain numbers
// further down, in the file references and in the table of contents, so a change here has to be
// made there too.
constexpr SSampleFile kFiles[] = {
    {1001, 0, "DMC-ZS-A-00-00-00-00A-040A-A_001-00_EN-US.XML", 1, true},
    {1002, 0, "DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML", 1, false},
    {1003, 0, "DMC-ZS-A-00-20-00-00A-520A-A_001-00_EN-US.XML", 1, false},
    {2001, 1, "ICN-ZS-A-000000-A-00001-00001-A-001-01.CGM", 1, false},
    {2001, 1, "ICN-ZS-A-000000-A-00001-00001-A-002-01.CGM", 2, false},
    {2002, 1, "ICN-ZS-A-000000-A-00002-00001-A-001-01.CGM", 1, false},
    {2002, 1, "ICN-ZS-A-000000-A-00002-00001-A-002-01.CGM", 2, false},
};

// Placeholders are filled in the order of the values. For a statement that inserts several rows
// the returned id cannot name them all, and such callers ignore it.
std::int64_t iInsert(CServerDatabase& database, const char* sql, const auto&... values) {
  CStatement(database, sql).Bind(values...).Run();
  return database.iLastInsertId();
}

// Creates the staging folder on first use. The stream closes on return, which the caller relies on
// when it asks for the file's size.
void WriteContent(const std::filesystem::path& file, const SSampleFile& sample) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  if (sample.iKind == 0)
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule><identAndStatusSection/><content><description><para>"
        << sample.pcName << "</para></description></content></dmodule>\n";
  else
    out << "BEGMF '" << sample.pcName << "'; ENDMF;\n";
}

}  // namespace

bool oFillSample(CServerDatabase& database, const std::filesystem::path& dataDir, const std::string& password,
                 bool s1000d) {
  // Begun before the check, so that the count and the inserts belong together. The early return
  // leaves without a commit.
  auto transaction = database.Begin();
  if (CStatement users(database, "SELECT count(*) FROM users"); users.oStep() && users.iColumn(0) != 0) return false;
  // One time for the whole sample, so rows stamped with it agree exactly.
  const double now = dGetNowUTC();
  // The password is encoded once, but what goes into each user row is the sHashDigest of that
  // text.
  const std::string encoded = sEncodePassword(password);
  const auto admin = iInsert(database, "INSERT INTO users (login, full_name, email, password, flags) VALUES (?, ?, ?, ?, 1)",
                             "admin", "Administrator", "admin@localhost", sHashDigest(encoded));
  const auto author = iInsert(database, "INSERT INTO users (login, full_name, email, password, flags) VALUES (?, ?, ?, ?, 0)",
                              "author", "Sample Author", "author@localhost", sHashDigest(encoded));
  // WriteDtdFolders reads the folder name back from this row and creates a folder of that name
  // below DTDs.
  const auto dtd = iInsert(database, "INSERT INTO dtds (name, folder, description, kind, stamp) VALUES (?, ?, ?, 1, ?)",
                           "S1000D XML schema", "S1000D_XML_Schema", "S1000D issue 4.1 XML schema", "1");
  const auto project = iInsert(database, "INSERT INTO projects (name, description, dtd_id) VALUES (?, ?, ?)", "Sample",
                               "The sample project of the development server", dtd);
  const auto administrators = iInsert(database, "INSERT INTO user_groups (name, description) VALUES (?, ?)",
                                      "Administrators", "All rights");
  const auto authors = iInsert(database, "INSERT INTO user_groups (name, description) VALUES (?, ?)", "Authors",
                               "Writes data modules");
  // Two rows in one statement: admin joins the administrators, author joins the authors.
  iInsert(database, "INSERT INTO group_members (group_id, user_id) VALUES (?, ?), (?, ?)", administrators, admin,
          authors, author);
  // No column list is given, so the values depend on the column order of group_rights: group,
  // project, then the six rights. A column added to that table has to be reflected here and in the
  // insert for "Handbook".
  iInsert(database, "INSERT INTO group_rights VALUES (?, ?, 1, 1, 1, 1, 1, 1), (?, ?, 0, 0, 3, 2, 3, 4)",
          administrators, project, authors, project);
  const auto modules = iInsert(database, "INSERT INTO folders (project_id, name, graphics) VALUES (?, ?, 0)", project,
                               "Data modules");
  const auto graphics = iInsert(database, "INSERT INTO folders (project_id, name, graphics) VALUES (?, ?, 1)", project,
                                "Graphics");
  for (const SSampleFile& sample : kFiles) {
    const std::filesystem::path local = SampleStaging(dataDir) / sample.pcName;
    WriteContent(local, sample);
    CStatement insert(database,
                      "INSERT INTO files (file_id, doclist_id, project_id, kind, folder_id, name, language_id, issue,"
                      " status, checked_out_by, checked_out_at, size, store_path, created, modified)"
                      " VALUES (?, ?, ?, ?, ?, ?, 1033, ?, 0, ?, ?, ?, ?, ?, ?)");
    // The branch for a checked-out file always takes the folder of the data modules, so an entry
    // with oCheckedOut has to be of kind 0, as 1001 is. checked_out_at holds a machine name here,
    // not a time. Without a check-out the user is bound as null and the machine as an empty text.
    if (sample.oCheckedOut)
      insert.Bind(sample.iFileId, sample.iFileId, project, sample.iKind, modules, std::string(sample.pcName),
                  sample.iIssue, author, std::string("localhost"),
                  static_cast<std::int64_t>(std::filesystem::file_size(local)), std::string(), now, now);
    else
      insert.Bind(sample.iFileId, sample.iFileId, project, sample.iKind, sample.iKind == 0 ? modules : graphics,
                  std::string(sample.pcName), sample.iIssue, nullptr, std::string(),
                  static_cast<std::int64_t>(std::filesystem::file_size(local)), std::string(), now, now);
    insert.Run();
    // The row has to be inserted first, since its id is passed on; the id is read before any other
    // insert can change it.
    PlaceRowContent(database, dataDir, database.iLastInsertId(), local, true);
  }
  // A second project in which only the administrators have rights, with
  // both option words and the flag word set.
  const auto handbook = iInsert(database,
                                "INSERT INTO projects (name, description, dtd_id, state1, state2, flags)"
                                " VALUES (?, ?, ?, 20, 3, 65540)",
                                "Handbook", "A project without rights for the authors", dtd);
  iInsert(database, "INSERT INTO group_rights VALUES (?, ?, 1, 1, 1, 1, 1, 1)", administrators, handbook);
  // Messages for the administrator: two notices and two whose title names
  // the sample project.
  iInsert(database,
          "INSERT INTO server_messages (id, kind, user_id, title, text, time) VALUES"
          " (101, 40240, ?, '', 'The server stops for maintenance at 22:00.', ?),"
          " (102, 40241, ?, '', 'Welcome to the development server.', ?),"
          " (103, 42002, ?, 'Sample', 'Files of the project Sample were removed.', ?),"
          " (104, 42003, ?, 'Sample', 'Check-outs of the project Sample were released.', ?)",
          admin, now, admin, now, admin, now, admin, now);
  // The braces fill SListSampleIds by position. Its ids all have the same type, so two of them in
  // the wrong order would still compile.
  AddListSample(database, dataDir, {project, modules, graphics, admin, author, now});
  // Has to follow AddListSample: previews are made for the graphic rows present at this moment,
  // and kFiles has no entry with the id kTransparentPreviewFile.
  WriteSamplePreviews(database, dataDir / "Files", project, kTransparentPreviewFile);
  // Both ends are file ids: 1002 refers to graphic 2001 and 1003 to graphic 2002, without naming
  // an issue.
  iInsert(database, "INSERT INTO file_references (source_file_id, target_file_id, kind) VALUES (1002, 2001, 1), (1003, 2002, 1)");
  const auto toc = iInsert(database, "INSERT INTO tocs (project_id, name, description) VALUES (?, ?, ?)", project,
                           "Sample publication", "The table of contents of the sample");
  const auto version = iInsert(database, "INSERT INTO toc_versions (toc_id, version, created, user_id) VALUES (?, 1.0, ?, ?)",
                               toc, now, admin);
  // Positions 0 to 2 give the files 1001 to 1003 with the titles "Data module 1" to "Data module
  // 3", so these ids have to stay consecutive.
  for (int position = 0; position < 3; ++position)
    iInsert(database, "INSERT INTO toc_items (toc_version_id, position, kind, file_id, title) VALUES (?, ?, 0, ?, ?)",
            version, position, 1001 + position, "Data module " + std::to_string(position + 1));
  FillSamplePublications(database, project);
  FillSampleWorkflow(database, project, admin, author, authors, administrators, toc);
  if (s1000d) FillS1000DSample(database, dataDir, dtd, admin, now);
  FillSampleWorkflowDefinition(database, project);
  transaction.Commit();
  // By now every content has been placed, the S1000D modules included, so nothing needs the staged
  // files any more.
  std::filesystem::remove_all(SampleStaging(dataDir));
  return true;
}

}  // namespace devserver
