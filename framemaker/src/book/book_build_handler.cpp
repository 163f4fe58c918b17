// Reading the book's instructions and the module attributes into the model.
#include "book/book_build_handler.h"

#include <optional>

#include "book/instruction_text.h"
#include "fdk/host_api.h"
#include "fdk/structure_api.h"
#include "fundel/find_replace.h"
#include "fundel/special_chars.h"
#include "fundel/text_tests.h"

namespace {

// Turns the event stream of an import into the book model: instructions beginning with "Fm" set
// the import-wide fields or append entries to the lists, and element attributes fill the current
// module. Control enters through OnEvent, which hands the text after the first word to
// ReadInstruction, and from there to ReadVariable or ReadBookInstruction. The entries are tied
// together by miComponentCount: pages, lists and chapters are numbered one ahead of it, modules
// with the value itself. Order matters, since an ident must be read before book instructions
// count, and the DTD name before module attributes or version lists do.
bool oBegins(const std::string& text, const char* prefix) { return oStartsWith(text, prefix, false); }

struct SPageKeyword {
  const char* pcKeyword;
  // The sign decides the target in ReadBookInstruction: zero or less makes a CPageEntry, a
  // positive value becomes the miType of a CListEntry.
  int iList;  // 0 title pages, -1 front pages, else a list type
};

const SPageKeyword gaPageKeywords[] = {
    {"QuillonTitel:", 0},           {"QuillonFront:", -1},          {"QuillonIVZ: ", kListContents},
    {"QuillonAVZ: ", kListFigures}, {"QuillonTVZ: ", kListTables},  {"QuillonVVZ: ", kListVersions},
    {"QuillonIDX: ", kListIndex},
};

struct SChapterKeyword {
  const char* pcKeyword;
  int iLevel;
};

// An appendix shares level 0 with a chapter; each further "U" goes one level deeper, so
// "QuillonUUKap: " gives 2.
const SChapterKeyword gaChapterKeywords[] = {
    {"QuillonKap: ", 0},   {"QuillonAnhang: ", 0},  {"QuillonUKap: ", 1},
    {"QuillonUUKap: ", 2}, {"QuillonUUUKap: ", 3},  {"QuillonUUUUKap: ", 4},
};

// A module's text field takes a new value only when it differs without
// regard to case or the field is unset; a missing value clears it.
void SetModuleField(std::string& field, const std::optional<std::string>& value) {
  // With "ABC" stored, a new "abc" leaves "ABC" standing, while "ABD" replaces it.
  if (!value) {
    field.clear();
  } else if (field.empty() || !oCompEqualNoCase(field, *value)) {
    field = *value;
  }
}

// An attribute without values yields nullopt, which SetModuleField turns into a cleared field;
// further values are ignored.
std::optional<std::string> FirstValue(const SFdkAttribute& attribute) {
  if (attribute.vValues.empty()) return std::nullopt;
  return attribute.vValues.front();
}

}  // namespace

void ParsePageCode(const std::string& code, int& method, int& style) {
  if (code.empty()) return;
  // Codes have one or two letters: "RU" gives restart with upper-case Roman, while a bare "R"
  // restarts and leaves the style as the caller passed it.
  const char second = code.size() > 1 ? code[1] : '\0';
  switch (code[0]) {
    case 'C':
      method = kNumberContinue;
      break;
    case 'S':
      method = kNumberSame;
      break;
    case 'N':
      method = kNumberRestart;
      style = kStyleNumeric;
      break;
    case 'R':
      method = kNumberRestart;
      if (second == 'U') style = kStyleRomanUpper;
      if (second == 'L') style = kStyleRomanLower;
      break;
    case 'A':
      method = kNumberRestart;
      if (second == 'U') style = kStyleLettersUpper;
      if (second == 'L') style = kStyleLettersLower;
      break;
    default:
      break;
  }
}

