// Column naming, COLSPEC placement and entry columns, through the conversion
// and on the grid itself.
#include <gtest/gtest.h>

#include "tables/table_grid.h"
#include "writer/writer_support.h"

namespace {

// One conversion case. The test supplies the surrounding table and tgroup on both sides, so the
// strings hold just the inner part. bFrame comes last with a default so that ordinary cases can
// leave it out.
struct STableCase {
  const char* pcName;
  std::string sGroup;     // inside <table><tgroup>
  std::string sExpected;  // inside <TABLE TABNUM='1'><TGROUP TABNUM='1'>
  bool bFrame = false;
};

// Columns without a name get COLRS plus their position, moved on while the name is taken: with
// COLRS2 on the first column, the second becomes COLRS3. An entry without a column takes the first
// free one. In the vertical span case, entry 2 also holds b in the next row, so 5 goes to a and 6
// to c; entry 4 finds the row full and gets no COLNAME. In the horizontal case, entry 4 follows b
// but goes back to the free column a.
const STableCase kTableCases[] = {
    {"NamesAndPlacesColspecs",
     "<colspec colname=\"c1\"></colspec><colspec colwidth=\"2\"></colspec><colspec colname=\"c3\"></colspec>"
     "<thead><row><entry>h</entry></row></thead><tbody><row><entry>a</entry></row></tbody>",
     "\n<COLSPEC COLNAME=\"c1\" />\n<COLSPEC COLNAME=\"COLRS2\" COLWIDTH=\"2\" />\n<COLSPEC COLNAME=\"c3\" />"
     "<THEAD><ROW><ENTRY COLNAME='c1'>h</ENTRY></ROW></THEAD><TBODY><ROW><ENTRY COLNAME='c1'>a</ENTRY></ROW></TBODY>"},
    {"GeneratedNameSkipsTakenOne",
     "<colspec colname=\"COLRS2\"></colspec><colspec></colspec><tbody></tbody>",
     "\n<COLSPEC COLNAME=\"COLRS2\" />\n<COLSPEC COLNAME=\"COLRS3\" /><TBODY></TBODY>"},
    {"ColnumOnlyAndEscapedValue",
     "<colspec colnum=\"1\" colwidth='a\"&amp;b'></colspec><tbody></tbody>",
     "\n<COLSPEC COLNAME=\"COLRS1\" COLNUM=\"1\" COLWIDTH=\"a&#x22;&amp;b\" /><TBODY></TBODY>"},
    {"EntriesFillColumnsAroundVerticalSpan",
     "<colspec colname=\"a\"></colspec><colspec colname=\"b\"></colspec><colspec colname=\"c\"></colspec><tbody>"
     "<row><entry>1</entry><entry morerows=\"1\">2</entry><entry>3</entry><entry>4</entry></row>"
     "<row><entry>5</entry><entry>6</entry></row><row><entry morerows=\"0\">7</entry><entry>8</entry></row></tbody>",
     "\n<COLSPEC COLNAME=\"a\" />\n<COLSPEC COLNAME=\"b\" />\n<COLSPEC COLNAME=\"c\" /><TBODY>"
     "<ROW><ENTRY COLNAME='a'>1</ENTRY><ENTRY MOREROWS='1' COLNAME='b'>2</ENTRY><ENTRY COLNAME='c'>3</ENTRY>"
     "<ENTRY>4</ENTRY></ROW><ROW><ENTRY COLNAME='a'>5</ENTRY><ENTRY COLNAME='c'>6</ENTRY></ROW>"
     "<ROW><ENTRY MOREROWS='0' COLNAME='a'>7</ENTRY><ENTRY COLNAME='b'>8</ENTRY></ROW></TBODY>"},
    {"HorizontalSpanThenFreeColumn",
     "<colspec colname=\"a\"></colspec><colspec colname=\"b\"></colspec><colspec colname=\"c\"></colspec><tbody>"
     "<row><entry namest=\"a\" nameend=\"b\">1</entry><entry>2</entry></row>"
     "<row><entry colname=\"b\">3</entry><entry>4</entry><entry namest=\"c\" nameend=\"a\">5</entry></row></tbody>",
     "\n<COLSPEC COLNAME=\"a\" />\n<COLSPEC COLNAME=\"b\" />\n<COLSPEC COLNAME=\"c\" /><TBODY>"
     "<ROW><ENTRY NAMEST='a' NAMEEND='b'>1</ENTRY><ENTRY COLNAME='c'>2</ENTRY></ROW>"
     "<ROW><ENTRY COLNAME='b'>3</ENTRY><ENTRY COLNAME='a'>4</ENTRY><ENTRY NAMEST='c' NAMEEND='a'>5</ENTRY></ROW>"
     "</TBODY>"},
    {"NoColspecsNoTracking", "<tbody><row><entry>1</entry></row></tbody>",
     "<TBODY><ROW><ENTRY>1</ENTRY></ROW></TBODY>"},
    {"ColspecInHeadStaysInPlace", "<thead><colspec colname=\"x\"></colspec></thead>",
     "<THEAD><COLSPEC COLNAME='x'></COLSPEC></THEAD>"},
    {"FrameMakerProportionalWidth", "<colspec colwidth=\"2\"></colspec><tbody></tbody>",
     "\n<COLSPEC COLNAME=\"COLRS1\" COLWIDTH=\"2*\" />\n<TBODY></TBODY>", true},
};

class TableCases : public ::testing::TestWithParam<STableCase> {};

TEST_P(TableCases, WritesColumns) {
  const STableCase& test = GetParam();
  SWriterCall call;
  call.frame = test.bFrame;
  CWriterRun run;
  const std::string output = sLf(run.sConvert(
      sWriterModule("<dmodule><table><tgroup>" + test.sGroup + "</tgroup></table></dmodule>"), call));
  // Frame output has a different head, gives DMODULE an ID and writes no TABNUM, so the frame
  // around sExpected is built separately for each mode.
  if (test.bFrame) {
    EXPECT_EQ(output, "<?Fm Document DMC-X.fm?>\n<DMODULE ID='DMC-X'>\n<TABLE>\n<TGROUP>" + test.sExpected +
                          "</TGROUP></TABLE></DMODULE>");
  } else {
    EXPECT_EQ(output, std::string(gpcXmlHead) + "<DMODULE><TABLE TABNUM='1'><TGROUP TABNUM='1'>" + test.sExpected +
                          "</TGROUP></TABLE></DMODULE>");
  }
}

// GoogleTest accepts only letters, digits and underscores in these suffixes and needs them to be
// unique, which limits what pcName may hold.
INSTANTIATE_TEST_SUITE_P(Tessaly, TableCases, ::testing::ValuesIn(kTableCases),
                         [](const auto& info) { return std::string(info.param.pcName); });

// Works on the grid without the writer, to pin the state that a refused entry leaves behind.
TEST(TessalyTableGrid, SpanIntoOccupiedCellFailsPartWay) {
  STableGrid grid;
  for (const char* name : {"a", "b", "c"}) grid.AddColspec({"COLNAME"}, {name}, false);
  // Rows count from 1, and a row has to be started before entries are placed in it.
  grid.StartRow(1);
  // The last argument is the number of additional rows: an entry in row 1 with 1 more takes c in
  // rows 1 and 2, so the row count is already 2 before row 2 is started.
  EXPECT_TRUE(grid.PlaceEntry("c", "c", 1));  // reaches row 2
  EXPECT_EQ(grid.muRowCount, 2u);
  grid.StartRow(2);
  // Columns are marked one after the other and nothing is undone when a later one is taken. After
  // this call b and c are both occupied in row 2, which leaves a as the free column.
  EXPECT_FALSE(grid.PlaceEntry("b", "c", 0));  // c is taken: b stays marked
  EXPECT_EQ(grid.sGetFreeColumn(), "a");
  EXPECT_TRUE(grid.PlaceEntry("a", "a", 0));
  EXPECT_EQ(grid.sGetFreeColumn(), "");
  // The index counts from 0, so 3 is one past the last of three columns and means that the row is
  // full.
  EXPECT_EQ(grid.muFirstFree, 3u);
  // An unknown name and an empty name are both refused by the return value, without an exception.
  EXPECT_FALSE(grid.PlaceEntry("x", "x", 0));
  EXPECT_FALSE(grid.PlaceEntry("", "", 0));
  // Ending the group drops the columns and rows, so that a following group in the same table
  // starts with an empty grid.
  grid.EndGroup();
  EXPECT_TRUE(grid.mvColspecs.empty());
  EXPECT_EQ(grid.muRowCount, 0u);
  EXPECT_FALSE(grid.moColspecs);
}

}  // namespace
