/*
 * Helpers that drive a CBookBuildHandler without the real host and turn its results into
 * comparable text. FeedBook plays the import and RunPass plays one of the three passes over a book
 * from uMakeBook, whose component files WriteComponentDocuments can create beforehand. The dump
 * functions read back the model, the flags, the component properties and the element trees.
 * BuildTree and sTree share one notation for trees, so a test can write a document and its
 * expected result in the same way.
 */
#include "book/book_test_support.h"

#include <cctype>
#include <filesystem>

#include "doc/fm_doc.h"
#include "fdk/host_api.h"
#include "fdk/host_control.h"

namespace {

// Prints for example "2/11/A 2/0/ 2/0": the first and second part carry a text after the style,
// the page does not.
std::string sNumbering(const SNumbering& n) {
  auto part = [](int method, int style, const std::string& text) {
    return std::to_string(method) + "/" + std::to_string(style) + "/" + text;
  };
  return part(n.iFirstMethod, n.iFirstStyle, n.sFirstText) + " " + part(n.iSecondMethod, n.iSecondStyle, n.sSecondText) +
         " " + std::to_string(n.iPageMethod) + "/" + std::to_string(n.iPageStyle);
}

// The cast is unchecked, so T has to be the entry type the list holds. A list that does not exist,
// as for a single document, adds no lines.
template <class T, class F>
void DumpList(const CBookNodeList* list, std::vector<std::string>& out, F line) {
  if (list == nullptr) return;
  for (CNode* node = list->pFirst(); node != nullptr; node = node->pNext()) out.push_back(line(*static_cast<T*>(node)));
}

}  // namespace

// Sends no end events; a test that needs kFdkBookEnd or kFdkReaderEnd sends them itself.
void FeedBook(CBookBuildHandler& builder, const std::vector<std::string>& steps) {
  builder.OnEvent({kFdkReaderBegin, {}}, 0);
  builder.OnEvent({kFdkBookBegin, {}}, 0);
  for (const std::string& step : steps) {
    if (step == "|")
      builder.OnEvent({kFdkComponentBegin, {}}, 0);
    else
      builder.OnEvent({kFdkInstruction, "Fm " + step}, 0);
  }
}

// The lists come in a fixed order, whatever order the instructions had, and entries within a list
// stay in list order.
std::vector<std::string> vDumpModel(const CBookBuildHandler& b) {
  std::vector<std::string> out;
  DumpList<CPageEntry>(b.mpTitlePages.get(), out, [](const CPageEntry& e) {
    return "title " + std::to_string(e.miNumber) + " " + e.msFile + " " + sNumbering(e.mNumbering);
  });
  DumpList<CPageEntry>(b.mpFrontPages.get(), out, [](const CPageEntry& e) {
    return "front " + std::to_string(e.miNumber) + " " + e.msFile + " " + sNumbering(e.mNumbering);
  });
  DumpList<CListEntry>(b.mpLists.get(), out, [](const CListEntry& e) {
    return "list " + std::to_string(e.miNumber) + " " + std::to_string(e.miType) + " " + e.msFile + " " +
           sNumbering(e.mNumbering);
  });
  DumpList<CChapterEntry>(b.mpChapters.get(), out, [](const CChapterEntry& e) {
    return "chapter " + std::to_string(e.miNumber) + " " + std::to_string(e.miLevel) + " [" + e.msName + "] " +
           sNumbering(e.mNumbering);
  });
  DumpList<CModuleEntry>(b.mpModules.get(), out, [](const CModuleEntry& e) {
    return "module " + std::to_string(e.miNumber) + " " + std::to_string(e.miLevel) + " " + e.msIdent + " " +
           e.msIssueNumber + " " + e.msIssueType + " " + e.msYear + "-" + e.msMonth + "-" + e.msDay;
  });
  DumpList<CVariableEntry>(b.mpVariables.get(), out,
                           [](const CVariableEntry& e) { return "variable [" + e.msName + "]=[" + e.msValue + "]"; });
  return out;
}

