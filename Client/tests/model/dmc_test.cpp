// The three forms of the data module code: segment rules, equality, text form
// and markup.
#include "quillon/model/dmc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace quillon;

namespace {

// S1000D-A-00-00-00-00A-040A-D in each form.
std::unique_ptr<CDmc> avee() {
  return std::make_unique<CDmcAvee>(L"S1000D", L"00", L"A", L"040", L"A", L"D", L"A", L"00", L"0", L"0", L"00");
}
std::unique_ptr<CDmc> schema4() {
  return std::make_unique<CDmcSchema4>(L"S1000D", L"00", L"A", L"040", L"A", L"D", L"A", L"00", L"0", L"0", L"00");
}
std::unique_ptr<CDmc> age() {
  return std::make_unique<CDmcAge>(L"MIC", L"00", L"A", L"040", L"A", L"D", L"AB", L"CD", L"EF", L"GH");
}

struct SSegmentCase {
  const char* name;
  int form;     // 0 avee, 1 age, 2 issue 4
  int segment;  // index into the eleven or ten arguments of the free check
  std::wstring value;
  bool pass;
};

bool checkWith(int form, int segment, const std::wstring& value) {
  if (form == 1) {
    std::wstring s[10] = {L"MIC", L"AB", L"CD", L"EF", L"GH", L"00", L"A", L"040", L"A", L"D"};
    s[segment] = value;
    return oCheckDmcAge(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9]);
  }
  std::wstring s[11] = {L"S1000D", L"A", L"00", L"0", L"0", L"00", L"00", L"A", L"040", L"A", L"D"};
  s[segment] = value;
  return form == 0 ? oCheckDmcAvee(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10])
                   : oCheckDmcSchema4(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10]);
}

}  // namespace

TEST(DmcCheck, SegmentLengthsAtBothLimitsAndCharacters) {
  const SSegmentCase cases[] = {
      // avee and issue-4 order: mic, sdc, chapter, section, subsection, subject, discode, discodev, incode, incodev,
      // itemloc
      {"mic 1", 0, 0, L"S", false},
      {"mic 2", 0, 0, L"S1", true},
      {"mic 14", 0, 0, L"ABCDEFGHIJKLMN", true},
      {"mic 15", 0, 0, L"ABCDEFGHIJKLMNO", false},
      {"sdc 0", 0, 1, L"", false},
      {"sdc 4", 0, 1, L"ABCD", true},
      {"sdc 5", 0, 1, L"ABCDE", false},
      {"chapter 1", 0, 2, L"0", false},
      {"chapter 3", 0, 2, L"000", true},
      {"chapter 4", 0, 2, L"0000", false},
      {"section 2", 0, 3, L"00", false},
      {"subsection 2", 0, 4, L"00", false},
      {"subject 3", 0, 5, L"000", false},
      {"subject 4", 0, 5, L"0000", true},
      {"subject 5", 0, 5, L"00000", false},
      {"discode 1", 0, 6, L"0", false},
      {"discode 3", 0, 6, L"000", false},
      {"discodev 0", 0, 7, L"", false},
      {"discodev 1", 0, 7, L"A", true},
      {"discodev 2", 0, 7, L"AB", true},
      {"discodev 3", 0, 7, L"ABC", true},
      {"discodev 4", 0, 7, L"ABCD", false},
      {"incode 2", 0, 8, L"04", false},
      {"incode 4", 0, 8, L"0400", false},
      {"incodev 2", 0, 9, L"AB", false},
      {"itemloc 2", 0, 10, L"DD", false},
      {"issue 4 subject 3", 2, 5, L"000", false},
      {"issue 4 mic 15", 2, 0, L"ABCDEFGHIJKLMNO", false},
      {"issue 4 discodev 3", 2, 7, L"ABC", true},
      {"issue 4 subsystem 2", 2, 3, L"00", false},
      // age order: mic, supeqvc, ecscs, eidc, cidc, discode, discodev, incode, incodev, itemloc
      {"age supeqvc 4", 1, 1, L"ABCD", true},
      {"age supeqvc 5", 1, 1, L"ABCDE", false},
      {"age ecscs 1", 1, 2, L"C", false},
      {"age ecscs 3", 1, 2, L"CDE", true},
      {"age eidc 1", 1, 3, L"E", false},
      {"age eidc 3", 1, 3, L"EFG", false},
      {"age cidc 3", 1, 4, L"GHI", false},
      {"age cidc 4", 1, 4, L"GHIJ", true},
      {"age mic 1", 1, 0, L"M", false},
      {"age discodev 4", 1, 6, L"ABCD", false},
      // characters
      {"hyphen", 0, 0, L"S1-0", false},
      {"underscore", 0, 0, L"S1_0", false},
      {"blank", 0, 0, L"S1 0", false},
      {"non-ASCII letter", 0, 0, L"S\u00c4D", false},
      {"non-ASCII in age", 1, 1, L"\u00e9", false},
      {"NUL inside", 0, 0, std::wstring(L"S1\0X", 4), false},
      {"lower case", 0, 0, L"s1000d", true},
  };
  for (const SSegmentCase& c : cases) EXPECT_EQ(checkWith(c.form, c.segment, c.value), c.pass) << c.name;
}

