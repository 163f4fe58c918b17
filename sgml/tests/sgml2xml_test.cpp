// The SGML-to-XML converter: byte-exact output, lower-casing, entities,
// comments and the saved file.
#include <gtest/gtest.h>

#include <filesystem>

#include "parsimo/sgml2xml.h"
#include "test_support.h"

namespace {

// A converter of an SGML fixture with the fixture catalogues, entities and
// comments reported.
class CSgmlConverter : public CParserSGML2XML {
 public:
  CSgmlConverter() : CParserSGML2XML(true) {
    EvalEntities();
    AddCatalog(sDataPath("catalog").c_str());
    AddCatalog(gpcIsoCatalog);
  }
};

// The saved file's bytes; checks that it is well-formed XML.
std::string sSaved(CParserSGML2XML& converter) {
  CTempDir dir;
  const std::string path = dir.sFile("out.xml");
  converter.SaveAsXML(sUtf8ToUtf16(path));
  const std::string saved = sReadAll(path);
  EXPECT_EQ(sXmlProblem(saved), "");
  return saved;
}

// The exception SaveAsXML throws for the path.
CVXExceptionW eSaveError(CParserSGML2XML& converter, const std::wstring& path) {
  try {
    converter.SaveAsXML(path);
  } catch (const CVXExceptionW& e) {
    return e;
  }
  ADD_FAILURE() << "saved " << sUtf16ToUtf8(path);
  return CVXExceptionW(MsgId{0}, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

TEST(SGML2XML, SgmlDocumentByteForByte) {
  CSgmlConverter converter;
  converter.Parse(sDataPathW("dm_descript.sgm").c_str(), nullptr);
  EXPECT_EQ(converter.rsGetMainTag(), L"dmodule");
  EXPECT_EQ(converter.rsGetPublicID(), L"-//S1000D//DTD S1000D Description 20030531//EN");
  EXPECT_EQ(sSaved(converter), sReadAll(sDataPath("dm_descript_expected.xml")));
}

TEST(SGML2XML, XmlDocumentByteForByte) {
  CParserEnviron env(true);
  CParserSGML2XML converter(false);
  converter.EvalEntities();
  converter.AddCatalog(sDataPath("catalog_xml").c_str());
  converter.Parse(sDataPathW("dm_descript.xml").c_str(), nullptr);
  EXPECT_EQ(sSaved(converter), sReadAll(sDataPath("dm_descript_xml_expected.xml")));
}

TEST(SGML2XML, LowerCasedNamesAndValues) {
  CParserSGML2XML converter(true);
  converter.Parse(sDataPathW("lowercase.sgm").c_str(), nullptr);
  const std::wstring& xml = converter.rsGetXML();
  for (const wchar_t* tag : {
           L"<thi uom='mm'>", L"<threshold uom='mm'>", L"<qty uom='MM' type='A' prefix='P'>",
           L"<issno type='a'>", L"<limittype type='a'>", L"<firstver type='a'>", L"<secver type='a'>",
           L"<caption type='a'>", L"<randlist uom='MM' prefix='p'>",
           L"<foo type='A' value='v' status='s' other='O'>"})
    EXPECT_NE(xml.find(tag), std::wstring::npos) << sUtf16ToUtf8(tag);
}

TEST(SGML2XML, EntitiesCommentsRecordEndsAndCharacters) {
  CSgmlConverter converter;
  converter.EvalComments();
  converter.Parse(sDataPathW("entities.sgm").c_str(), nullptr);
  const std::wstring& xml = converter.rsGetXML();
  // Comments run together; a record end gives CR LF; an unknown SDATA entity
  // stays a reference, a known one becomes its character (also beyond Latin-1
  // and the publishing set).
  EXPECT_NE(xml.find(L"<content><!-- one  two --><descript>"), std::wstring::npos);
  EXPECT_NE(xml.find(L">line one\r\nline two&amp;qq;\u2013\u2122\u03B1</para>\r\n"), std::wstring::npos);
  // Characters no XML document may hold are replaced.
  EXPECT_NE(xml.find(L"caveat='\uFFFD\uFFFDA'"), std::wstring::npos);

  const std::string saved = sSaved(converter);
  // The external text entity has no notation and is left out; a system
  // identifier holding a quotation mark is written in apostrophes.
  EXPECT_EQ(saved.find("chapter"), std::string::npos);
  EXPECT_NE(saved.find("<!ENTITY ICN-Q SYSTEM 'ICN\"Q.cgm' NDATA CGM>\r\n"), std::string::npos);
  bool collected = false;
  for (const SSGMLEntity& entity : converter.rvSGetEntities())
    collected = collected || (entity.sName == L"chapter" && entity.sSystemId == L"chapter.ent" &&
                              entity.sNotation.empty());
  EXPECT_TRUE(collected);
}

TEST(SGML2XML, WithoutRequestsNoCommentsOrEntities) {
  CParserSGML2XML converter(true);
  converter.AddCatalog(sDataPath("catalog").c_str());
  converter.AddCatalog(gpcIsoCatalog);
  converter.Parse(sDataPathW("entities.sgm").c_str(), nullptr);
  EXPECT_EQ(converter.rsGetXML().find(L"<!--"), std::wstring::npos);
  EXPECT_TRUE(converter.rvSGetEntities().empty());
  const std::string saved = sSaved(converter);
  EXPECT_NE(saved.find("<!DOCTYPE dmodule SYSTEM \"dm_aecma_descript_200.dtd\" [\r\n]>\r\n<dmodule>"),
            std::string::npos);
}

TEST(SGML2XML, SaveFailures) {
  CTempDir dir;
  CParserSGML2XML converter(true);
  converter.Parse(sDataPathW("lowercase.sgm").c_str(), nullptr);
  const std::wstring path = sUtf8ToUtf16(dir.sFile("out.xml"));
  const CVXExceptionW unmapped = eSaveError(converter, path);
  EXPECT_EQ(unmapped.uGetErrID(), 39036u);
  EXPECT_EQ(unmapped.rsGetParam1(), L"PublicID '' not found in DocTypeMap");
  EXPECT_FALSE(std::filesystem::exists(dir.sFile("out.xml")));

  CSgmlConverter mapped;
  mapped.Parse(sDataPathW("dm_descript.sgm").c_str(), nullptr);
  const std::wstring unwritable = sUtf8ToUtf16(dir.sFile("missing/out.xml"));
  const CVXExceptionW unwritten = eSaveError(mapped, unwritable);
  EXPECT_EQ(unwritten.uGetErrID(), 39018u);
  EXPECT_EQ(unwritten.rsGetParam1(), unwritable);
}

TEST(SGML2XML, ParseErrorKeepsWhatWasWritten) {
  CSgmlConverter converter;
  EXPECT_THROW(converter.Parse(sDataPathW("dm_error.sgm").c_str(), nullptr), CVXExceptionW);
  EXPECT_TRUE(converter.rsGetXML().ends_with(L"<issno issno='001' type='new' inwork='00'></issno>\r\n<bogus>"))
      << sUtf16ToUtf8(converter.rsGetXML());
}

TEST(SGML2XML, FindDocTypeIsExact) {
  std::wstring dtd = L"stale";
  CParserSGML2XML::FindDocType(L"-//S1000D//DTD S1000D Procedural 20050501//EN", dtd);
  EXPECT_EQ(dtd, L"p_220.dtd");
  CParserSGML2XML::FindDocType(L"-//S1000D//DTD S1000D PROCEDURAL 20050501//EN", dtd);
  EXPECT_EQ(dtd, L"");
}
