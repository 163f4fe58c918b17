/*
 * Fills the database with a small project to try the TOC editor on. FillSampleTocs goes from the
 * outside in: project, rights and folder first, then the document files with their content, then
 * the TOC heads, and last the items of each version. Every step binds ids that an earlier one
 * returned through iInsertRow, so the order cannot be changed freely. InsertEntries turns flat
 * lists with levels into rows with parents and positions.
 */
#include "toc/toc_sample.h"

#include "files/store_layout.h"
#include "sample/list_sample.h"

#include <fstream>
#include <string>

namespace devserver {
namespace {

// The values must match the question marks of the statement in number and order. The id has to be
// fetched before any other insert on the same database.
std::int64_t iInsertRow(CServerDatabase& database, const char* sql, const auto&... values) {
  CStatement(database, sql).Bind(values...).Run();
  return database.iLastInsertId();
}

struct SSampleEntry {
  // Counts from 1 at the top and may go up to 7, the last slot of the arrays in InsertEntries. An
  // entry may be at most one level deeper than the one before it.
  int iLevel;
  std::int32_t iKind;
  const char* pcTitle;
  // The file_id of a document, shared by its language rows; 0 for an entry without one.
  std::int32_t iDocument;
  bool oSubToc;  // refers to "Common procedures"
};

// Fills the version's items from entries in depth-first order.
void InsertEntries(CServerDatabase& database, std::int64_t versionId, std::int64_t subTocId,
                   std::initializer_list<SSampleEntry> entries) {
  // parents[n] is the latest item at level n, and positions[n] the next free place below it. Slot
  // 0 stands for the root: its parent stays 0, which nullif stores as NULL.
  std::int64_t parents[8] = {0};
  int positions[8] = {0};
  for (const SSampleEntry& entry : entries) {
    const std::int64_t parent = parents[entry.iLevel - 1];
    parents[entry.iLevel] = iInsertRow(
        database,
        "INSERT INTO toc_items (toc_version_id, parent_id, position, kind, file_id, sub_toc_id, title)"
        " VALUES (?, nullif(?, 0), ?, ?, ?, ?, ?)",
        versionId, parent, positions[entry.iLevel - 1]++, entry.iKind, entry.iDocument,
        entry.oSubToc ? subTocId : std::int64_t{0}, std::string(entry.pcTitle));
    // A new item starts without children, so counting below it begins at 0 again. In the first
    // sample TOC "Procedures" takes position 3 at the top, and "Data module 3" below it gets 0,
    // although two items were counted below "Description".
    positions[entry.iLevel] = 0;
  }
}

}  // namespace

std::int64_t FillSampleTocs(CServerDatabase& database, const std::filesystem::path& dataDir, std::int64_t dtdId,
                            std::int64_t userId, double now) {
  const auto project = iInsertRow(database, "INSERT INTO projects (name, description, dtd_id) VALUES (?, ?, ?)",
                                  "Publications", "The TOC editor's sample", dtdId);
  GrantSampleRights(database, project);
  const auto folder = iInsertRow(database, "INSERT INTO folders (project_id, name, graphics) VALUES (?, ?, 0)", project,
                                 "Data modules");
  // 4001 and 4004 in English, 4002 and 4003 in English and German.
  struct SDocument {
    std::int32_t iNumber;
    const char* pcCode;
    const char* pcLanguage;
    std::int32_t iLanguage;
  };
  const SDocument documents[] = {{4001, "00-00-00-00A-040A", "EN-US", 1033}, {4002, "00-10-00-00A-040A", "EN-US", 1033},
                                 {4002, "00-10-00-00A-040A", "DE-DE", 1031}, {4003, "00-20-00-00A-520A", "EN-US", 1033},
                                 {4003, "00-20-00-00A-520A", "DE-DE", 1031}, {4004, "00-30-00-00A-040A", "EN-US", 1033}};
  for (const SDocument& document : documents) {
    // The first document becomes DMC-ZS-B-00-00-00-00A-040A-A_001-00_EN-US.XML. The language is
    // part of the name, so the two versions of 4002 do not overwrite each other.
    const std::string name = std::string("DMC-ZS-B-") + document.pcCode + "-A_001-00_" + document.pcLanguage + ".XML";
    const std::filesystem::path local = dataDir / "Temp" / name;
    std::filesystem::create_directories(local.parent_path());
    // The stream is a temporary and closes at the end of this statement, so the content is
    // complete on disk before PlaceRowContent gets the path.
    std::ofstream(local, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule><content>"
                                           << name << "</content></dmodule>\n";
    // The document number goes into both file_id and doclist_id, and is the same for each
    // language. The row's own id, returned here, tells the languages apart and is what the content
    // is placed under.
    const std::int64_t row = iInsertRow(database,
                                        "INSERT INTO files (file_id, doclist_id, project_id, kind, folder_id, name,"
                                        " language_id, issue, created, modified) VALUES (?, ?, ?, 0, ?, ?, ?, 1, ?, ?)",
                                        document.iNumber, document.iNumber, project, folder, name, document.iLanguage,
                                        now, now);
    PlaceRowContent(database, dataDir, row, local, true);
  }
  const char* insertToc = "INSERT INTO tocs (project_id, name, description) VALUES (?, ?, ?)";
  const char* insertVersion = "INSERT INTO toc_versions (toc_id, version, created, user_id) VALUES (?, 1.0, ?, ?)";
  const auto publication = iInsertRow(database, insertToc, project, "Sample publication",
                                      "The table of contents of the sample");
  // Has to exist before the items of the publication are inserted, since one of them refers to it
  // by this id.
  const auto common = iInsertRow(database, insertToc, project, "Common procedures", "Shared by the publications");
  const auto manual = iInsertRow(database, insertToc, project, "Service manual", "Not saved yet");
  InsertEntries(database, iInsertRow(database, insertVersion, publication, now, userId), common,
                {{1, 4096, "", 4001, false},
                 {1, 1, "", 0, false},
                 {1, 256, "Description", 0, false},
                 {2, 0, "Data module 2", 4002, false},
                 {2, 0, "", 0, true},
                 {1, 256, "Procedures", 0, false},
                 {2, 0, "Data module 3", 4003, false},
                 {1, 512, "Wiring", 0, false},
                 {2, 0, "Data module 1", 0, false},
                 {1, 2048, "", 0, false},
                 {2, 0x4000, "Release notes", 0, false}});
  // No entry here or in the next call refers to a sub-TOC, so 0 is passed for its id.
  InsertEntries(database, iInsertRow(database, insertVersion, common, now, userId), 0,
                {{1, 256, "Safety", 0, false}, {2, 0, "Warnings", 4003, false}});
  InsertEntries(database, iInsertRow(database, insertVersion, manual, 0.5, userId), 0,
                {{1, 256, "Chapter 1", 0, false}, {2, 0, "", 4002, false}});
  return project;
}

}  // namespace devserver