TEST(DmcCheck, MemberCheckUsesTheFreeCheck) {
  EXPECT_TRUE(avee()->oCheck());
  EXPECT_TRUE(age()->oCheck());
  EXPECT_TRUE(schema4()->oCheck());
  CDmcAvee lower(L"s1000d", L"00", L"a", L"040", L"a", L"d", L"a", L"00", L"0", L"0", L"00");
  EXPECT_TRUE(lower.oCheck());
  EXPECT_EQ(lower.sGetDMC(), L"s1000d-a-00-00-00-00a-040a-d");
  CDmcSchema4 bad(L"S1000D", L"00", L"A", L"040", L"A", L"D", L"A", L"00", L"0", L"0", L"000");
  EXPECT_FALSE(bad.oCheck());
}

TEST(DmcEquality, CaseKindAndStatusTexts) {
  auto a = avee();
  auto b = avee();
  EXPECT_TRUE(a->oIsEqual(*b));
  b->msIssueNumber = L"002";
  b->msLanguage = L"de";
  EXPECT_TRUE(a->oIsEqual(*b)) << "status texts take no part";
  CDmcAvee lowerSubject(L"S1000D", L"00", L"A", L"040", L"A", L"D", L"a", L"00", L"0", L"0", L"00");
  EXPECT_FALSE(a->oIsEqual(lowerSubject)) << "case of one letter";
  CDmcAvee otherVariant(L"S1000D", L"00", L"B", L"040", L"A", L"D", L"A", L"00", L"0", L"0", L"00");
  EXPECT_FALSE(a->oIsEqual(otherVariant));
  EXPECT_FALSE(a->oIsEqual(*schema4())) << "avee and issue 4 with equal segments";
  EXPECT_FALSE(schema4()->oIsEqual(*a));
  CDmcAge ageSame(L"S1000D", L"00", L"A", L"040", L"A", L"D", L"A", L"00", L"00", L"00");
  EXPECT_FALSE(ageSame.oIsEqual(*a)) << "age and avee with equal common segments";
  EXPECT_FALSE(a->oIsEqual(ageSame));
  CDmcAge ageOther(L"MIC", L"00", L"A", L"040", L"A", L"D", L"AB", L"CD", L"EF", L"GI");
  EXPECT_FALSE(age()->oIsEqual(ageOther));
  EXPECT_TRUE(age()->oIsEqual(*age()));
}

TEST(DmcText, EightPartsOfEachKind) {
  EXPECT_EQ(avee()->sGetDMC(), L"S1000D-A-00-00-00-00A-040A-D");
  EXPECT_EQ(schema4()->sGetDMC(), L"S1000D-A-00-00-00-00A-040A-D");
  EXPECT_EQ(age()->sGetDMC(), L"MIC-AB-CD-EF-GH-00A-040A-D");
  CDmcAvee wide(L"MIC", L"01", L"ABC", L"123", L"Z", L"L", L"ABCD", L"123", L"4", L"5", L"6789");
  EXPECT_EQ(wide.sGetDMC(), L"MIC-ABCD-123-45-6789-01ABC-123Z-L");
}

