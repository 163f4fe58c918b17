// Input files that cannot be read as XML: why (the parser's first reason and
// line) and where (the path relative to the job folder), and the message that
// says so.
#pragma once

#include <string>

#include "pressel/messages.h"
#include "win/types.h"

class CXmlDocument;

struct SUnreadableFile {
  std::wstring sPath;  // relative to the job folder
  std::wstring sReason;
  std::wstring sSource;
  LONG iLine = 0;
};

namespace pressel {
// A source line as a message quotes it: at most 120 characters, each control
// character or undecodable byte as "." (and, in a line with one, every
// character beyond ASCII); "-" for none.
std::wstring sPrintableSource(const std::wstring& source);
// The parser's reason is about entities (a loop, a limit, an outside file).
bool oIsEntityReason(const std::wstring& reason);
// The reference of the document (UTF-8 text) whose entity sets off a loop,
// an expansion bomb or an outside file's read: why then names its line, the
// line itself and the cause (36551, 36552, 36558); false, why kept, without.
bool oExplainEntityFault(SUnreadableFile& why, const std::string& text);
// The same of the file at path; false when it cannot be read.
bool oExplainEntityFaultOfFile(SUnreadableFile& why, const std::wstring& path);
// The first parse error of a document that did not load; shownPath is the
// file as the message names it (relative to the job folder).
SUnreadableFile SUnreadableOf(const CXmlDocument& document, const std::wstring& shownPath);
// Loads the file at path as XML without a schema, with the XML layer's safe
// defaults (a document type allowed, no external entity, expansion limited);
// false with the reason, the file named as shownPath, when it cannot be read.
bool oIsReadableXml(const std::wstring& path, const std::wstring& shownPath, SUnreadableFile& why);
// A rewritten copy differs from its input file in the head only: the line
// of an error read in the copy becomes the input's line.
void ShiftToInputLine(SUnreadableFile& why, const std::wstring& input, const std::wstring& copy);
// Parser error 39042 at the level: reason, source, file and line.
void WriteUnreadable(eMessageType type, const SUnreadableFile& file);
}  // namespace pressel
