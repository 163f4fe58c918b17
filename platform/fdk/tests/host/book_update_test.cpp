#include <gtest/gtest.h>

#include "fdk/structure_api.h"
#include "fdk_test.h"

namespace {

using Lines = std::vector<std::string>;

class BookUpdate : public CFdkTest {
 protected:
  // A chapter document with a title heading per name, and markers.
  void WriteChapter(const std::string& name, const Lines& titles, const Lines& markers = {}) {
    FdkObj document = uFdkNewDocument(mTemp / name);
    FdkObj para = uFdkNewNamedObjectIn(document, kFdkTypeElementDefinition, "Para0");
    FdkObj title = uFdkNewNamedObjectIn(document, kFdkTypeElementDefinition, "Title");
    FdkObj root = uFdkNewElement(document, uFdkNewNamedObjectIn(document, kFdkTypeElementDefinition, "Doc"), 0, 0);
    for (const std::string& text : titles) {
      FdkObj heading = uFdkNewElement(document, title, uFdkNewElement(document, para, root, 0), 0);
      FdkAppendObjectText(heading, {kFdkTextString, text});
    }
    for (const std::string& text : markers) uFdkAppendMarker(document, root, "Index", text);
    uFdkAppendBodyPage(document);
    uFdkAppendBodyPage(document);
    uFdkSave(document, mTemp / name, vFdkGetSaveDefaultParams(), nullptr);
    iFdkClose(document, 1);
  }
  // The string items of each page of a list document.
  Lines vPages(const std::string& name) {
    FdkObj document = uFdkOpen(mTemp / name, {}, nullptr);
    Lines pages;
    for (FdkObj page : vFdkChain(uFdkGetId(document, kFdkPropFirstBodyPage), kFdkPropNextPage)) {
      std::string text;
      FdkObj frame = uFdkGetId(uFdkGetId(page, kFdkPropPageFrame), kFdkPropFirstGraphic);
      for (const SFdkTextItem& item : vFdkGetText(frame, kFdkTextString)) text += item.sText + "|";
      pages.push_back(text);
    }
    iFdkClose(document, 1);
    return pages;
  }
  CTempFolder mTemp;
};

TEST_F(BookUpdate, NewComponentsAndTheirLinks) {
  FdkObj book = uFdkNewBook(mTemp / "manual.book");
  FdkObj first = uFdkAppendComponent(book, mTemp / "a.fm");
  FdkObj second = uFdkAppendComponent(book, mTemp / "b.fm");
  FdkObj between = uFdkNewSeriesObject(book, kFdkTypeComponent, first);
  FdkObj front = uFdkNewSeriesObject(book, kFdkTypeComponent, 0);
  EXPECT_EQ(vFdkChain(uFdkGetId(book, kFdkPropFirstComponent), kFdkPropNextComponent),
            (std::vector<FdkObj>{front, first, between, second}));
  EXPECT_EQ(uFdkGetId(between, kFdkPropPreviousComponent), first);
  EXPECT_EQ(uFdkGetId(second, kFdkPropPreviousComponent), between);
  EXPECT_EQ(uFdkGetId(front, kFdkPropPreviousComponent), 0u);
  EXPECT_EQ(sFdkGetString(between, kFdkPropFileName), mTemp / "manualtmp.fm");
  FdkSetNewComponentName("fixed.fm");
  EXPECT_EQ(sFdkGetString(uFdkNewSeriesObject(book, kFdkTypeComponent, second), kFdkPropFileName), "fixed.fm");
  EXPECT_EQ(uFdkNewSeriesObject(book, kFdkTypeDocument, 0), 0u);
  EXPECT_EQ(uFdkNewSeriesObject(first, kFdkTypeComponent, 0), 0u);
}

TEST_F(BookUpdate, NumberTextsAndPages) {
  struct SComponent {
    Lines vSet;  // "prop=value", strings as "prop='text'"
    const char* pcExpected;  // first text, second text, page text, first page
  };
  const std::vector<SComponent> components = {
      {{"211=2", "213=11", "214='A'", "215=2", "217=0", "524=2", "224=1", "225=2"}, "A 1 i 1"},
      {{"211=3", "215=1", "524=1"}, "A 2 iii 3"},
      {{"211=1", "215=3", "524=1"}, "2 2 v 5"},
      {{"211=2", "213=1", "215=2", "217=4", "524=2", "224=1", "225=0"}, "I a 1 1"},
      {{"211=1", "215=1", "524=2", "224=7", "225=3"}, "II b G 7"},
  };
  FdkObj book = uFdkNewBook(mTemp / "x.book");
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string name = "c" + std::to_string(i) + ".fm";
    WriteChapter(name, {});
    FdkObj component = uFdkAppendComponent(book, mTemp / name);
    for (const std::string& set : components[i].vSet) {
      const int prop = std::stoi(set);
      const std::string value = set.substr(set.find('=') + 1);
      if (value[0] == '\'')
        FdkSetString(component, prop, value.substr(1, value.size() - 2));
      else
        FdkSetInt(component, prop, std::stoi(value));
    }
  }
  CFdkScript script = vFdkGetUpdateBookDefaultParams();
  EXPECT_EQ(iFdkUpdateBook(book, script), 0);
  EXPECT_EQ(sFdkGetString(uFdkGetId(book, kFdkPropFirstComponent), kFdkPropFirstNumberText), "") << "8 not set";
  for (SFdkPropVal& entry : script) entry.iValue = entry.iProp == kFdkUpdateNumbering ? 1 : entry.iValue;
  EXPECT_EQ(iFdkUpdateBook(book, script), 0);
  std::size_t i = 0;
  for (FdkObj c : vFdkChain(uFdkGetId(book, kFdkPropFirstComponent), kFdkPropNextComponent)) {
    const std::string got = sFdkGetString(c, kFdkPropFirstNumberText) + " " + sFdkGetString(c, kFdkPropSecondNumberText) +
                            " " + sFdkGetString(c, kFdkPropPageNumberText) + " " +
                            std::to_string(iFdkGetInt(c, kFdkPropFirstPage));
    EXPECT_EQ(got, components[i].pcExpected) << "component " << i;
    ++i;
  }
  EXPECT_EQ(iFdkUpdateBook(0, script), kFdkErrBadObject);
}

