// The documents of the ? menu and the start-up: PDF files made when the
// client is built (from this client's own sources) and installed beside the
// program.
#pragma once

#include <cstdint>
#include <string>

enum eHelpDocument : std::int64_t {
  eDocHelp,             // the client's sections of its README
  eDocStatusSymbols,    // the lists' status symbols
  eDocHotkeys,          // the keys of the command table
  eDocStartParameters,  // the start parameters
  eDocNewFeatures,      // the latest features of this version
  eDocAcknowledgment,   // every library the client links, with its licence
  eDocCount
};

// The file name of the document ("ZERAN_Help.pdf", ...); null outside the table.
const wchar_t* pcHelpDocumentName(std::int64_t document);
// The file of the document in the interface language (1 German, else
// English): the help and the latest features have a German one
// ("ZERAN_Help_DE.pdf"), the others serve both; empty outside the table.
std::wstring sHelpDocumentName(std::int64_t document, int language);

// Opens a document of the installation with the desktop's program; error
// 39014 when it is missing.
void OpenInstalledDocument(const std::wstring& name);
// "ZERAN_NewFeatures.pdf".
void ShowNewFeatures();
