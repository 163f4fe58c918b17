// Books: new components, the update that numbers the components and their
// pages, and the generation of the list components' documents.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>

#include "fdk/host_api.h"
#include "fdk/host_control.h"
#include "host/host_state.h"

namespace {

// Numbers the components of a book and builds its generated lists from what the numbering stored.
// NumberComponents walks the component chain and writes number texts, first page and page count
// onto each component; GenerateLists then collects matching headings and markers from the other
// components' documents and writes them into the list documents. Order matters: list entries read
// the stored texts, so numbering has to run first for them to be current. Documents are shared
// with the rest of the host by path, and one opened here just for reading is closed again. The
// dump at the end reads the same chains and changes no properties.
constexpr std::size_t kEntriesPerPage = 20;

std::string sRoman(int number, bool upper) {
  static const std::pair<int, const char*> parts[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                                      {90, "xc"},  {50, "l"},   {40, "xl"},  {10, "x"},   {9, "ix"},
                                                      {5, "v"},    {4, "iv"},   {1, "i"}};
  std::string text;
  // The table runs from large to small and holds the subtractive pairs, so greedy subtraction is
  // enough: 1994 gives m, cm, xc, iv. Zero and negative numbers give an empty text.
  for (const auto& [value, letters] : parts)
    while (number >= value && number > 0) {
      text += letters;
      number -= value;
    }
  if (upper)
    for (char& c : text) c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string sLetters(int number, bool upper) {
  std::string text;
  while (number > 0) {
    // There is no zero digit, so the number is lowered by one before each division. 28 becomes 27,
    // which gives 'b' and leaves 1; that becomes 0 and gives 'a', so the result is "ab". 26 is "z"
    // and 27 is "aa".
    --number;
    text.insert(text.begin(), static_cast<char>((upper ? 'A' : 'a') + number % 26));
    number /= 26;
  }
  return text;
}

// A number in a style (0 numeric, 1/2 Roman, 3/4 letters).
std::string sStyled(int number, int style) {
  switch (style) {
    case 1: return sRoman(number, true);
    case 2: return sRoman(number, false);
    case 3: return sLetters(number, true);
    case 4: return sLetters(number, false);
    default: return std::to_string(number);
  }
}

// State carried from one component to the next. The style is kept along with the number because a
// continuing component counts on in the style of the last restart, not in its own.
struct SCounter {
  int iNumber = 0;
  int iStyle = 0;
  std::string sText;
};

// One of the two component numbers: restart (2, in a style or a custom
// text), the same as the component before (3) or, else, continue.
void Advance(SCounter& counter, FdkObj component, int methodProp, int styleProp, int textProp) {
  const int method = iFdkGetInt(component, methodProp);
  const int style = iFdkGetInt(component, styleProp);
  // Leaving here keeps number, style and text as the component before had them, a custom text
  // included. On a first component the text is still empty.
  if (method == 3) return;
  counter.iNumber = method == 2 ? 1 : counter.iNumber + 1;
  // A custom text stands for its restart only; counting on is in numerals.
  if (method == 2) counter.iStyle = style;
  else if (counter.iStyle == 11) counter.iStyle = 0;
  // After a restart with custom text "A" (style 11), the next continuing component has number 2
  // and style 0, so it shows "2".
  counter.sText = counter.iStyle == 11 ? sFdkGetString(component, textProp) : sStyled(counter.iNumber, counter.iStyle);
}

bool oIsListComponent(FdkObj component) {
  const SFdkObject* p = pFdkObject(component);
  // What counts is that one of the two list properties has been set, even to an empty list. An
  // unknown handle is no list component.
  return p != nullptr && (p->mStringLists.count(kFdkPropListTags) != 0 || p->mStringLists.count(kFdkPropListMarkerTypes) != 0);
}

// The document of a component, opened for reading when it is not open.
class CComponentDocument {
 public:
  explicit CComponentDocument(FdkObj component) {
    const std::string path = sFdkGetString(component, kFdkPropFileName);
    // An open document is preferred, so unsaved changes are seen and the user's copy is not closed
    // by the destructor. If loading fails too, uGet answers 0 and nothing is closed.
    muDocument = uFdkFindOpenDocument(path);
    if (muDocument == 0) {
      muDocument = uFdkLoadDocument(path);
      moLoaded = muDocument != 0;
    }
  }
  ~CComponentDocument() {
    if (moLoaded) iFdkClose(muDocument, 1);
  }
  // A copy would close the same loaded document a second time.
  CComponentDocument(const CComponentDocument&) = delete;
  CComponentDocument& operator=(const CComponentDocument&) = delete;
  FdkObj uGet() const { return muDocument; }

 private:
  FdkObj muDocument = 0;
  bool moLoaded = false;
};

int iPageCount(FdkObj component) {
  CComponentDocument document(component);
  const std::size_t pages = vFdkChain(uFdkGetId(document.uGet(), kFdkPropFirstBodyPage), kFdkPropNextPage).size();
  // A document without body pages, or one that cannot be loaded, still takes up one page, so the
  // next component does not start on the same page number.
  return pages == 0 ? 1 : static_cast<int>(pages);
}

void NumberComponents(FdkObj book) {
  SCounter first, second;
  int lastPage = 0, pageStyle = 0;
  for (FdkObj component : vFdkChain(uFdkGetId(book, kFdkPropFirstComponent), kFdkPropNextComponent)) {
    Advance(first, component, kFdkPropFirstMethod, kFdkPropFirstStyle, kFdkPropFirstText);
    Advance(second, component, kFdkPropSecondMethod, kFdkPropSecondStyle, kFdkPropSecondText);
    // Pages run on from the component before, and a restart's page style also holds for those that
    // follow. With a restart at 5 in style 2 and two pages, the text is "v", lastPage becomes 6
    // and the next component starts at "vii".
    int firstPage = lastPage + 1;
    if (iFdkGetInt(component, kFdkPropPageMethod) == 2) {
      firstPage = iFdkGetInt(component, kFdkPropFirstPageNumber);
      pageStyle = iFdkGetInt(component, kFdkPropPageStyle);
    }
    const int count = iPageCount(component);
    FdkSetString(component, kFdkPropFirstNumberText, first.sText);
    FdkSetString(component, kFdkPropSecondNumberText, second.sText);
    FdkSetInt(component, kFdkPropFirstPage, firstPage);
    FdkSetInt(component, kFdkPropPageCount, count);
    FdkSetString(component, kFdkPropPageNumberText, sStyled(firstPage, pageStyle));
    lastPage = firstPage + count - 1;
  }
}

std::string sElementName(FdkObj element) {
  return sFdkGetString(uFdkGetId(element, kFdkPropElementDefinition), kFdkPropName);
}

// Paragraph tags and marker types are matched without regard to case.
std::string sFolded(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which 8-bit characters can have where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::set<std::string> vFoldedSet(const std::vector<std::string>& texts) {
  std::set<std::string> set;
  for (const std::string& text : texts) set.insert(sFolded(text));
  return set;
}

std::string sJoinedText(FdkObj object) {
  std::string text;
  for (const SFdkTextItem& item : vFdkGetText(object, kFdkTextString)) text += item.sText;
  return text;
}

// The three texts of one line in a list, with their separators already attached: a tab ends the
// number and 0x08 ends the page.
struct SListEntry {
  std::string sNumber, sTitle, sPage;
};

SListEntry EntryOf(FdkObj component, const std::string& title) {
  std::string first = sFdkGetString(component, kFdkPropFirstNumberText);
  std::string second = sFdkGetString(component, kFdkPropSecondNumberText);
  // The dot appears only between two numbers that both exist: "2" and "1" give "2.1", while "2"
  // alone stays "2". The page text used below is that of the component's first page, whichever
  // page the heading stands on.
  std::string number = first.empty() || second.empty() ? first + second : first + "." + second;
  return {number + "\t", title, sFdkGetString(component, kFdkPropPageNumberText) + "\x08"};
}

void CollectHeadings(FdkObj element, FdkObj component, const std::set<std::string>& tags,
                     std::vector<SListEntry>& entries, int depth) {
  // Bounds the recursion, so a very deep or cyclic element tree cannot exhaust the stack.
  if (depth > 1000) return;
  for (FdkObj child : vFdkChain(uFdkGetId(element, kFdkPropFirstChild), kFdkPropNextSibling)) {
    // A tag names an element together with its parent, as in "Title(Chapter)". The root element
    // has no parent here and is never matched itself.
    if (tags.count(sFolded(sElementName(child) + "(" + sElementName(element) + ")")) != 0)
      entries.push_back(EntryOf(component, sJoinedText(child)));
    // The search goes on below a match as well, so a heading nested in another gets its own entry,
    // after the outer one.
    CollectHeadings(child, component, tags, entries, depth + 1);
  }
}

std::vector<SListEntry> vEntries(FdkObj book, FdkObj list) {
  const std::set<std::string> tags = vFoldedSet(vFdkGetStrings(list, kFdkPropListTags));
  const std::set<std::string> types = vFoldedSet(vFdkGetStrings(list, kFdkPropListMarkerTypes));
  std::vector<SListEntry> entries;
  for (FdkObj component : vFdkChain(uFdkGetId(book, kFdkPropFirstComponent), kFdkPropNextComponent)) {
    // Lists are not sources for other lists, or for themselves. Of the remaining components, each
    // contributes its headings first and its markers after them, in book order.
    if (oIsListComponent(component)) continue;
    CComponentDocument document(component);
    if (document.uGet() == 0) continue;
    CollectHeadings(uFdkGetId(uFdkGetId(document.uGet(), kFdkPropMainFlow), kFdkPropRootElement), component, tags,
                    entries, 0);
    for (FdkObj marker : vFdkChain(uFdkGetId(document.uGet(), kFdkPropFirstMarker), kFdkPropNextMarker))
      if (types.count(sFolded(sFdkGetString(marker, kFdkPropMarkerType))) != 0)
        entries.push_back(EntryOf(component, sFdkGetString(marker, kFdkPropMarkerText)));
  }
  return entries;
}

// The list component's document: its entries, twenty a page, saved; a
// document that exists keeps its formats and master pages.
void WriteListDocument(FdkObj book, FdkObj list) {
  const std::string path = sFdkGetString(list, kFdkPropFileName);
  FdkObj document = uFdkFindOpenDocument(path);
  const bool wasOpen = document != 0;
  if (!wasOpen) document = uFdkLoadDocument(path);
  if (document == 0) document = uFdkNewDocument(path);
  // Cutting the link to the first body page drops the old list content, so a new run replaces the
  // entries instead of adding to them. Formats and master pages are not touched.
  FdkSetId(document, kFdkPropFirstBodyPage, 0);
  FdkSetId(document, kFdkPropLayoutPage, 0);
  const std::vector<SListEntry> entries = vEntries(book, list);
  FdkObj page = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Starts a page at entries 0, 20, 40 and so on, so 45 entries take three pages. Without
    // entries the document has no body page.
    if (i % kEntriesPerPage == 0) page = uFdkAppendBodyPage(document);
    FdkObj frame = uFdkGetId(page, kFdkPropPageFrame);
    FdkObj text = uFdkGetId(frame, kFdkPropFirstGraphic);
    // The first entry of a page creates the text frame; the following ones find it as the frame's
    // first graphic and append to it.
    if (text == 0) text = uFdkAppendTextFrame(page, {});
    for (const std::string* item : {&entries[i].sNumber, &entries[i].sTitle, &entries[i].sPage})
      FdkAppendObjectText(text, {kFdkTextString, *item});
  }
  uFdkSave(document, path, vFdkGetSaveDefaultParams(), nullptr);
  // The save comes first because the document may be closed here; one that was open before stays
  // open.
  if (!wasOpen) iFdkClose(document, 1);
}

void GenerateLists(FdkObj book) {
  for (FdkObj component : vFdkChain(uFdkGetId(book, kFdkPropFirstComponent), kFdkPropNextComponent))
    if (oIsListComponent(component)) WriteListDocument(book, component);
}

std::string sDefaultComponentName(FdkObj book) {
  const std::string& fixed = rHostState().sNewComponentName;
  if (!fixed.empty()) return fixed;
  std::filesystem::path path(sFdkGetString(book, kFdkPropFileName));
  // For "/docs/guide.book" this gives "/docs/guidetmp.fm". Every new component of a book starts
  // with this same name until a caller sets another.
  return (path.parent_path() / (path.stem().string() + "tmp.fm")).string();
}

}  // namespace

void FdkSetNewComponentName(const std::string& path) { rHostState().sNewComponentName = path; }

// The next links are the authority and the previous links are rebuilt from them, so this has to
// run after each change to the chain.
void FdkRelinkComponents(FdkObj book) {
  FdkObj previous = 0;
  for (FdkObj component : vFdkChain(uFdkGetId(book, kFdkPropFirstComponent), kFdkPropNextComponent)) {
    FdkSetId(component, kFdkPropPreviousComponent, previous);
    previous = component;
  }
}

FdkObj uFdkNewSeriesObject(FdkObj book, int type, FdkObj previous) {
  if (iFdkObjectType(book) != kFdkTypeBook || type != kFdkTypeComponent) return 0;
  FdkObj component = uFdkNewObject(kFdkTypeComponent, {});
  FdkSetString(component, kFdkPropFileName, sDefaultComponentName(book));
  if (previous == 0) {
    // The new component takes over the old link before the book or the previous component is
    // pointed at it; in the reverse order it would link to itself.
    FdkSetId(component, kFdkPropNextComponent, uFdkGetId(book, kFdkPropFirstComponent));
    FdkSetId(book, kFdkPropFirstComponent, component);
  } else {
    FdkSetId(component, kFdkPropNextComponent, uFdkGetId(previous, kFdkPropNextComponent));
    FdkSetId(previous, kFdkPropNextComponent, component);
  }
  FdkRelinkComponents(book);
  return component;
}

// Numbers first and generates second, without a script to switch either off. The two flags are
// only recorded in the call log.
void FdkSimpleGenerate(FdkObj book, int interactive, int makeVisible) {
  if (iFdkObjectType(book) != kFdkTypeBook) return;
  FdkRecordCall("generate " + std::to_string(book) + " " + std::to_string(interactive) + " " +
                std::to_string(makeVisible));
  NumberComponents(book);
  GenerateLists(book);
}

CFdkScript vFdkGetUpdateBookDefaultParams() { return {{1, 0}, {kFdkUpdateGenerate, 0}, {kFdkUpdateNumbering, 0}}; }

int iFdkUpdateBook(FdkObj book, const CFdkScript& script) {
  if (iFdkObjectType(book) != kFdkTypeBook) {
    rHostState().iLastError = kFdkErrBadObject;
    return kFdkErrBadObject;
  }
  // A property that is absent from the script counts as off, just like one with value 0, so the
  // default script changes nothing until a caller switches an entry on.
  auto isSet = [&](int prop) {
    int index = iFdkGetPropIndex(script, prop);
    return index >= 0 && script[static_cast<std::size_t>(index)].iValue != 0;
  };
  FdkRecordCall("update-book " + std::to_string(book) + " generate=" + std::to_string(isSet(kFdkUpdateGenerate)) +
                " numbering=" + std::to_string(isSet(kFdkUpdateNumbering)));
  if (isSet(kFdkUpdateNumbering)) NumberComponents(book);
  if (isSet(kFdkUpdateGenerate)) GenerateLists(book);
  return 0;
}

FdkObj uFdkSimpleSave(FdkObj object, const std::string& name, int /*interactive*/) {
  FdkObj document = object;
  // A component is resolved through its file name to a document that is already open; none is
  // loaded for the save, and the answer is 0 when there is none.
  if (iFdkObjectType(object) == kFdkTypeComponent) document = uFdkFindOpenDocument(sFdkGetString(object, kFdkPropFileName));
  if (iFdkObjectType(document) != kFdkTypeDocument) return 0;
  CFdkScript status;
  FdkObj saved = uFdkSave(document, name, vFdkGetSaveDefaultParams(), &status);
  if (saved == 0) rHostState().iLastError = kFdkErrBadFile;
  return saved;
}

namespace {

std::string sPrintable(const std::string& text) {
  std::string out;
  // Read as unsigned so that bytes from 0x80 up compare as large values and print as two hex
  // digits: 0xE9 becomes "\xE9".
  for (unsigned char c : text) {
    if (c == '\t') {
      out += "\\t";
    } else if (c == 0x08) {
      out += "\\b";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string sJoinedItems(FdkObj object, const char* separator) {
  std::string out;
  for (const SFdkTextItem& item : vFdkGetText(object, kFdkTextString)) out += (out.empty() ? "" : separator) + item.sText;
  return out;
}

void DumpDocument(FdkObj document, std::vector<std::string>& out) {
  int number = 0;
  for (FdkObj page : vFdkChain(uFdkGetId(document, kFdkPropFirstBodyPage), kFdkPropNextPage)) {
    // Counts every body page, also those without text that print no line, so the numbers shown are
    // the real positions.
    ++number;
    std::string items;
    for (FdkObj frame : vFdkChain(uFdkGetId(page, kFdkPropPageFrame), kFdkPropNextFrame))
      for (FdkObj graphic : vFdkChain(uFdkGetId(frame, kFdkPropFirstGraphic), kFdkPropNextGraphic))
        if (iFdkObjectType(graphic) == kFdkTypeTextFrame) items += (items.empty() ? "" : " / ") + sJoinedItems(graphic, " / ");
    if (!items.empty()) out.push_back("  page " + std::to_string(number) + ": " + sPrintable(items));
  }
  for (FdkObj table : vFdkChain(uFdkGetId(document, kFdkPropFirstTable), kFdkPropNextTable))
    for (FdkObj row : vFdkChain(uFdkGetId(table, kFdkPropFirstRow), kFdkPropNextRow)) {
      std::string cells;
      // A flag rather than a test for empty text keeps the bar after an empty first cell: "" and
      // "x" give "|x".
      bool first = true;
      for (FdkObj cell : vFdkChain(uFdkGetId(row, kFdkPropFirstCell), kFdkPropNextCell)) {
        cells += (first ? "" : "|") + sJoinedItems(cell, "");
        first = false;
      }
      out.push_back("  row: " + sPrintable(cells));
    }
}

}  // namespace

std::vector<std::string> vFdkDumpBook(FdkObj book) {
  std::vector<std::string> out;
  for (FdkObj component : vFdkChain(uFdkGetId(book, kFdkPropFirstComponent), kFdkPropNextComponent)) {
    std::string line = std::filesystem::path(sFdkGetString(component, kFdkPropFileName)).filename().string() + ":";
    for (const std::string& prop : vFdkSetProperties(component))
      if (std::stoi(prop) != kFdkPropFileName) line += " " + prop;
    out.push_back(sPrintable(line));
    CComponentDocument document(component);
    DumpDocument(document.uGet(), out);
  }
  return out;
}
