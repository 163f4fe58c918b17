// The files a stylesheet includes: each compile sees the file as it is now
// (parsed once while its modification time stays, read again when it
// changes), with the stylesheet's external roots checked on every compile.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "xml/document.h"
#include "xml/error.h"
#include "xml/xslt.h"

namespace {

class XsltIncludedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mFolder = std::filesystem::temp_directory_path() /
              ("xslt-included-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(mFolder);
    std::filesystem::create_directories(mFolder / "sheets");
  }
  void TearDown() override { std::filesystem::remove_all(mFolder); }

  static void Put(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  // A main sheet that includes the file and applies its template named "t"
  // to the input's root element.
  std::filesystem::path MainSheet(const std::string& name, const std::filesystem::path& included) const {
    const std::filesystem::path main = mFolder / "sheets" / name;
    Put(main,
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:output method='xml' omit-xml-declaration='yes'/><xsl:include href='" + included.string() + "'/>"
        "<xsl:template match='/'><out><xsl:call-template name='t'/></out></xsl:template></xsl:stylesheet>");
    return main;
  }
  // The result of a sheet compiled now from the main file for the input.
  static std::string sResult(const std::filesystem::path& main, const std::wstring& root = std::wstring()) {
    CXmlDocument style = CXmlDocument::create();
    if (!root.empty()) style.AddExternalRoot(root);
    EXPECT_TRUE(style.load(main.wstring()));
    const CXslTemplate sheet(style);
    CXmlDocument input = CXmlDocument::create();
    EXPECT_TRUE(input.loadXML(L"<r a='1'><c>x</c></r>"));
    CXslProcessor proc = sheet.createProcessor();
    proc.SetInput(input);
    EXPECT_TRUE(proc.transform());
    return proc.sOutputUtf8();
  }
  static std::string sIncluded(const std::string& body, const std::string& head = std::string(),
                               const std::string& namespaces = std::string()) {
    return head + "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' " + namespaces +
           "><xsl:template name='t'>" + body + "</xsl:template></xsl:stylesheet>";
  }
  std::filesystem::path mFolder;
};

// Every compile after the first gives what the first gave, for included files
// of each kind (a document type's entities, namespaces, blanks kept).
TEST_F(XsltIncludedFilesTest, EachCompileSeesTheWholeFile) {
  const struct {
    const char* name;
    std::string included;
    std::string expected;
  } cases[] = {
      {"plain", sIncluded("<p><xsl:value-of select='/r/c'/></p>"), "<out><p>x</p></out>"},
      {"entities", sIncluded("<p>&w;</p>", "<!DOCTYPE xsl:stylesheet [<!ENTITY w 'ent'>]>"), "<out><p>ent</p></out>"},
      {"namespaces",
       sIncluded("<q:p q:a='{/r/@a}'><xsl:copy-of select='/r/c'/></q:p>", std::string(), "xmlns:q='urn:q'"),
       "<out><q:p xmlns:q=\"urn:q\" q:a=\"1\"><c>x</c></q:p></out>"},
      {"blanks", sIncluded("<xsl:text>  </xsl:text><p xml:space='preserve'> <i/> </p>"),
       "<out>  <p xml:space=\"preserve\"> <i/> </p></out>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path included = mFolder / (std::string(c.name) + ".xsl");
    Put(included, c.included);
    const std::filesystem::path main = MainSheet(std::string("main-") + c.name + ".xsl", included);
    for (int compile = 0; compile < 3; ++compile) EXPECT_EQ(sResult(main), c.expected + "\n");
  }
}

// A file written anew between two compiles is read again: with a new
// modification time, whether its size stays or not.
TEST_F(XsltIncludedFilesTest, AChangedFileIsReadAgain) {
  const std::filesystem::path included = mFolder / "changing.xsl";
  const std::filesystem::path main = MainSheet("main.xsl", included);
  Put(included, sIncluded("<p>one</p>"));
  EXPECT_EQ(sResult(main), "<out><p>one</p></out>\n");
  const auto time = std::filesystem::last_write_time(included);
  int step = 0;
  for (const char* text : {"two", "three!"}) {
    SCOPED_TRACE(text);
    Put(included, sIncluded(std::string("<p>") + text + "</p>"));
    std::filesystem::last_write_time(included, time + std::chrono::seconds(++step));
    EXPECT_EQ(sResult(main), std::string("<out><p>") + text + "</p></out>\n");
    EXPECT_EQ(sResult(main), std::string("<out><p>") + text + "</p></out>\n");
  }
  std::filesystem::remove(included);
  CXmlDocument style = CXmlDocument::create();
  ASSERT_TRUE(style.load(main.wstring()));
  EXPECT_THROW(CXslTemplate{style}, CXmlError);
}

// A file read for one sheet is still refused to a sheet whose external
// roots do not hold it.
TEST_F(XsltIncludedFilesTest, TheRootsHoldForAFileReadBefore) {
  const std::filesystem::path outside = mFolder / "outside.xsl";
  Put(outside, sIncluded("<p>out</p>"));
  const std::filesystem::path main = MainSheet("main.xsl", outside);
  EXPECT_EQ(sResult(main), "<out><p>out</p></out>\n");
  CXmlDocument style = CXmlDocument::create();
  style.AddExternalRoot((mFolder / "sheets").wstring());
  ASSERT_TRUE(style.load(main.wstring()));
  EXPECT_THROW(CXslTemplate{style}, CXmlError);
  EXPECT_EQ(sResult(main, mFolder.wstring()), "<out><p>out</p></out>\n");
}

}  // namespace
