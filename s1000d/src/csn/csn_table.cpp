// The CSN parts table of the module writer.
#include "csn/csn_table.h"

namespace {

// Lets rsGetCsnValue return a reference even when a map has neither the key nor "0".
const std::string gsNoCsnValue;

// Proportional widths, one per column, so the count has to stay in step with the loop bound and
// COLS="9" in WriteCsnTableHead. They add up to 16, so Description with 4.8 takes 30 percent of
// the table width.
const char* const kCsnColumnWidths[] = {"1*", "1*", "2.8*", "1.2*", "4.8*", "2.2*", "1*", "1.2*", "0.8*"};

}  // namespace

// With {"0": "-", "ITEM": "5"} the key ITEM gives "5" and UCA gives "-". A key that is present
// with an empty value returns that empty value, not the one under "0". The reference can point
// into the map, so the map has to outlive its use.
const std::string& rsGetCsnValue(const CsnValueMap& values, const std::string& key) {
  auto found = values.find(key);
  if (found != values.end()) return found->second;
  found = values.find("0");
  return found != values.end() ? found->second : gsNoCsnValue;
}

// Leaves CSNTABLE, TGROUP and TBODY open for the WriteCsnRows calls that follow; WriteCsnTableEnd
// closes them. The two head rows have the same cell layout as the two rows written per ISN, so a
// column change has to be made in both methods.
void WriteCsnTableHead(FILE* out) {
  std::fprintf(out, "\n<CSNTABLE FRAME=\"ALL\" COLSEP=\"1\" ROWSEP=\"1\">");
  std::fprintf(out, "\n<TGROUP COLS=\"9\">");
  for (int i = 0; i < 9; ++i)
    std::fprintf(out, "\n<COLSPEC COLNUM=\"%d\" COLNAME=\"col%d\" COLWIDTH=\"%s\" />", i + 1, i + 1,
                 kCsnColumnWidths[i]);
  std::fprintf(out, "\n<THEAD>");
  std::fprintf(out, "\n<ROW>");
  std::fprintf(out, "\n<ENTRY COLNAME=\"col1\">ITEM</ENTRY>");
  std::fprintf(out, "\n<ENTRY COLNAME=\"col2\" MOREROWS=\"1\">IND</ENTRY>");
  std::fprintf(out, "\n<ENTRY COLNAME=\"col3\">PNR</ENTRY>");
  std::fprintf(out, "\n<ENTRY COLNAME=\"col4\">NSCM</ENTRY>");
  std::fprintf(out, "\n<ENTRY COLNAME=\"col5\" MOREROWS=\"1\">Description</ENTRY>");
  std::fprintf(out, "\n<ENTRY COLNAME=\"col6\">UCA</ENTRY>");
  std::fprintf(out, "\n<ENTRY COLNAME=\"col7\" MOREROWS=\"1\">ICY</ENTRY>");
  std::fprintf(out, "\n<ENTRY COLNAME=\"col8\">QNHA</ENTRY>");
  std::fprintf(out, "\n<ENTRY COLNAME=\"col9\">UI</ENTRY></ROW>");
  // Columns 2, 5 and 7 span both rows through MOREROWS="1", so this second row must not contain
  // entries for them.
  std::fprintf(out, "\n<ROW>");
  std::fprintf(out, "\n<ENTRY COLNAME=\"col1\"></ENTRY>");
  std::fprintf(out, "\n<ENTRY NAMEST=\"col3\" NAMEEND=\"col4\">NSN</ENTRY>");
  std::fprintf(out, "\n<ENTRY COLNAME=\"col6\">UCE/MOV/EFY</ENTRY>");
  std::fprintf(out, "\n<ENTRY NAMEST=\"col8\" NAMEEND=\"col9\">SMR</ENTRY></ROW></THEAD>");
  std::fprintf(out, "\n<TBODY>");
}

void WriteCsnRows(FILE* out, const CsnValueMap& csn, const CsnValueMap& isn) {
  // The returned pointers lead into the maps or to gsNoCsnValue, not to the temporary key string,
  // so they stay valid while the maps are unchanged.
  auto c = [&](const char* key) { return rsGetCsnValue(csn, key).c_str(); };
  auto i = [&](const char* key) { return rsGetCsnValue(isn, key).c_str(); };
  std::fprintf(out, "\n<ROW");
  if (rsGetCsnValue(csn, "ID") != "???") std::fprintf(out, " ID=\"%s\"", c("ID"));
  std::fprintf(out, ">");
  std::fprintf(out, "\n<ENTRY COLNAME=\"col1\">%s", c("ITEM"));
  std::fprintf(out, "</ENTRY>\n<ENTRY COLNAME=\"col2\" MOREROWS=\"1\">%s", c("IND"));
  std::fprintf(out, "</ENTRY>\n<ENTRY COLNAME=\"col3\">%s", i("PNR"));
  std::fprintf(out, "</ENTRY>\n<ENTRY COLNAME=\"col4\">%s", i("MFC"));
  std::fprintf(out, "</ENTRY>\n<ENTRY COLNAME=\"col5\" MOREROWS=\"1\">%s", i("DFP"));
  // The test avoids an empty pair of brackets below the description.
  if (!rsGetCsnValue(isn, "DFL").empty()) std::fprintf(out, "\n(%s)", i("DFL"));
  std::fprintf(out, "</ENTRY>\n<ENTRY COLNAME=\"col6\">%s", i("UCA"));
  std::fprintf(out, "</ENTRY>\n<ENTRY COLNAME=\"col7\" MOREROWS=\"1\">%s", i("ICY"));
  std::fprintf(out, "</ENTRY>\n<ENTRY COLNAME=\"col8\">%s", i("QNA"));
  std::fprintf(out, "</ENTRY>\n<ENTRY COLNAME=\"col9\">%s</ENTRY></ROW>", i("UOI"));
  std::fprintf(out, "\n<ROW>\n<ENTRY COLNAME=\"col1\"></ENTRY>\n<ENTRY NAMEST=\"col3\" NAMEEND=\"col4\">%s</ENTRY>",
               i("NSN"));
  std::fprintf(out, "\n<ENTRY COLNAME=\"col6\">");
  // These are copies because the placeholders below are written into them and the map must stay as
  // it is.
  std::string uce = rsGetCsnValue(isn, "UCE"), mov = rsGetCsnValue(isn, "MOV"), efy = rsGetCsnValue(isn, "EFY");
  // With UCE "A" and the other two empty the cell reads "A/-/-"; with all three empty it stays
  // blank instead of showing "-/-/-".
  if (!uce.empty() || !mov.empty() || !efy.empty()) {
    for (std::string* part : {&uce, &mov, &efy})
      if (part->empty()) *part = "-";
    std::fprintf(out, "%s/%s/%s", uce.c_str(), mov.c_str(), efy.c_str());
  }
  std::fprintf(out, "</ENTRY>\n<ENTRY NAMEST=\"col8\" NAMEEND=\"col9\">%s</ENTRY></ROW>", i("SMR"));
}

void WriteCsnTableEnd(FILE* out) { std::fprintf(out, "</TBODY></TGROUP></CSNTABLE>"); }
