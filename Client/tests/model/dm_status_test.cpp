// Reading the status cells of a DMRL row, and SGML references as code texts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fundel/dates.h"
#include "fundel/exception.h"
#include "quillon/model/dm_status.h"

using namespace quillon;

namespace {

// A valid row; a case changes some cells.
std::vector<SDMRLColumn> row(const std::map<std::wstring, std::wstring>& changes = {}) {
  // Tests change entries by position as well, for example index 1 for ISSDATE, so the order here
  // must be kept.
  std::vector<SDMRLColumn> columns = {
      {L"DMC", 0, L"S1000D-A-00-00-00-00A-040A-D"}, {L"ISSDATE", 1, L"2023-07-14"}, {L"ISSNO", 2, L"1"},
      {L"ISSTYPE", 3, L"new"}, {L"SECUR", 4, L"1"}, {L"BREXREF", 5, L""}, {L"RPCNCAGE", 6, L"K1"},
      {L"RPCNAME", 7, L"Partner"}, {L"ORIGNCAGE", 8, L"K2"}, {L"ORIGNAME", 9, L"Origin"},
      {L"LANGUAGE", 10, L"en"}, {L"COUNTRY", 11, L"US"}};
  // Only headers already in the row can be changed; a key that matches none of them is ignored
  // without notice.
  for (SDMRLColumn& column : columns)
    if (auto it = changes.find(column.msHeader); it != changes.end()) column.msValue = it->second;
  return columns;
}

// What a failed read reports. With 50141, p1 is the column, p2 the row and p3 the rejected value;
// with 50890, p1 is the rejected value itself.
struct SThrown {
  DWORD id = 0;
  std::wstring p1, p2, p3;
};

// The exception of the read, or id 0 when none was thrown.
SThrown readFails(SDmStatus& status, const std::vector<SDMRLColumn>& columns, int kind = eDmrlAvee) {
  // The fixed row text 7 is what the tests expect back as the second parameter. Exceptions of
  // other types are not caught and fail the test.
  try {
    ReadDmStatus(status, columns, kind, L"7");
  } catch (const CVXExceptionW& e) {
    return {e.uGetErrID(), e.rsGetParam1(), e.rsGetParam2(), e.rsGetParam3()};
  }
  return {};
}

}  // namespace

TEST(DmStatusRead, ValidRowFillsEveryMember) {
  SDmStatus status;
  // The default row has an empty BREXREF, so a reference is put in to have that member filled too.
  ASSERT_EQ(readFails(status, row({{L"BREXREF", L"S1000D-A-00-00-00-00A-022A-D_001-00_en-US"}})).id, 0u);
  EXPECT_EQ(status.mdIssueDate, dGetDateUTC(2023, 7, 14, 0, 0, 0));
  EXPECT_EQ(status.miIssueNumber, 1);
  EXPECT_EQ(status.miIssueType, 0);
  EXPECT_EQ(status.miSecurityClass, 1);
  EXPECT_EQ(status.msRpcCage, L"K1");
  EXPECT_EQ(status.msRpcName, L"Partner");
  EXPECT_EQ(status.msOrigCage, L"K2");
  EXPECT_EQ(status.msOrigName, L"Origin");
  EXPECT_EQ(status.msLanguage, L"en");
  EXPECT_EQ(status.msCountry, L"US");
  ASSERT_NE(status.mpBrexRef, nullptr);
  EXPECT_EQ(status.mpBrexRef->sGetDMC(), L"S1000D-A-00-00-00-00A-022A-D");
  EXPECT_EQ(status.mpBrexRef->msIssueNumber, L"001");
  EXPECT_EQ(status.mpBrexRef->msInWork, L"00");
  EXPECT_EQ(status.mpBrexRef->msLanguage, L"en");
  EXPECT_EQ(status.mpBrexRef->msCountry, L"US");
}

