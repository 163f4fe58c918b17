#include "quillon/shell/help_documents.h"

const wchar_t* pcHelpDocumentName(std::int64_t document) {
  static const wchar_t* const kNames[eDocCount] = {L"ZERAN_Help.pdf",       L"FileStatusSymbols.pdf",
                                                   L"KeyboardHotkeys.pdf",  L"StartParameters.pdf",
                                                   L"ZERAN_NewFeatures.pdf", L"OpenSourceAcknowledgment.pdf"};
  return document >= 0 && document < eDocCount ? kNames[document] : nullptr;
}
