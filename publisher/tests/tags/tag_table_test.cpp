// The element objects of a table tree.
#include <gtest/gtest.h>

#include "library/message_ids.h"
#include "tags/tag_figure.h"
#include "tags/tag_fixture.h"
#include "tags/tag_table.h"

namespace tag_table_test {

using tag_test::TagTest;

// Repeats the same one-entry row count times, so the row total of a body is exactly the argument,
// and a count of 0 gives an empty string.
std::wstring sRows(std::size_t count) {
  std::wstring rows;
  for (std::size_t i = 0; i < count; ++i) rows += L"<row><entry>x</entry></row>";
  return rows;
}

TEST_F(TagTest, TableTreeWithFormatsAndBlockOrder) {
  // The same tree is checked under both issues. The attribute that names the graphic is the part
  // of the source that changes: boardno at 2.3, infoEntityIdent at 4.1.
  for (const double issue : {2.3, 4.1}) {
    CMod& module = rModule(issue);
    const std::wstring icn = issue < 4 ? L"boardno" : L"infoEntityIdent";
    // The source is deliberately out of order and untidy: the foot comes first, the head last,
    // there are two bodies, and some attribute values carry outer blanks or a trailing letter. The
    // expectations below therefore depend on sorting, trimming and number reading, not on a plain
    // copy.
    const CXmlNode table = Load(
        L"<table id='t1' tocentry='1' rowsep='1'><title>Tools  list</title>"
        L"<tgroup cols='3x' colsep='0' align='left'>"
        L"<colspec colname='c1'/><tfoot><row><entry>f</entry></row></tfoot>"
        L"<tbody valign=' top '><row rowsep='1'><entry colname=' c1 ' morerows='2' align='center'>a</entry>"
        L"<entry><graphic " + icn + L"='ICN-1'/></entry></row></tbody>"
        L"<tbody><row/></tbody>"
        L"<thead><row><entry>h</entry></row></thead></tgroup>"
        L"<graphic " + icn + L"='ICN-2'/></table>");
    // The number 12 passed here comes back as the link number text further down.
    CTagTable object(&module, table, 12);
    // Group and graphic are plain pointers that the test does not delete. Both are added to the
    // table object and name it as their parent.
    CTagTGroup* group = object.pAddTGroup(&module, table.selectSingleNode(L"tgroup"), L"t1");
    CTagGraphBase* graphic = object.pAddTabGraphic(&module, table.selectSingleNode(L"graphic"));

    EXPECT_EQ(object.eGetType(), eTagTable);
    EXPECT_EQ(object.rsGetVXId(), L"VX$1");
    EXPECT_TRUE(object.moTocEntry);
    EXPECT_EQ(object.sGetLinkNum(), L"12");
    // The two blanks inside the source title shrink to one in the link title.
    EXPECT_EQ(object.sGetLinkTitle(), L"Tools list");
    // Formats are stored by position, and an attribute that is absent leaves an empty string in
    // its place. Here rowsep='1' fills the first slot and the missing colsep leaves the second one
    // empty.
    EXPECT_EQ(object.mvsFormat, (std::vector<std::wstring> {L"1", L""}));
    EXPECT_EQ(graphic->rsGetICN(), L"ICN-2");
    EXPECT_EQ(graphic->pGetParentTagElement(), &object);
    EXPECT_EQ(module.rvGetXMLTexts().size(), 1u) << "the title joins the module's texts";

    // The value '3x' is read as 3, so letters after the digits do not spoil the column count.
    EXPECT_EQ(group->miCols, 3);
    EXPECT_EQ(group->pGetParentTagElement(), &object);
    // A group has five slots: the absent rowsep is empty, colsep='0' is second and align='left' is
    // last. Note that '0' is kept as a value and is not the same as an empty slot.
    EXPECT_EQ(group->mvsFormat, (std::vector<std::wstring> {L"", L"0", L"", L"", L"left"}));
    // The source has four blocks but three are expected, because the second tbody is dropped. The
    // check has to stop the test on failure, since the blocks are indexed next.
    ASSERT_EQ(group->mvpBlocks.size(), 3u);
    // Blocks come out as head, body, foot although the source lists foot, body, body, head.
    const eTagType order[] = {eTagTHead, eTagTBody, eTagTFoot};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(group->mvpBlocks[i]->eGetType(), order[i]) << i;
      EXPECT_EQ(group->mvpBlocks[i]->pGetParentTagElement(), group);
    }
    // These references are read again after the texts are released, so the blocks, rows and
    // entries must stay at their place until then.
    const CTagTBlock& body = *group->mvpBlocks[1];
    EXPECT_EQ(body.msVAlign, L"top");
    ASSERT_EQ(body.mvpRows.size(), 1u) << "only the first body";
    const CTagTRow& row = *body.mvpRows[0];
    EXPECT_EQ(row.mvsFormat, (std::vector<std::wstring> {L"1"}));
    ASSERT_EQ(row.mvpEntries.size(), 2u);
    const CTagTRowEntry& entry = *row.mvpEntries[0];
    EXPECT_EQ(entry.msColName, L"c1");
    EXPECT_EQ(entry.miMoreRows, 2);
    // The entry uses the same five positions as the group, so align='center' again lands in the
    // last one.
    EXPECT_EQ(entry.mvsFormat, (std::vector<std::wstring> {L"", L"", L"", L"", L"center"}));
    EXPECT_FALSE(entry.moEmpty);
    EXPECT_TRUE(row.mvpEntries[1]->moEmpty) << "a graphic alone has no text";
    EXPECT_EQ(row.mvpEntries[1]->pGetParentTagElement(), &row);
    // An unknown column or span name gives the largest 32-bit value, not 0, so a caller must test
    // for it before using the result as an index.
    EXPECT_EQ(group->uGetColNum(L"nope"), 0xFFFFFFFFu);
    EXPECT_EQ(group->uGetSpanNum(L"nope"), 0xFFFFFFFFu);

    // One call on the table reaches down through group, body and entry and empties their strings
    // and formats. Objects are not destroyed, and the link title of the table survives.
    object.ReleaseTexts();
    EXPECT_TRUE(entry.msColName.empty());
    EXPECT_TRUE(entry.mvsFormat.empty());
    EXPECT_TRUE(body.msVAlign.empty());
    EXPECT_TRUE(group->mvsFormat.empty());
    EXPECT_TRUE(object.mvsFormat.empty());
    EXPECT_EQ(row.mvpEntries.size(), 2u) << "the objects stay";
    EXPECT_EQ(object.sGetLinkTitle(), L"Tools list");
  }
}