TEST_F(BookUpdate, GenerateWritesTheListDocuments) {
  Lines many;
  for (int i = 0; i < 21; ++i) many.push_back("T" + std::to_string(i));
  WriteChapter("a.fm", {"Alpha", "Beta"}, {"Pump", "Valve"});
  WriteChapter("b.fm", many);
  FdkObj book = uFdkNewBook(mTemp / "x.book");
  FdkObj a = uFdkAppendComponent(book, mTemp / "a.fm");
  uFdkAppendComponent(book, mTemp / "b.fm");
  FdkSetInt(a, kFdkPropFirstMethod, 3);
  FdkSetInt(a, kFdkPropSecondMethod, 2);
  FdkObj b = uFdkGetId(a, kFdkPropNextComponent);
  FdkSetInt(b, kFdkPropFirstMethod, 3);
  FdkSetInt(b, kFdkPropSecondMethod, 1);
  FdkObj contents = uFdkAppendComponent(book, mTemp / "toc.fm");
  FdkSetStrings(contents, kFdkPropListTags, {"title(PARA0)"});
  FdkObj index = uFdkAppendComponent(book, mTemp / "index.fm");
  FdkSetStrings(index, kFdkPropListMarkerTypes, {"Index"});
  FdkObj other = uFdkAppendComponent(book, mTemp / "other.fm");
  FdkSetStrings(other, kFdkPropListTags, {"Doc(Title)", "Title(Doc)"});
  FdkSimpleGenerate(book, 1, 1);

  const Lines toc = vPages("toc.fm");
  ASSERT_EQ(toc.size(), 2u) << "twenty entries a page";
  EXPECT_EQ(toc[0].rfind("1\t|Alpha|1\x08|1\t|Beta|1\x08|2\t|T0|3\x08|", 0), 0u) << toc[0];
  EXPECT_EQ(toc[1], "2\t|T18|3\x08|2\t|T19|3\x08|2\t|T20|3\x08|");
  EXPECT_EQ(vPages("index.fm"), Lines{"1\t|Pump|1\x08|1\t|Valve|1\x08|"});
  EXPECT_EQ(vPages("other.fm"), Lines{}) << "a tag is the element's name with its parent's";
}

