#include "toc/toc_sample.h"

#include <fstream>
#include <string>

namespace devserver {
namespace {

std::int64_t iInsertRow(CServerDatabase& database, const char* sql, const auto&... values) {
  CStatement(database, sql).Bind(values...).Run();
  return database.iLastInsertId();
}

struct SSampleEntry {
  int iLevel;
  std::int32_t iKind;
  const char* pcTitle;
  std::int32_t iDocument;
  bool oSubToc;  // refers to "Common procedures"
};

// Fills the version's items from entries in depth-first order.
void InsertEntries(CServerDatabase& database, std::int64_t versionId, std::int64_t subTocId,
                   std::initializer_list<SSampleEntry> entries) {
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
    positions[entry.iLevel] = 0;
  }
}

}  // namespace

void FillSampleTocs(CServerDatabase& database, const std::filesystem::path& dataDir, std::int64_t projectId,
                    std::int64_t userId, std::int64_t folderId, double now) {
  // German versions of 1002 and 1003, and 1004 in English only, in no TOC.
  for (const std::int32_t number : {1002, 1003, 1004}) {
    const bool german = number != 1004;
    const std::string name = "DMC-ZS-A-00-" + std::to_string((number - 1001) * 10) + "-00-00A-040A-A_001-00_" +
                             (german ? "DE-DE" : "EN-US") + ".XML";
    const std::filesystem::path local = dataDir / "Files" / "Sample" / name;
    std::filesystem::create_directories(local.parent_path());
    std::ofstream(local, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule><content>"
                                           << name << "</content></dmodule>\n";
    iInsertRow(database,
               "INSERT INTO files (file_id, doclist_id, project_id, kind, folder_id, name, language_id, issue, size,"
               " store_path, created, modified) VALUES (?, ?, ?, 0, ?, ?, ?, 1, ?, ?, ?, ?)",
               number, number, projectId, folderId, name, german ? 1031 : 1033, static_cast<std::int64_t>(std::filesystem::file_size(local)),
               "Sample\\" + name, now, now);
  }
  const char* insertToc = "INSERT INTO tocs (project_id, name, description) VALUES (?, ?, ?)";
  const char* insertVersion = "INSERT INTO toc_versions (toc_id, version, created, user_id) VALUES (?, 1.0, ?, ?)";
  const auto publication = iInsertRow(database, insertToc, projectId, "Sample publication",
                                      "The table of contents of the sample");
  const auto common = iInsertRow(database, insertToc, projectId, "Common procedures", "Shared by the publications");
  const auto manual = iInsertRow(database, insertToc, projectId, "Service manual", "Not saved yet");
  InsertEntries(database, iInsertRow(database, insertVersion, publication, now, userId), common,
                {{1, 4096, "", 1001, false},
                 {1, 1, "", 0, false},
                 {1, 256, "Description", 0, false},
                 {2, 0, "Data module 2", 1002, false},
                 {2, 0, "", 0, true},
                 {1, 256, "Procedures", 0, false},
                 {2, 0, "Data module 3", 1003, false},
                 {1, 512, "Wiring", 0, false},
                 {2, 0, "Data module 1", 0, false},
                 {1, 2048, "", 0, false},
                 {2, 0x4000, "Release notes", 0, false}});
  InsertEntries(database, iInsertRow(database, insertVersion, common, now, userId), 0,
                {{1, 256, "Safety", 0, false}, {2, 0, "Warnings", 1003, false}});
  InsertEntries(database, iInsertRow(database, insertVersion, manual, 0.5, userId), 0,
                {{1, 256, "Chapter 1", 0, false}, {2, 0, "", 1002, false}});
}

}  // namespace devserver