std::string sFlags(const CBookBuildHandler& b) {
  return "sys=" + std::to_string(b.moSystem) + " pub=" + std::to_string(b.moPublisher) +
         " up=" + std::to_string(b.moUpperCase) + " low=" + std::to_string(b.moLowerCase) +
         " dbg=" + std::to_string(b.moDebug) + " s1000d=" + std::to_string(b.moS1000D) + " dtd=" + b.msDtdName +
         " lang=" + b.msLanguage + " en=" + std::to_string(b.moEnglish) + " level=" + std::to_string(b.miCurrentLevel);
}

// Names the components c1.fm, c2.fm and so on but writes no files. Pass 1 needs none; for passes 2
// and 3 the documents must exist in the folder.
FdkObj uMakeBook(const std::string& folder, int count) {
  FdkObj book = uFdkNewBook(folder + "/x.book");
  FdkSetId(0, kFdkPropActiveBook, book);
  for (int i = 1; i <= count; ++i) uFdkAppendComponent(book, folder + "/c" + std::to_string(i) + ".fm");
  return book;
}

void RunPass(CBookBuildHandler& builder, FdkObj book, int pass) {
  if (pass == 1) builder.BeginPass1(book);
  if (pass == 2) builder.BeginPass2(book);
  if (pass == 3) builder.BeginPass3(book);
  // The next component is fetched after the current one has been handled, so one that a pass
  // inserts right behind it is visited too.
  for (FdkObj c = uFdkGetId(book, kFdkPropFirstComponent); c != 0; c = uFdkGetId(c, kFdkPropNextComponent)) {
    if (pass == 1) {
      // Pass 1 works on the book's components alone and opens no document.
      builder.Pass1Component(book, c);
      continue;
    }
    // Asked before the document is opened, so a component that pass 3 declines is neither loaded
    // nor saved.
    if (pass == 3 && !builder.oTakesPass3Component(book, c)) continue;
    CFmDoc document;
    // A component that does not open is passed over without a message, so a missing file shows up
    // in a test only as a missing result.
    if (!document.oOpen(sFdkGetString(c, kFdkPropFileName), 0, 0, 0, 0)) continue;
    if (pass == 2) builder.Pass2Component(book, c, document);
    if (pass == 3) builder.Pass3Component(book, c, document);
    FdkSetInt(c, kFdkPropComponentFlag, 0);
    document.oSave(nullptr);
    document.Close();
  }
  if (pass == 1) builder.EndPass1(book);
  if (pass == 2) builder.EndPass2(book);
  if (pass == 3) builder.EndPass3(book);
}

std::vector<std::string> vDumpComponents(FdkObj book) {
  std::vector<std::string> out;
  for (FdkObj c = uFdkGetId(book, kFdkPropFirstComponent); c != 0; c = uFdkGetId(c, kFdkPropNextComponent)) {
    std::string line = std::filesystem::path(sFdkGetString(c, kFdkPropFileName)).filename().string() + ":";
    for (const std::string& prop : vFdkSetProperties(c)) {
      // The strings look like "211=3", and std::stoi stops at the equals sign.
      const int number = std::stoi(prop);
      // The file name already heads the line, and the component flag is written by RunPass itself;
      // neither belongs to the numbering under test.
      if (number != kFdkPropFileName && number < 3000 && number != kFdkPropComponentFlag) line += " " + prop;
    }
    out.push_back(line);
  }
  return out;
}

// Gives "ID=a TYPE=b". Several values of one attribute are joined without a separator, and an
// attribute without a value ends at its equals sign.
std::string sAttributes(FdkObj document, FdkObj element) {
  std::string out;
  for (const SFdkAttribute& attribute : vFdkGetAttributes(document, element)) {
    out += (out.empty() ? "" : " ") + attribute.sName + "=";
    for (const std::string& value : attribute.vValues) out += value;
  }
  return out;
}

namespace {

// Recursive reader of the tree notation, such as Para[ID=x]!entry!'text'(Child Child). The parts
// after the name are optional but must come in this order. Nested calls share the one position,
// and the text is held by reference, so it must outlive the reader.
struct STreeReader {
  FdkObj uDocument;
  const std::string& rText;
  std::size_t uPos = 0;

