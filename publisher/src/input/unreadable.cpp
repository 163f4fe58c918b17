#include "pressel/unreadable.h"

#include <algorithm>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/strings.h"
#include "xml/document.h"

namespace {
// The parser's source line as a message shows it: at most 120 characters,
// each control character or undecodable byte of a binary file as ".".
std::wstring sPrintableSource(const std::wstring& source) {
  std::wstring text = sTrimBlanks(source);
  if (text.size() > 120) text.resize(120);
  for (wchar_t& c : text)
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD) c = L'.';
  return text.empty() ? std::wstring(L"-") : text;
}
}  // namespace

namespace pressel {
SUnreadableFile SUnreadableOf(const CXmlDocument& document, const std::wstring& shownPath) {
  SUnreadableFile file;
  file.sPath = shownPath;
  const std::vector<SXmlParseError>& errors = document.vGetAllErrors();
  const SXmlParseError error = errors.empty() ? document.parseError() : errors.front();
  file.sReason = sTrimBlanks(error.sReason);
  if (file.sReason.empty()) file.sReason = L"-";
  file.sSource = sPrintableSource(error.sSrcText);
  file.iLine = error.iLine;
  return file;
}

bool oIsReadableXml(const std::wstring& path, const std::wstring& shownPath, SUnreadableFile& why) {
  CXmlDocument document = CXmlDocument::create();
  document.SetAsync(false);
  document.SetProhibitDTD(false);
  if (document.load(path)) return true;
  why = SUnreadableOf(document, shownPath);
  return false;
}

void ShiftToInputLine(SUnreadableFile& why, const std::wstring& input, const std::wstring& copy) {
  if (why.iLine <= 0 || input == copy) return;
  try {
    const std::string original = sReadFile(input.c_str()), rewritten = sReadFile(copy.c_str());
    why.iLine += static_cast<LONG>(std::count(original.begin(), original.end(), '\n') -
                                   std::count(rewritten.begin(), rewritten.end(), '\n'));
  } catch (const CVXExceptionW&) {
    // the copy's line is the best there is
  }
}

void WriteUnreadable(eMessageType type, const SUnreadableFile& file) {
  rCGetMsgInst().Write(type, 39042, file.sReason, file.sSource, file.sPath, std::to_wstring(file.iLine));
}
}  // namespace pressel
