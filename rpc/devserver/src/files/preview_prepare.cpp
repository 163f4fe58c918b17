/*
 * Draws a missing preview picture on demand and leaves it as a local file. The requested server
 * path is first taken apart into project, stem and id; these select a graphic's row, whose file id
 * and issue are what the picture is drawn from. A file that is already there ends the work before
 * the path or the database is looked at.
 */
#include "files/preview_prepare.h"

#include <fstream>

#include "sample/list_sample.h"
#include "sample/preview_pictures.h"

namespace devserver {

namespace {

// "<project>\Prvw\<stem>_<id>.gif" taken apart; false for another form.
bool oSplitPreviewPath(const std::wstring& serverPath, std::int64_t& project, std::string& stem, std::int64_t& id) {
  const std::size_t first = serverPath.find(L'\\');
  const std::size_t second = first == std::wstring::npos ? first : serverPath.find(L'\\', first + 1);
  if (second == std::wstring::npos || serverPath.compare(first, second - first + 1, L"\\Prvw\\") != 0) return false;
  const std::wstring name = serverPath.substr(second + 1);
  // The last underscore separates the id, so a stem may hold underscores itself:
  // "12\Prvw\logo_a_34.gif" gives project 12, stem "logo_a" and id 34.
  const std::size_t cut = name.rfind(L'_');
  // The 6 is the underscore, at least one digit and the four characters of ".gif".
  if (cut == std::wstring::npos || name.size() < cut + 6 || name.compare(name.size() - 4, 4, L".gif") != 0) return false;
  try {
    std::size_t used = 0;
    project = std::stoll(serverPath.substr(0, first), &used);
    // std::stoll stops quietly at the first character that is no digit, so the used count must
    // cover the whole text; "12x" is refused here. Empty or overflowing numbers throw and end in
    // the catch.
    if (used != first) return false;
    const std::wstring number = name.substr(cut + 1, name.size() - 4 - cut - 1);
    id = std::stoll(number, &used);
    if (used != number.size()) return false;
  } catch (const std::exception&) {
    return false;
  }
  stem = std::filesystem::path(name.substr(0, cut)).string();
  return true;
}

}  // namespace

bool oPreparePreviewFile(CServerDatabase& database, const std::wstring& serverPath, const std::filesystem::path& local) {
  if (std::filesystem::is_regular_file(local)) return true;
  std::int64_t project = 0, id = 0;
  std::string stem;
  if (!oSplitPreviewPath(serverPath, project, stem, id)) return false;
  CStatement graphic(database,
                     "SELECT file_id, issue, name FROM files WHERE project_id = ? AND kind = 1 AND (id = ? OR file_id = ?)");
  graphic.Bind(project, id, id);
  while (graphic.oStep()) {
    // The number may match one row by id and another by file_id, so a row with a different stem is
    // passed over and the search goes on.
    if (std::filesystem::path(graphic.sColumn(2)).stem().string() != stem) continue;
    const auto fileId = static_cast<std::int32_t>(graphic.iColumn(0));
    const std::vector<unsigned char> gif =
        vDrawPreviewGif(fileId + static_cast<std::int32_t>(graphic.iColumn(1)), fileId == kTransparentPreviewFile);
    if (gif.empty()) return false;
    std::error_code ignored;
    std::filesystem::create_directories(local.parent_path(), ignored);
    std::ofstream(local, std::ios::binary).write(reinterpret_cast<const char*>(gif.data()), std::streamsize(gif.size()));
    // Errors in making the folder or writing are not reported on their own; this check gives the
    // result. The temporary stream above is already closed by then.
    return std::filesystem::is_regular_file(local);
  }
  return false;
}

}  // namespace devserver