  // Expects the position on the opening character and leaves it behind the closing one: for
  // "[a=b]x" it returns "a=b" and stops at x. Without a closing character the rest of the text is
  // returned.
  std::string sUntil(char end) {
    const std::size_t start = ++uPos;
    uPos = rText.find(end, start);
    if (uPos == std::string::npos) uPos = rText.size();
    return rText.substr(start, uPos++ - start);
  }
  FdkObj uNode(FdkObj parent) {
    std::size_t start = uPos;
    while (uPos < rText.size() && (std::isalnum(static_cast<unsigned char>(rText[uPos])) || rText[uPos] == '_' ||
                                   rText[uPos] == '.'))
      ++uPos;
    const std::string name = rText.substr(start, uPos - start);
    // A definition is created the first time a name occurs and reused afterwards, so a document
    // needs no prepared element catalog.
    FdkObj definition = uFdkGetNamedObject(uDocument, kFdkTypeElementDefinition, name);
    if (definition == 0) definition = uFdkNewNamedObjectIn(uDocument, kFdkTypeElementDefinition, name);
    const FdkObj element = uFdkNewElement(uDocument, definition, parent, 0);
    if (uPos < rText.size() && rText[uPos] == '[') {
      std::vector<SFdkAttribute> attributes;
      std::string list = sUntil(']');
      // Splits at blanks, then at the first equals sign: "a=1 b=2" gives a with 1 and b with 2. A
      // value therefore cannot contain a blank.
      for (std::size_t at = 0; at < list.size();) {
        std::size_t blank = list.find(' ', at);
        std::string pair = list.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        const std::size_t equals = pair.find('=');
        attributes.push_back({pair.substr(0, equals), {pair.substr(equals + 1)}});
        at = blank == std::string::npos ? list.size() : blank + 1;
      }
      FdkSetAttributes(uDocument, element, attributes);
    }
    if (uPos < rText.size() && rText[uPos] == '!') uFdkAppendMarker(uDocument, element, "Index", sUntil('!'));
    if (uPos < rText.size() && rText[uPos] == '\'') FdkAppendObjectText(element, {kFdkTextString, sUntil('\'')});
    if (uPos < rText.size() && rText[uPos] == '(') {
      ++uPos;
      while (uPos < rText.size() && rText[uPos] != ')') {
        if (rText[uPos] == ' ') ++uPos;
        else uNode(element);
      }
      ++uPos;
    }
    return element;
  }
};

// Writes an element back in the reader's notation. Text is printed just for elements without
// children, and markers are not printed, so a tree with either does not come back word for word.
std::string sElementTree(FdkObj document, FdkObj element) {
  std::string out = sFdkGetString(uFdkGetId(element, kFdkPropElementDefinition), kFdkPropName);
  const std::string attributes = sAttributes(document, element);
  if (!attributes.empty()) out += "[" + attributes + "]";
  const FdkObj first = uFdkGetId(element, kFdkPropFirstChild);
  if (first == 0) {
    std::string text;
    for (const SFdkTextItem& item : vFdkGetText(element, kFdkTextString)) text += item.sText;
    // Tests for text items, not for characters, so an empty item still prints as ''.
    if (!vFdkGetText(element, kFdkTextString).empty()) out += "'" + text + "'";
    return out;
  }
  out += "(";
  for (FdkObj child = first; child != 0; child = uFdkGetId(child, kFdkPropNextSibling))
    out += (child == first ? "" : " ") + sElementTree(document, child);
  return out + ")";
}

}  // namespace

void BuildTree(FdkObj document, const std::string& tree) {
  STreeReader reader{document, tree};
  // Parent 0 makes the first element the root of the document.
  reader.uNode(0);
}

// An empty string means that the main flow has no root element.
std::string sTree(FdkObj document) {
  const FdkObj root = uFdkGetId(uFdkGetId(document, kFdkPropMainFlow), kFdkPropRootElement);
  return root == 0 ? std::string() : sElementTree(document, root);
}

// Tree 0 becomes c1.fm, matching the names uMakeBook gives the components. Each document is closed
// after saving, so that RunPass opens it from the file.
void WriteComponentDocuments(const std::string& folder, const std::vector<std::string>& trees) {
  for (std::size_t i = 0; i < trees.size(); ++i) {
    const std::string name = folder + "/c" + std::to_string(i + 1) + ".fm";
    FdkObj document = uFdkNewDocument(name);
    BuildTree(document, trees[i]);
    uFdkSave(document, name, vFdkGetSaveDefaultParams(), nullptr);
    iFdkClose(document, 1);
  }
}