void ConvertUmlautsToHost(std::string& text) {
  // The replacements run one after another over the same text. None of the target codes is also a
  // source code, so no character is converted twice and a second call changes nothing.
  FindRepl(text, "\xE4", "\x8A");
  FindRepl(text, "\xF6", "\x9A");
  FindRepl(text, "\xFC", "\x9F");
  FindRepl(text, "\xC4", "\x80");
  FindRepl(text, "\xD6", "\x85");
  FindRepl(text, "\xDC", "\x86");
  FindRepl(text, "\xDF", "\xA7");
}

// Runs from SetRules and again at reader begin, so settings of one import do not leak into the
// next. The lists are left alone here; kFdkBookBegin replaces them and EndConversion frees them.
void CBookBuildHandler::ResetSettings() {
  moSystem = moPublisher = moUpperCase = moLowerCase = moDebug = moS1000D = moEnglish = false;
  msDtdName.clear();
  msLanguage.clear();
  msTemplateFolder.clear();
  miComponentCount = 0;
  miCurrentLevel = -1;
  miFirstList = miFirstChapter = miFirstBody = -1;
  miNonModules = 0;
  ClearPassHandles();
}

void CBookBuildHandler::ClearPassHandles() {
  muTocComponent = muTablesComponent = muFiguresComponent = muVersionsComponent = muIndexComponent = 0;
  msTocFile.clear();
}

void CBookBuildHandler::SetRules(const CNodeList&) { ResetSettings(); }

void CBookBuildHandler::EndConversion() {
  mpTitlePages.reset();
  mpFrontPages.reset();
  mpLists.reset();
  mpChapters.reset();
  mpModules.reset();
  ClearPassHandles();
}

bool CBookBuildHandler::oWantsPass3() const {
  // mpLists is null before the first book begins and after EndConversion. ReadBookInstruction
  // stores a blank for an empty file name, so an empty result here means that there is no version
  // list.
  return moS1000D && mpLists != nullptr && !mpLists->sFindListFile(kListVersions).empty();
}

void CBookBuildHandler::ReadVariable(const std::string& instruction) {
  std::optional<SVariableDefinition> definition = ReadVariableDefinition(instruction);
  // Before kFdkBookBegin there is no list to append to, and the definition is dropped.
  if (!definition || mpVariables == nullptr) return;
  for (std::string* text : {&definition->sName, &definition->sValue}) {
    ReplaceCharSGML(*text, false);
    ConvertUmlautsToHost(*text);
  }
  // The name is tested after the conversions, so what counts is the text that would be stored. A
  // variable without a name is dropped, one without a value gets a single blank.
  if (definition->sName.empty()) return;
  auto entry = std::make_unique<CVariableEntry>();
  entry->msName = definition->sName;
  entry->msValue = definition->sValue.empty() ? " " : definition->sValue;
  mpVariables->Append(std::move(entry));
}

void CBookBuildHandler::ReadBookInstruction(const std::string& instruction) {
  std::size_t blank = instruction.find(' ');
  if (blank == std::string::npos) return;
  std::optional<SEntryBody> body = ReadEntryBody(instruction.substr(blank + 1));
  if (!body) return;
  ReplaceCharSGML(body->sValue, false);
  if (body->sValue.empty()) body->sValue = " ";
  // An instruction precedes the component it describes, whose begin event has not yet raised the
  // count. After two components the entry gets 3, the number Pass1Component reaches at that
  // component.
  const int number = miComponentCount + 1;
  for (const SPageKeyword& keyword : gaPageKeywords) {
    if (!oBegins(instruction, keyword.pcKeyword)) continue;
    // Once a keyword matches, the instruction is used up: a key other than "File" ends the reading
    // without an entry.
    if (body->sKey != "File") return;
    // moS1000D comes from the "Quillon-DTD=" instruction, so a version list read before it is
    // ignored.
    if (keyword.iList == kListVersions && !moS1000D) return;
    if (keyword.iList <= 0) {
      CBookNodeList* list = keyword.iList == 0 ? mpTitlePages.get() : mpFrontPages.get();
      if (list == nullptr) return;
      auto entry = std::make_unique<CPageEntry>();
      entry->miNumber = number;
      entry->msFile = body->sValue;
      entry->mNumbering = body->numbering;
      list->Append(std::move(entry));
    } else if (mpLists != nullptr) {
      auto entry = std::make_unique<CListEntry>();
      entry->miNumber = number;
      entry->miType = keyword.iList;
      entry->msFile = body->sValue;
      entry->mNumbering = body->numbering;
      mpLists->Append(std::move(entry));
    }
    return;
  }
  for (const SChapterKeyword& keyword : gaChapterKeywords) {
    if (!oBegins(instruction, keyword.pcKeyword)) continue;
    ConvertUmlautsToHost(body->sValue);
    // Set before the key is checked, so the level changes even when no entry is made. Modules that
    // begin afterwards copy it into miLevel.
    miCurrentLevel = keyword.iLevel;
    if (body->sKey != "Name" || mpChapters == nullptr) return;
    auto entry = std::make_unique<CChapterEntry>();
    entry->miNumber = number;
    entry->msName = body->sValue;
    entry->miLevel = keyword.iLevel;
    entry->mNumbering = body->numbering;
    mpChapters->Append(std::move(entry));
    return;
  }
}

