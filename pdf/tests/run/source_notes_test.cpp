// Notes placed into a source's body: by "vxid" or "id", before their
// element, else after the header and footer definition.
#include <gtest/gtest.h>

#include "folivo/document.h"
#include "fundel/convert.h"
#include "run/run_steps.h"

namespace folivo_notes_test {

// The checks register notes in a CNoteInfos, hand it to a CPDFMain, parse a small source and let
// AppendNotesToBody change its body, which is then compared as serialised text. A CPDFSource of
// the name the notes were registered under, and a CFolivoThreadMapping over it, stay in scope
// until the notes are placed. sPlace does this for the placement table; the attribute test reads
// the whole note element.
struct SNoteIn {
  const char* anchor;
  const char* text;
  const char* colour;
};

// The body serialised with every note as [text].
std::string sPlace(const std::wstring& xml, std::vector<SNoteIn> notes) {
  CNoteInfos infos;
  for (const SNoteIn& n : notes) infos.AddNote("src.xml", "2026-01-02", n.colour, n.anchor, "Ann", n.text);
  CPDFMain doc;
  doc.SetNoteInfos(&infos);
  CPDFSource source(doc, "src.xml");
  CFolivoThreadMapping mapping(doc, &source);
  CXmlDocument dom = FolivoNewSourceDom();
  EXPECT_TRUE(dom.loadXML(xml));
  CXmlNode body = dom.documentElement().selectSingleNode(L"body");
  doc.AppendNotesToBody(dom, body);
  std::string out = sToString(body.sXml());
  // The 7 is the length of the closing tag. The search resumes at the same offset, where a bracket
  // now stands, so a note directly behind is found next. Each note in the table has a text, so
  // there is a closing tag to find.
  for (std::size_t at = out.find("<note "); at != std::string::npos; at = out.find("<note ", at)) {
    const std::size_t close = out.find('>', at);
    const std::size_t end = out.find("</note>", close);
    out.replace(at, end + 7 - at, "[" + out.substr(close + 1, end - close - 1) + "]");
  }
  return out;
}

// The first three cases carry the key in both attributes to show which one is read: a key starting
// with VX$ goes by vxid, any other by id, even with VX$ further in. Notes sharing a place keep the
// order they were added. An unknown key is treated like an empty one.
TEST(FolivoSourceNotes, Placement) {
  struct Case {
    const wchar_t* xml;
    std::vector<SNoteIn> notes;
    std::string want;
  } cases[] = {
      {L"<html><body><p vxid='VX$12'/><p id='VX$12'/></body></html>", {{"VX$12", "a", "red"}},
       "<body>[a]<p vxid=\"VX$12\"/><p id=\"VX$12\"/></body>"},
      {L"<html><body><p vxid='k'/><p id='k'/></body></html>", {{"k", "a", ""}},
       "<body><p vxid=\"k\"/>[a]<p id=\"k\"/></body>"},
      {L"<html><body><p id='x$VX$1'/><p vxid='x$VX$1'/></body></html>", {{"x$VX$1", "a", ""}},
       "<body>[a]<p id=\"x$VX$1\"/><p vxid=\"x$VX$1\"/></body>"},
      {L"<html><body><div><p id=\"it's\"/></div></body></html>", {{"it's", "a", ""}},
       "<body><div>[a]<p id=\"it's\"/></div></body>"},
      {L"<html><body><p/><p id='t'/></body></html>", {{"t", "1", ""}, {"t", "2", ""}},
       "<body><p/>[1][2]<p id=\"t\"/></body>"},
      {L"<html><body><p/><headfoot/><p/></body></html>", {{"", "1", ""}, {"nowhere", "2", ""}, {"", "3", ""}},
       "<body><p/><headfoot/>[1][2][3]<p/></body>"},
      {L"<html><body> <p/></body></html>", {{"", "1", ""}, {"", "2", ""}, {"", "3", ""}},
       "<body> [1][2][3]<p/></body>"},
      {L"<html><body/></html>", {{"", "1", ""}, {"gone", "2", ""}}, "<body>[1][2]</body>"},
  };
  for (const Case& c : cases) EXPECT_EQ(sPlace(c.xml, c.notes), c.want) << sToString(c.xml);
}

TEST(FolivoSourceNotes, AttributesAndNoNotes) {
  const std::string placed = [] {
    CNoteInfos infos;
    infos.AddNote("src.xml", "d1", "", "", "Bo", "text");
    CPDFMain doc;
    doc.SetNoteInfos(&infos);
    CPDFSource source(doc, "src.xml");
    CFolivoThreadMapping mapping(doc, &source);
    CXmlDocument dom = FolivoNewSourceDom();
    EXPECT_TRUE(dom.loadXML(L"<html><body/></html>"));
    CXmlNode body = dom.documentElement().selectSingleNode(L"body");
    doc.AppendNotesToBody(dom, body);
    return sToString(body.sXml());
  }();
  // An empty colour is still written as an attribute.
  EXPECT_EQ(placed, "<body><note date=\"d1\" author=\"Bo\" color=\"\">text</note></body>");
  EXPECT_EQ(sPlace(L"<html><body><p id='a'/></body></html>", {}), "<body><p id=\"a\"/></body>");
  // Here the document has no note list at all, whereas the check above gives it an empty one; both
  // must leave the body as it was.
  CPDFMain doc;
  CXmlDocument dom = FolivoNewSourceDom();
  ASSERT_TRUE(dom.loadXML(L"<html><body><p/></body></html>"));
  CXmlNode body = dom.documentElement().selectSingleNode(L"body");
  doc.AppendNotesToBody(dom, body);
  EXPECT_EQ(sToString(body.sXml()), "<body><p/></body>");
}

}  // namespace folivo_notes_test
