// Pass 1: the numbering of every component and the generated lists.
#include "fdk/host_api.h"
#include "book/book_build_handler.h"
#include "chain/conv_handler_chain.h"
#include "fundel/text_tests.h"

namespace {

// Numbers the components of an imported book and creates its generated lists. BeginPass1 works out
// where front matter ends, Pass1Component then numbers one component at a time and creates the
// lists that belong before it, and EndPass1 adds those left over and updates the book. The passes
// share miComponentCount, which is counted anew from zero so that it meets the numbers stored
// during import. Without an ident instruction the components are counted but left unchanged.
struct SListKind {
  int iType;
  const char* pcConsole;
  int iKind;        // property 531
  char cLetter;     // the code letter in the file name
  const char* pcSuffix;
};

// Version lists have no row, since CreateGeneratedLists sends them to CreateVersionList.
const SListKind gaListKinds[] = {
    {kListContents, " ***  - Inhaltsverzeichnis...\n", 0, 'I', "VZ"},
    {kListTables, " ***  - Tabellenverzeichnis...\n", 2, 'T', "VZ"},
    {kListFigures, " ***  - Abbildungsverzeichnis...\n", 1, 'A', "VZ"},
    {kListIndex, " ***  - Index...\n", 7, 'S', "IX"},
};

const SListKind* pListKind(int type) {
  for (const SListKind& kind : gaListKinds)
    if (kind.iType == type) return &kind;
  return nullptr;
}

std::vector<std::string> vWithTitle(const char* title, std::initializer_list<const char*> parents) {
  std::vector<std::string> tags;
  // Builds tags of the form element(parent): "Title" with "Fig" gives "Title(Fig)".
  for (const char* parent : parents) tags.push_back(std::string(title) + "(" + parent + ")");
  return tags;
}

// Pages restart at 1 in the style.
void RestartPages(FdkObj component, int style) {
  FdkSetInt(component, kFdkPropPageMethod, 2);
  FdkSetInt(component, kFdkPropFirstPageNumber, 1);
  FdkSetInt(component, kFdkPropPageStyle, style);
  FdkSetInt(component, kFdkPropPageRestart, 4);
}

// Both numbers the same as before; pages continue unless `restart`.
void SameNumbers(FdkObj component, bool restart) {
  FdkSetInt(component, kFdkPropFirstMethod, 3);
  FdkSetInt(component, kFdkPropSecondMethod, 3);
  if (restart)
    RestartPages(component, kStyleNumeric);
  else
    FdkSetInt(component, kFdkPropPageMethod, 1);
}

}  // namespace

// Replaces the "tmp" of a "tmp.fm" after the first character by the code.
std::string sListFileName(const std::string& name, const std::string& code) {
  // The search starts at 1, so a name that begins with "tmp.fm" stays as it is. "Btmp.fm" with
  // "IVZ" becomes "BIVZ.fm": one character is kept, three are replaced and ".fm" follows.
  const std::size_t at = name.find("tmp.fm", 1);
  if (at == std::string::npos) return name;
  return name.substr(0, at) + code + name.substr(at + 3);
}

void CBookBuildHandler::ApplyNumbering(FdkObj, FdkObj component, const SNumbering& n) {
  // Writes one of the two numbers. Style and text matter only on a restart: a custom style takes
  // the text, other styles set the standard property instead. Any method other than continue or
  // restart is written as "same".
  auto apply = [component](int method, int style, const std::string& text, int methodProp, int standardProp,
                           int styleProp, int textProp) {
    if (method == kNumberContinue) {
      FdkSetInt(component, methodProp, 1);
    } else if (method == kNumberRestart) {
      FdkSetInt(component, methodProp, 2);
      FdkSetInt(component, styleProp, style);
      if (style == kStyleCustom)
        FdkSetString(component, textProp, text);
      else
        FdkSetInt(component, standardProp, 1);
    } else {
      FdkSetInt(component, methodProp, 3);
    }
  };
  apply(n.iFirstMethod, n.iFirstStyle, n.sFirstText, kFdkPropFirstMethod, kFdkPropFirstStandard, kFdkPropFirstStyle,
        kFdkPropFirstText);
  apply(n.iSecondMethod, n.iSecondStyle, n.sSecondText, kFdkPropSecondMethod, kFdkPropSecondStandard,
        kFdkPropSecondStyle, kFdkPropSecondText);
  // Pages know only restart and continue here; kNumberSame also ends up as continue.
  if (n.iPageMethod == kNumberRestart) {
    RestartPages(component, n.iPageStyle);
  } else {
    FdkSetInt(component, kFdkPropPageMethod, 1);
  }
}

