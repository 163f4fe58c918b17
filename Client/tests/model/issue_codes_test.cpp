// The table of S1000D issues the writer and the import dialog share.
#include <gtest/gtest.h>

#include <string>

#include "quillon/model/issue_codes.h"

using namespace quillon;

// Holds the issue table to one shape: the row at index i has code i, and pGetIssueCode finds rows
// by that code. Empty strings are expected results, as with code 10, which has a schema path but
// neither version text nor DTD date. Code 16, one past the last row, gives null.
TEST(IssueCodes, SixteenRowsInCodeOrder) {
  const auto rows = rGetIssueCodes();
  ASSERT_EQ(rows.size(), 16u);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].uCode, i);
  struct SCase {
    std::uint32_t code;
    std::wstring issue, version, dtdDate, schemaPath;
  };
  const SCase cases[] = {
      {0, L"1.7", L"Version 1.7", L"19980102", L""},
      {7, L"2.2.1", L"Version 2.2.1", L"", L"/S1000D_2-2-1/xml_schema/dm/"},
      {8, L"2.3", L"Version 2.3", L"20070228", L"/S1000D_2-3/xml_schema_flat/"},
      {10, L"4.0", L"", L"", L"/S1000D_4-0/xml_schema_flat/"},
      {15, L"7.0", L"Version 7.0", L"", L""},
  };
  for (const SCase& c : cases) {
    const SIssueCode* row = pGetIssueCode(c.code);
    // Stops the test here on a missing row, since the checks below dereference it.
    ASSERT_NE(row, nullptr) << c.code;
    EXPECT_EQ(row->pcIssue, c.issue);
    EXPECT_EQ(row->pcVersionText, c.version) << c.code;
    EXPECT_EQ(row->pcDtdDate, c.dtdDate) << c.code;
    EXPECT_EQ(row->pcSchemaPath, c.schemaPath) << c.code;
  }
  EXPECT_EQ(pGetIssueCode(16), nullptr);
}
