#include "quillon/shell/help_documents.h"

const wchar_t* pcHelpDocumentName(std::int64_t document) {
  static const wchar_t* const kNames[eDocCount] = {L"ZERAN_Help.pdf",       L"FileStatusSymbols.pdf",
                                                   L"KeyboardHotkeys.pdf",  L"StartParameters.pdf",
                                                   L"ZERAN_NewFeatures.pdf", L"OpenSourceAcknowledgment.pdf"};
  return document >= 0 && document < eDocCount ? kNames[document] : nullptr;
}

std::wstring sHelpDocumentName(std::int64_t document, int language) {
  const wchar_t* name = pcHelpDocumentName(document);
  if (name == nullptr) return {};
  std::wstring file = name;
  if (language == 1 && (document == eDocHelp || document == eDocNewFeatures)) file.insert(file.rfind(L'.'), L"_DE");
  return file;
}
