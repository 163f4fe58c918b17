// Saving a document whose top-level "xml" instruction stands for its
// declaration, and stylesheets confined to their external roots.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "xml/document.h"
#include "xml/error.h"
#include "xml/xslt.h"

namespace xml_declaration_test {

// Checks saving and stylesheet loading through real files: each test makes its own temporary
// folder, writes or saves documents there and compares the bytes read back or the errors thrown.
// The folder is removed with everything in it when the test ends. An empty path marks a folder
// that could not be made; the constructor can't fail a test itself, so each test asserts the path
// before using it.
struct STempFolder {
  STempFolder() {
    // mkdtemp replaces the six X characters in the string's own buffer, so on success sPath holds
    // the real folder name.
    sPath = (std::filesystem::temp_directory_path() / "zeran_xml_decl_XXXXXX").string();
    if (mkdtemp(sPath.data()) == nullptr) sPath.clear();
  }
  ~STempFolder() {
    if (!sPath.empty()) std::filesystem::remove_all(sPath);
  }
  std::wstring sWide(const std::string& name) const {
    const std::string p = sPath + "/" + name;
    // Widens byte by byte, which keeps a path intact as long as it is ASCII.
    return std::wstring(p.begin(), p.end());
  }
  std::string sRead(const std::string& name) const {
    std::ifstream in(sPath + "/" + name, std::ios::binary);
    // A file that can't be opened reads as an empty string, so a missing output shows up as a
    // failed comparison.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the caller loads it.
    std::ofstream(sPath + "/" + name, std::ios::binary) << bytes;
  }
  std::string sPath;
};

// Loads the text (document types allowed) and puts an "xml" instruction
// with the data before the first child, as a writer replacing the
// declaration does.
std::string sSavedWithDeclaration(const STempFolder& dir, const std::string& text, const std::wstring& data) {
  dir.Write("in.xml", text);
  CXmlDocument doc = CXmlDocument::create();
  doc.SetProhibitDTD(false);
  doc.SetValidateOnParse(false);
  // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
  EXPECT_TRUE(doc.load(dir.sWide("in.xml")));
  CXmlNode first = doc.asNode().firstChild();
  // Where loading turned the input's own declaration into an "xml" instruction, it has to go
  // first, or the document would hold two. The first child is then asked for again, as the removed
  // node can't serve as the insertion point.
  if (first && first.eType() == eXmlPI && first.sNodeName() == L"xml") doc.asNode().removeChild(first);
  doc.asNode().insertBefore(doc.createProcessingInstruction(L"xml", data), doc.asNode().firstChild());
  doc.save(dir.sWide("out.xml"));
  return dir.sRead("out.xml");
}

TEST(XmlDeclarationSave, InstructionIsTheOnlyDeclarationBeforeTheDocumentType) {
  STempFolder dir;
  ASSERT_FALSE(dir.sPath.empty());
  // The same letter is followed both ways: byte FC in ISO-8859-1 becomes C3 BC when the
  // instruction names no encoding, and C3 BC becomes FC when it names ISO-8859-1. The document
  // type case expects the saver's own layout, with the notation ahead of the entity although the
  // input has them the other way round.
  struct SCase {
    const char* name;
    std::string input;
    std::wstring data;
    std::string expected;
  } cases[] = {
      {"declared encoding dropped, UTF-8 written",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\xFC</a>", L"version='1.0'",
       "<?xml version='1.0'?>\n<a>\xC3\xBC</a>\n"},
      {"no declaration in the input", "<a x=\"1\"><b/></a>", L"version='1.0'",
       "<?xml version='1.0'?>\n<a x=\"1\"><b/></a>\n"},
      {"document type stays after the declaration",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE a [\n<!ENTITY e SYSTEM \"e.cgm\" NDATA cgm>\n<!NOTATION cgm SYSTEM "
       "\"cgm\">\n]>\n<!-- c --><a/>",
       L"version='1.0'",
       "<?xml version='1.0'?>\n<!DOCTYPE a [\n<!NOTATION cgm SYSTEM \"cgm\" >\n<!ENTITY e SYSTEM \"e.cgm\" "
       "NDATA cgm>\n]>\n<!-- c -->\n<a/>\n"},
      {"the encoding the instruction names applies", "<a>\xC3\xBC</a>", L"version='1.0' encoding='ISO-8859-1'",
       "<?xml version='1.0' encoding='ISO-8859-1'?>\n<a>\xFC</a>\n"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sSavedWithDeclaration(dir, c.input, c.data), c.expected);
  }
}

TEST(XmlDeclarationSave, InstructionStaysInTheTreeAndSavingRepeats) {
  STempFolder dir;
  ASSERT_FALSE(dir.sPath.empty());
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXML(L"<a/>"));
  doc.asNode().insertBefore(doc.createProcessingInstruction(L"xml", L"version='1.0'"), doc.asNode().firstChild());
  doc.save(dir.sWide("1.xml"));
  // The second save must give the same bytes, which shows that the first one left the tree as it
  // was.
  doc.save(dir.sWide("2.xml"));
  EXPECT_EQ(dir.sRead("1.xml"), "<?xml version='1.0'?>\n<a/>\n");
  EXPECT_EQ(dir.sRead("2.xml"), dir.sRead("1.xml"));
  EXPECT_EQ(doc.asNode().firstChild().sNodeName(), L"xml");
  EXPECT_EQ(doc.asNode().firstChild().nextSibling().sNodeName(), L"a");
  // The folder no/such is never created, so the file can't be opened and the save has to throw.
  EXPECT_THROW(doc.save(dir.sWide("no/such/3.xml")), CXmlError);
}

TEST(XmlDeclarationSave, StylesheetWithRootsImportsOnlyBelowThem) {
  STempFolder dir;
  ASSERT_FALSE(dir.sPath.empty());
  std::filesystem::create_directories(dir.sPath + "/style");
  // Both places get the same sheet, so the outcome can differ only by where the imported file
  // lies.
  const std::string imported =
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:template match=\"/\"><r/></xsl:template></xsl:stylesheet>";
  dir.Write("style/inner.xsl", imported);
  dir.Write("outer.xsl", imported);
  // Each href is resolved against style/main.xsl: inner.xsl stays below the root "style", while
  // ../outer.xsl leads to the folder above it.
  for (const char* href : {"inner.xsl", "../outer.xsl"}) {
    SCOPED_TRACE(href);
    dir.Write("style/main.xsl", std::string("<xsl:stylesheet version=\"1.0\" "
                                            "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:import href=\"") +
                                    href + "\"/></xsl:stylesheet>");
    CXmlDocument style = CXmlDocument::create();
    style.SetResolveExternals(true);
    style.AddExternalRoot(dir.sWide("style"));
    // Loading succeeds for both, since main.xsl itself lies below the root; the import is followed
    // when the template is built.
    ASSERT_TRUE(style.load(dir.sWide("style/main.xsl")));
    if (std::string(href) == "inner.xsl")
      EXPECT_NO_THROW(CXslTemplate{style});
    else
      EXPECT_THROW(CXslTemplate{style}, CXmlError);
    CXmlDocument open = CXmlDocument::create();  // no roots: any local file
    ASSERT_TRUE(open.load(dir.sWide("style/main.xsl")));
    // Compiling the same sheet without roots shows that the imported file exists and is valid, so
    // the error above comes from the root alone.
    EXPECT_NO_THROW(CXslTemplate{open});
  }
}

}  // namespace xml_declaration_test
