#include "quillon/shell/help_documents.h"

#include <QCoreApplication>

#include "fenestra/messages.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/shell/desktop_open.h"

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

void OpenInstalledDocument(const std::wstring& name) {
  // The documents are made with the program and lie beside it.
  const std::wstring path = QCoreApplication::applicationDirPath().toStdWString() + L"/" + name;
  if (!oFileExist(path)) {
    oErrorMsg(fundel_msg::kFileNotFound, path);
    return;
  }
  // The desktop opens it; without a program for PDF files the user learns why nothing opens.
  OpenOnDesktop(path);
}

void ShowNewFeatures() { OpenInstalledDocument(sHelpDocumentName(eDocNewFeatures, rSession().miLanguage).c_str()); }
