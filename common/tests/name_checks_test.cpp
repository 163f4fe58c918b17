/*
 * Checks the rules for data module names, illustration numbers, parsable extensions and extraction
 * rules, and two text conversions. Most tests walk a table of inputs and expected results and send
 * each row through both the narrow and the wide overload, which have to agree. The failing row's
 * input is printed with the message, since the loop alone would not tell which row broke.
 */
#include <gtest/gtest.h>

#include "fundel/exception.h"
#include "fundel/strings.h"
#include "junctor/name_checks.h"

namespace {
// Widens byte by byte, which is right for ASCII only; the table rows that pass through here are
// plain ASCII.
std::wstring widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }
}  // namespace

TEST(NameChecks, DataModuleCodes) {
  struct Case { const char* name; bool valid; };
  const Case cases[] = {
      {"DMC-AE-A-07-05-00-00A-040A-A.xml", true},               // issue 4-era, 8 parts
      {"dme-AE-A-07-05-00-00A-040A-A-00-AA.sgm", true},         // issue 2-era, 10 parts
      {"DMC_AE-A-07-05-00-00A-040A-A", true},
      {"/data/project/DMC-AE-A-07-05-00-00A-040A-A.XML", true},
      {"DMC-AE-A-07-05-00-00A-040A-A_001-00_EN-US.XML", false}, // three parts at "_"
      {"DMC-AE-A-07-05-00-00A-040A-A-00.xml", false},           // 9 parts
      {"XYZ_AE-A-07-05-00-00A-040A-A.xml", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(oCheckValidDMCName(std::string(c.name)), c.valid) << c.name;
    EXPECT_EQ(oCheckValidDMCName(widen(c.name)), c.valid) << c.name;
  }
}

TEST(NameChecks, IllustrationControlNumbers) {
  struct Case { const char* name; bool valid; };
  const Case cases[] = {
      {"ICN-AE-A-000000-A-C0419-00001-A-01-1.cgm", true},
      {"AE-A-000000-A-C0419-00001-A-01-1.cgm", true},  // nine fields without "ICN"
      {"ICN-ABCDEFGHIJKLMNOPQRSTUVWXYZ012345.tif", true},  // 32 characters, one hyphen
      {"ICN-ABCDEFGHIJKLMNOPQRSTUVW.tif", false},            // 23: field test, too few fields
      {"ICN-AE-A-000000-A-C0419-0001A-A-1-1.cgm", false},
      {"ICN-AE-A--A-C0419-00001-A-01-1.cgm", true},          // empty SNS passes
  };
  // The length in the table counts what follows "ICN-": 26 letters and 6 digits make 32 and pass,
  // while 23 letters fall through to the field test and fail there.
  for (const auto& c : cases) {
    EXPECT_EQ(oCheckValidICNName(std::string(c.name)), c.valid) << c.name;
    EXPECT_EQ(oCheckValidICNName(widen(c.name)), c.valid) << c.name;
  }
}

TEST(NameChecks, IcnFaultMasks) {
  struct Case { const char* icn; DWORD mask; };
  const Case cases[] = {
      {"ICN-AE-A-000000-A-C0419-00001-A-01-1", 0},
      {"ICN-AE-A-000000-A-C0419-0001A-A-1-1", ICN_FAULT_SEQUENCE | ICN_FAULT_VERSION},
      {"ICN-AE-A-000000-A-C0419-00001-A-01", ICN_FAULT_FIELD_COUNT},
      {"A-ABCDE-0-AA-ABCD-12345-1-A-X", ICN_FAULT_MI | ICN_FAULT_SDC | ICN_FAULT_RPC | ICN_FAULT_ORIG |
                                            ICN_FAULT_VARIANT | ICN_FAULT_VERSION | ICN_FAULT_SECURITY},
      {"AE-A-0*0-A-C0419-00001-A-01-1", ICN_FAULT_SNS},
  };
  // Faults add up as bits instead of stopping at the first. The fourth row has nine fields and
  // sets seven bits; only its third and sixth fields, 0 and 12345, are accepted. A leading "ICN"
  // is not counted, so the third row has eight fields left and reports the count alone.
  for (const auto& c : cases) {
    std::vector<std::string> fields;
    SplitString(fields, std::string(c.icn), '-');
    EXPECT_EQ(uCheckValidICNName(fields), c.mask) << c.icn;
    std::vector<std::wstring> wide;
    SplitString(wide, widen(c.icn), L'-');
    EXPECT_EQ(uCheckValidICNName(wide), c.mask) << c.icn;
  }
}

TEST(NameChecks, ParsableExtensions) {
  // The second argument is a set of bits: 1 admits the SGML extensions, 2 and 4 each admit xml.
  // Case does not matter, but a leading dot does, as ".xml" fails even with 7.
  EXPECT_TRUE(oIsParsable(std::string("SGML"), 1));
  EXPECT_TRUE(oIsParsable(std::wstring(L"sgm"), 1));
  EXPECT_FALSE(oIsParsable(std::string("xml"), 1));
  EXPECT_TRUE(oIsParsable(std::string("xml"), 4));
  EXPECT_TRUE(oIsParsable(std::wstring(L"XML"), 2));
  EXPECT_FALSE(oIsParsable(std::string(".xml"), 7));
  EXPECT_FALSE(oIsParsable(std::string("sgml"), 8));
}

TEST(NameChecks, ExtractionRules) {
  struct Case { const char* rule; bool attr; bool desc; DWORD id; const char* param; };
  const Case cases[] = {
      {"/dmodule/content//para", false, true, 0, ""},
      {"/dmodule/content//para", false, false, 37009, "/"},
      {"/a//@b", true, true, 37009, "/"},
      {"/a/@b", true, false, 0, ""},
      {"/a/@b", false, false, 37009, "@"},
      {"/a:b", true, true, 37009, ":"},
      {"a/b", true, true, 37007, "a/b"},
      {"", true, true, 37007, ""},
      {"/a//", true, true, 37009, "/"},
      {"/a///b", true, true, 37009, "/"},
      {"/a-b.c_d/E9", false, false, 0, ""},
  };
  // An id of 0 in the table means that nothing may be thrown, because gotA and gotW then keep
  // their starting value. The narrow overload has to throw the A class and the wide one the W
  // class; the other type would pass the handler and fail the test.
  for (const auto& c : cases) {
    DWORD gotA = 0, gotW = 0;
    std::string paramA;
    std::wstring paramW;
    try {
      TestSGMLExtraction(c.rule, c.attr, c.desc);
    } catch (const CVXExceptionA& e) {
      gotA = e.uGetErrID();
      paramA = e.rsGetParam1();
      EXPECT_EQ(e.eGetLogLevel(), eLogError);
    }
    try {
      TestSGMLExtraction(widen(c.rule).c_str(), c.attr, c.desc);
    } catch (const CVXExceptionW& e) {
      gotW = e.uGetErrID();
      paramW = e.rsGetParam1();
    }
    EXPECT_EQ(gotA, c.id) << c.rule;
    EXPECT_EQ(gotW, c.id) << c.rule;
    EXPECT_EQ(paramA, c.param) << c.rule;
    EXPECT_EQ(paramW, widen(c.param)) << c.rule;
  }
}

TEST(NameChecks, OneLinerAndAttributeText) {
  std::wstring text = L"Line 1\r\nLine 2\tEnd\rX\nY";
  // A carriage return with line feed becomes one pilcrow, not two; either of them alone also gives
  // one, and a tab gives a space. The result tells whether the text was changed.
  EXPECT_TRUE(MultilineStrAsOneliner(text));
  EXPECT_EQ(text, L"Line 1\u00B6Line 2 End\u00B6X\u00B6Y");
  std::string narrow = "a\r\nb";
  // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
  // the escape.
  EXPECT_EQ(sMultilineStrAsOneliner(narrow), "a\xB6" "b");
  std::string plain = "no breaks";
  EXPECT_FALSE(MultilineStrAsOneliner(plain));
  EXPECT_EQ(plain, "no breaks");

  // Line breaks become character references with either setting of the flags; markup characters
  // are replaced here but the quotation mark below stays.
  EXPECT_EQ(sReplaceCharForXmlWS(std::wstring(L"a<b>\r\n\u00E4"), true, true), L"a&lt;b&gt;&#xD;&#xA;&#xE4;");
  EXPECT_EQ(sReplaceCharForXmlWS(std::string("x\ny\"z"), false, false), "x&#xA;y\"z");
}