// The specific "Quillon-..." forms must be tested before the plain "Quillon" prefix, which would
// otherwise catch them once an ident has been read.
void CBookBuildHandler::ReadInstruction(const std::string& instruction) {
  if (oBegins(instruction, "Quillon-Ident")) {
    moSystem = true;
  } else if (oBegins(instruction, "Quirevo-Ident")) {
    moUpperCase = moPublisher = true;
  } else if (oBegins(instruction, "Presseler-Ident")) {
    moLowerCase = moPublisher = true;
  } else if (oCompEqualNoCase(instruction, "Quillon-Debug")) {
    moDebug = true;
  } else if (oBegins(instruction, "Quillon-Variable")) {
    ReadVariable(instruction);
  } else if (oBegins(instruction, "Quillon-DTD=")) {
    // 12 is the length of "Quillon-DTD=", and 17 below that of "Quillon-Language="; a changed
    // keyword needs its number changed too.
    msDtdName = instruction.substr(12);
    moS1000D = oCompEqualNoCase(msDtdName, "S1000D");
  } else if (oBegins(instruction, "Quillon-Language=")) {
    msLanguage = instruction.substr(17);
    moEnglish = oCompEqualNoCase(msLanguage, "en");
  } else if (oFromSystem() && oBegins(instruction, "Quillon")) {
    ReadBookInstruction(instruction);
  } else if (oFromSystem() && oBegins(instruction, "/Quillon") && !oBegins(instruction, "/QuillonTitel") &&
             !oBegins(instruction, "/QuillonFront")) {
    // Closing a section returns to the level above: "QuillonUKap: " sets 1 and its closing
    // instruction brings it back to 0. Title and front pages are exempt because opening them
    // leaves the level as it is.
    --miCurrentLevel;
  }
}

