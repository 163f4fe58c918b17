#include "input/unreadable.h"

#include <algorithm>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/strings.h"
#include "xml/document.h"

namespace pressel {
std::wstring sPrintableSource(const std::wstring& source) {
  std::wstring text = sTrimBlanks(source);
  if (text.size() > 120) text.resize(120);
  const auto unprintable = [](wchar_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD; };
  // A line with a control character or an undecodable byte is of a binary
  // file: what decodes beyond ASCII there is chance, and is cut too.
  const bool binary = std::any_of(text.begin(), text.end(), unprintable);
  for (wchar_t& c : text)
    if (unprintable(c) || (binary && c >= 0x7F)) c = L'.';
  return text.empty() ? std::wstring(L"-") : text;
}

bool oIsEntityReason(const std::wstring& reason) {
  const std::wstring lower = sToLower(reason);
  return lower.find(L"entit") != std::wstring::npos || lower.find(L"external") != std::wstring::npos;
}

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
  if (oIsEntityReason(why.sReason)) oExplainEntityFaultOfFile(why, path);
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
  rCGetMsgInst().Write(type, fundel_msg::kParserErrorSourceFileLine, file.sReason, file.sSource, file.sPath, std::to_wstring(file.iLine));
}
}  // namespace pressel
