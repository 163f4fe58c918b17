// The publication's ids in MainTOC.xml once the database has given them: the
// file is written before the rows are, when a first run has no publication
// id and no run has its version id yet.
#include <string>

#include "fundel/files.h"
#include "publication/publication.h"

namespace pressel_main_toc_ids {
// Replaces the text of the status value of the key; false when the file
// has no such value.
bool oSetValue(std::string& text, const std::string& key, const std::string& value) {
  const std::size_t at = text.find("<value key='" + key + "'");
  if (at == std::string::npos) return false;
  const std::size_t start = text.find('>', at);
  const std::size_t end = start == std::string::npos ? start : text.find("</value>", start);
  if (end == std::string::npos) return false;
  text.replace(start + 1, end - start - 1, value);
  return true;
}
}  // namespace pressel_main_toc_ids

void StampMainTocIds(const std::wstring& path, DWORD pubId, DWORD versionId) {
  if (!oFileExist(path)) return;
  std::string text = sReadFile(path.c_str());
  const std::string before = text;
  pressel_main_toc_ids::oSetValue(text, "PubID", std::to_string(pubId));
  pressel_main_toc_ids::oSetValue(text, "PubVersID", std::to_string(versionId));
  if (text != before) WriteFile(text, path, L"wb");
}
