// The table check: declared columns, column specifications, proportional
// widths and the inherited attributes of the entries.
#include <gtest/gtest.h>

#include <fstream>

#include "checks/checks_builders.h"
#include "checks/checks_fixture.h"
#include "pressel/settings.h"
#include "tags/tag_table.h"

namespace checks_tables_test {
using checks_test::CCheckListener;
using checks_test::SMsg;

// A test builds its tables from markup, runs CheckTables on them and then looks at the repaired
// tree, at the messages the listener caught in their order and, where it matters, at the
// correction records of the module. The fixture owns the built tables, so the raw pointers handed
// to CheckTables and the references a test keeps stay valid until the test ends.
class ChecksTables : public checks_test::ChecksTest {
 protected:
  // The table of the markup with its groups and specifications.
  CTagTable& rTable(CMod& module, const std::wstring& markup) {
    // The size is read before the push, so the first table gets number 1 and the second 2. A table
    // without an id shows this number in its messages, as in '<No. 1>'. The vector holds pointers,
    // so references returned earlier survive its growth.
    mvTables.push_back(checks_build::pTable(module, Load(markup), static_cast<DWORD>(mvTables.size() + 1)));
    return *mvTables.back();
  }
  // Widths in column order. Called after CheckTables, it shows the widths the check worked out,
  // including those of specifications it added.
  static std::vector<std::wstring> vWidths(const CTagTGroup& group) {
    std::vector<std::wstring> out;
    for (const auto& spec : group.mvpColSpecs) out.push_back(spec->msColWidth);
    return out;
  }
  // Row and entry count from 0 within the first block of the first group. The range is not checked
  // here, so the markup must hold that row and entry.
  static const CTagTRowEntry& rEntry(const CTagTable& table, std::size_t row, std::size_t entry) {
    return *table.mvpTGroups[0]->mvpBlocks[0]->mvpRows[row]->mvpEntries[entry];
  }

