/*
 * Checks how CDmc reads a data module code from XML and gives it back as parts and as joined text.
 * CDmc::pCCreate picks the form by the root element's name, dmCode, avee or age, and gives null
 * for the unsuitable input tried here. One table compares type, part counts, text and info code
 * across the forms; the other tests cover the values put together from several parts, refused
 * input, and copying and moving. kAvee is the common sample, parsed anew by each test that uses
 * it.
 */
#include "input/dmc.h"

#include <gtest/gtest.h>

#include "xml/document.h"

namespace dmc_test {

// Eleven children in the order of the parts. The joined text is AJ-A-32-10-00-01A-520A-A: section
// 1 and subsect 0 stand together without a dash, as do each code and its variant.
const wchar_t* const kAvee =
    L"<avee><modelic>AJ</modelic><sdc>A</sdc><chapnum>32</chapnum><section>1</section><subsect>0</subsect>"
    L"<subject>00</subject><discode>01</discode><discodev>A</discodev><incode>520</incode><incodev>A</incodev>"
    L"<itemloc>A</itemloc></avee>";

TEST(DataModuleCode, FormsGiveTheirPartsAndText) {
  struct SCase {
    const char* name;
    const wchar_t* xml;
    CDmc::eDmcType type;
    // partCount is the fixed size of the form, 11 or 10. partsRead follows the input for child
    // elements, 12 for twelve children and 3 for three, while the dmCode rows give 11 even where
    // attributes are missing.
    DWORD partCount;
    std::size_t partsRead;
    // Upper case, with some parts joined directly: twelve children 1 to 11 and x give
    // 1-2-3-45-6-78-910-11X. Missing parts keep their dashes, as in A-------D. A learn event code
    // appears only behind a learn code that is not blank.
    const wchar_t* dmc;
    // The ninth part of the eleven-part forms but the eighth of age, which has a single section
    // element. Empty when the code stops before it.
    const wchar_t* infocode;
  } cases[] = {
      {"dmCode",
       L"<dmCode modelIdentCode='s1000dbike' systemDiffCode='aaa' systemCode='d00' subSystemCode='0' "
       L"subSubSystemCode='0' assyCode='00' disassyCode='00' disassyCodeVariant='aa' infoCode='041' "
       L"infoCodeVariant='a' itemLocationCode='d'/>",
       CDmc::eDmcType11, 11, 11, L"S1000DBIKE-AAA-D00-00-00-00AA-041A-D", L"041"},
      {"dmCode without item location",
       L"<dmCode modelIdentCode='A' systemDiffCode='B' systemCode='C' subSystemCode='1' subSubSystemCode='2' "
       L"assyCode='33' disassyCode='44' disassyCodeVariant='X' infoCode='520' infoCodeVariant='Y'/>",
       CDmc::eDmcType11, 11, 11, L"A-B-C-12-33-44X-520Y-", L"520"},
      {"dmCode with learn code and event code",
       L"<dmCode modelIdentCode='S1000DBIKE' systemDiffCode='AAA' systemCode='D00' subSystemCode='0' "
       L"subSubSystemCode='0' assyCode='00' disassyCode='00' disassyCodeVariant='AA' infoCode='041' "
       L"infoCodeVariant='A' itemLocationCode='T' learnCode='h10' learnEventCode='a'/>",
       CDmc::eDmcType11, 11, 11, L"S1000DBIKE-AAA-D00-00-00-00AA-041A-T-H10A", L"041"},
      {"dmCode with learn code alone",
       L"<dmCode modelIdentCode='A' systemDiffCode='B' systemCode='C' subSystemCode='1' subSubSystemCode='2' "
       L"assyCode='33' disassyCode='44' disassyCodeVariant='X' infoCode='520' infoCodeVariant='Y' "
       L"itemLocationCode='D' learnCode='T07'/>",
       CDmc::eDmcType11, 11, 11, L"A-B-C-12-33-44X-520Y-D-T07", L"520"},
      {"dmCode with an empty learn code", L"<dmCode modelIdentCode='A' itemLocationCode='D' learnCode=' ' learnEventCode='A'/>",
       CDmc::eDmcType11, 11, 11, L"A-------D", L""},
      {"prefixed dmCode", L"<s:dmCode xmlns:s='urn:x' modelIdentCode=' ab ' infoCode='\n040\t'/>", CDmc::eDmcType11,
       11, 11, L"AB------040-", L"040"},
      {"avee", kAvee, CDmc::eDmcType11, 11, 11, L"AJ-A-32-10-00-01A-520A-A", L"520"},
      {"age",
       L"<age><modelic>AJ</modelic><sdc>A</sdc><chapnum>32</chapnum><section>10</section><subject>00</subject>"
       L"<discode>01</discode><discodev>A</discodev><incode>040</incode><incodev>A</incodev><itemloc>A</itemloc></age>",
       CDmc::eDmcType10, 10, 10, L"AJ-A-32-10-00-01A-040A-A", L"040"},
      {"avee with twelve children",
       L"<avee><a>1</a><a>2</a><a>3</a><a>4</a><a>5</a><a>6</a><a>7</a><a>8</a><a>9</a><a>10</a><a>11</a>"
       L"<a>x</a></avee>",
       CDmc::eDmcType11, 11, 12, L"1-2-3-45-6-78-910-11X", L"9"},
      {"trimmed child text and text nodes between",
       L"<avee>\n <modelic> AJ\r\n</modelic> <sdc>\tB </sdc><!-- c --><chapnum><b>3</b>2</chapnum></avee>",
       CDmc::eDmcType11, 11, 3, L"AJ-B-32-", L""},
  };
  for (const SCase& c : cases) {
    std::unique_ptr<CDmc> dmc = CDmc::pCCreate(std::wstring(c.xml));
    // ASSERT, because the lines below dereference the pointer; a null here ends the whole table,
    // not just this row.
    ASSERT_NE(dmc, nullptr) << c.name;
    EXPECT_EQ(dmc->eGetType(), c.type) << c.name;
    EXPECT_EQ(dmc->uGetPartCnt(), c.partCount) << c.name;
    EXPECT_EQ(dmc->uGetPartsRead(), c.partsRead) << c.name;
    EXPECT_EQ(dmc->rsGetDMC(), c.dmc) << c.name;
    EXPECT_EQ(dmc->rsGetPartInfocode(), c.infocode) << c.name;
  }
}

TEST(DataModuleCode, SnsSectionAndSubjectByForm) {
  std::unique_ptr<CDmc> avee = CDmc::pCCreate(std::wstring(kAvee));
  // Chapter 32, section 1, subsection 0 and subject 00 in a row. sGetSECTION joins the middle two
  // to 10.
  EXPECT_EQ(avee->sGetSNS(), L"321000");
  EXPECT_EQ(avee->sGetSECTION(), L"10");
  EXPECT_EQ(avee->sGetSUBJECT(), L"00");
  // Parts count from 0, so 3 is the fourth child, the section alone.
  EXPECT_EQ(avee->rsGetPart(3), L"1") << "parts keep their case and are not joined";
  std::unique_ptr<CDmc> code = CDmc::pCCreate(std::wstring(
      L"<dmCode modelIdentCode='m' systemDiffCode='s' systemCode='32' subSystemCode='1' subSubSystemCode='0' "
      L"assyCode='00' disassyCode='01' disassyCodeVariant='A' infoCode='520' infoCodeVariant='A' itemLocationCode='A'/>"));
  EXPECT_EQ(code->sGetSNS(), L"321000") << "with the assembly code, as the avee form";
  EXPECT_EQ(code->sGetSECTION(), L"10");
  EXPECT_EQ(code->sGetSUBJECT(), L"00");
  std::unique_ptr<CDmc> age = CDmc::pCCreate(std::wstring(
      L"<age><a>AJ</a><a>A</a><a>32</a><a>10</a><a>05</a><a>01</a><a>A</a><a>040</a><a>A</a><a>A</a></age>"));
  // The age form has the section as one part: 32, 10 and 05 give 321005. Reading it with the avee
  // positions would shift everything behind the chapter.
  EXPECT_EQ(age->sGetSNS(), L"321005");
  EXPECT_EQ(age->sGetSECTION(), L"10");
  EXPECT_EQ(age->sGetSUBJECT(), L"05");
  // A short code reads missing parts as empty.
  std::unique_ptr<CDmc> shortCode = CDmc::pCCreate(std::wstring(L"<age><a>AJ</a></age>"));
  EXPECT_EQ(shortCode->rsGetPartInfocode(), L"");
  EXPECT_EQ(shortCode->sGetSNS(), L"");
  // An index past the form's last part gives an empty string as well, so callers need no range
  // check.
  EXPECT_EQ(shortCode->rsGetPart(99), L"");
}

TEST(DataModuleCode, OtherNamesAndBadTextGiveNull) {
  // Names match by exact case, so DmCode is refused, and a known form counts only as the root, so
  // the avee inside dmc is not found. A dmCode whose attribute uses an entity declared in the
  // document gives null too.
  for (const wchar_t* xml : {L"", L"<dmCode", L"<DmCode modelIdentCode='A'/>", L"<dmc><avee/></dmc>", L"text",
                             L"<!DOCTYPE x [<!ENTITY e 'v'>]><dmCode modelIdentCode='&e;'/>"})
    EXPECT_EQ(CDmc::pCCreate(std::wstring(xml)), nullptr) << "'" << std::string(xml, xml + wcslen(xml)) << "'";
  EXPECT_EQ(CDmc::pCCreate(CXmlNode()), nullptr);
}

TEST(DataModuleCode, CopiesKeepTheParts) {
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXML(kAvee));
  // Built from the element directly, without pCCreate, since copying and moving need the concrete
  // class. After the move only the new object is read.
  CDmcAVEE original(doc.documentElement());
  CDmcAVEE copy(original);
  EXPECT_EQ(copy.rsGetDMC(), original.rsGetDMC());
  CDmcAVEE moved(std::move(copy));
  EXPECT_EQ(moved.rsGetPart(2), L"32");
}

}  // namespace dmc_test
