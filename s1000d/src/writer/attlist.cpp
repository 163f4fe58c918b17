// The catalogue of the writer and the upper-case attribute list beside it.
#include <cstdio>

#include "convert/write_xml.h"
#include "dom_edit/write_dom.h"
#include "fundel/paths.h"
#include "writer/writer.h"

namespace {

// Reads the list: one entry a line, CR LF or LF ends, empty lines skipped,
// a line of any length taken whole.
bool oReadAttlist(const std::string& path, std::set<std::string>& entries) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::string line;
  auto flush = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) entries.insert(line);
    line.clear();
  };
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    if (c == '\n')
      flush();
    else
      line += static_cast<char>(c);
  }
  flush();
  std::fclose(file);
  return true;
}

}  // namespace

bool CQuirevoWriteBase::AddCatalog(const char* catalog) {
  std::string folder;
  if (mpCWriteXML) {
    mpCWriteXML->AddCatalog(catalog);
    SplitPath(catalog ? catalog : "", &folder);
  } else {
    folder = catalog ? catalog : "";
  }
  TrimTrailingSeparators(folder);
  const bool read = oReadAttlist(folder + "/../xml/ATTLIST_Uppercase.txt", mSetAttlist);
  if (mpCWriteXML)
    mpCWriteXML->SetAttlist(&mSetAttlist);
  else
    mpCWriteDOM->SetAttlist(&mSetAttlist);
  return read;
}
