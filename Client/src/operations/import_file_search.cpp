// The file search of the folder imports.
#include "quillon/operations/import_file_search.h"

#include <fnmatch.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <system_error>

#include "fundel/strings.h"
#include "win/utf8.h"

namespace quillon {

namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kGraphicExtensions[] = {L"bmp", L"cgm", L"gif", L"iso", L"jpeg",
                                                 L"jpg", L"png", L"tif", L"tiff", L"wmf"};

std::wstring extensionOf(const std::wstring& name) {
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos || dot == 0 ? std::wstring() : name.substr(dot + 1);
}

}  // namespace

std::wstring sImportExtension(const std::wstring& name) { return extensionOf(name); }

bool oHasGraphicExtension(const std::wstring& name) {
  const std::wstring extension = sToLower(extensionOf(name));
  return std::any_of(std::begin(kGraphicExtensions), std::end(kGraphicExtensions),
                     [&extension](const wchar_t* graphic) { return extension == graphic; });
}

bool oFindImportFiles(const std::wstring& source, SImportFiles& files) {
  files = SImportFiles{};
  std::error_code error;
  const fs::path sourcePath(source);
  std::string pattern = "*";
  fs::path folder = sourcePath;
  if (!fs::is_directory(sourcePath, error)) {
    folder = sourcePath.parent_path();
    pattern = sourcePath.filename().string();
  }
  files.msFolder = folder.wstring();
  std::vector<std::wstring> found, links;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) != 0) continue;
    const bool link = it->is_symlink(error);
    if (!link && !it->is_regular_file(error)) continue;
    found.push_back(sUtf8ToUtf16(name));
    if (link) links.push_back(found.back());
  }
  if (found.empty()) return false;
  std::sort(found.begin(), found.end());
  std::sort(links.begin(), links.end());
  files.mvShortcuts = links;
  for (const std::wstring& name : found) {
    if (std::binary_search(links.begin(), links.end(), name)) continue;
    const std::wstring extension = sToLower(extensionOf(name));
    if (extension.empty()) {
      files.mvNoExtension.push_back(name);
    } else if (extension == L"lnk") {
      files.mvShortcuts.push_back(name);
    } else {
      files.mvNames.push_back(name);
      ++files.mCounts[extension];
      files.mbGraphicExtension |= oHasGraphicExtension(name);
    }
  }
  return true;
}

std::wstring sImportSummaryLines(const std::map<std::wstring, int>& counts) {
  std::wstring lines;
  for (const auto& [extension, count] : counts) {
    wchar_t number[16];
    std::swprintf(number, 16, L"% 8i", count);
    std::wstring padded;
    for (const wchar_t c : std::wstring(number)) padded += c == L' ' ? L"  " : std::wstring(1, c);
    lines += L"\n" + padded + L" x *." + extension;
  }
  return lines;
}

bool oIsSafeRelativeCell(const std::wstring& cell) {
  if (cell.empty() || cell.front() == L'/' || cell.front() == L'\\') return false;
  if (cell.size() > 1 && cell[1] == L':') return false;  // a drive path
  std::wstring part;
  for (std::size_t i = 0; i <= cell.size(); ++i) {
    if (i == cell.size() || cell[i] == L'/' || cell[i] == L'\\') {
      if (part == L".." || part == L".") return false;
      part.clear();
    } else {
      part += cell[i];
    }
  }
  return true;
}

}  // namespace quillon
