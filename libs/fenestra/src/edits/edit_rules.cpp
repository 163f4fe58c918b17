// The rules of the edit fields.
#include "fenestra/edits.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "fundel/strings.h"

// Defer means that the decision needs a file list that the caller did not pass. Type 3 accepts any
// path, 2 only existing folders, and 1 only existing files, filtered by extension if the set is
// not empty. One unfit path refuses the whole drop.
eDropAnswer DropCheck(bool registered, DWORD fileType, wchar_t separator, const std::set<std::wstring>& extensions,
                      const std::vector<std::wstring>* files) {
  if (!registered || fileType == 0) return eDropAnswer::None;
  if (!files) return eDropAnswer::Defer;
  // Without a separator several paths could not be told apart in the field, so exactly one is
  // allowed.
  if (separator == 0 && files->size() != 1) return eDropAnswer::None;
  if (fileType == 3) return eDropAnswer::Copy;
  for (const std::wstring& path : *files) {
    if (path.size() > MAX_PATH) return eDropAnswer::None;
    if (fileType == 2) {
      if (!oDirExist(path)) return eDropAnswer::None;
    } else if (fileType == 1) {
      if (!oFileExist(path)) return eDropAnswer::None;
      if (!extensions.empty()) {
        std::wstring ext;
        SplitPath(path, nullptr, nullptr, &ext);
        // The lower-casing matches AddDropExtensions, which stores its entries in lower case.
        if (!extensions.count(sToLower(ext))) return eDropAnswer::None;
      }
    } else {
      return eDropAnswer::None;
    }
  }
  return eDropAnswer::Copy;
}

std::wstring sJoinDroppedFiles(const std::vector<std::wstring>& files, wchar_t separator) {
  std::wstring out;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i > 0 && separator != 0) out.push_back(separator);
    out += files[i];
  }
  return out;
}

// An empty list removes the filter; any other adds to the extensions already there.
void AddDropExtensions(std::set<std::wstring>& extensions, const std::wstring& list) {
  if (list.empty()) {
    extensions.clear();
    return;
  }
  std::vector<std::wstring> parts;
  SplitString(parts, list, L';');
  for (const std::wstring& part : parts) extensions.insert(sToLower(part));
}

bool oNeedsHScroll(const std::wstring& text, int clientWidth,
                   const std::function<int(const std::wstring&)>& width) {
  std::size_t start = 0;
  // The start may equal the size after a final LF; substr then yields an empty line, which is not
  // measured.
  while (start <= text.size()) {
    std::size_t end = text.find(L'\n', start);
    std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    // With a client width of 200, a line of 188 needs the bar and one of 187 does not.
    if (!line.empty() && width(line) >= clientWidth - 12) return true;
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return false;
}
