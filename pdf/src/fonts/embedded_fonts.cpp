// The dictionaries of the embedded fonts (ids 14 to 20): font, descriptor
// and the resource stream of the font program.
#include <string>

#include "folivo/document.h"
#include "folivo/objects.h"
#include "fonts/font_programs.h"
#include "fonts/font_table.h"

namespace {

// One embedded font's fixed parts. The text members go into the dictionaries verbatim, so each
// brings its own line ends; pcWidths may be null because it is read only when uLastChar is 0.
struct SFolivoEmbedded {
  const char* pcBaseFont;
  DWORD uLastChar;  // 0: composite font
  DWORD uResource;
  const char* pcStems;    // StemH, StemV, XHeight lines
  const char* pcFlags;    // ItalicAngle and Flags lines
  const char* pcMissing;  // MissingWidth line
  const char* pcWidths;   // composite fonts: /W and /DW lines
};

// Rows follow the font ids from eArialMT on, and Print indexes them by id - eArialMT: id 19 takes
// row 5, MSMincho. The resource numbers do not follow that order and are looked up by value.
const SFolivoEmbedded kFolivoEmbedded[] = {
    {"RXEQUV+ArialMT", 214, 1000, "/StemH 0\r\n/StemV 0\r\n/XHeight 0\r\n", "/ItalicAngle 0\r\n/Flags 6\r\n", "",
     nullptr},
    {"LZIGAO+ArialEX", 46, 1004, "/StemV 145\r\n", "/ItalicAngle 0\r\n/Flags 4\r\n", "/MissingWidth 750\r\n",
     nullptr},
    {"GMTXSU+LucidaSansUnicode", 24, 1001, "/StemV 164\r\n", "/ItalicAngle 0\r\n/Flags 4\r\n",
     "/MissingWidth 750\r\n", nullptr},
    {"BSVEBP+SimSun", 2, 1002, "/StemH 0\r\n/StemV 0\r\n/XHeight 0\r\n", "/ItalicAngle 0\r\n/Flags 6\r\n", "",
     nullptr},
    {"KPSHBO+MSSansSerif", 1, 1005, "/StemV 89\r\n", "/ItalicAngle 0\r\n/Flags 4\r\n", "/MissingWidth 292\r\n",
     nullptr},
    {"KGVTCJ+MSMincho", 0, 1003, "/StemV 38\r\n", "/ItalicAngle 0\r\n/Flags 65568\r\n", "",
     "/W[1721[1000 500] 1787[1000] 1905[1000]]\r\n/DW 500\r\n"},
    {"UOWNUL+Gulim", 0, 1006, "/StemV 153\r\n", "/ItalicAngle 0\r\n/Flags 65568\r\n", "",
     "/W[4108[1000]]\r\n/DW 313\r\n"},
};

// Ascent, descent, cap height and box are the program's own.
std::string sFolivoDescriptor(const SFolivoEmbedded& e, const SFolivoProgram* program, const std::string& fileNum) {
  // The ascent also serves as cap height. Without a program all metrics and the box come out as 0.
  const int ascent = program ? program->iAscent : 0;
  std::string text = "<<\r\n/Type/FontDescriptor\r\n/FontName/";
  text += e.pcBaseFont;
  text += "\r\n/FontFile2 " + fileNum + " 0 R\r\n";
  text += "/Ascent " + std::to_string(ascent) + "\r\n/Descent " + std::to_string(program ? program->iDescent : 0) +
          "\r\n";
  text += e.pcStems;
  text += "/CapHeight " + std::to_string(ascent) + "\r\n";
  text += e.pcFlags;
  text += "/FontBBox[";
  for (int i = 0; i < 4; ++i) text += (i ? " " : "") + std::to_string(program ? program->aiBox[i] : 0);
  text += "]\r\n";
  text += e.pcMissing;
  text += ">>\r\n";
  return text;
}

// Builds the font dictionary with %ObjFD% where the descriptor's number belongs; Print fills it
// in. A last character of 0 selects the composite form.
std::string sFolivoFontTemplate(int id, const SFolivoEmbedded& e) {
  std::string t = "<<\r\n/Type/Font\r\n";
  if (e.uLastChar != 0) {
    t += "/Subtype/TrueType\r\n/BaseFont/";
    t += e.pcBaseFont;
    t += "\r\n/FirstChar 1\r\n/LastChar " + std::to_string(e.uLastChar) + "\r\n/FontDescriptor %ObjFD% 0 R\r\n/Widths[";
    // PDF wants one width for each code from /FirstChar to /LastChar, so the loop starts at 1 and
    // includes uLastChar: ArialEX gets 46 numbers.
    for (DWORD code = 1; code <= e.uLastChar; ++code) {
      DWORD width = gaauFontWidths[id][code];
      // ArialEX: code 2 is measured as 1 but drawn with no advance.
      if (id == CPDFObjFont::eArialEX && code == 2) width = 0;
      if (code > 1) t += ' ';
      t += std::to_string(width);
    }
    // Eight is the length of the searched text, so the blank lands directly behind the opening
    // bracket.
    if (id == CPDFObjFont::eArialEX) t.insert(t.rfind("/Widths[") + 8, " ");
    t += "]\r\n>>\r\n";
    return t;
  }
  // With Identity-H and an identity CIDToGIDMap, the two-byte codes in the text are the glyph
  // numbers themselves, which is why sConvertHexFont gives four digits for these fonts.
  t += "/Subtype/Type0\r\n/BaseFont/";
  t += e.pcBaseFont;
  t += "\r\n/Encoding/Identity-H\r\n/DescendantFonts [\r\n<<\r\n/Type/Font\r\n/Subtype/CIDFontType2\r\n/BaseFont/";
  t += e.pcBaseFont;
  // In a composite font the descriptor belongs to the descendant, so the placeholder stands in the
  // inner dictionary.
  t += "\r\n/CIDSystemInfo<</Registry(Adobe)/Supplement 0/Ordering(WinCharSetFFFF)>>\r\n"
       "/FontDescriptor %ObjFD% 0 R\r\n/CIDToGIDMap /Identity\r\n";
  t += e.pcWidths;
  t += ">>\r\n]\r\n>>\r\n";
  return t;
}

// Replaces the first occurrence only, which suffices as each template holds one placeholder; text
// without it stays unchanged.
void FolivoReplace(std::string& text, const std::string& what, const std::string& by) {
  const std::size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), by);
}

}  // namespace

