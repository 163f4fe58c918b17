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