void CBookBuildHandler::BeginPass1(FdkObj book) {
  if (oFromSystem()) {
    miFirstList = mpLists != nullptr ? mpLists->iFirstNumber() : miComponentCount;
    miFirstChapter = mpChapters != nullptr ? mpChapters->iFirstNumber() : miComponentCount;
    miFirstBody = miFirstChapter;
    // iFirstNumber gives -1 for an empty list, hence the test for > 0. With the first chapter at 4
    // and the first list at 3, the body starts at 3; without lists it starts at 4.
    if (miFirstList > 0 && miFirstList < miFirstBody) miFirstBody = miFirstList;
    const char* text = "Kapitel und Seiten nummerieren, Verzeichnisse erzeugen...\n";
    FdkSetString(book, kFdkPropStatusLine, text);
    PrintBanner();
    FdkConsole(text);
  }
  // Reset for every book, as Pass1Component counts even when it changes nothing.
  miComponentCount = 0;
}

void CBookBuildHandler::Pass1Component(FdkObj book, FdkObj component) {
  // Entries are found by this count, so it must rise exactly once per component, ahead of the
  // early return.
  const int n = ++miComponentCount;
  if (!oFromSystem()) return;
  const bool titlePages = mpTitlePages != nullptr && mpTitlePages->pFirst() != nullptr;
  if (n == 1 && titlePages) {
    if (const CPageEntry* title = mpTitlePages->pFindPage(1, false)) {
      ApplyNumbering(book, component, title->mNumbering);
    } else {
      // There are title pages but none numbered 1: both numbers become an empty custom text and
      // the pages restart in lower-case Roman.
      FdkSetInt(component, kFdkPropFirstStyle, kStyleCustom);
      FdkSetString(component, kFdkPropFirstText, "");
      FdkSetInt(component, kFdkPropSecondStyle, kStyleCustom);
      FdkSetString(component, kFdkPropSecondText, "");
      RestartPages(component, kStyleRomanLower);
    }
    FdkSetInt(component, kFdkPropTitleComponent, 1);
    FdkSetInt(component, kFdkPropComponentKind, 2);
  } else if (n < miFirstBody) {
    const CPageEntry* front = mpFrontPages != nullptr ? mpFrontPages->pFindPage(n, false) : nullptr;
    if (front != nullptr)
      ApplyNumbering(book, component, front->mNumbering);
    else
      SameNumbers(component, false);
    FdkSetInt(component, kFdkPropComponentKind, 1);
  } else {
    // Page numbers restart at 1 at the component before which the first list goes; the others from
    // there on continue.
    SameNumbers(component, n == miFirstList);
    FdkSetInt(component, kFdkPropComponentKind, 1);
  }
  // Must follow the general numbering above, because a chapter's own numbering overwrites it.
  if (mpChapters != nullptr)
    if (const CChapterEntry* chapter = mpChapters->pFindChapter(n, false))
      ApplyNumbering(book, component, chapter->mNumbering);
  CreateGeneratedLists(book, component);
}

void CBookBuildHandler::EndPass1(FdkObj book) {
  if (!oFromSystem()) return;
  // Component 0 asks for the lists that had no component after them. They must exist before
  // UpdateBook runs.
  CreateGeneratedLists(book, 0);
  FdkConsole(" *** Buch aktualisieren...\n");
  UpdateBook(book);
}