// The dictionaries are put together only at printing time, when the descriptor and the font file
// are added to the document as objects of their own.
void CPDFObjFontTrueType::Print(CPDFMain& doc, std::FILE* file, std::uint64_t& position) {
  const int id = eGetFontID();
  // Keeps the row index below within 0 to 6; other ids print as a plain object.
  if (id < eArialMT || id > eGulim) {
    CPDFObj::Print(doc, file, position);
    return;
  }
  const SFolivoEmbedded& e = kFolivoEmbedded[id - eArialMT];
  const SFolivoProgram* program = pSFolivoFindProgram(e.uResource);
  std::string font = sFolivoFontTemplate(id, e);
  // Both objects must exist before the texts are finished: the font names the descriptor's number,
  // and the descriptor names the font file's.
  CPDFObj* descriptor = doc.pCAddObj();
  // Composite fonts announce no /Length1.
  CPDFObj* file2 = doc.pCAddObjResource(e.uResource, program && e.uLastChar != 0 ? program->uLength1 : 0);
  FolivoReplace(font, "%ObjFD%", descriptor->sGetObjNum());
  descriptor->AddStreamTxt(sFolivoDescriptor(e, program, file2->sGetObjNum()));
  ReleaseStreams();
  AddStreamTxt(font);
  CPDFObj::Print(doc, file, position);
}
