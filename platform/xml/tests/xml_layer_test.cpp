#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "xml/document.h"
#include "xml/error.h"
#include "xml/sax.h"
#include "xml/xslt.h"

namespace {

const std::wstring kData = L"" ZERAN_TEST_DATA;

CXmlDocument Load(const std::wstring& text) {
  CXmlDocument doc = CXmlDocument::create();
  EXPECT_TRUE(doc.loadXML(text)) << std::string(doc.parseError().sReason.begin(), doc.parseError().sReason.end());
  return doc;
}

TEST(XmlDocument, ParseErrorGivesReasonLineColumnAndSourceLine) {
  CXmlDocument doc = CXmlDocument::create();
  EXPECT_FALSE(doc.loadXML(L"<a>\n  <b>text</c>\n</a>"));
  const SXmlParseError& e = doc.parseError();
  EXPECT_NE(e.hrErrorCode, S_OK);
  EXPECT_EQ(e.iLine, 2);
  EXPECT_GT(e.iLinePos, 0);
  EXPECT_FALSE(e.sReason.empty());
  EXPECT_EQ(e.sSrcText, L"  <b>text</c>");
  EXPECT_FALSE(doc.documentElement());  // a failed load leaves the document empty
}

TEST(XmlDocument, MissingFileIsAParseErrorNamingTheFile) {
  // A folder is no file either (its size reads as the largest offset).
  for (const std::wstring& path : {kData + L"/does_not_exist.xml", kData, std::wstring(L"/")}) {
    CXmlDocument doc = CXmlDocument::create();
    EXPECT_FALSE(doc.load(path));
    EXPECT_EQ(doc.parseError().hrErrorCode, XML_E_FILE);
  }
}

TEST(XmlDocument, UnsafeDocumentsAreRefused) {
  struct Case {
    const wchar_t* file;
    bool prohibitDTD;
  } cases[] = {{L"/xxe_file.xml", false}, {L"/billion_laughs.xml", false}, {L"/xxe_file.xml", true}};
  for (const Case& c : cases) {
    CXmlDocument doc = CXmlDocument::create();
    doc.SetProhibitDTD(c.prohibitDTD);
    doc.SetResolveExternals(true);  // still no folder is registered for external reads
    EXPECT_FALSE(doc.load(kData + c.file)) << std::wstring(c.file).size();
    EXPECT_EQ(doc.sXml().find(L"root:"), std::wstring::npos);
  }
}

TEST(XmlDocument, ExternalDtdOnlyFromRegisteredFolders) {
  std::string dir = std::filesystem::temp_directory_path() / "zeran_xml_ext_XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  std::ofstream(dir + "/m.dtd") << "<!ELEMENT a (#PCDATA)><!ENTITY who 'from the DTD'>";
  std::ofstream(dir + "/m.xml") << "<!DOCTYPE a SYSTEM 'm.dtd'><a>&who;</a>";
  std::ofstream(dir + "/v.xml") << "<!DOCTYPE a SYSTEM 'm.dtd'><a><b/></a>";  // not valid
  std::wstring file(dir.begin(), dir.end());
  file += L"/m.xml";
  CXmlDocument doc = CXmlDocument::create();
  doc.SetProhibitDTD(false);
  doc.SetValidateOnParse(false);
  doc.SetResolveExternals(true);
  EXPECT_FALSE(doc.load(file));  // no folder registered
  EXPECT_EQ(doc.parseError().hrErrorCode, XML_E_EXTERNAL_REFUSED);
  doc.AddExternalRoot(std::wstring(dir.begin(), dir.end()));
  ASSERT_TRUE(doc.load(file));
  EXPECT_EQ(doc.documentElement().sText(), L"from the DTD");
  std::wstring invalid = std::wstring(dir.begin(), dir.end()) + L"/v.xml";
  EXPECT_TRUE(doc.load(invalid));
  doc.SetValidateOnParse(true);
  EXPECT_FALSE(doc.load(invalid));
  EXPECT_TRUE(doc.load(file));
  std::filesystem::remove_all(dir);
}

TEST(XmlDocument, SaveWritesTheDeclaredEncoding) {
  std::string dir = std::filesystem::temp_directory_path() / "zeran_xml_save_XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  CXmlDocument doc = Load(L"<?xml version='1.0' encoding='ISO-8859-1'?><a>\u00FC</a>");
  std::wstring file = std::wstring(dir.begin(), dir.end()) + L"/s.xml";
  doc.save(file);
  std::ifstream in(dir + "/s.xml", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("<a>\xFC</a>"), std::string::npos);
  CXmlDocument again = CXmlDocument::create();
  ASSERT_TRUE(again.load(file));
  EXPECT_EQ(again.documentElement().sText(), L"\u00FC");
  EXPECT_THROW(doc.save(std::wstring(dir.begin(), dir.end()) + L"/no/such/s.xml"), CXmlError);
  std::filesystem::remove_all(dir);
}

TEST(XmlDocument, Utf8TextLoadsAndSerialisesWithoutWidening) {
  // The declared encoding does not apply to the text but is kept for saving;
  // without a declaration the text parses in place.
  for (const char* declaration : {"<?xml version='1.0' encoding='ISO-8859-1'?>", "<?xml version=\"1.0\"?>", ""}) {
    CXmlDocument doc = CXmlDocument::create();
    const std::string text = std::string(declaration) + "<a s=\"\xC3\xBC&amp;\">\xC3\xBC</a>";
    ASSERT_TRUE(doc.loadXMLUtf8(text)) << declaration;
    CXmlNode root = doc.documentElement();
    EXPECT_EQ(root.sBaseNameUtf8(), "a");
    EXPECT_EQ(root.sText(), L"\u00FC");
    EXPECT_EQ(root.sGetAttributeUtf8("s"), "\xC3\xBC&");
    EXPECT_EQ(root.sGetAttributeUtf8("t"), "");
    root.SetAttributeUtf8("s", "<\xC3\xBC>");
    root.SetAttributeUtf8("t", "1");
    EXPECT_EQ(root.sGetAttribute(L"s"), L"<\u00FC>");
    EXPECT_THROW(root.SetAttributeUtf8("a b", "1"), CXmlError);
    const std::string out = doc.sXmlUtf8();
    EXPECT_NE(out.find("<a s=\"&lt;\xC3\xBC&gt;\" t=\"1\">\xC3\xBC</a>"), std::string::npos) << out;
    EXPECT_EQ(out.find("ISO-8859-1"), std::string::npos);  // the bytes are UTF-8
  }
  CXmlDocument bad = CXmlDocument::create();
  EXPECT_FALSE(bad.loadXMLUtf8("<a><b></a>"));
  EXPECT_NE(bad.parseError().hrErrorCode, S_OK);
}

TEST(XmlDocument, DtdIsProhibitedByDefaultAndInternalEntitiesExpandWhenAllowed) {
  const wchar_t* text = L"<!DOCTYPE a [<!ENTITY e 'expanded'>]><a>&e;</a>";
  CXmlDocument doc = CXmlDocument::create();
  EXPECT_FALSE(doc.loadXML(text));
  EXPECT_EQ(doc.parseError().hrErrorCode, XML_E_DTD_PROHIBITED);
  doc.SetProhibitDTD(false);
  ASSERT_TRUE(doc.loadXML(text));
  EXPECT_EQ(doc.documentElement().sText(), L"expanded");
}

TEST(XmlNode, TextAndNodeValueFollowTheWhiteSpaceRules) {
  CXmlDocument doc = Load(L"<a>\n  <b> one </b>\n  <c xml:space='preserve'> </c><d x=' v '/><!-- note --><?pi  data?></a>");
  CXmlNode a = doc.documentElement();
  EXPECT_EQ(a.sText(), L"one");                      // blank-only texts dropped, ends trimmed
  EXPECT_EQ(a.childNodes().length(), 5);
  EXPECT_EQ(a.firstChild().firstChild().sNodeValue(), L" one ");
  EXPECT_EQ(a.selectSingleNode(L"c").firstChild().sNodeValue(), L" ");  // preserved
  EXPECT_EQ(a.selectSingleNode(L"d/@x").sText(), L" v ");
  EXPECT_EQ(a.sNodeValue(), L"");
  EXPECT_EQ(a.selectSingleNode(L"comment()").sNodeValue(), L" note ");
  EXPECT_EQ(a.selectSingleNode(L"processing-instruction()").sText(), L"data");
}

TEST(XmlNode, XPathWithAndWithoutSelectionNamespaces) {
  CXmlDocument doc = Load(L"<r xmlns:x='urn:x'><x:i n='1'/><i n='2'/><x:i n='3'/></r>");
  CXmlNode r = doc.documentElement();
  EXPECT_EQ(r.selectNodes(L"i").length(), 1);
  EXPECT_THROW(r.selectNodes(L"y:i"), CXmlError);  // unknown prefix
  doc.SetSelectionNamespaces(L"xmlns:y=\"urn:x\"  xmlns:z='urn:z'");
  CXmlNodeList list = r.selectNodes(L"y:i");
  ASSERT_EQ(list.length(), 2);
  EXPECT_EQ(list.item(1).sGetAttribute(L"n"), L"3");
  EXPECT_FALSE(list.item(2));
  EXPECT_FALSE(r.selectSingleNode(L"z:i"));
  EXPECT_THROW(r.selectNodes(L"count(i)"), CXmlError);  // not a node set
  EXPECT_THROW(r.selectNodes(L"i["), CXmlError);
  EXPECT_THROW(doc.SetSelectionNamespaces(L"xmlns:y=urn"), CXmlError);
}

// One thread's evaluations in turn over documents that bind the same prefix
// to other URIs, to none, or change their binding: each sees its own.
TEST(XmlNode, XPathPrefixesFollowTheDocumentInTurn) {
  CXmlDocument a = Load(L"<r xmlns:x='urn:a' xmlns:w='urn:b'><x:i/><w:i/><w:i/></r>");
  CXmlDocument b = Load(L"<r xmlns:x='urn:a' xmlns:w='urn:b'><x:i/><w:i/><w:i/></r>");
  CXmlDocument none = Load(L"<r xmlns:x='urn:a'><x:i/></r>");
  a.SetSelectionNamespaces(L"xmlns:p='urn:a'");
  b.SetSelectionNamespaces(L"xmlns:p='urn:b'");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(a.documentElement().selectNodes(L"p:i").length(), 1);
    EXPECT_EQ(b.documentElement().selectNodes(L"p:i").length(), 2);
    EXPECT_EQ(a.documentElement().selectNodes(L"*").length(), 3);
    EXPECT_THROW(none.documentElement().selectNodes(L"p:i"), CXmlError);  // unknown prefix
  }
  a.SetSelectionNamespaces(L"xmlns:p='urn:b'");
  EXPECT_EQ(a.documentElement().selectNodes(L"p:i").length(), 2);
}

TEST(XmlNode, AttributeMapListsNamespaceDeclarationsApart) {
  CXmlDocument doc = Load(L"<r xmlns='urn:d' a='1' xmlns:x='urn:x' x:b='2'><i/></r>");
  CXmlNamedNodeMap map = doc.documentElement().attributes();
  EXPECT_EQ(map.length(), 2);  // a and x:b only
  const std::vector<SXmlNamespaceDecl> decls = map.vGetNamespaceDecls();
  ASSERT_EQ(decls.size(), 2u);
  EXPECT_EQ(decls[0].sName, L"xmlns");
  EXPECT_EQ(decls[0].sURI, L"urn:d");
  EXPECT_EQ(decls[1].sName, L"xmlns:x");
  EXPECT_EQ(decls[1].sURI, L"urn:x");
  EXPECT_TRUE(doc.documentElement().firstChild().attributes().vGetNamespaceDecls().empty());
}

TEST(XmlNode, AttributesByQualifiedNameOnly) {
  // Names beyond 64 characters and names of other letters than ASCII too.
  const std::wstring longName(70, L'n');
  CXmlDocument doc = Load(L"<r xmlns:x='urn:x' xmlns:xy='urn:xy' a='1' x:b='2' xy:c='3' xml:space='preserve' "
                          L"space='4' " + longName + L"='5' x:\u00FC='6'/>");
  const CXmlNode root = doc.documentElement();
  const struct {
    std::wstring name;
    const wchar_t* value;
  } cases[] = {{L"a", L"1"},         {L"x:b", L"2"},     {L"xy:c", L"3"}, {L"xml:space", L"preserve"},
               {L"space", L"4"},     {L"b", L""},        {L"x:c", L""},   {L"xy:b", L""},
               {L"x:", L""},         {L":b", L""},       {L"xb", L""},    {L"x:bb", L""},
               {L"xml:spac", L""},   {L"ml:space", L""}, {L"", L""},      {longName, L"5"},
               {longName + L"n", L""}, {L"x:\u00FC", L"6"}, {L"x:u", L""}};
  for (const auto& c : cases) EXPECT_EQ(root.sGetAttribute(c.name), c.value) << c.name.size();
}

TEST(XmlNode, InsertRemoveAndNullHandles) {
  CXmlDocument doc = Load(L"<a>text<b/></a>");
  CXmlNode a = doc.documentElement();
  CXmlNode b = a.selectSingleNode(L"b");
  CXmlNode first = a.insertBefore(doc.createElement(L"first"), a.firstChild());
  a.appendChild(doc.createProcessingInstruction(L"target", L"href=\"x y.xml\""));
  EXPECT_EQ(a.sXml(), L"<a><first/>text<b/><?target href=\"x y.xml\"?></a>");
  a.removeChild(b);
  first.appendChild(b);  // a removed node can be inserted again
  EXPECT_EQ(a.sXml(), L"<a><first><b/></first>text<?target href=\"x y.xml\"?></a>");
  EXPECT_THROW(b.appendChild(first), CXmlError);  // its own ancestor
  CXmlNode text = a.firstChild().nextSibling();
  a.SetText(L"new");
  EXPECT_EQ(text.sNodeValue(), L"text");  // old children stay valid
  EXPECT_EQ(a.sXml(), L"<a>new</a>");
  CXmlNode none;
  EXPECT_THROW(none.firstChild(), CXmlError);
  try {
    none.sText();
  } catch (const CXmlError& e) {
    EXPECT_EQ(e.hrGetCode(), E_POINTER);
  }
  EXPECT_THROW(doc.createElement(L"bad name"), CXmlError);
  CXmlDocument other = Load(L"<o/>");
  EXPECT_THROW(a.appendChild(other.documentElement()), CXmlError);
}

TEST(XmlNode, HandlesOutliveReloads) {
  CXmlDocument doc = Load(L"<a><b>old</b></a>");
  CXmlNode b = doc.documentElement().firstChild();
  ASSERT_TRUE(doc.loadXML(L"<c/>"));
  EXPECT_EQ(b.sText(), L"old");
  EXPECT_EQ(doc.documentElement().sNodeName(), L"c");
}

TEST(Xslt, ParametersAndOutputDeclaringUtf8) {
  CXmlDocument style = CXmlDocument::create();
  ASSERT_TRUE(style.load(kData + L"/params.xsl"));
  CXslTemplate tmpl(style);
  CXslProcessor proc = tmpl.createProcessor();
  proc.SetInput(Load(L"<doc><title>Gr\u00FC\u00DFe</title></doc>"));
  proc.AddParameter(L"who", L"it's \"me\"", L"");
  proc.AddParameter(L"mode", L"concat('a','b')", L"");  // a value, never an expression
  ASSERT_TRUE(proc.transform());
  std::wstring out = proc.sOutput();
  EXPECT_NE(out.find(L"encoding=\"UTF-8\""), std::wstring::npos) << out.size();
  EXPECT_NE(out.find(L"mode=\"concat('a','b')\""), std::wstring::npos);
  EXPECT_NE(out.find(L">Gr\u00FC\u00DFe</out>"), std::wstring::npos);
  EXPECT_EQ(proc.outputDocument().documentElement().sGetAttribute(L"who"), L"it's \"me\"");
  EXPECT_THROW(proc.AddParameter(L"a b", L"", L""), CXmlError);
}

TEST(Xslt, TerminateGivesFalseAndFileWritingIsForbidden) {
  struct Case {
    const wchar_t* body;
    bool throws;
  } cases[] = {
      {L"<xsl:template match='/'><xsl:message terminate='yes'>stop</xsl:message></xsl:template>", false},
      {L"<xsl:template match='/'><exsl:document href='/tmp/zeran_xslt_write.txt'>x</exsl:document>"
       L"</xsl:template>",
       true},
  };
  for (const Case& c : cases) {
    CXmlDocument style = Load(std::wstring(L"<xsl:stylesheet version='1.0' "
                                           L"xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                                           L"xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'>") +
                              c.body + L"</xsl:stylesheet>");
    CXslProcessor proc = CXslTemplate(style).createProcessor();
    proc.SetInput(Load(L"<x/>"));
    if (c.throws) {
      EXPECT_ANY_THROW(proc.transform());
    } else {
      EXPECT_FALSE(proc.transform());
    }
  }
}

struct Recorder : ISAXContentHandler, ISAXErrorHandler {
  std::wstring log;
  std::wstring stopAt;
  HRESULT lastFatal = S_OK;
  LONG line = 0;
  HRESULT putDocumentLocator(ISAXLocator*) override { return S_OK; }
  HRESULT startDocument() override { return S_OK; }
  HRESULT endDocument() override { return S_OK; }
  HRESULT startPrefixMapping(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
  HRESULT endPrefixMapping(const wchar_t*, int) override { return S_OK; }
  HRESULT startElement(const wchar_t*, int, const wchar_t* l, int ll, const wchar_t*, int,
                       ISAXAttributes* attrs) override {
    std::wstring name(l, static_cast<std::size_t>(ll));
    log += L"<" + name;
    for (int i = 0; i < attrs->iGetLength(); ++i) log += L" " + attrs->sGetLocalName(i) + L"=" + attrs->sGetValue(i);
    log += L">";
    return name == stopAt ? E_FAIL : S_OK;
  }
  HRESULT endElement(const wchar_t*, int, const wchar_t* l, int ll, const wchar_t*, int) override {
    log += L"</" + std::wstring(l, static_cast<std::size_t>(ll)) + L">";
    return S_OK;
  }
  HRESULT characters(const wchar_t* c, int n) override {
    log += std::wstring(c, static_cast<std::size_t>(n));
    return S_OK;
  }
  HRESULT ignorableWhitespace(const wchar_t*, int) override { return S_OK; }
  HRESULT processingInstruction(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
  HRESULT skippedEntity(const wchar_t*, int) override { return S_OK; }
  HRESULT error(ISAXLocator*, const wchar_t*, HRESULT) override { return S_OK; }
  HRESULT fatalError(ISAXLocator* loc, const wchar_t*, HRESULT hr) override {
    lastFatal = hr;
    if (loc != nullptr) line = loc->iGetLineNumber();
    return S_OK;
  }
  HRESULT ignorableWarning(ISAXLocator*, const wchar_t*, HRESULT) override { return S_OK; }
};

TEST(SaxReader, EventsStopAndErrors) {
  Recorder rec;
  CSAXReader reader;
  reader.PutContentHandler(&rec);
  reader.PutErrorHandler(&rec);
  EXPECT_EQ(reader.parse(L"<a x:y='1' xmlns:x='u'>t<b/></a>"), S_OK);
  EXPECT_EQ(rec.log, L"<a y=1>t<b></b></a>");

  rec.log.clear();
  rec.stopAt = L"a";
  EXPECT_EQ(reader.parse(L"<a><b/>"), E_FAIL);  // stopped before the missing end tag matters
  EXPECT_EQ(rec.log, L"<a>");
  EXPECT_EQ(rec.lastFatal, E_FAIL);

  rec.stopAt.clear();
  HRESULT hr = reader.parse(L"<a>\n<b></a>");
  EXPECT_EQ(static_cast<DWORD>(hr) & 0xFFFFF000u, static_cast<DWORD>(XML_E_PARSE_BASE));
  EXPECT_EQ(rec.line, 2);

  EXPECT_EQ(reader.parseURL(kData + L"/xxe_file.xml"), XML_E_DTD_PROHIBITED);
  reader.PutFeature(L"prohibit-dtd", false);
  rec.log.clear();
  EXPECT_NE(reader.parseURL(kData + L"/xxe_file.xml"), S_OK);
  EXPECT_EQ(rec.log.find(L"root:"), std::wstring::npos);
  EXPECT_NE(reader.parseURL(kData + L"/billion_laughs.xml"), S_OK);
}

}  // namespace
