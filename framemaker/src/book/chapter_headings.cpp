// Pass 2: chapter headings, chapter titles, template formats and variables.
#include <cctype>

#include "fdk/host_api.h"
#include "book/book_build_handler.h"
#include "chain/conv_handler_chain.h"
#include "doc/fm_doc.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"

namespace {

std::string sElementName(FdkObj element) {
  return sFdkGetString(uFdkGetId(element, kFdkPropElementDefinition), kFdkPropName);
}

bool oNamed(FdkObj element, const char* name) { return oCompEqualNoCase(sElementName(element), name); }

FdkObj uFirstChild(FdkObj element) { return uFdkGetId(element, kFdkPropFirstChild); }
FdkObj uNextSibling(FdkObj element) { return uFdkGetId(element, kFdkPropNextSibling); }

FdkObj uFirstChildNamed(FdkObj element, const char* name) {
  for (FdkObj child = uFirstChild(element); child != 0; child = uNextSibling(child))
    if (oNamed(child, name)) return child;
  return 0;
}

// Down the first children from the element to the first one of the name.
FdkObj uDownTo(FdkObj element, const char* name) {
  for (int depth = 0; element != 0 && depth < 1000; ++depth, element = uFirstChild(element))
    if (oNamed(element, name)) return element;
  return 0;
}

std::string sJoinedText(FdkObj object) {
  std::string text;
  for (const SFdkTextItem& item : vFdkGetText(object, kFdkTextString)) text += item.sText;
  return text;
}

}  // namespace

