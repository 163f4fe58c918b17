// The version list: made from its template in pass 1, filled in pass 3
// with every module's number in the table of contents, title, issue and date.
#include "book/book_build_handler.h"
#include "book/toc_numbers.h"
#include "chain/conv_handler_chain.h"
#include "doc/fm_doc.h"
#include "fdk/host_api.h"

namespace {

// The book's file name without its extension, followed by "VVZ.fm".
std::string sVersionListPath(const std::string& book) {
  const std::size_t dot = book.find_last_of('.');
  const std::size_t separator = book.find_last_of("/\\");
  const bool extension = dot != std::string::npos && (separator == std::string::npos || dot > separator);
  return (extension ? book.substr(0, dot) : book) + "VVZ.fm";
}

// The string items of every text frame of a document, page after page.
CTocFrames vTextFrames(FdkObj document) {
  CTocFrames frames;
  for (FdkObj page = uFdkGetId(document, kFdkPropFirstBodyPage); page != 0; page = uFdkGetId(page, kFdkPropNextPage)) {
    for (FdkObj frame = uFdkGetId(page, kFdkPropPageFrame); frame != 0; frame = uFdkGetId(frame, kFdkPropNextFrame)) {
      for (FdkObj graphic = uFdkGetId(frame, kFdkPropFirstGraphic); graphic != 0;
           graphic = uFdkGetId(graphic, kFdkPropNextGraphic)) {
        if (iFdkObjectType(graphic) != kFdkTypeTextFrame) continue;
        std::vector<std::string> items;
        for (const SFdkTextItem& item : vFdkGetText(graphic, kFdkTextString)) items.push_back(item.sText);
        frames.push_back(std::move(items));
      }
    }
  }
  return frames;
}

void AddCellText(FdkObj document, FdkObj cell, const std::string& text) {
  if (!text.empty()) FdkAddText(document, cell, 0, text);
}

}  // namespace

void CBookBuildHandler::CreateVersionList(FdkObj book, FdkObj component, const CListEntry& entry) {
  if (mpLists == nullptr || mpLists->sFindListFile(kListVersions).empty()) return;
  const FdkObj made = uNewListComponent(book, component, entry);
  if (made == 0) return;
  FdkSetInt(made, kFdkPropListKind, 16);
  FdkSetInt(made, kFdkPropListSwitchA, 0);
  FdkSetInt(made, kFdkPropListSwitchE, 0);
  FdkSetInt(made, kFdkPropListSwitchB, 1);
  FdkSetInt(made, kFdkPropListSwitchC, 1);
  FdkSetString(made, kFdkPropFileName, sListFileName(sFdkGetString(made, kFdkPropFileName), "VVZ"));
  const std::string templatePath = msTemplateFolder + mpLists->sFindListFile(kListVersions);
  CFdkScript status;
  const FdkObj document = uOpenWithTemplateSettings(templatePath, &status);
  if (document == 0) {
    FdkPrintf(" *** FEHLER: Die Dateivorlage '%s' f\x9fr das Versionsverzeichnis konnte nicht gelesen werden!\n",
              templatePath.c_str());
    return;
  }
  SaveDocAs(document, sVersionListPath(sFdkGetString(book, kFdkPropFileName)));
  FdkSimpleGenerate(book, 1, 1);
  muVersionsComponent = made;
}

bool CBookBuildHandler::SaveDocAs(FdkObj document, const std::string& path) {
  CFdkScript script = vFdkGetSaveDefaultParams();
  ApplyScriptSettings(script, gaTemplateSaveSettings);
  FdkClearLastError();
  CFdkScript status;
  const FdkObj saved = uFdkSave(document, path, script, &status);
  if (saved == 0) FdkPrintSaveStatus(status);
  return saved != 0;
}

bool CBookBuildHandler::oTakesPass3Component(FdkObj, FdkObj component) {
  return oFromSystem() && muVersionsComponent != 0 && component == muVersionsComponent;
}

