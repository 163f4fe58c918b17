// Text helpers of the module writer: escaping of values it writes into
// attributes, character data fix-ups, and the output file that writes every
// line feed as CR LF and appears only when complete.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "win/types.h"

// A copy for an attribute in the given quotation marks: every "&" that does
// not start a character reference or one of XML's five entities, every "<"
// and the quotation mark become character references. A text without them
// stays byte for byte.
std::string sEscapeWriterValue(const std::string& text, char quote);
// Every "&" that does not start a character reference or one of XML's five
// entities becomes "&#x26;", in place.
void EscapeLooseAmpersands(std::string& text);

// Inserts the attributes (name, quoted value) after the name of the first
// start tag "<name" in the buffer, leaving out those the tag already has.
void InsertIntoStartTag(std::string& buffer, const std::string& name,
                        const std::vector<std::pair<std::string, std::string>>& attrs);

// Writes a foldout table into "<folder>/<moduleCode>-F<number>.xml", wrapped
// in DMODULE (with the given declarations), CONTENT and DESCRIPT. Throws
// CVXExceptionA 39018 with the path when the file cannot be made or the
// module code is no single file name.
void WriteFoldoutTableFile(const std::string& folder, const std::string& moduleCode, DWORD number,
                           const std::string& declarations, const std::string& table);

// Removes separators ("/" or "\\") at the end of a folder path.
void TrimTrailingSeparators(std::string& folder);

// An output file written to a temporary file beside it and renamed over the
// path by Commit. Destroyed (or Abort) before Commit: the temporary file is
// removed and the path is left as it was.
class CWriterFile {
 public:
  CWriterFile() = default;
  ~CWriterFile();
  CWriterFile(const CWriterFile&) = delete;
  CWriterFile& operator=(const CWriterFile&) = delete;

  // Throws CVXExceptionA 39018 with the path when the file cannot be made.
  void Open(const std::string& path);
  // The stream; every "\n" written to it reaches the file as "\r\n".
  FILE* pGet() const { return mpFile; }
  bool oIsOpen() const { return mpFile != nullptr; }
  // Throws 39018 when the file cannot be completed or renamed.
  void Commit();
  void Abort();

 private:
  std::string msPath;
  std::string msTemp;
  FILE* mpFile = nullptr;
};