// The tocentry value must be exactly '1'. A trailing blank makes it false, so this attribute is
// not trimmed, unlike colname or valign above.
TEST_F(TagTest, TableTocEntryAndNumbers) {
  CMod& module = rModule();
  const struct {
    const wchar_t* attribute;
    bool tocEntry;
  } toc[] = {{L"", false}, {L" tocentry='1'", true}, {L" tocentry='1 '", false}, {L" tocentry='0'", false}};
  for (const auto& c : toc) {
    CTagTable table(&module, Load(std::wstring(L"<table") + c.attribute + L"/>"), 1);
    EXPECT_EQ(table.moTocEntry, c.tocEntry) << c.attribute;
    EXPECT_TRUE(table.sGetLinkTitle().empty());
  }
  // Digits are taken from the very start of the text, so '12abc' gives 12 while a leading blank or
  // minus sign gives 0. Values beyond the int range stop at 2147483647 and do not wrap, as
  // 2147483648 shows.
  const struct {
    const wchar_t* text;
    int value;
  } numbers[] = {{L"", 0},     {L"7", 7},         {L"12abc", 12},          {L"abc", 0},
                 {L" 3", 0},   {L"-4", 0},        {L"2147483647", 2147483647}, {L"2147483648", 2147483647},
                 {L"99999999999999999999999", 2147483647}};
  for (const auto& c : numbers) EXPECT_EQ(iTagLeadingNumber(c.text), c.value) << c.text;
}

// The limit is inclusive: 10000 rows are built, 10001 are not. A skipped block is not cut to the
// limit; it stays in the group with no rows.
TEST_F(TagTest, TableBlocksAboveTenThousandRowsAreSkipped) {
  CMod& module = rModule();
  const struct {
    std::size_t rows;
    std::size_t built;
    bool warned;
  } cases[] = {{10000, 10000, false}, {10001, 0, true}};
  for (const auto& c : cases) {
    // The listener has to exist before the group is constructed, because the warning is raised
    // while the blocks are built. A new one per case keeps the findings apart.
    CRecordingListener listener;
    // With the head row the first case holds 10001 rows in total and still passes, so rows are
    // counted per block and not per group.
    const CXmlNode group =
        Load(L"<tgroup cols='1'><thead><row><entry>h</entry></row></thead><tbody>" + sRows(c.rows) + L"</tbody></tgroup>");
    CTagTGroup object(&module, group, L"T");
    ASSERT_EQ(object.mvpBlocks.size(), 2u);
    EXPECT_EQ(object.mvpBlocks[0]->mvpRows.size(), 1u) << "the other blocks are built";
    EXPECT_EQ(object.mvpBlocks[1]->mvpRows.size(), c.built);
    EXPECT_EQ(listener.oHas(MSG_WARN, pressel_msg::kTableDataModuleContainsMore), c.warned);
    if (c.warned) {
      EXPECT_TRUE(oHasText(listener, L"more than 10000 rows (10001), processing the table is skipped."));
    }
  }
}

TEST_F(TagTest, ColumnSpecificationWithoutNode) {
  CMod& module = rModule();
  // Without a node the object still gets its tag name, an id, five format slots and width 0, and
  // the module can find it by that id.
  CTagColSpec spec(&module);
  EXPECT_EQ(spec.rsGetName(), L"colspec");
  EXPECT_EQ(spec.rsGetVXId(), L"VX$1");
  EXPECT_EQ(spec.mvsFormat.size(), 5u);
  EXPECT_EQ(spec.mdWidth, 0);
  EXPECT_EQ(module.pGetTagElementByVXId(L"VX$1"), &spec);
  // Outer blanks of the span name are trimmed, and char='.' lands in the fourth of the five format
  // slots.
  CTagSpanSpec span(&module, Load(L"<spanspec spanname=' s1 ' namest='c1' nameend='c3' char='.'/>"));
  EXPECT_EQ(span.msSpanName, L"s1");
  EXPECT_EQ(span.msNameEnd, L"c3");
  EXPECT_EQ(span.mvsFormat, (std::vector<std::wstring> {L"", L"", L"", L".", L""}));
}

}  // namespace tag_table_test
