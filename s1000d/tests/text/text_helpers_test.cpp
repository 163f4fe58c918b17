/*
 * Checks the text helpers against tables of input and expected output, and AddSchemaOfFile against
 * small files written to a temporary folder. CSchemaDir owns that folder and removes it at the end
 * of the test, so the schema cases need no fixtures. The failing schema cases compare the error
 * ID, which tells a schema that was not found from a module that names none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "convert/text_helpers.h"
#include "fundel/exception.h"
#include "xml/schema.h"

namespace {

// An ampersand stays if a semicolon follows before any blank, whether or not the entity is known:
// "&unknown;" and even "&;" are kept. In "&a b;" the blank comes first, so the ampersand is
// escaped.
TEST(TextHelpers, BareAmpersands) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"R & D", "R &amp; D"},           {"&lt; &#x26;", "&lt; &#x26;"},     {"&unknown;", "&unknown;"},
      {"& x;", "&amp; x;"},             {"&a b;", "&amp;a b;"},             {"&&lt;", "&amp;&lt;"},
      {"tail &", "tail &amp;"},         {"&;", "&;"},                       {"", ""},
      {"a&b\tc;", "a&b\tc;"},  // only the blank ends a candidate
  };
  for (const auto& c : cases) {
    // The helper changes its argument in place, so each case works on a copy of the literal.
    std::string text = c.in;
    EscapeBareAmpersands(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST(TextHelpers, NamedAndNumericEscapes) {
  // ">" is left alone by both functions; the numeric one also leaves "&" when its flag is false.
  EXPECT_EQ(sEscapeXmlNamed("a<b>'c\"& d"), "a&lt;b>&apos;c&quot;&amp; d");
  struct {
    const char* in;
    bool amp;
    const char* out;
  } cases[] = {
      {"R&D <x>", true, "R&#x26;D &#x3C;x>"},
      {"R&D <x>", false, "R&D &#x3C;x>"},
      {"&lt;\"'", true, "&#x26;lt;&#x22;&#x27;"},
  };
  for (const auto& c : cases) EXPECT_EQ(sEscapeXmlNumeric(c.in, c.amp), c.out) << c.in << c.amp;
}

// A run of two or more white-space characters becomes one blank, while a single one is kept as it
// is: "\na" stays, but "\n\na" turns into " a".
TEST(TextHelpers, CollapseWhiteSpace) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a  b", "a b"},   {"a\t\tb", "a b"}, {"  a", " a"},   {"a \r\n", "a "},   {"\na", "\na"},
      {"\n\na", " a"},   {"\r\na", " a"},   {" \na", " a"},  {"", ""},           {"\ra b", "\ra b"},
  };
  for (const auto& c : cases) EXPECT_EQ(sCollapseWhiteSpace(c.in), c.out) << c.in;
  EXPECT_TRUE(std::regex_search("--x--", gRegexWordChar));
  EXPECT_FALSE(std::regex_search("-- !", gRegexWordChar));
}

class CSchemaDir {
 public:
  CSchemaDir() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/tessaly-XXXXXX";
    // mkdtemp replaces the X characters inside pattern itself, hence the writable data(); msPath
    // is set only if the folder was created.
    if (mkdtemp(pattern.data())) msPath = pattern;
  }
  ~CSchemaDir() {
    std::error_code ec;
    // The overload with an error code does not throw for file system errors, which matters inside
    // a destructor.
    std::filesystem::remove_all(msPath, ec);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(msPath + "/" + name).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the path is returned.
    std::ofstream(msPath + "/" + name) << text;
    return msPath + "/" + name;
  }
  std::string msPath;
};

const char kSchema[] = "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='m'/></xs:schema>";

std::string sModuleNaming(const std::string& location) {
  return "<?xml version='1.0'?><m xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
         "xsi:noNamespaceSchemaLocation='" + location + "'/>";
}

TEST(TextHelpers, SchemaOfAModuleFile) {
  CSchemaDir dir;
  dir.Write("search/xsd/m.xsd", kSchema);
  dir.Write("mods/own.xsd", kSchema);
  struct {
    const char* location;
    DWORD error;  // 0: added
  } cases[] = {
      {"http://www.example.invalid/xsd/m.xsd", 0},  // folder part: below the search folder
      {"own.xsd", 0},                                 // bare name: the module's folder
      {"xsd/missing.xsd", 39014},
      {"m.xsd", 39014},                               // not in the module's folder
  };
  for (const auto& c : cases) {
    // The module file is overwritten in each round and always lies in mods, which is why "own.xsd"
    // is found there and "m.xsd", present only below search/xsd, is not.
    const std::string module = dir.Write("mods/module.xml", sModuleNaming(c.location));
    CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
    try {
      AddSchemaOfFile(schemas, dir.msPath + "/search", module.c_str(), nullptr);
      // Reached only when nothing was thrown, so a case expecting an error fails here; in turn, an
      // exception in a case with 0 fails on the ID below.
      EXPECT_EQ(c.error, 0u) << c.location;
      EXPECT_EQ(schemas.length(), 1);
    } catch (const CVXExceptionA& e) {
      EXPECT_EQ(e.uGetErrID(), c.error) << c.location;
    }
  }
  const std::string bare = dir.Write("mods/bare.xml", "<m/>");
  // The error parameter is the display name if there is one, otherwise the path of the file.
  for (const char* display : {"shown.xml", static_cast<const char*>(nullptr)}) {
    CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
    try {
      AddSchemaOfFile(schemas, dir.msPath, bare.c_str(), display);
      ADD_FAILURE() << "no exception";
    } catch (const CVXExceptionA& e) {
      EXPECT_EQ(e.uGetErrID(), 39092u);
      EXPECT_EQ(e.rsGetParam1(), display ? display : bare);
    }
  }
}

}  // namespace