TEST(DmStatusRead, HeaderNamesMatchExactlyAndTheFirstWins) {
  std::vector<SDMRLColumn> columns = row();
  // If this column were read, its value would fail the number check; a clean pass shows that the
  // first ISSNO was taken.
  columns.push_back({L"ISSNO", 12, L"bad"});  // a later column of the same name is not read
  columns.push_back({L"language", 13, L"xx"});
  SDmStatus status;
  ASSERT_EQ(readFails(status, columns).id, 0u);
  EXPECT_EQ(status.msLanguage, L"en");
  std::vector<SDMRLColumn> noDate = row();
  // One trailing blank is enough to miss the header. The date is then treated as empty and
  // rejected under the name ISSDATE.
  noDate[1].msHeader = L"ISSDATE ";
  EXPECT_EQ(readFails(status, noDate).p1, L"ISSDATE") << "a missing column gives an empty value";
}

TEST(DmStatusRead, IssueDates) {
  struct SCase {
    const wchar_t* cell;
    double expected;  // -1: fails
  };
  // Hyphens mean year, month, day and dots mean day, month, year. Short years are completed: 23
  // becomes 2023 and 81 becomes 1981. Exactly three numeric parts are needed, and the day must
  // exist, so 30 February fails. The year 4294969319 is 2^32 + 2023, which would wrap to 2023 in
  // 32 bits and must be rejected instead.
  const SCase cases[] = {
      {L"2023-07-14", dGetDateUTC(2023, 7, 14, 0, 0, 0)}, {L"14.07.2023", dGetDateUTC(2023, 7, 14, 0, 0, 0)},
      {L"23-7-14", dGetDateUTC(2023, 7, 14, 0, 0, 0)},     {L"23.7.81", dGetDateUTC(1981, 7, 23, 0, 0, 0)},
      {L"07/14/2023", -1}, {L"2023-02-30", -1}, {L"", -1}, {L"2023-07", -1}, {L"2023-07-14-1", -1},
      {L"14.07", -1}, {L"4294969319-07-14", -1}, {L"2023-x-14", -1},
  };
  for (const SCase& c : cases) {
    SDmStatus status;
    const SThrown thrown = readFails(status, row({{L"ISSDATE", c.cell}}));
    if (c.expected == -1) {
      EXPECT_EQ(thrown.id, 50141u) << c.cell;
      EXPECT_EQ(thrown.p1, L"ISSDATE") << c.cell;
      EXPECT_EQ(thrown.p2, L"7") << c.cell;
      // The third parameter repeats the cell unchanged, including an empty one.
      EXPECT_EQ(thrown.p3, c.cell) << c.cell;
    } else {
      EXPECT_EQ(thrown.id, 0u) << c.cell;
      EXPECT_EQ(status.mdIssueDate, c.expected) << c.cell;
    }
  }
}

TEST(DmStatusRead, IssueNumberAndSecurityClass) {
  struct SCase {
    const wchar_t* column;
    const wchar_t* cell;
    int expected;  // -1: fails
  };
  // Only digits pass, with no sign or blank, and an empty cell fails. Leading zeros are fine: 007
  // gives 7. The length is limited per column: ISSNO takes three digits but not four, SECUR takes
  // two but not three.
  const SCase cases[] = {
      {L"ISSNO", L"0", 0},     {L"ISSNO", L"7", 7},     {L"ISSNO", L"007", 7}, {L"ISSNO", L"", -1},
      {L"ISSNO", L"1234", -1}, {L"ISSNO", L"A1", -1},   {L"ISSNO", L"-1", -1}, {L"SECUR", L"01", 1},
      {L"SECUR", L"5", 5},     {L"SECUR", L"123", -1}, {L"SECUR", L"", -1},   {L"SECUR", L" 1", -1},
  };
  for (const SCase& c : cases) {
    SDmStatus status;
    const SThrown thrown = readFails(status, row({{c.column, c.cell}}));
    if (c.expected < 0) {
      EXPECT_EQ(thrown.id, 50141u) << c.column << " " << c.cell;
      EXPECT_EQ(thrown.p1, c.column);
      EXPECT_EQ(thrown.p3, c.cell);
    } else {
      ASSERT_EQ(thrown.id, 0u) << c.column << " " << c.cell;
      // The table mixes two columns, so the column name picks the member to compare.
      EXPECT_EQ(std::wstring(c.column) == L"ISSNO" ? status.miIssueNumber : status.miSecurityClass, c.expected);
    }
  }
}

