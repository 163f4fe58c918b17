// An uploaded TOC file as the import stores it, read with the publishing
// library's reader of the own TOC format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

// One entry: its level (1 at the top), its type as the file gives it (8192
// a sub-TOC reference) and its texts (UTF-8); numbers that are not all
// digits are 0.
struct SImportEntry {
  int iLevel = 1;
  std::int64_t iType = 0;
  std::string sTitle, sAttach;
  std::int64_t iDocNumber = 0, iSubTocId = 0;
};

struct SImportFile {
  std::string sName;           // the document element's name attribute
  std::int32_t iLanguage = 0;  // the client's number of its language attribute, 0 without one
  std::vector<std::pair<std::string, std::string>> vVariables;
  std::vector<SImportEntry> vEntries;
};

// Reads the file; false when it is no TOC file of the own format (it does not
// load, has a DTD or another document element).
bool oReadImportFile(const std::filesystem::path& path, SImportFile& file);

}  // namespace devserver
