// Pieces of the module parse shared by its files (and seen by the tests).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "fundel/language.h"

#include "module/mod_toc_root.h"
#include "pressel/autovector.h"

class CFileHead;
class CMod;
class CTocEntryFile;
class CXmlDocument;
class CXmlNode;

namespace pressel_mod {
// The first column of the module's internal-log lines: its code, "<NoDMC>" without.
std::wstring sLogCode(const CFileHead& head);
// The stand-in of an empty value inside messages (36093).
std::wstring sEmpty(eLanguage language);
// 36623 without entry, 36450 in a file list, else nothing (the TOC entry
// shows the module as one of a type that is not printed).
void RefuseBrex(const CFileHead& head, const CTocEntryFile* entry, const STocRootInfo& root);
// The internal-log line 36187 of an element carrying an engine identifier.
void LogExistingVXId(const CMod* module, const CXmlNode& node);
// Removes the engine identifiers an earlier run wrote, with the log line
// of each; the number removed.
unsigned RemoveOldVXIds(const CMod* module, const CXmlDocument& document);
// The names of an XPath union of names ("a|.//b|c" gives a, b, c), for
// the descendants of each (CMod::vDescendants).
std::vector<std::wstring> vUnionNames(const std::wstring& names);
// The names of a union of descendant paths of plain names (".//a|.//b");
// false (names then undefined) for any other path.
bool oSplitDescendantPath(const std::wstring& path, std::vector<std::wstring>& names);
// Writes the fields joined by commas and CR LF; false when the write failed.
bool oWriteCsvLine(std::FILE* file, const std::vector<std::string>& fields);
// One list line built field by field in a buffer of its own: texts as
// sCsvField gives them, engine identifiers unquoted UTF-8, numbers in
// decimal; End adds CR LF and writes it.
class CCsvLine {
 public:
  explicit CCsvLine(std::FILE* file) : mpFile(file) { msLines.reserve(256); }
  ~CCsvLine() { oFlush(); }
  CCsvLine(const CCsvLine&) = delete;
  CCsvLine& operator=(const CCsvLine&) = delete;
  CCsvLine& Text(const std::wstring& text);
  CCsvLine& Plain(const std::wstring& text);
  CCsvLine& Num(std::int64_t value);
  CCsvLine& Raw(const std::string& text);
  CCsvLine& Empty() {
    Separate();
    return *this;
  }
  // Ends the line and starts the next; the ended lines go to the file in
  // one write once they fill the buffer, or by oFlush. False when an earlier
  // write failed.
  bool oEnd();
  // Writes the ended lines; false when this or an earlier write failed.
  bool oFlush();

 private:
  void Separate() {
    if (moField) msLines += ',';
    moField = true;
  }

  static constexpr std::size_t kFlushAt = 16 * 1024;
  std::FILE* mpFile;
  std::string msLines;
  bool moField = false;
  bool moOk = true;
};

// The requirement groups with their item entries, in the order support
// equipment, supplies, spares.
inline constexpr std::pair<unsigned, unsigned> kSuSuSpaGroups[] = {{235, 236}, {233, 234}, {231, 232}};
// The pointers of an owning list, for the operations that take plain vectors.
template <class T>
std::vector<T*> vPlain(const autovector<T*>& list) {
  return std::vector<T*>(list.begin(), list.end());
}
}  // namespace pressel_mod