TEST(DmStatusRead, IssueTypes) {
  // Upper and lower case are treated alike, but the whole word must match: neither "change" nor "
  // new" with its leading blank passes. An empty cell counts as new and gives 0, unlike the number
  // columns, where empty is an error.
  const std::pair<const wchar_t*, int> cases[] = {
      {L"", 0},        {L"new", 0},     {L"Changed", 1},          {L"CHANGED", 1},          {L"deleted", 2},
      {L"revised", 3}, {L"status", 4},  {L"rinstate-changed", 5}, {L"rinstate-revised", 6}, {L"Rinstate-Status", 7},
      {L"change", -1}, {L" new", -1},
  };
  for (const auto& [cell, expected] : cases) {
    SDmStatus status;
    const SThrown thrown = readFails(status, row({{L"ISSTYPE", cell}}));
    if (expected < 0) {
      EXPECT_EQ(thrown.id, 50890u) << cell;
      EXPECT_EQ(thrown.p1, cell) << "the value as written";
    } else {
      EXPECT_EQ(thrown.id, 0u) << cell;
      EXPECT_EQ(status.miIssueType, expected) << cell;
    }
  }
}

TEST(DmStatusRead, ChecksRunInOrderAndTheFirstFailureEnds) {
  const std::map<std::wstring, std::wstring> allBad = {{L"ISSDATE", L"x"},
                                                       {L"ISSNO", L"x"},
                                                       {L"SECUR", L"x"},
                                                       {L"BREXREF", L"x"},
                                                       {L"ISSTYPE", L"x"}};
  // This is the order of the checks, not of the columns: ISSTYPE stands before SECUR in the row
  // but is checked last. The first round has all five cells bad and reports ISSDATE; each later
  // round has one fewer bad cell and reports the next name.
  const wchar_t* order[] = {L"ISSDATE", L"ISSNO", L"SECUR", L"BREXREF", L"ISSTYPE"};
  std::map<std::wstring, std::wstring> bad = allBad;
  for (const wchar_t* expected : order) {
    SDmStatus status;
    const SThrown thrown = readFails(status, row(bad));
    if (std::wstring(expected) == L"ISSTYPE") {
      // The issue type is the one check here with its own error number, so the column name is not
      // compared.
      EXPECT_EQ(thrown.id, 50890u);
    } else {
      EXPECT_EQ(thrown.id, 50141u) << expected;
      EXPECT_EQ(thrown.p1, expected);
    }
    bad.erase(expected);  // mend it: the next check fails
  }
  // By now the map is empty and the row is the valid default again, so no further check may fail.
  SDmStatus status;
  EXPECT_EQ(readFails(status, row(bad)).id, 0u);
}