std::string CBookBuildHandler::sNameForm(const std::string& mixed) const {
  std::string name = mixed;
  if (moSystem) return name;
  for (char& c : name) {
    if (moUpperCase) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    else if (moLowerCase) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

void CBookBuildHandler::BeginPass2(FdkObj book) {
  miComponentCount = 0;
  miNonModules = 0;
  if (!oFromSystem()) return;
  const char* text = "Kapitel\x9f" "berschriften erg\x8a" "nzen, Formatierungen aus Vorlagen \x9f" "bernehmen...\n";
  FdkSetString(book, kFdkPropStatusLine, text);
  PrintBanner();
  FdkConsole(text);
}

void CBookBuildHandler::Pass2Component(FdkObj book, FdkObj component, CFmDoc& fmDocument) {
  const int n = ++miComponentCount;
  if (!oFromSystem()) return;
  const FdkObj document = fmDocument.uDocument();
  const CPageEntry* title = n == 1 && mpTitlePages != nullptr ? mpTitlePages->pFindPage(1, false) : nullptr;
  struct SListComponent {
    FdkObj uComponent;
    int iType;
    const char* pcConsole;
  };
  const SListComponent lists[] = {
      {muTocComponent, kListContents, " ***  - Inhaltsverzeichnis...\n"},
      {muTablesComponent, kListTables, " ***  - Tabellenverzeichnis...\n"},
      {muFiguresComponent, kListFigures, " ***  - Abbildungsverzeichnis...\n"},
      {muIndexComponent, kListIndex, " ***  - Index...\n"},
  };
  if (title != nullptr) {
    FdkConsole(" ***  - Titelseite...\n");
    if (moS1000D) MarkChapter(book, document, title);
    FdkSetInt(component, kFdkPropComponentFlag, 1);
    ImportTemplateFormats(book, document, title->msFile);
    SetVariables(book, document);
    return;
  }
  for (const SListComponent& list : lists) {
    if (list.uComponent == 0 || list.uComponent != component) continue;
    FdkConsole(list.pcConsole);
    FdkSetInt(component, kFdkPropComponentFlag, 1);
    if (mpLists != nullptr) ImportTemplateFormats(book, document, mpLists->sFindListFile(list.iType));
    ++miNonModules;
    SetVariables(book, document);
    return;
  }
  if (muVersionsComponent != 0 && component == muVersionsComponent) {
    ++miNonModules;
    SetVariables(book, document);
    return;
  }
  if (mpFrontPages != nullptr && n < miFirstBody) {
    if (const CPageEntry* front = mpFrontPages->pFindPage(n, true)) {
      FdkConsole(" ***  - Frontseite...\n");
      if (moS1000D) MarkChapter(book, document, front);
      FdkSetInt(component, kFdkPropComponentFlag, 1);
      ImportTemplateFormats(book, document, front->msFile);
    }
    SetVariables(book, document);
    return;
  }
  if (moS1000D) {
    FdkConsole(".");
    MarkChapter(book, document, nullptr);
  }
  SetVariables(book, document);
}

void CBookBuildHandler::EndPass2(FdkObj book) {
  if (!oFromSystem()) return;
  FdkConsole(" *** Buch aktualisieren...\n");
  UpdateBook(book);
}

void CBookBuildHandler::MarkChapter(FdkObj book, FdkObj document, const CPageEntry* page) {
  const FdkObj root = uFdkGetId(uFdkGetId(document, kFdkPropMainFlow), kFdkPropRootElement);
  std::string ident;
  for (const SFdkAttribute& attribute : vFdkGetAttributes(document, root))
    if (oCompEqualNoCase(attribute.sName, "Id") && !attribute.vValues.empty()) {
      ident = attribute.vValues.front();
      break;
    }
  const int number = miComponentCount - miNonModules;
  CModuleEntry* module = mpModules != nullptr ? mpModules->pFindModule(number) : nullptr;
  if (module == nullptr && mpModules != nullptr) module = mpModules->pFindModuleByIdent(ident);
  const CChapterEntry* chapter = mpChapters != nullptr ? mpChapters->pFindChapter(number, false) : nullptr;
  const int level = chapter != nullptr ? chapter->miLevel : -1;

  FdkObj heading = 0;
  FdkObj element = root != 0 ? uNextSibling(uFirstChild(root)) : 0;
  for (int steps = 0; element != 0 && heading == 0 && steps < 100000; ++steps) {
    const std::string name = sElementName(element);
    if (oCompEqualNoCase(name, "Content")) {
      element = uFirstChild(element);
    } else if (oCompEqualNoCase(name, "Descript")) {
      if (moDebug) FdkConsole("\tDESCRIPT\n");
      heading = element;
    } else if (moPublisher && (oCompEqualNoCase(name, "AFI") || oCompEqualNoCase(name, "IPC"))) {
      if (moDebug) FdkPrintf("\t%s\n", oCompEqualNoCase(name, "AFI") ? "AFI" : "IPC");
      heading = element;
    } else if (oCompEqualNoCase(name, "Acrw")) {
      if (moDebug) FdkConsole("\tACRW\n");
      heading = uFirstChildNamed(element, "Descacrw");
      break;
    } else if (oCompEqualNoCase(name, "Proced")) {
      if (moDebug) FdkConsole("\tPROCED");
      heading = element;
      if (moSystem && uFdkGetId(element, kFdkPropParentElement) == root)
        if (FdkObj main = uFirstChildNamed(element, "Mainfunc")) heading = main;
      if (moSystem) {
        FdkConsole(" ***  - neues Kapitel (PROCED)...\n");
        InsertChapterTitle(book, document, heading, "", true);
      }
    } else {
      if (moDebug) FdkPrintf("\tunknown: %s", name.c_str());
      element = uNextSibling(element);
    }
  }
  if (heading == 0) return;

  const std::string attribute = sNameForm("Chapter");
  if (chapter == nullptr || level != 0) {
    if (page != nullptr) {
      const bool titlePage = miComponentCount == 1 && mpTitlePages != nullptr && mpTitlePages->pFirst() != nullptr;
      AddElementAttribute(document, heading, attribute, sNameForm(titlePage ? "Title" : "Front"), false);
    } else if (module != nullptr && module->miLevel > 0) {
      AddElementAttribute(document, heading, attribute, "Sub" + std::to_string(module->miLevel), false);
    }
  } else {
    FdkConsole(" ***  - neues Kapitel...\n");
    InsertChapterTitle(book, document, heading, chapter->msName, false);
    if (module != nullptr) module->msTitle = chapter->msName;
  }
  if (mpLists == nullptr || mpLists->sFindListFile(kListVersions).empty()) return;
  const FdkObj para = uDownTo(heading, "Para0");
  if (level != 0 && para != 0 && module != nullptr)
    if (FdkObj titleElement = uDownTo(para, "Title")) module->msTitle = sTrimBlanks(sJoinedText(titleElement));
}

void CBookBuildHandler::AddElementAttribute(FdkObj document, FdkObj element, const std::string& name,
                                            const std::string& value, bool siblings) {
  for (FdkObj target = element; target != 0; target = uNextSibling(target)) {
    std::vector<SFdkAttribute> attributes = vFdkGetAttributes(document, target);
    attributes.push_back({name, {value}});
    FdkSetAttributes(document, target, attributes);
    if (!siblings) return;
    const FdkObj next = uNextSibling(target);
    if (next != 0 && sElementName(next) == "Para0") return;
  }
}

void CBookBuildHandler::InsertChapterTitle(FdkObj, FdkObj document, FdkObj element, const std::string& title,
                                           bool search) {
  const FdkObj paraDefinition = uFdkGetNamedObject(document, kFdkTypeElementDefinition, sNameForm("Para0"));
  const FdkObj titleDefinition = uFdkGetNamedObject(document, kFdkTypeElementDefinition, sNameForm("Title"));
  if (paraDefinition == 0 || titleDefinition == 0 || uFirstChild(element) == 0) return;
  const FdkObj para = uFdkNewElement(document, paraDefinition, element, uFirstChild(element));
  if (!search) AddElementAttribute(document, para, sNameForm("Chapter"), "1", false);
  const FdkObj titleElement = uFdkNewElement(document, titleDefinition, para, 0);
  std::string text = title;
  if (search) {
    for (FdkObj marker = uFdkGetId(document, kFdkPropFirstMarker); marker != 0;
         marker = uFdkGetId(marker, kFdkPropNextMarker)) {
      if (!oNamed(uFdkGetId(marker, kFdkPropMarkerElement), "Techmark")) continue;
      text = sFdkGetString(marker, kFdkPropMarkerText);
      const FdkObj next = uFdkGetId(marker, kFdkPropNextMarker);
      const std::string info = sFdkGetString(next, kFdkPropMarkerText);
      if (next != 0 && oNamed(uFdkGetId(next, kFdkPropMarkerElement), "Infomark") && !info.empty())
        text += " - " + info;
      break;
    }
  }
  FdkAddText(document, titleElement, 0, text);
  if (moDebug) FdkPrintf("\t...Title: <%s>!\n", text.c_str());
  uFdkSimpleSave(document, sFdkGetString(document, kFdkPropFileName), 0);
}

void CBookBuildHandler::ImportTemplateFormats(FdkObj, FdkObj document, const std::string& templateName) {
  if (templateName.empty()) {
    FdkConsole(" *** FEHLER: Die Dateivorlage ist namenlos!\n");
    return;
  }
  const std::string path = msTemplateFolder + templateName;
  FdkPrintf("\tFormatierung aus: %s\n", path.c_str());
  CFdkScript status;
  const FdkObj source = uOpenWithTemplateSettings(path, &status);
  if (moDebug) FdkPrintOpenStatus(status);
  if (source != 0) {
    FdkClearLastError();
    FdkSimpleImportFormats(document, source, kFdkImportAllFormats);
    if (const int error = iFdkLastError(); error != kFdkErrNone) {
      FdkPrintf(" *** FEHLER: Die Dateivorlage '%s' konnte nicht importiert werden!\n", path.c_str());
      FdkPrintf("\t%s\n", sFdkErrorName(error).c_str());
      if (moDebug) FdkPrintf("\tSimpleImport Errno: %d\n", error);
    }
    if (source != document) iFdkClose(source, 1);
  } else {
    FdkPrintf(" *** FEHLER: Die Dateivorlage '%s' konnte nicht gelesen werden!\n", path.c_str());
  }
  for (FdkObj master = uFdkGetId(document, kFdkPropFirstMasterPage); master != 0;
       master = uFdkGetId(master, kFdkPropNextPage)) {
    if (!oCompEqualNoCase(sFdkGetString(master, kFdkPropName), "Erste Seite Rechts")) continue;
    FdkApplyPageLayout(document, uFdkGetId(document, kFdkPropLayoutPage), master);
    break;
  }
}

void CBookBuildHandler::SetVariables(FdkObj, FdkObj document) {
  if (mpVariables != nullptr) {
    for (CNode* node = mpVariables->pFirst(); node != nullptr; node = node->pNext()) {
      const CVariableEntry& entry = *static_cast<const CVariableEntry*>(node);
      FdkObj format = uFdkGetNamedObject(document, kFdkTypeVariableFormat, entry.msName);
      if (format == 0) format = uFdkNewNamedObjectIn(document, kFdkTypeVariableFormat, entry.msName);
      FdkSetString(format, kFdkPropVariableDefinition, entry.msValue);
    }
  }
  FdkUpdateVariables(document);
}
