/*
 * Ties a row of the files table to its content on disk. The row's project, kind, name and id give
 * a store path with backslashes, which is turned into a local path below "Files" when the file is
 * touched. Content is put in place first and the row updated afterwards, so a failed copy or move
 * leaves the row's path and size as they were.
 */
#include "files/store_layout.h"

#include "junctor/names.h"

#include "fundel/convert.h"

namespace devserver {

std::string sRowStorePath(std::int64_t projectId, bool document, const std::string& name, std::int64_t rowId) {
  return sEncodeUTF8(sGetProjPath(sMultiByteToWString(name), static_cast<DWORD>(projectId),
                                  document ? L"Docs" : L"Imgs", static_cast<DWORD>(rowId)));
}

std::filesystem::path StoreFile(const std::filesystem::path& dataDir, const std::string& storePath) {
  // The database keeps backslashes, which are ordinary name characters on POSIX systems; without
  // the exchange the whole store path would become a single file name.
  std::string steps = storePath;
  for (char& c : steps)
    if (c == '\\') c = '/';
  return dataDir / "Files" / std::filesystem::path(steps);
}

std::filesystem::path PlaceRowContent(CServerDatabase& database, const std::filesystem::path& dataDir,
                                      std::int64_t rowId, const std::filesystem::path& content, bool bMove) {
  CStatement row(database, "SELECT project_id, kind, name FROM files WHERE id = ?");
  if (!row.Bind(rowId).oStep()) throw CDatabaseError("no file row " + std::to_string(rowId));
  const std::string storePath = sRowStorePath(row.iColumn(0), row.iColumn(1) == 0, row.sColumn(2), rowId);
  const std::filesystem::path target = StoreFile(dataDir, storePath);
  try {
    std::filesystem::create_directories(target.parent_path());
    // Content that already lies at its target is left alone, since copying a file onto itself is
    // an error. The row still gets its path and size.
    if (target != content) {
      if (bMove) std::filesystem::rename(content, target);
      else std::filesystem::copy_file(content, target, std::filesystem::copy_options::overwrite_existing);
    }
  } catch (const std::filesystem::filesystem_error& failure) {
    throw CDatabaseError(std::string("the content cannot be stored: ") + failure.what());
  }
  CStatement(database, "UPDATE files SET store_path = ?, size = ? WHERE id = ?")
      .Bind(storePath, static_cast<std::int64_t>(std::filesystem::file_size(target)), rowId)
      .Run();
  return target;
}

void CopyRowContent(CServerDatabase& database, const std::filesystem::path& dataDir, std::int64_t rowId) {
  CStatement row(database, "SELECT store_path FROM files WHERE id = ?");
  if (!row.Bind(rowId).oStep()) throw CDatabaseError("no file row " + std::to_string(rowId));
  // The row still carries the store path of the row it was copied from, so this is the other row's
  // file. PlaceRowContent then overwrites store_path with one built from this row's own id. If
  // there is no such file, the row stays unchanged.
  const std::filesystem::path source = StoreFile(dataDir, row.sColumn(0));
  if (std::filesystem::is_regular_file(source)) PlaceRowContent(database, dataDir, rowId, source);
}

}  // namespace devserver