void CBookBuildHandler::BeginPass3(FdkObj book) {
  miComponentCount = 0;
  if (!oFromSystem()) return;
  const char* text = "Versionsverzeichnis erstellen...\n";
  FdkSetString(book, kFdkPropStatusLine, text);
  PrintBanner();
  FdkConsole(text);
}

void CBookBuildHandler::Pass3Component(FdkObj book, FdkObj component, CFmDoc& document) {
  ++miComponentCount;
  if (!oTakesPass3Component(book, component)) return;
  FdkConsole(" ***  - Versionsverzeichnis...\n");
  FdkSetInt(component, kFdkPropComponentFlag, 1);
  if (mpModules != nullptr) FillVersionTable(book, component, document.uDocument());
}

void CBookBuildHandler::EndPass3(FdkObj book) {
  if (!oFromSystem()) return;
  FdkConsole(" *** Buch aktualisieren...\n");
  UpdateBook(book);
}

void CBookBuildHandler::FillVersionTable(FdkObj, FdkObj, FdkObj document) {
  ReadTocNumbers();
  if (moDebug) FdkConsole("\tTabelle fuellen...\n");
  FdkObj table = uFdkGetId(document, kFdkPropFirstTable);
  if (table == 0) {
    FdkConsole(" *** FEHLER: Die Vorlage f\x9fr das Versionsverzeichnis beinhaltet keine Tabelle!\n");
    return;
  }
  while (uFdkGetId(table, kFdkPropNextTable) != 0) table = uFdkGetId(table, kFdkPropNextTable);
  FdkObj row = uFdkGetId(uFdkGetId(table, kFdkPropFirstRow), kFdkPropNextRow);
  if (row == 0 || mpModules == nullptr) return;
  int modules = 0;
  for (CNode* node = mpModules->pFirst(); node != nullptr; node = node->pNext()) ++modules;
  if (modules > 1) iFdkAddRows(document, row, kFdkRowsBelow, modules - 1);
  bool first = true;
  for (CNode* node = mpModules->pFirst(); node != nullptr && row != 0; node = node->pNext()) {
    const CModuleEntry& module = *static_cast<const CModuleEntry*>(node);
    const FdkObj numberCell = uFdkGetId(row, kFdkPropFirstCell);
    FdkSetInt(numberCell, kFdkPropCellFlag, 1);
    AddCellText(document, numberCell, module.msTocNumber);
    const FdkObj titleCell = uFdkGetId(numberCell, kFdkPropNextCell);
    std::string title = module.msTitle;
    if (title.empty()) title = first ? (moEnglish ? "<Title Page>" : "<Titelseite>") : "<" + module.msIdent + ">";
    AddCellText(document, titleCell, title);
    const FdkObj issueCell = uFdkGetId(titleCell, kFdkPropNextCell);
    AddCellText(document, issueCell, module.msIssueNumber + " - " + module.msIssueType);
    AddCellText(document, uFdkGetId(issueCell, kFdkPropNextCell), module.sFormatDate("%s-%s-%s"));
    row = uFdkGetId(row, kFdkPropNextRow);
    first = false;
  }
}

void CBookBuildHandler::ReadTocNumbers() {
  if (uFdkGetId(0, kFdkPropActiveBook) == 0) {
    FdkConsole(" *** FEHLER: Es ist kein Buch aktiv!\n");
    return;
  }
  CFdkScript status;
  const FdkObj toc = uOpenWithTemplateSettings(msTocFile, &status);
  if (toc == 0) {
    FdkPrintf(" *** FEHLER: Das Inhaltsverzeichnis '%s' konnte nicht gelesen werden!\n", msTocFile.c_str());
    return;
  }
  if (moDebug) FdkConsole("\tIVZ lesen...\n");
  if (mpModules != nullptr) AssignTocNumbers(vTextFrames(toc), *mpModules, moDebug);
  iFdkClose(toc, 1);
}