TEST_F(BookUpdate, SavedDocumentsKeepTheirObjects) {
  FdkObj document = uFdkNewDocument(mTemp / "d.fm");
  FdkObj definition = uFdkNewNamedObjectIn(document, kFdkTypeElementDefinition, "Chapter");
  EXPECT_EQ(uFdkNewNamedObjectIn(document, kFdkTypeElementDefinition, "Chapter"), 0u);
  FdkObj root = uFdkNewElement(document, definition, 0, 0);
  FdkObj last = uFdkNewElement(document, definition, root, 0);
  FdkObj first = uFdkNewElement(document, definition, root, last);
  FdkSetAttributes(document, first, {{"Id", {"a\"<&\xe4"}}});
  FdkAppendObjectText(last, {kFdkTextString, "end"});
  FdkAddText(document, last, 0, "start ");
  FdkAddText(document, last, 5, "!");
  FdkSetString(uFdkNewNamedObjectIn(document, kFdkTypeVariableFormat, "V"), kFdkPropVariableDefinition, "value");
  FdkObj table = uFdkAppendTable(document, 2, 3);
  EXPECT_EQ(iFdkAddRows(document, uFdkGetId(table, kFdkPropFirstRow), kFdkRowsBelow, 2), 0);
  EXPECT_EQ(iFdkAddRows(document, table, kFdkRowsBelow, 1), kFdkErrBadObject);
  uFdkAppendMarker(document, first, "Index", "entry");
  uFdkAppendTextFrame(uFdkAppendBodyPage(document), {{kFdkTextString, "frame"}});
  ASSERT_NE(uFdkSave(document, mTemp / "e.fm", vFdkGetSaveDefaultParams(), nullptr), 0u);
  iFdkClose(document, 1);

  FdkObj reopened = uFdkOpen(mTemp / "e.fm", {}, nullptr);
  EXPECT_EQ(sFdkGetString(reopened, kFdkPropFileName), mTemp / "e.fm");
  FdkObj newRoot = uFdkGetId(uFdkGetId(reopened, kFdkPropMainFlow), kFdkPropRootElement);
  std::vector<FdkObj> children = vFdkChain(uFdkGetId(newRoot, kFdkPropFirstChild), kFdkPropNextSibling);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(vFdkGetAttributes(reopened, children[0])[0].vValues, Lines{"a\"<&\xe4"});
  EXPECT_EQ(vFdkGetText(newRoot, kFdkTextString),
            (std::vector<SFdkTextItem>{{kFdkTextString, "start "}, {kFdkTextString, "end"}, {kFdkTextString, "!"}}));
  EXPECT_EQ(sFdkGetString(uFdkGetId(children[0], kFdkPropElementDefinition), kFdkPropName), "Chapter");
  EXPECT_EQ(sFdkGetString(uFdkGetNamedObject(reopened, kFdkTypeVariableFormat, "V"), kFdkPropVariableDefinition),
            "value");
  FdkObj newTable = uFdkGetId(reopened, kFdkPropFirstTable);
  EXPECT_EQ(vFdkChain(uFdkGetId(newTable, kFdkPropFirstRow), kFdkPropNextRow).size(), 4u);
  FdkObj marker = uFdkGetId(reopened, kFdkPropFirstMarker);
  EXPECT_EQ(uFdkGetId(marker, kFdkPropMarkerElement), children[0]);
  FdkObj page = uFdkGetId(reopened, kFdkPropFirstBodyPage);
  FdkObj frame = uFdkGetId(uFdkGetId(page, kFdkPropPageFrame), kFdkPropFirstGraphic);
  EXPECT_EQ(iFdkObjectType(frame), kFdkTypeTextFrame);
  EXPECT_EQ(vFdkGetText(frame, kFdkTextString), (std::vector<SFdkTextItem>{{kFdkTextString, "frame"}}));
  EXPECT_EQ(uFdkGetId(reopened, kFdkPropLayoutPage), page);
}

TEST_F(BookUpdate, FormatsSavesAndStatus) {
  FdkObj source = uFdkNewDocument(mTemp / "t.fm");
  uFdkNewNamedObjectIn(source, kFdkTypeParagraphFormat, "Body");
  FdkSetString(uFdkNewNamedObjectIn(source, kFdkTypeVariableFormat, "V"), kFdkPropVariableDefinition, "template");
  uFdkAppendMasterPage(source, "Right");
  FdkObj target = uFdkNewDocument(mTemp / "d.fm");
  uFdkAppendMasterPage(target, "Right");
  FdkSimpleImportFormats(target, source, kFdkImportAllFormats);
  EXPECT_EQ(iFdkLastError(), kFdkErrNone);
  EXPECT_NE(uFdkGetNamedObject(target, kFdkTypeParagraphFormat, "Body"), 0u);
  EXPECT_EQ(sFdkGetString(uFdkGetNamedObject(target, kFdkTypeVariableFormat, "V"), kFdkPropVariableDefinition),
            "template");
  EXPECT_EQ(vFdkChain(uFdkGetId(target, kFdkPropFirstMasterPage), kFdkPropNextPage).size(), 1u);
  FdkSimpleImportFormats(target, 0, kFdkImportAllFormats);
  EXPECT_EQ(iFdkLastError(), kFdkErrBadObject);
  FdkClearLastError();
  EXPECT_EQ(iFdkLastError(), kFdkErrNone);

  FdkObj book = uFdkNewBook(mTemp / "x.book");
  FdkObj component = uFdkAppendComponent(book, mTemp / "d.fm");
  EXPECT_EQ(uFdkSimpleSave(component, mTemp / "saved.fm", 1), target) << "the component's open document";
  EXPECT_EQ(uFdkSimpleSave(uFdkAppendComponent(book, mTemp / "closed.fm"), mTemp / "n.fm", 1), 0u);
  CFdkScript status;
  EXPECT_EQ(uFdkSave(target, "", {}, &status), 0u);
  EXPECT_EQ(uFdkSave(target, mTemp / "none/x.fm", {}, &status), 0u);
  FdkPrintSaveStatus(status);
  FdkPrintOpenStatus({{FS_OpenNativeError, -43}, {kFdkOpenStatusBit, FV_FileAlreadyOpen}});
  EXPECT_EQ(sFdkConsoleText(), "save status: the file could not be written\nopen status: native error -43\n"
                               "open status: file already open\n");
  FdkApplyPageLayout(target, uFdkAppendBodyPage(target), uFdkGetId(target, kFdkPropFirstMasterPage));
  FdkUpdateVariables(target);
  EXPECT_EQ(vFdkCallLog().back(), "update-variables " + (mTemp / "saved.fm"));
}

}  // namespace
