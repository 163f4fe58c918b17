// A document large enough to be parsed for a small tree (a dictionary of its
// own, short texts kept in their nodes) reads, edits and serialises as a
// small one does, loaded within a kept parser's scope or not.
#include <gtest/gtest.h>

#include <string>

#include "xml/document.h"
#include "xml/kept_parser.h"

namespace {

// Paragraph i: short texts and attribute values, a longer text, an empty
// element. The edited form is what the edits below make of it.
std::string sParagraph(int i, bool edited) {
  const std::string n = std::to_string(i);
  if (edited)
    return "<p id=\"p" + n + "\" k=\"yy\">tt<b>" + n + "</b> <i/>the longer text of paragraph " + n +
           ", past any short form!</p>";
  return "<p id=\"p" + n + "\" k=\"x\">t<b>" + n + "</b> <i/>the longer text of paragraph " + n + ", past any short form</p>";
}

std::string sDocument(int count, bool edited) {
  std::string text = "<d>";
  for (int i = 0; i < count; ++i) text += sParagraph(i, edited && i % 1000 == 0);
  return text + "</d>";
}

// Every thousandth paragraph: a short text replaced, a short attribute value
// replaced, a text appended beside the last text (merged into it).
void Edit(CXmlDocument& doc) {
  CXmlNode para = doc.documentElement().firstChild();
  for (int i = 0; para; ++i, para = para.nextSibling()) {
    if (i % 1000 != 0) continue;
    para.firstChild().SetNodeValue(L"tt");
    para.SetAttribute(L"k", L"yy");
    para.appendChild(doc.createTextNode(L"!"));
  }
}

TEST(LargeDocument, EditsAndSerialisesAsASmallOne) {
  // 20 paragraphs are a small document, 120,000 (some 11 MB) a large one.
  for (const int count : {20, 120000}) {
    for (const bool kept : {false, true}) {
      SCOPED_TRACE(std::to_string(count) + (kept ? " kept" : ""));
      const std::string text = sDocument(count, false);
      CXmlDocument doc = CXmlDocument::create();
      doc.SetPreserveWhiteSpace(true);
      bool loaded = false;
      if (kept) {
        CXmlKeptParser scope;
        loaded = doc.loadXMLUtf8(text);
      } else {
        loaded = doc.loadXMLUtf8(text);
      }
      ASSERT_TRUE(loaded);
      const CXmlNode last = doc.documentElement().lastChild();
      EXPECT_EQ(last.sGetAttribute(L"k"), L"x");
      EXPECT_EQ(last.firstChild().sNodeValue(), L"t");
      Edit(doc);
      EXPECT_EQ(doc.sXmlUtf8(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + sDocument(count, true) + "\n");
    }
  }
}

}  // namespace