TEST(DmStatusBrexRef, Splits) {
  struct SCase {
    const char* name;
    int kind;
    const wchar_t* cell;
    DWORD id;                // 0: passes
    const wchar_t* param3;   // of a failure
    // These defaults let a failing case end after param3 and a passing one omit nothing it needs
    // to compare.
    const wchar_t* dmc = L"";  // of a pass
    const wchar_t *issue = L"", *inWork = L"", *type = L"", *language = L"", *country = L"";
  };
  // Underscores separate code, issue and language. Without an issue the second part may be the
  // language, as in _en-US. After a second underscore the rest stays together, so _1_de_x gives
  // issue 1 and language de_x. Issue, in-work and type are split at a hyphen or tilde, and case is
  // normalised: CHANGED becomes changed, EN-us becomes en and US. A code needs eight hyphenated
  // parts of suitable length; a failure reports the code alone, without its issue part.
  const SCase cases[] = {
      {"code issue language", eDmrlAvee, L"S1000D-A-00-00-00-00A-022A-D_001-00_en-US", 0, L"",
       L"S1000D-A-00-00-00-00A-022A-D", L"001", L"00", L"", L"en", L"US"},
      {"no issue part", eDmrlAvee, L"S1000D-A-00-00-00-00A-022A-D_en-US", 0, L"", L"S1000D-A-00-00-00-00A-022A-D", L"",
       L"", L"", L"en", L"US"},
      {"EN-us", eDmrlSchema4, L"S1000D-A-00-00-00-00A-022A-D_EN-us", 0, L"", L"S1000D-A-00-00-00-00A-022A-D", L"", L"",
       L"", L"en", L"US"},
      {"issue with tilde and type", eDmrlSchema4, L"S1000D-A-00-00-00-00A-022A-D_002~01~CHANGED", 0, L"",
       L"S1000D-A-00-00-00-00A-022A-D", L"002", L"01", L"changed", L"", L""},
      {"language part keeps underscores", eDmrlAvee, L"S1000D-A-00-00-00-00A-022A-D_1_de_x", 0, L"",
       L"S1000D-A-00-00-00-00A-022A-D", L"1", L"", L"", L"de_x", L""},
      {"empty last part dropped", eDmrlAvee, L"S1000D-A-00-00-00-00A-022A-D_", 0, L"", L"S1000D-A-00-00-00-00A-022A-D",
       L"", L"", L"", L"", L""},
      {"age split", eDmrlAge, L"MIC-AB-CD-EF-GH-00A-040A-D", 0, L"", L"MIC-AB-CD-EF-GH-00A-040A-D", L"", L"", L"", L"",
       L""},
      {"avee split of the same text", eDmrlAvee, L"MIC-AB-CD-EF-GH-00A-040A-D", 0, L"", L"MIC-AB-CD-EF-GH-00A-040A-D",
       L"", L"", L"", L"", L""},
      {"seven parts", eDmrlAvee, L"S1000D-A-00-00-00A-022A-D", 50141, L"S1000D-A-00-00-00A-022A-D"},
      {"nine parts", eDmrlAvee, L"S1000D-A-00-00-00-00-00A-022A-D_001", 50141, L"S1000D-A-00-00-00-00-00A-022A-D"},
      {"one-character fourth part", eDmrlAvee, L"S1000D-A-00-0-00-00A-022A-D", 50141, L"S1000D-A-00-0-00-00A-022A-D"},
      {"short sixth part", eDmrlAvee, L"S1000D-A-00-00-00-00-022A-D", 50141, L"S1000D-A-00-00-00-00-022A-D"},
      {"short seventh part", eDmrlAvee, L"S1000D-A-00-00-00-00A-022-D", 50141, L"S1000D-A-00-00-00-00A-022-D"},
      {"segment check gives the text form", eDmrlAvee, L"S-A-00-00-00-00A-022A-D_001", 50141,
       L"S-A-00-00-00-00A-022A-D"},
      {"age eidc of three fails its check", eDmrlAge, L"MIC-AB-CD-EFG-GH-00A-040A-D", 50141,
       L"MIC-AB-CD-EFG-GH-00A-040A-D"},
      {"unknown kind", 4, L"S1000D-A-00-00-00-00A-022A-D", 50141, L"S1000D-A-00-00-00-00A-022A-D"},
  };
  for (const SCase& c : cases) {
    SDmStatus status;
    const SThrown thrown = readFails(status, row({{L"BREXREF", c.cell}}), c.kind);
    ASSERT_EQ(thrown.id, c.id) << c.name;
    if (c.id != 0) {
      EXPECT_EQ(thrown.p1, L"BREXREF") << c.name;
      EXPECT_EQ(thrown.p3, c.param3) << c.name;
      // A failed read is judged by its parameters only; the reference is not looked at.
      continue;
    }
    ASSERT_NE(status.mpBrexRef, nullptr) << c.name;
    const CDmc& code = *status.mpBrexRef;
    EXPECT_EQ(code.sGetDMC(), c.dmc) << c.name;
    // The list kinds are numbered one above the code kinds, hence the subtraction.
    EXPECT_EQ(code.iGetKind(), c.kind - 1) << c.name;
    EXPECT_EQ(code.msIssueNumber, c.issue) << c.name;
    EXPECT_EQ(code.msInWork, c.inWork) << c.name;
    EXPECT_EQ(code.msIssueType, c.type) << c.name;
    EXPECT_EQ(code.msLanguage, c.language) << c.name;
    EXPECT_EQ(code.msCountry, c.country) << c.name;
  }
}

