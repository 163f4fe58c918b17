// Reading files as bytes.
#include "file_bytes.h"

std::FILE* pOpenForReading(const std::string& utf8Path) { return std::fopen(utf8Path.c_str(), "rb"); }

bool oReadWholeFile(const std::string& utf8Path, std::string& content) {
  content.clear();
  std::FILE* file = pOpenForReading(utf8Path);
  if (!file) return false;
  char block[65536];
  std::size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) content.append(block, n);
  // fread gives 0 at the end and on an error alike; ferror tells them apart and must run before
  // fclose.
  bool ok = !std::ferror(file);
  std::fclose(file);
  // Drops a partial read, so false comes with empty content.
  if (!ok) content.clear();
  return ok;
}
