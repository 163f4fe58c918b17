// Reading the row text dropped on a folder tree.
#include "quillon/list/folder_drop_text.h"

#include <algorithm>
#include <charconv>

namespace {

// A whole decimal number of ASCII digits (with an optional minus) that fits.
bool oReadNumber(std::wstring_view field, std::int32_t& value) {
  // std::from_chars takes no wide characters, so the field is narrowed first; refusing everything
  // above 0x7F means that the cast loses nothing.
  std::string narrow;
  for (const wchar_t c : field) {
    if (c > 0x7F) return false;
    narrow.push_back(static_cast<char>(c));
  }
  const char* end = narrow.data() + narrow.size();
  const auto result = std::from_chars(narrow.data(), end, value);
  // The end test refuses trailing characters as in "12x", and the error test refuses what doesn't
  // fit, such as 3000000000.
  return !narrow.empty() && result.ec == std::errc() && result.ptr == end;
}

// Keeps empty fields, so n bars give n + 1 fields: "1||3" gives "1", "" and "3", and empty text
// gives one empty field. The views point into text, which must outlive them.
std::vector<std::wstring_view> SplitFields(std::wstring_view text) {
  std::vector<std::wstring_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t bar = text.find(L'|', start);
    fields.push_back(text.substr(start, bar == std::wstring_view::npos ? std::wstring_view::npos : bar - start));
    if (bar == std::wstring_view::npos) return fields;
    start = bar + 1;
  }
}

}  // namespace

// Reads triples of fields: the first holds the kind and the source folder, each later one a row id
// in its first field, and the rest is ignored. "0|12|x|7|a|b|7|c|d" gives kind 0, folder 12 and
// the single id 7. On failure rows is left empty, never half filled.
bool oReadFolderDropText(const std::wstring& text, SFolderDropRows& rows) {
  rows = {};
  const std::vector<std::wstring_view> fields = SplitFields(text);
  if (fields.size() < 3 || fields.size() % 3 != 0) return false;
  SFolderDropRows read;
  if (!oReadNumber(fields[0], read.miKind) || !oReadNumber(fields[1], read.miFolderId)) return false;
  for (std::size_t i = 3; i < fields.size(); i += 3) {
    std::int32_t id = 0;
    if (!oReadNumber(fields[i], id)) return false;
    if (std::find(read.mvDocListIds.begin(), read.mvDocListIds.end(), id) == read.mvDocListIds.end())
      read.mvDocListIds.push_back(id);
  }
  rows = std::move(read);
  return true;
}

// Rows already in the target folder are refused, as are rows of the other kind, because a document
// can't go into a graphics folder.
bool oAcceptsFolderDrop(const SFolderDropRows& rows, int treeKind, std::int32_t targetFolderId) {
  return rows.miKind == treeKind && rows.miFolderId != targetFolderId;
}