void CBookBuildHandler::CreateGeneratedLists(FdkObj book, FdkObj component) {
  if (mpLists == nullptr) return;
  const bool s1000d = oCompEqualNoCase(msDtdName, "S1000D");
  const bool vxxml = oCompEqualNoCase(msDtdName, "VXXML");
  const char* title = moSystem ? "Title" : "TITLE";
  for (CNode* node = mpLists->pFirst(); node != nullptr; node = node->pNext()) {
    const CListEntry& entry = *static_cast<const CListEntry*>(node);
    // With a component, the entries carrying its number are taken; with 0, those beyond the last
    // one. In a book of 12 components, a list read after the last has number 13 and is made by
    // EndPass1.
    if (component != 0 ? entry.miNumber != miComponentCount : entry.miNumber <= miComponentCount) continue;
    std::vector<std::string> tags;
    switch (entry.miType) {
      case kListContents:
        if (s1000d) tags = vWithTitle(title, {"Para0", "Para0.1", "Para0_kap", "Subp1", "Subp2", "Subp3", "Subp4"});
        if (vxxml) tags = {"Absatz(Chapter)", "Titel(Eb. 1.1)", "Titel(Eb. 1.1.1)"};
        break;
      case kListTables:
        if (s1000d) tags = vWithTitle(title, {"Tab"});
        if (vxxml) tags = {"Ttitle"};
        break;
      case kListFigures:
        if (s1000d) tags = vWithTitle(title, {"Fig"});
        if (vxxml) tags = {"Ftitle"};
        break;
      case kListVersions:
        FdkConsole(" ***  - Versionsverzeichnis...\n");
        if (s1000d) CreateVersionList(book, component, entry);
        // Goes on with the next entry, which also keeps version lists away from pListKind, where
        // they would give null.
        continue;
      case kListIndex:
        if (s1000d) tags = {"Index"};
        break;
      default:
        continue;
    }
    // The four types that get this far all have a row in gaListKinds, so the result can be used
    // without a test. For other DTDs the list is still created, with no tags.
    FdkConsole(pListKind(entry.miType)->pcConsole);
    FdkObj made = CreateListComponent(book, component, entry, tags);
    if (entry.miType == kListContents) muTocComponent = made;
    if (entry.miType == kListTables) muTablesComponent = made;
    if (entry.miType == kListFigures) muFiguresComponent = made;
    if (entry.miType == kListIndex) muIndexComponent = made;
  }
}

// Returns the component after which a new one is inserted: the given one's predecessor, or for 0
// the book's last, found by following the chain. An empty book gives 0.
FdkObj CBookBuildHandler::uPlaceBefore(FdkObj book, FdkObj component) const {
  if (component != 0) return uFdkGetId(component, kFdkPropPreviousComponent);
  FdkObj last = 0;
  for (FdkObj c = uFdkGetId(book, kFdkPropFirstComponent); c != 0; c = uFdkGetId(c, kFdkPropNextComponent)) last = c;
  return last;
}

FdkObj CBookBuildHandler::uNewListComponent(FdkObj book, FdkObj component, const CListEntry& entry) {
  const FdkObj made = uFdkNewSeriesObject(book, kFdkTypeComponent, uPlaceBefore(book, component));
  if (made == 0) return 0;
  ApplyNumbering(book, made, entry.mNumbering);
  FdkSetInt(made, kFdkPropComponentKind, 1);
  return made;
}

FdkObj CBookBuildHandler::CreateListComponent(FdkObj book, FdkObj component, const CListEntry& entry,
                                              const std::vector<std::string>& tags) {
  const SListKind* kind = pListKind(entry.miType);
  if (kind == nullptr) return 0;
  const FdkObj made = uNewListComponent(book, component, entry);
  if (made == 0) return 0;
  FdkSetInt(made, kFdkPropListKind, kind->iKind);
  for (int prop : {kFdkPropListSwitchD, kFdkPropListSwitchA, kFdkPropListSwitchE, kFdkPropListSwitchB,
                   kFdkPropListSwitchC})
    FdkSetInt(made, prop, 1);
  // The host has already named the new component; letter and suffix form the code, such as 'I' and
  // "VZ" for "IVZ".
  const std::string name = sListFileName(sFdkGetString(made, kFdkPropFileName), std::string(1, kind->cLetter) + kind->pcSuffix);
  FdkSetString(made, kFdkPropFileName, name);
  if (entry.miType == kListContents) msTocFile = name;
  // An index collects marker types, the other lists element tags, so the same vector goes to a
  // different property.
  FdkSetStrings(made, entry.miType == kListIndex ? kFdkPropListMarkerTypes : kFdkPropListTags, tags);
  FdkClearLastError();
  FdkSimpleGenerate(book, 1, 1);
  uFdkSimpleSave(made, name, 1);
  return made;
}

void CBookBuildHandler::UpdateBook(FdkObj book) {
  CFdkScript script = vFdkGetUpdateBookDefaultParams();
  // Changes only entries already among the defaults; the rest keep their values, and a missing
  // property is not added.
  for (SFdkPropVal& entry : script)
    if (entry.iProp == kFdkUpdateGenerate || entry.iProp == kFdkUpdateNumbering) entry.iValue = 1;
  iFdkUpdateBook(book, script);
}
