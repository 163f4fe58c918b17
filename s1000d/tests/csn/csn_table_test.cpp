/*
 * Pins down the catalogue table writers byte for byte and the lookup they draw on. Each writer
 * prints to a FILE, so a helper hands it a memory stream and returns what arrived as a string. The
 * head leaves TBODY open, every item adds a pair of rows to it, and the end closes what the head
 * opened, so callers must use them in that order. Values come from two maps, one for the csn and
 * one for the isn, in which the key "0" holds the default.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "csn/csn_table.h"

namespace {

// The bytes a writer call puts into a stream.
std::string sWritten(const std::function<void(FILE*)>& write) {
  char* buffer = nullptr;
  std::size_t size = 0;
  FILE* out = open_memstream(&buffer, &size);
  write(out);
  // Closing flushes the stream and settles buffer and size, so it has to come before the string is
  // built. The string copies the bytes, after which the buffer is freed here.
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

// The heading has two rows. The cells for columns 2, 5 and 7 carry MOREROWS="1" and reach into the
// second row, which is why that row has no entries for them; NSN and SMR there span two columns
// each.
TEST(CsnTable, HeadAndEndByteForByte) {
  EXPECT_EQ(sWritten(WriteCsnTableHead),
            "\n<CSNTABLE FRAME=\"ALL\" COLSEP=\"1\" ROWSEP=\"1\">\n<TGROUP COLS=\"9\">"
            "\n<COLSPEC COLNUM=\"1\" COLNAME=\"col1\" COLWIDTH=\"1*\" />"
            "\n<COLSPEC COLNUM=\"2\" COLNAME=\"col2\" COLWIDTH=\"1*\" />"
            "\n<COLSPEC COLNUM=\"3\" COLNAME=\"col3\" COLWIDTH=\"2.8*\" />"
            "\n<COLSPEC COLNUM=\"4\" COLNAME=\"col4\" COLWIDTH=\"1.2*\" />"
            "\n<COLSPEC COLNUM=\"5\" COLNAME=\"col5\" COLWIDTH=\"4.8*\" />"
            "\n<COLSPEC COLNUM=\"6\" COLNAME=\"col6\" COLWIDTH=\"2.2*\" />"
            "\n<COLSPEC COLNUM=\"7\" COLNAME=\"col7\" COLWIDTH=\"1*\" />"
            "\n<COLSPEC COLNUM=\"8\" COLNAME=\"col8\" COLWIDTH=\"1.2*\" />"
            "\n<COLSPEC COLNUM=\"9\" COLNAME=\"col9\" COLWIDTH=\"0.8*\" />"
            "\n<THEAD>\n<ROW>\n<ENTRY COLNAME=\"col1\">ITEM</ENTRY>\n<ENTRY COLNAME=\"col2\" MOREROWS=\"1\">IND</ENTRY>"
            "\n<ENTRY COLNAME=\"col3\">PNR</ENTRY>\n<ENTRY COLNAME=\"col4\">NSCM</ENTRY>"
            "\n<ENTRY COLNAME=\"col5\" MOREROWS=\"1\">Description</ENTRY>\n<ENTRY COLNAME=\"col6\">UCA</ENTRY>"
            "\n<ENTRY COLNAME=\"col7\" MOREROWS=\"1\">ICY</ENTRY>\n<ENTRY COLNAME=\"col8\">QNHA</ENTRY>"
            "\n<ENTRY COLNAME=\"col9\">UI</ENTRY></ROW>\n<ROW>\n<ENTRY COLNAME=\"col1\"></ENTRY>"
            "\n<ENTRY NAMEST=\"col3\" NAMEEND=\"col4\">NSN</ENTRY>\n<ENTRY COLNAME=\"col6\">UCE/MOV/EFY</ENTRY>"
            "\n<ENTRY NAMEST=\"col8\" NAMEEND=\"col9\">SMR</ENTRY></ROW></THEAD>\n<TBODY>");
  // No line break comes first: the end tags follow directly on the last row.
  EXPECT_EQ(sWritten(WriteCsnTableEnd), "</TBODY></TGROUP></CSNTABLE>");
}

TEST(CsnTable, RowsByteForByte) {
  // The part both cases have in common, from the end of the description in the first row to the
  // column 6 cell of the second. It holds fixed values, so both cases must supply UCA1, 2 and EA.
  const std::string rowTail = "</ENTRY>\n<ENTRY COLNAME=\"col6\">UCA1</ENTRY>\n<ENTRY COLNAME=\"col7\" MOREROWS=\"1\">"
                              "</ENTRY>\n<ENTRY COLNAME=\"col8\">2</ENTRY>\n<ENTRY COLNAME=\"col9\">EA</ENTRY></ROW>"
                              "\n<ROW>\n<ENTRY COLNAME=\"col1\"></ENTRY>\n<ENTRY NAMEST=\"col3\" NAMEEND=\"col4\">"
                              "</ENTRY>\n<ENTRY COLNAME=\"col6\">";
  // The full item shows how values are combined: DFP "Bolt" and DFL "left" give Bolt, a line break
  // and (left), and a lone UCE "U" gives U/-/- with a dash for each missing part. With no part at
  // all, as in the second case, that cell is empty, not three dashes. A missing ID leaves out the
  // attribute instead of using the default. The question marks are written as escapes because two
  // of them followed by a less-than sign form a trigraph.
  struct {
    const char* name;
    CsnValueMap csn, isn;
    std::string expected;
  } cases[] = {
      {"full item",
       {{"0", "???"}, {"ID", "csn-1"}, {"ITEM", "1"}, {"IND", "2"}},
       {{"0", ""}, {"PNR", "P1"}, {"MFC", "K1"}, {"DFP", "Bolt"}, {"DFL", "left"}, {"UCA", "UCA1"},
        {"QNA", "2"}, {"UOI", "EA"}, {"UCE", "U"}, {"SMR", "PAOZZ"}},
       "\n<ROW ID=\"csn-1\">\n<ENTRY COLNAME=\"col1\">1</ENTRY>\n<ENTRY COLNAME=\"col2\" MOREROWS=\"1\">2"
       "</ENTRY>\n<ENTRY COLNAME=\"col3\">P1</ENTRY>\n<ENTRY COLNAME=\"col4\">K1</ENTRY>"
       "\n<ENTRY COLNAME=\"col5\" MOREROWS=\"1\">Bolt\n(left)" +
           rowTail + "U/-/-</ENTRY>\n<ENTRY NAMEST=\"col8\" NAMEEND=\"col9\">PAOZZ</ENTRY></ROW>"},
      {"defaults",
       {{"0", "???"}},
       {{"0", ""}, {"UCA", "UCA1"}, {"QNA", "2"}, {"UOI", "EA"}},
       "\n<ROW>\n<ENTRY COLNAME=\"col1\">\?\?\?</ENTRY>\n<ENTRY COLNAME=\"col2\" MOREROWS=\"1\">\?\?\?"
       "</ENTRY>\n<ENTRY COLNAME=\"col3\"></ENTRY>\n<ENTRY COLNAME=\"col4\"></ENTRY>"
       "\n<ENTRY COLNAME=\"col5\" MOREROWS=\"1\">" +
           rowTail + "</ENTRY>\n<ENTRY NAMEST=\"col8\" NAMEEND=\"col9\"></ENTRY></ROW>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sWritten([&](FILE* out) { WriteCsnRows(out, c.csn, c.isn); }), c.expected) << c.name;
}

// Three outcomes in turn: a name that is present gives its own value, a missing name gives the
// value under "0", and a map without "0" gives an empty string.
TEST(CsnTable, ValueLookupFallsBackToTheDefault) {
  const CsnValueMap values{{"0", "???"}, {"ITEM", "3"}};
  EXPECT_EQ(rsGetCsnValue(values, "ITEM"), "3");
  EXPECT_EQ(rsGetCsnValue(values, "IND"), "???");
  EXPECT_EQ(rsGetCsnValue(CsnValueMap{}, "IND"), "");
}

}  // namespace