// One text is valid under both kinds but is taken apart differently. The fourth part, EF, stays
// whole as the age code's msEidc, while avee splits it into section E and subsection F. The fifth
// part, GH, becomes msCidc or msSubject.
TEST(DmStatusBrexRef, AgeAndAveeSplitTheFourthPartDifferently) {
  SDmStatus ageStatus, aveeStatus;
  ASSERT_EQ(readFails(ageStatus, row({{L"BREXREF", L"MIC-AB-CD-EF-GH-00A-040A-D"}}), eDmrlAge).id, 0u);
  ASSERT_EQ(readFails(aveeStatus, row({{L"BREXREF", L"MIC-AB-CD-EF-GH-00A-040A-D"}}), eDmrlAvee).id, 0u);
  // A reference cast throws if the read built the wrong class, so the test fails here rather than
  // reading members that do not exist.
  const auto& ageCode = dynamic_cast<const CDmcAge&>(*ageStatus.mpBrexRef);
  EXPECT_EQ(ageCode.msEidc, L"EF");
  EXPECT_EQ(ageCode.msCidc, L"GH");
  const auto& aveeCode = dynamic_cast<const CDmcAvee&>(*aveeStatus.mpBrexRef);
  EXPECT_EQ(aveeCode.msSection, L"E");
  EXPECT_EQ(aveeCode.msSubsection, L"F");
  EXPECT_EQ(aveeCode.msSubject, L"GH");
  EXPECT_EQ(aveeCode.msInfoCode, L"040");
  EXPECT_EQ(aveeCode.msInfoCodeVariant, L"A");
}

TEST(DmStatusBrexRef, EmptyCellLeavesNoReference) {
  SDmStatus status;
  ASSERT_EQ(readFails(status, row()).id, 0u);
  // A null reference is a normal result of a successful read, so users of the status must test the
  // pointer first.
  EXPECT_EQ(status.mpBrexRef, nullptr);
}

TEST(DmStatusBrexRef, SgmlMarkupInTheCell) {
  // The values are lower case here and come out in upper case. Some neighbours join without a
  // hyphen: section 0 and subsect 0 form 00, discode 00 and discodev a form 00A, incode 022 and
  // incodev a form 022A.
  const std::wstring markup =
      L"<refdm><avee><modelic>s1000d</modelic><sdc>a</sdc><chapnum>00</chapnum><section>0</section>"
      L"<subsect>0</subsect><subject>00</subject><discode>00</discode><discodev>a</discodev><incode>022</incode>"
      L"<incodev>a</incodev><itemloc>d</itemloc></avee></refdm>";
  EXPECT_EQ(sSgmlRefToDmc(markup), L"S1000D-A-00-00-00-00A-022A-D");
  SDmStatus status;
  // The raw markup goes into the cell, which shows that the read converts it before splitting the
  // code.
  ASSERT_EQ(readFails(status, row({{L"BREXREF", markup}})).id, 0u);
  EXPECT_EQ(status.mpBrexRef->sGetDMC(), L"S1000D-A-00-00-00-00A-022A-D");

  EXPECT_EQ(sSgmlRefToDmc(L"<refdm><age><modelic>mic</modelic><supeqvc>ab</supeqvc><ecscs>cd</ecscs><eidc>ef</eidc>"
                          L"<cidc>gh</cidc><discode>00</discode><discodev>a</discodev><incode>040</incode>"
                          L"<incodev>a</incodev><itemloc>d</itemloc></age></refdm>"),
            L"MIC-AB-CD-EF-GH-00A-040A-D");
  // White space and other elements stay, and the eight-part test then fails.
  const std::wstring spaced = L"<refdm>\n<avee><modelic>x</modelic></avee><issno issno=\"1\"></refdm>";
  // The refdm, avee and modelic tags vanish, while the line break and the issno tag remain. Upper
  // case is applied to everything left, the tag and its attribute included.
  EXPECT_EQ(sSgmlRefToDmc(spaced), L"\nX<ISSNO ISSNO=\"1\">");
  EXPECT_EQ(readFails(status, row({{L"BREXREF", spaced}})).id, 50141u);
}

TEST(DmStatusBrexRef, LongMarkupCell) {
  // An Excel cell holds up to 32767 characters.
  std::wstring text = L"</";
  // Makes one end tag of 2 + 32760 + 1 = 32763 characters, just under the cell limit. It must be
  // removed whole, even at this length and with a name that is no known element.
  text.append(32760, L'x');
  text += L">";
  EXPECT_EQ(sSgmlRefToDmc(text), L"");
}
