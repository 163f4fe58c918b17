// The project lists' filters and listing rules over small record tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/admin/project_filter.h"

namespace {

// Runs the listing rules over project records built in memory and checks which rows come back for
// typed filters, class masks and group rules. Project fills in an ordinary listed project by
// default: one group, access 0 and no DTD. The listing functions return row indices, which vIds
// turns into project ids, so the expected numbers are ids counted from 1. vFiltered joins the
// steps for the open dialog, from the typed texts to the ids.
SProject Project(int id, const wchar_t* name, const wchar_t* description = nullptr, int groups = 1, int access = 0,
                 bool administrable = false, int dtdKind = 0) {
  // The record wants writable pointers, but these point at literals, so nothing may write to or
  // free them.
  return SProject{id, access, dtdKind, const_cast<wchar_t*>(name), const_cast<wchar_t*>(description), nullptr,
                  groups, administrable};
}

std::vector<int> vIds(const std::vector<SProject>& projects, const std::vector<int>& rows) {
  std::vector<int> ids;
  for (const int row : rows) ids.push_back(projects[static_cast<std::size_t>(row)].miId);
  return ids;
}

std::vector<int> vFiltered(const std::vector<SProject>& projects, std::wstring name, std::wstring description = L"",
                           unsigned mask = kClassAll) {
  // Kept in a named array because the filter's constructor writes the shown text back into it. The
  // third column stays empty and so filters nothing.
  std::array<std::wstring, 3> typed{std::move(name), std::move(description), L""};
  const CProjectFilter filter(typed);
  return vIds(projects, vOpenDialogRows(projects.data(), static_cast<int>(projects.size()), mask, filter));
}

TEST(ProjectFilter, ShownTextAndPattern) {
  // Blanks or a lone star mean no filter: a star is shown and no pattern is made. Text without
  // wildcards is trimmed and wrapped, while a ?, * or | in it leaves it as typed.
  struct Case {
    const wchar_t* typed;
    const wchar_t* shown;
    bool pattern;
  } cases[] = {
      {L"", L"*", false},       {L"  \t", L"*", false},   {L"*", L"*", false},       {L" abc ", L"*abc*", true},
      {L"a?c", L"a?c", true},   {L"a|b", L"a|b", true},   {L"x*", L"x*", true},
  };
  for (const Case& c : cases) {
    const SColumnFilter filter = sMakeColumnFilter(c.typed);
    EXPECT_EQ(filter.msShown, c.shown) << "typed '" << std::string(c.typed, c.typed + wcslen(c.typed)) << "'";
    EXPECT_EQ(filter.moPattern.has_value(), c.pattern) << filter.msShown.size();
  }
}

TEST(ProjectFilter, NameFilterTable) {
  const std::vector<SProject> projects = {Project(1, L"Alpha"), Project(2, L"abc"),     Project(3, L"axc"),
                                          Project(4, L"abcd"),  Project(5, L"1.0"),     Project(6, L"1x0"),
                                          Project(7, L"(a)[b]"), Project(8, L"a$b^c+{}"), Project(9, L"Beta\\1")};
  // A pattern must fit the whole name, so a?c takes abc and axc but not abcd. For a*|*0 the first
  // half finds 1, 2, 3, 4 and 8 and the second 5 and 6; the result follows the table's order, not
  // that of the alternatives.
  struct Case {
    const wchar_t* filter;
    std::vector<int> ids;
  } cases[] = {
      {L"ALP", {1}},                 // plain letters wrapped, any case
      {L"a?c", {2, 3}},              // exact length, not wrapped
      {L"", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {L"1.0", {5}},                 // a dot is a dot
      {L"(a)[b]", {7}},              // brackets literal
      {L"$b^c+{", {8}},
      {L"\\1", {9}},
      {L"abc|alpha", {1, 2}},        // whole-text alternatives
      {L"a*|*0", {1, 2, 3, 4, 5, 6, 8}},  // (a)[b] starts with a bracket
      {L"|", {}},                    // two empty alternatives match only empty names
      {L"[", {7}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vFiltered(projects, c.filter), c.ids) << std::string(c.filter, c.filter + wcslen(c.filter));
}

TEST(ProjectFilter, ShownTextIsWrittenBack) {
  std::array<std::wstring, 3> typed{L" ab ", L"", L"*"};
  const CProjectFilter filter(typed);
  // One column with a pattern is enough to make the filter active.
  EXPECT_TRUE(filter.oActive());
  EXPECT_EQ(typed[0], L"*ab*");
  EXPECT_EQ(typed[1], L"*");
  EXPECT_EQ(typed[2], L"*");
}

TEST(ProjectFilter, DescriptionFilterNeedsADescription) {
  // Project 2 has a null description: it passes an empty filter but fails a typed one. In project
  // 3 the ? stands for the blank and the star has to reach across the line break.
  const std::vector<SProject> projects = {Project(1, L"A", L"manual"), Project(2, L"B"),
                                          Project(3, L"C", L"first line\r\nmanual")};
  EXPECT_EQ(vFiltered(projects, L"", L"man"), (std::vector<int>{1, 3})) << "wildcards span line breaks";
  EXPECT_EQ(vFiltered(projects, L"", L"first?line*"), (std::vector<int>{3}));
  EXPECT_EQ(vFiltered(projects, L"", L""), (std::vector<int>{1, 2, 3}));
}

TEST(ProjectFilter, OpenDialogListingRules) {
  // Project 2 drops out for having no group and 3 for access 6; 4 has the same access but stays
  // because it is administrable.
  const std::vector<SProject> projects = {
      Project(1, L"plain"),
      Project(2, L"no groups", nullptr, 0),
      Project(3, L"no access", nullptr, 1, 6),
      Project(4, L"administrable", nullptr, 1, 6, true),
      Project(5, L"sgml", nullptr, 1, 0, false, 1),
      Project(6, L"s1000d", nullptr, 1, 0, false, 2 | 0x10000),
  };
  EXPECT_EQ(vFiltered(projects, L""), (std::vector<int>{1, 4, 5, 6}));
  EXPECT_EQ(vFiltered(projects, L"", L"", kClassNoDtd), (std::vector<int>{1, 4}));
  EXPECT_EQ(vFiltered(projects, L"", L"", kClassSimpleDtd | kClassS1000D), (std::vector<int>{5, 6}));
  // An empty mask lists nothing; it does not switch the class test off.
  EXPECT_EQ(vFiltered(projects, L"", L"", 0), (std::vector<int>{}));
}

TEST(ProjectFilter, AdminDialogListsGroupLessProjectsOnRequest) {
  const std::vector<SProject> projects = {Project(1, L"a"), Project(2, L"b", nullptr, 0),
                                          Project(3, L"c", nullptr, 0, 6), Project(4, L"d", nullptr, 0, 6, true)};
  // Project 4 is administrable but has no group, so it is left out until group-less projects are
  // asked for. Project 3 stays out even then because of its access 6.
  EXPECT_EQ(vIds(projects, vAdminDialogRows(projects.data(), 4, kClassAll, false)), (std::vector<int>{1}));
  EXPECT_EQ(vIds(projects, vAdminDialogRows(projects.data(), 4, kClassAll, true)), (std::vector<int>{1, 2, 4}));
}

TEST(ProjectFilter, ImageTable) {
  // The image is a sum: 1, 2 or 3 for the DTD bits 1, 2 and 4, plus 3 for 0x10000, plus 7 without
  // groups. So 0x10004 without groups gives 3 + 3 + 7 = 13. Kind 3 has two bits set and the lower
  // one decides. Image 3 occurs for two kinds, which only the class bit tells apart.
  struct Case {
    unsigned kind;
    bool noGroups;
    int image;
    unsigned classBit;
  } cases[] = {
      {0, false, 0, 1},        {1, false, 1, 2},           {2, false, 2, 2},         {4, false, 3, 2},
      {3, false, 1, 2},        {0x10000, false, 3, 4},     {0x10001, false, 4, 4},   {0x10002, false, 5, 4},
      {0x10004, false, 6, 4},  {0, true, 7, 1},            {0x10004, true, 13, 4},   {2, true, 9, 2},
  };
  for (const Case& c : cases) {
    // Reset in each pass, so the check sees what this call wrote.
    unsigned classBit = 0;
    EXPECT_EQ(iGetProjectImage(c.kind, classBit, c.noGroups), c.image) << std::hex << c.kind << " " << c.noGroups;
    EXPECT_EQ(classBit, c.classBit) << std::hex << c.kind;
  }
}

}  // namespace
