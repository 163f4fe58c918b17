// The parser front end: errors, display names, the validation rule, locales.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "fundel/messages.h"
#include "parsimo/parser.h"
#include "test_support.h"

namespace {

// Front end with the fixture catalogues, validation switchable.
class CTestParser : public CParserBase {
 public:
  explicit CTestParser(bool bSGML, bool bValidation = true) : CParserBase(bSGML) {
    mbValidation = bValidation;
    if (bSGML) {
      AddCatalog(sDataPath("catalog").c_str());
      AddCatalog(gpcIsoCatalog);
    } else {
      AddCatalog(sDataPath("catalog_xml").c_str());
    }
  }
};

template <class E, class C>
E eParseError(CParserBase& parser, const C* file, const C* display) {
  try {
    parser.Parse(file, display);
  } catch (const E& e) {
    return e;
  }
  ADD_FAILURE() << "no exception";
  return E(MsgId{0}, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

TEST(ParserBase, ValidDocumentsParse) {
  CTestParser narrow(true);
  EXPECT_NO_THROW(narrow.Parse(sDataPath("dm_descript.sgm").c_str(), nullptr));
  CTestParser wide(true);
  EXPECT_NO_THROW(wide.Parse(sDataPathW("dm_descript.sgm").c_str(), nullptr));
  CParserEnviron xml(true);
  CTestParser xmlParser(false);
  EXPECT_NO_THROW(xmlParser.Parse(sDataPathW("dm_descript.xml").c_str(), nullptr));
}

TEST(ParserBase, FirstErrorWithItsLineInBothWidths) {
  const std::string file = sDataPath("dm_error.sgm");
  CTestParser narrow(true);
  const auto a = eParseError<CVXExceptionA>(narrow, file.c_str(), static_cast<const char*>(nullptr));
  EXPECT_EQ(a.uGetErrID(), 39036u);
  EXPECT_EQ(a.eGetLogLevel(), eLogError);
  EXPECT_EQ(a.rsGetParam1(), file + ":9:6:E: element \"BOGUS\" undefined");
  EXPECT_EQ(a.sGetMsg(eLangEnglish), "Parser error: " + a.rsGetParam1());

  CTestParser wide(true);
  const std::wstring fileW = sDataPathW("dm_error.sgm");
  const auto w = eParseError<CVXExceptionW>(wide, fileW.c_str(), static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(w.uGetErrID(), 39036u);
  EXPECT_EQ(w.rsGetParam1(), fileW + L":9:6:E: element \"BOGUS\" undefined");
}

TEST(ParserBase, FileNamedAsGivenOrByDisplayName) {
  CTempDir dir;
  const std::string doc = dir.sWrite("sub/doc.sgm", sReadAll(sDataPath("dm_error.sgm")));
  // A relative, unnormalised name appears in the message as the caller wrote it.
  const std::string relative = dir.rsPath() + "/sub/../sub/doc.sgm";
  CTestParser parser(true);
  EXPECT_EQ(eParseError<CVXExceptionA>(parser, relative.c_str(), static_cast<const char*>(nullptr)).rsGetParam1(),
            relative + ":9:6:E: element \"BOGUS\" undefined");
  EXPECT_EQ(eParseError<CVXExceptionA>(parser, doc.c_str(), "DMC-AE-A-00-00-00-00A-040A-A").rsGetParam1(),
            "DMC-AE-A-00-00-00-00A-040A-A:9:6:E: element \"BOGUS\" undefined");
}

TEST(ParserBase, MissingDoctypeAndTheValidationFlag) {
  for (bool bSGML : {true, false}) {
    SCOPED_TRACE(bSGML ? "SGML" : "XML");
    CParserEnviron env(!bSGML);
    const std::string file = sDataPath(bSGML ? "nodoctype.sgm" : "nodoctype.xml");
    CTestParser validating(bSGML);
    const auto e = eParseError<CVXExceptionA>(validating, file.c_str(), static_cast<const char*>(nullptr));
    EXPECT_EQ(e.rsGetParam1(), file + (bSGML ? ":1:0" : ":2:0") + ":E: no document type declaration; ");
    CTestParser lenient(bSGML, false);
    EXPECT_NO_THROW(lenient.Parse(file.c_str(), nullptr));
  }
}

TEST(ParserBase, OtherErrorsStayErrorsWithoutValidation) {
  CTestParser lenient(true, false);
  EXPECT_THROW(lenient.Parse(sDataPath("dm_error.sgm").c_str(), nullptr), CVXExceptionA);
  EXPECT_THROW(lenient.Parse(sDataPath("missing.sgm").c_str(), nullptr), CVXExceptionA);
}

TEST(ParserBase, NarrowErrorSurvivesAWideParse) {
  CTestParser parser(true);
  EXPECT_THROW(parser.Parse(sDataPath("dm_error.sgm").c_str(), nullptr), CVXExceptionA);
  EXPECT_NO_THROW(parser.Parse(sDataPathW("dm_descript.sgm").c_str(), nullptr));
  // The narrow error is still stored: a narrow parse clears it first.
  EXPECT_NO_THROW(parser.Parse(sDataPath("dm_descript.sgm").c_str(), nullptr));
}

namespace {
// Reports two errors from one event, before the halt can take effect.
class CTwoErrors : public CTestParser {
 public:
  CTwoErrors() : CTestParser(true) {}
  void startElement(const StartElementEvent&) override {
    if (mbDone) return;
    mbDone = true;
    for (const char* text : {"first", "second"}) {
      std::basic_string<SGMLApplication::Char> chars(text, text + std::char_traits<char>::length(text));
      ErrorEvent event{};
      event.type = ErrorEvent::otherError;
      event.message = {chars.data(), chars.size()};
      error(event);
    }
  }
  bool mbDone = false;
};
}  // namespace

TEST(ParserBase, LastErrorBeforeTheHaltWins) {
  CTwoErrors parser;
  const std::wstring file = sDataPathW("dm_descript.sgm");
  EXPECT_EQ(eParseError<CVXExceptionW>(parser, file.c_str(), static_cast<const wchar_t*>(nullptr)).rsGetParam1(),
            L"second");
}

TEST(ParserBase, MessagesStayEnglishInAGermanLocale) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  setenv("LANGUAGE", "de", 1);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  CTestParser parser(true);
  const std::string file = sDataPath("dm_error.sgm");
  const auto e = eParseError<CVXExceptionA>(parser, file.c_str(), static_cast<const char*>(nullptr));
  std::setlocale(LC_ALL, previous.c_str());
  unsetenv("LANGUAGE");
  EXPECT_NE(e.rsGetParam1().find("element \"BOGUS\" undefined"), std::string::npos) << e.rsGetParam1();
}

TEST(ParserBase, XmlEnvironmentSetAndClearedUnderTheLock) {
  {
    CParserEnviron env(true);
    EXPECT_STREQ(std::getenv("SP_CHARSET_FIXED"), "YES");
    EXPECT_STREQ(std::getenv("SP_ENCODING"), "XML");
    CParserEnviron nested(false);  // the same thread may enter again
  }
  EXPECT_STREQ(std::getenv("SP_CHARSET_FIXED"), "");
  EXPECT_STREQ(std::getenv("SP_ENCODING"), "");
}

TEST(ParserBase, CleanUpIsHarmlessTwice) {
  SP_ParserCleanUp();
  SP_ParserCleanUp();
  CTestParser parser(true);
  EXPECT_NO_THROW(parser.Parse(sDataPath("dm_descript.sgm").c_str(), nullptr));
}
