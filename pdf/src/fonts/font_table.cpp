// The font table and the width tables.
#include "fonts/font_table.h"

// The row number is the font id. The style arithmetic relies on the first twelve rows standing in
// fours: regular, italic, bold, bold italic.
const SFontRow gaSFontRows[giFontCount] = {
    {"Helvetica", 255, 500},
    {"Helvetica-Oblique", 255, 500},
    {"Helvetica-Bold", 255, 500},
    {"Helvetica-BoldOblique", 255, 500},
    {"Times-Roman", 255, 500},
    {"Times-Italic", 255, 500},
    {"Times-Bold", 255, 500},
    {"Times-BoldItalic", 255, 500},
    {"Courier", 0, 600},
    {"Courier-Oblique", 0, 600},
    {"Courier-Bold", 0, 600},
    {"Courier-BoldOblique", 0, 600},
    {"Symbol", 255, 500},
    {"ZapfDingbats", 0, 500},
    {"ArialMT", 255, 500},
    {"ArialEX", 47, 500},
    {"LucidaSansUnicode", 24, 500},
    {"SimSun", 255, 500},
    {"MSSansSerif", 1, 500},
    {"MS-Mincho", 11, 500},
    {"Gulim", 2, 500},
};

// Indexed by font id, then character code, so the included rows must keep the order of
// gaSFontRows.
const DWORD gaauFontWidths[giFontCount][256] = {
#include "fonts/width_tables.inc"
#include "fonts/embedded_widths.inc"
};