TEST(DmcClone, SameClassSegmentsAndStatusTexts) {
  for (auto& code : {avee(), age(), schema4()}) {
    code->msIssueNumber = L"001";
    code->msInWork = L"02";
    code->msIssueType = L"new";
    code->msLanguage = L"en";
    code->msCountry = L"US";
    std::unique_ptr<CDmc> copy(code->pCClone());
    EXPECT_EQ(copy->iGetKind(), code->iGetKind());
    EXPECT_TRUE(copy->oIsEqual(*code));
    EXPECT_EQ(copy->sGetCodeMarkup(), code->sGetCodeMarkup());
    EXPECT_EQ(copy->sGetIssueMarkup(), code->sGetIssueMarkup());
  }
  EXPECT_EQ(avee()->iGetKind(), 0);
  EXPECT_EQ(age()->iGetKind(), 1);
  EXPECT_EQ(schema4()->iGetKind(), 2);
}

TEST(DmcMarkup, CodeMarkupOfEachForm) {
  EXPECT_EQ(
      avee()->sGetCodeMarkup(),
      L"\t\t\t\t<avee>\r\n\t\t\t\t\t<modelic>S1000D</modelic>\r\n\t\t\t\t\t<sdc>A</sdc>\r\n"
      L"\t\t\t\t\t<chapnum>00</chapnum>\r\n\t\t\t\t\t<section>0</section>\r\n\t\t\t\t\t<subsect>0</subsect>\r\n"
      L"\t\t\t\t\t<subject>00</subject>\r\n\t\t\t\t\t<discode>00</discode>\r\n\t\t\t\t\t<discodev>A</discodev>\r\n"
      L"\t\t\t\t\t<incode>040</incode>\r\n\t\t\t\t\t<incodev>A</incodev>\r\n\t\t\t\t\t<itemloc>D</itemloc>\r\n"
      L"\t\t\t\t</avee>\r\n");
  EXPECT_EQ(age()->sGetCodeMarkup(),
            L"\t<age>\r\n\t\t<modelic>MIC</modelic>\r\n\t\t<supeqvc>AB</supeqvc>\r\n\t\t<ecscs>CD</ecscs>\r\n"
            L"\t\t<eidc>EF</eidc>\r\n\t\t<cidc>GH</cidc>\r\n\t\t<discode>00</discode>\r\n\t\t<discodev>A</discodev>\r\n"
            L"\t\t<incode>040</incode>\r\n\t\t<incodev>A</incodev>\r\n\t\t<itemloc>D</itemloc>\r\n\t</age>\r\n");
  EXPECT_EQ(schema4()->sGetCodeMarkup(),
            L"<dmCode modelIdentCode='S1000D' systemDiffCode='A' systemCode='00' subSystemCode='0' "
            L"subSubSystemCode='0' assyCode='00' disassyCode='00' disassyCodeVariant='A' infoCode='040' "
            L"infoCodeVariant='A' itemLocationCode='D'/>");
}

TEST(DmcMarkup, IssueMarkupWithAndWithoutIssueAndLanguage) {
  struct SCase {
    const char* name;
    const wchar_t *issue, *inWork, *type, *language, *country;
    std::wstring sgml, schema4;
  };
  const SCase cases[] = {
      {"nothing", L"", L"", L"", L"", L"", L"", L""},
      {"all", L"001", L"02", L"changed", L"en", L"US",
       L"\t\t\t\t<issno issno=\"001\" inwork=\"02\" type=\"changed\"/>\r\n"
       L"\t\t\t\t<language language=\"en\" country=\"US\"/>\r\n",
       L"\t\t\t\t<language languageIsoCode=\"en\" countryIsoCode=\"US\"/>\r\n"
       L"\t\t\t\t<issueInfo issueNumber=\"001\" inWork=\"02\"/>\r\n"},
      {"issue only", L"003", L"", L"", L"", L"", L"\t\t\t\t<issno issno=\"003\"/>\r\n",
       L"\t\t\t\t<issueInfo issueNumber=\"003\"/>\r\n"},
      {"language only", L"", L"01", L"new", L"de", L"", L"\t\t\t\t<language language=\"de\"/>\r\n",
       L"\t\t\t\t<language languageIsoCode=\"de\"/>\r\n"},
      {"country without language", L"", L"", L"", L"", L"DE", L"", L""},
  };
  for (const SCase& c : cases) {
    for (auto& code : {avee(), age(), schema4()}) {
      code->msIssueNumber = c.issue;
      code->msInWork = c.inWork;
      code->msIssueType = c.type;
      code->msLanguage = c.language;
      code->msCountry = c.country;
      EXPECT_EQ(code->sGetIssueMarkup(), code->iGetKind() == CDmc::eKindSchema4 ? c.schema4 : c.sgml)
          << c.name << " kind " << code->iGetKind();
    }
  }
}
