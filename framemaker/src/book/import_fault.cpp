// The console line of an import that failed, in the book's language.
#include <string>

#include "book/book_build_handler.h"
#include "fdk/structure_api.h"

namespace {
std::string sGermanReason(const SFdkImportFault& fault) {
  switch (fault.eKind) {
    case eFdkImportFault::Missing: return "sie kann nicht ge\xf6" "ffnet werden (" + fault.sDetail + ")";
    case eFdkImportFault::Empty: return "sie ist leer";
    case eFdkImportFault::Malformed:
      return "sie ist in Zeile " + std::to_string(fault.iLine) + " abgeschnitten oder fehlerhaft (" + fault.sDetail +
             ")";
    case eFdkImportFault::Refused: return "der Verweis auf '" + fault.sDetail + "' ist nicht erlaubt";
    default: return {};
  }
}

std::string sEnglishReason(const SFdkImportFault& fault) {
  switch (fault.eKind) {
    case eFdkImportFault::Missing: return "it cannot be opened (" + fault.sDetail + ")";
    case eFdkImportFault::Empty: return "it is empty";
    case eFdkImportFault::Malformed:
      return "it is cut off or malformed at line " + std::to_string(fault.iLine) + " (" + fault.sDetail + ")";
    case eFdkImportFault::Refused: return "the reference to '" + fault.sDetail + "' is not allowed";
    default: return {};
  }
}
}  // namespace

std::string sImportFaultLine(const SFdkImportFault& fault, bool english) {
  std::string line = english ? " *** ERROR: The data could not be read: the file '" + fault.sFile + "': " +
                                   sEnglishReason(fault) + ". Nothing was converted.\n"
                             : " *** FEHLER: Die Daten konnten nicht eingelesen werden: die Datei '" + fault.sFile +
                                   "': " + sGermanReason(fault) + ". Es wurde nichts konvertiert.\n";
  ConvertUmlautsToHost(line);
  return line;
}