  std::vector<std::unique_ptr<CTagTable>> mvTables;
};

// The group declares two columns but its row has three entries, so the check raises the count to 3
// and makes a third specification with a generated name.
TEST_F(ChecksTables, WiderRowsAddColumnsAndSpecifications) {
  checks_test::CCheckMod& module = rModule();
  CTagTable& table = rTable(module,
                            L"<table id='t1'><title>Parts</title><tgroup cols='2'>"
                            L"<colspec colname='a'/><colspec colname='b'/>"
                            L"<tbody><row><entry>1</entry><entry>2</entry><entry>3</entry></row></tbody></tgroup></table>");
  CCheckListener listener;
  module.CheckTables({&table});
  const CTagTGroup& group = *table.mvpTGroups[0];
  EXPECT_EQ(group.miCols, 3);
  ASSERT_EQ(group.mvpColSpecs.size(), 3u);
  const CTagColSpec& added = *group.mvpColSpecs[2];
  EXPECT_EQ(added.msColName, L"$$VX_3_VX$$");
  // Three columns without widths count equally: 100 / 3 gives 33.3 for the first two, and the last
  // takes the remainder, 100 - 66.6 = 33.4, so that the sum is exactly 100.
  EXPECT_EQ(vWidths(group), (std::vector<std::wstring> {L"33.3*", L"33.3*", L"33.4*"}));
  EXPECT_EQ(listener.vChecks(),
            (std::vector<SMsg> {
                {MSG_CORRECTION, L"Table 't1': TGROUP has more columns (3) than declared (2)."},
                {MSG_CORRECTION, L"Table 't1': TGROUP: 1 COLSPECs will be added."},
                {MSG_DEBUG, L"Table 't1': empty COLNAME of col 3 set to '$$VX_3_VX$$'."},
                {MSG_CORRECTION, L"Table 't1': colnames corrected/filled."},
            }));
  // A correction record starts with the id of the element it changes. The ids are read after the
  // check because the third specification does not exist before it.
  const std::wstring g = group.rsGetVXId();
  const std::wstring s3 = added.rsGetVXId();
  const std::vector<std::wstring> corrections = vCorrections(module);
  // Without this stop the range of six below would run past the end of a shorter list. Records
  // after the sixth are not compared.
  ASSERT_GE(corrections.size(), 6u);
  // The order counts: the record that adds the new specification to the group comes before those
  // that set its name and width, since they refer to its id.
  EXPECT_EQ(std::vector<std::wstring>(corrections.begin(), corrections.begin() + 6),
            (std::vector<std::wstring> {
                g + L"|2|cols|3", g + L"|1|colspec|" + s3, s3 + L"|2|colname|$$VX_3_VX$$",
                group.mvpColSpecs[0]->rsGetVXId() + L"|2|vxcolwidth|33.3*",
                group.mvpColSpecs[1]->rsGetVXId() + L"|2|vxcolwidth|33.3*", s3 + L"|2|vxcolwidth|33.4*"}));
  EXPECT_EQ(rEntry(table, 0, 2).msColName, L"$$VX_3_VX$$") << "entries take the names of their columns";
}

// The first group needs a third column but has a spanspec. The check reports this and gives up the
// whole table: no specification is added, and the second group with cols='0' is not looked at.
TEST_F(ChecksTables, SpanSpecificationsStopTheTable) {
  checks_test::CCheckMod& module = rModule();
  CTagTable& table = rTable(module,
                            L"<table><tgroup cols='2'><colspec colname='a'/><colspec colname='b'/>"
                            L"<spanspec spanname='s' namest='a' nameend='b'/>"
                            L"<tbody><row><entry>1</entry><entry>2</entry><entry>3</entry></row></tbody></tgroup>"
                            L"<tgroup cols='0'><tbody><row/></tbody></tgroup></table>");
  CCheckListener listener;
  module.CheckTables({&table});
  EXPECT_EQ(table.mvpTGroups[0]->mvpColSpecs.size(), 2u);
  EXPECT_EQ(listener.vIds(), (std::vector<DWORD> {36826, 36275})) << "no 36222 of the second group";
  std::ifstream log(mDir.sPath("VXIntern.log"));
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function named text instead of reading the log.
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Table <No. 1>: The defined number of columns"), std::string::npos) << text;
}

TEST_F(ChecksTables, ProportionalWidths) {
  // The field mixed expects 36209 as the one message, for absolute and proportional widths side by
  // side. A missing width and a bare '*' count as 1 and '3' as 3, so '*' and '3' get 1/4 and 3/4
  // of 100, while 2*, none, 1.5in and 1* share 100 as 2:1:1 around the absolute column. Two zeros
  // share equally. Beside proportional columns a length turns into points at 72 per inch: 20 /
  // 25.4 * 72 = 56.69. A lone 5mm keeps its unit.
  const struct {
    const wchar_t* specs;
    std::vector<std::wstring> widths;
    bool mixed;
  } cases[] = {
      {L"<colspec colname='a' colwidth='1*'/><colspec colname='b' colwidth='2*'/><colspec colname='c' colwidth='1*'/>",
       {L"25*", L"50*", L"25*"}, false},
      {L"<colspec colname='a' colwidth='1*'/><colspec colname='b' colwidth='1*'/><colspec colname='c'/>",
       {L"33.3*", L"33.3*", L"33.4*"}, false},
      // An absolute width stays one, in points; the proportional columns share the rest.
      {L"<colspec colname='a' colwidth='20mm'/><colspec colname='b' colwidth='2*'/>", {L"56.69pt", L"100*"}, true},
      {L"<colspec colname='a' colwidth='2*'/><colspec colname='b'/><colspec colname='c' colwidth='1.5in'/>"
       L"<colspec colname='d' colwidth='1*'/>",
       {L"50*", L"25*", L"108pt", L"25*"}, true},
      {L"<colspec colname='a' colwidth='0*'/><colspec colname='b' colwidth='0*'/>", {L"50*", L"50*"}, false},
      {L"<colspec colname='a' colwidth='*'/><colspec colname='b' colwidth='3'/>", {L"25*", L"75*"}, false},
      {L"<colspec colname='a' colwidth='5mm'/>", {L"5mm"}, false},
  };
  for (const auto& c : cases) {
    checks_test::CCheckMod& module = rModule();
    // The declared count stays 1 even where up to four specifications follow, and there are no
    // rows: the widths come from the specifications.
    CTagTable& table = rTable(module, std::wstring(L"<table><tgroup cols='1'>") + c.specs + L"</tgroup></table>");
    CCheckListener listener;
    module.CheckTables({&table});
    EXPECT_EQ(vWidths(*table.mvpTGroups[0]), c.widths) << c.specs;
    // True only for a list of exactly one message 36209. For a case with mixed false it says just
    // that this exact list did not occur.
    EXPECT_EQ(listener.vIds() == std::vector<DWORD> {36209}, c.mixed) << c.specs;
  }
}

// The second 'a' stops the naming: there is one error, no correction message follows, and the
// third column stays unnamed.
TEST_F(ChecksTables, RepeatedColumnNameEndsTheNaming) {
  checks_test::CCheckMod& module = rModule();
  CTagTable& table = rTable(module,
                            L"<table id='t'><title>T</title><tgroup cols='3'><colspec colname='a' colwidth='1*'/>"
                            L"<colspec colname='a' colwidth='1*'/><colspec colwidth='2*'/></tgroup></table>");
  CCheckListener listener;
  module.CheckTables({&table});
  const CTagTGroup& group = *table.mvpTGroups[0];
  EXPECT_EQ(listener.vChecks(), (std::vector<SMsg> {{MSG_ERROR, L"Table 't': colname used multiple times 'a'."}}));
  EXPECT_EQ(group.mvpColSpecs[2]->msColName, L"") << "the rest keeps its names";
  // The proportions 1*, 1* and 2* would normally come to 25, 25 and 50. After the repeated name
  // the first column holds all 100 and the others 0.
  EXPECT_EQ(vWidths(group), (std::vector<std::wstring> {L"100*", L"0*", L"0*"}));
}

// Row 1 places a in c1, b in c2 to c4 and c in c5. The morerows='1' of b keeps c2 to c4 taken in
// row 2, so d lands in c1 and e in c5. In row 3 f covers just c3, and g has a namest without a
// nameend, which gives the error.
TEST_F(ChecksTables, SpansAndInheritedAttributes) {
  checks_test::CCheckMod& module = rModule();
  CTagTable& table = rTable(
      module,
      L"<table rowsep='1'><tgroup cols='5' align='left'><colspec colname='c1' colsep='0'/><colspec colname='c2'/>"
      L"<colspec colname='c3'/><colspec colname='c4'/><colspec colname='c5' char='.'/>"
      L"<tbody valign='Middle'><row><entry>a</entry><entry namest='c2' nameend='c4' morerows='1'>b</entry>"
      L"<entry>c</entry></row><row><entry>d</entry><entry valign='center'>e</entry></row>"
      L"<row><entry namest='c3' nameend='c3'>f</entry><entry namest='c4'>g</entry></row></tbody></tgroup></table>");
  CCheckListener listener;
  module.CheckTables({&table});
  EXPECT_EQ(rEntry(table, 0, 0).msColName, L"c1");
  EXPECT_EQ(rEntry(table, 0, 2).msColName, L"c5") << "the span moved the cursor";
  EXPECT_EQ(rEntry(table, 1, 0).msColName, L"c1");
  EXPECT_EQ(rEntry(table, 1, 1).msColName, L"c5") << "c2 to c4 are still occupied";
  // The values come from different levels: '1' is the rowsep of the table, '0' the colsep of c1
  // and 'left' the align of the group. An attribute set on no level stays empty. The entry in c5
  // gets '.' from the char of its own column and has no colsep.
  EXPECT_EQ(rEntry(table, 0, 0).mvsFormat, (std::vector<std::wstring> {L"1", L"0", L"", L"", L"left"}));
  EXPECT_EQ(rEntry(table, 0, 2).mvsFormat, (std::vector<std::wstring> {L"1", L"", L"", L".", L"left"}));
  EXPECT_EQ(rEntry(table, 0, 0).msVAlign, L"middle");
  // This entry has valign='center' itself and still ends as 'middle', the lower-case form of what
  // the tbody says.
  EXPECT_EQ(rEntry(table, 1, 1).msVAlign, L"middle");
  EXPECT_EQ(listener.vChecks(), (std::vector<SMsg> {
                                    {MSG_ERROR, L"Table '<No. 1>' row 3: colspan incomplete."},
                                    {MSG_CORRECTION, L"Table '<No. 1>': colnames corrected/filled."},
                                }))
      << "namest equal to nameend is one column";
}

// Entry a covers column 1 of both rows, so x takes column 2 of the second row and the last entry
// has no column left. An empty surplus entry is removed for mandator QOR and passed over for NONE.
// One with text is reported as 36219 and gets no removal record.
TEST_F(ChecksTables, SurplusEntries) {
  const struct {
    const wchar_t* mandator;
    const wchar_t* last;
    std::vector<DWORD> ids;
    bool removed;
  } cases[] = {
      {L"QOR", L"<entry/>", {36828}, true},
      {L"NONE", L"<entry/>", {}, false},
      {L"QOR", L"<entry>z</entry>", {36219}, false},
  };
  for (const auto& c : cases) {
    SetMandator(c.mandator);
    checks_test::CCheckMod& module = rModule();
    CTagTable& table = rTable(module, std::wstring(L"<table><tgroup cols='2'><tbody>"
                                                   L"<row><entry morerows='1'>a</entry><entry>b</entry></row>"
                                                   L"<row><entry>x</entry>") +
                                          c.last + L"</row></tbody></tgroup></table>");
    CCheckListener listener;
    module.CheckTables({&table});
    EXPECT_EQ(listener.vIds(), c.ids) << c.mandator << c.last;
    // The entry is read after the check, so the tree must still hold it even where a removal is
    // recorded.
    const std::wstring removal = rEntry(table, 1, 1).rsGetVXId() + L"|3||";
    const std::vector<std::wstring> corrections = vCorrections(module);
    // The record may stand anywhere among the corrections, so the whole list is searched, and its
    // absence is tested as well.
    EXPECT_EQ(std::find(corrections.begin(), corrections.end(), removal) != corrections.end(), c.removed);
  }
}

// 2147483647 is the largest signed 32-bit value, so counting one column further would overflow,
// and 99999999999 does not fit into 32 bits at all. The check has to get through both without
// working its way up to the declared count.
TEST_F(ChecksTables, HugeDeclaredColumnCount) {
  checks_test::CCheckMod& module = rModule();
  CTagTable& table = rTable(module,
                            L"<table><tgroup cols='2147483647'><tbody><row><entry morerows='3'>a</entry>"
                            L"<entry>b</entry><entry>c</entry></row><row><entry>d</entry></row></tbody></tgroup>"
                            L"<tgroup cols='99999999999'><colspec colname='a'/><colspec colname='b'/>"
                            L"<tbody><row><entry>a</entry></row></tbody></tgroup></table>");
  CCheckListener listener;
  module.CheckTables({&table});
  // The declared count is kept, although the rows use just three columns.
  EXPECT_EQ(table.mvpTGroups[0]->miCols, 2147483647);
  EXPECT_LE(table.mvpTGroups[1]->mvpColSpecs.size(), 2000u) << "specifications only for reachable columns";
}

TEST_F(ChecksTables, TitlesAndRepairCounts) {
  checks_test::CCheckMod& module = rModule();
  // A missing title matters only together with an id: this table has an id and no title and is
  // warned about, while the next one has neither and passes in silence.
  CTagTable& target = rTable(module, L"<table id='t'><tgroup cols='1'/></table>");
  CTagTable& plain = rTable(module, L"<table><tgroup cols='1'/></table>");
  // Row 1 names a column 'x' that no specification has, and row 2 uses a spanname. The rows fit
  // into the two declared columns, so the spanspec does not stop this table as it does in
  // SpanSpecificationsStopTheTable.
  CTagTable& repairs = rTable(module,
                              L"<table id='r'><title>R</title><tgroup cols='2'><colspec colname='a'/>"
                              L"<colspec colname='b'/><spanspec spanname='s' namest='a' nameend='b'/><tbody>"
                              L"<row><entry>1</entry><entry colname='x'>2</entry></row>"
                              L"<row><entry spanname='s'>3</entry></row></tbody></tgroup></table>");
  CCheckListener listener;
  // One call takes all three tables, and the messages follow their order. The correction for 'r'
  // is expected twice, not merged into one.
  module.CheckTables({&target, &plain, &repairs});
  EXPECT_EQ(listener.vChecks(), (std::vector<SMsg> {
                                    {MSG_WARN, L"Table 't' is a target and has no title."},
                                    {MSG_CORRECTION, L"Table 'r': colnames corrected/filled."},
                                    {MSG_CORRECTION, L"Table 'r': colnames corrected/filled."},
                                }));
  // The spanname 's' is resolved through the spanspec into its first and last column.
  EXPECT_EQ(rEntry(repairs, 1, 0).msNameSt, L"a");
  EXPECT_EQ(rEntry(repairs, 1, 0).msNameEnd, L"b");
}

// With CREA_CHECK the check still repairs the tree in memory and reports the surplus column, but
// it leaves no correction records, unlike the run in WiderRowsAddColumnsAndSpecifications.
TEST_F(ChecksTables, CheckRunRepairsWithoutCorrections) {
  mJob.eType = CREA_CHECK;
  checks_test::CCheckMod& module = rModule();
  CTagTable& table = rTable(module, L"<table><tgroup cols='1'><tbody><row><entry>1</entry><entry>2</entry></row>"
                                    L"</tbody></tgroup></table>");
  CCheckListener listener;
  module.CheckTables({&table});
  EXPECT_EQ(table.mvpTGroups[0]->miCols, 2);
  EXPECT_EQ(listener.vIds(), (std::vector<DWORD> {36826}));
  EXPECT_EQ(module.uGetCorrectionSize(), 0u);
}
}  // namespace checks_tables_test