// Fills the module that the latest component begin appended. The caller must have checked
// mpModules, which is used here without a test.
void CBookBuildHandler::ReadModuleElement(const std::string& name, FdkConvObj object) {
  // Most element names differ in length from these.
  const bool dmodule = name.size() == 7 && oCompEqualNoCase(name, "DMODULE");
  const bool issno = name.size() == 5 && oCompEqualNoCase(name, "ISSNO");
  const bool issdate = name.size() == 7 && oCompEqualNoCase(name, "ISSDATE");
  if (!dmodule && !issno && !issdate) return;
  CModuleEntry* module = mpModules->pFindModule(miComponentCount);
  if (module == nullptr) {
    FdkConsole(" *** FEHLER: bei DMODULE fehlt die Id!\n");
    return;
  }
  const std::vector<SFdkAttribute> attributes = vFdkConvObjAttributes(object);
  if (dmodule) {
    for (const SFdkAttribute& attribute : attributes) {
      // Without an ID attribute the ident stays as it was; an ID without a value clears it.
      if (!oCompEqualNoCase(attribute.sName, "ID")) continue;
      SetModuleField(module->msIdent, FirstValue(attribute));
      if (moDebug) FdkPrintf("%s\n", module->msIdent.c_str());
    }
  } else if (issno) {
    for (const SFdkAttribute& attribute : attributes) {
      if (oCompEqualNoCase(attribute.sName, "ISSNO")) SetModuleField(module->msIssueNumber, FirstValue(attribute));
      if (oCompEqualNoCase(attribute.sName, "TYPE")) SetModuleField(module->msIssueType, FirstValue(attribute));
    }
  } else {
    std::optional<std::string> year, month, day;
    for (const SFdkAttribute& attribute : attributes) {
      if (oCompEqualNoCase(attribute.sName, "YEAR")) year = FirstValue(attribute);
      if (oCompEqualNoCase(attribute.sName, "MONTH")) month = FirstValue(attribute);
      if (oCompEqualNoCase(attribute.sName, "DAY")) day = FirstValue(attribute);
    }
    // The date is taken whole or not at all: with YEAR and MONTH but no DAY, all three fields are
    // cleared, and sFormatDate then returns "".
    const bool all = year && month && day;
    SetModuleField(module->msYear, all ? year : std::nullopt);
    SetModuleField(module->msMonth, all ? month : std::nullopt);
    SetModuleField(module->msDay, all ? day : std::nullopt);
  }
}

SConvResult CBookBuildHandler::OnEvent(const SFdkEvent& event, FdkConvObj object) {
  switch (event.iKind) {
    case kFdkReaderBegin: {
      ResetSettings();
      const std::string dtd = sFdkPathName(sFdkDtdFile());
      std::size_t separator = dtd.find_last_of("/\\");
      // The separator is kept, so a file name can be appended directly. A path without one leaves
      // the folder empty, as ResetSettings set it.
      if (separator != std::string::npos) msTemplateFolder = dtd.substr(0, separator + 1);
      break;
    }
    case kFdkReaderEnd:
      if (const SFdkImportFault fault = FdkImportFault(); fault.eKind != eFdkImportFault::None)
        FdkConsole(sImportFaultLine(fault, moEnglish));
      else
        FdkConsole(" *** Daten erfolgreich eingelesen\n");
      break;
    case kFdkBookBegin:
      // Assigning new lists frees those of an earlier book, so pointers to their entries must not
      // be kept across this event.
      mpTitlePages = std::make_unique<CBookNodeList>(CBookNodeList::ePages);
      mpFrontPages = std::make_unique<CBookNodeList>(CBookNodeList::ePages);
      mpLists = std::make_unique<CBookNodeList>(CBookNodeList::eLists);
      mpChapters = std::make_unique<CBookNodeList>(CBookNodeList::eChapters);
      mpModules = std::make_unique<CBookNodeList>(CBookNodeList::eModules);
      mpVariables = std::make_unique<CBookNodeList>(CBookNodeList::eVariables);
      miCurrentLevel = -1;
      break;
    case kFdkBookEnd:
      miComponentCount = 0;
      FdkConsole("\n");
      break;
    case kFdkComponentBegin:
      ++miComponentCount;
      if (mpModules != nullptr) {
        auto module = std::make_unique<CModuleEntry>();
        // The module must be appended before the component's elements arrive, because
        // ReadModuleElement looks it up by this number.
        module->miNumber = miComponentCount;
        module->miLevel = miCurrentLevel;
        mpModules->Append(std::move(module));
      }
      FdkConsole(".");
      break;
    case kFdkInstruction:
      if (oBegins(event.sText, "Fm")) {
        ReadInstruction(sAfterFirstWord(event.sText));
        // An "Fm" instruction ends here; other events go on to CConvHandler::OnEvent below.
        return {0, 0};
      }
      break;
    case kFdkElementBegin:
      if (oFromSystem() && moS1000D && mpModules != nullptr) ReadModuleElement(event.sText, object);
      break;
    default:
      break;
  }
  return CConvHandler::OnEvent(event, object);
}
