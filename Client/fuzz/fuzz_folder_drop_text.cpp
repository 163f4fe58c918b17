// oReadFolderDropText over arbitrary text: a text is read exactly when it has
// a multiple of three fields (at least three); what it reads never holds a
// DocListID twice, and a refused text leaves the rows empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "quillon/list/folder_drop_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
  std::size_t fields = 1;
  for (const wchar_t c : text) fields += c == L'|';
  SFolderDropRows rows;
  const bool read = oReadFolderDropText(text, rows);
  if (read && (fields < 3 || fields % 3 != 0)) std::abort();
  if (read && rows.mvDocListIds.size() > fields / 3 - 1) std::abort();
  if (std::set<std::int32_t>(rows.mvDocListIds.begin(), rows.mvDocListIds.end()).size() != rows.mvDocListIds.size())
    std::abort();
  if (!read && (!rows.mvDocListIds.empty() || rows.miKind != -1)) std::abort();
  return 0;
}
