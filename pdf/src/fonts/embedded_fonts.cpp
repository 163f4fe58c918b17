// The dictionaries of the embedded fonts (ids 14 to 20): font, descriptor
// and the resource stream of the font program.
#include <string>

#include "folivo/document.h"
#include "folivo/objects.h"
#include "fonts/font_table.h"

namespace {

struct SFolivoEmbedded {
  const char* pcBaseFont;
  DWORD uLastChar;  // 0: composite font
  DWORD uResource;
  DWORD uLength1;
  const char* pcMetrics;  // descriptor lines after /FontFile2
  const char* pcWidths;   // composite fonts: /W and /DW lines
};

const SFolivoEmbedded kFolivoEmbedded[] = {
    {"RXEQUV+ArialMT", 214, 1000, 49648,
     "/Ascent 905\r\n/Descent -211\r\n/StemH 0\r\n/StemV 0\r\n/XHeight 0\r\n/CapHeight 905\r\n/ItalicAngle 0\r\n"
     "/Flags 6\r\n/FontBBox[-665 -325 2000 1006]\r\n",
     nullptr},
    {"LZIGAO+ArialEX", 46, 1004, 35252,
     "/Ascent 912\r\n/Descent -303\r\n/StemV 145\r\n/CapHeight 912\r\n/ItalicAngle 0\r\n/Flags 4\r\n"
     "/FontBBox[-135 -303 968 912]\r\n/MissingWidth 750\r\n",
     nullptr},
    {"GMTXSU+LucidaSansUnicode", 24, 1001, 14960,
     "/Ascent 741\r\n/Descent -144\r\n/StemV 164\r\n/CapHeight 741\r\n/ItalicAngle 0\r\n/Flags 4\r\n"
     "/FontBBox[0 -144 1096 741]\r\n/MissingWidth 750\r\n",
     nullptr},
    {"BSVEBP+SimSun", 2, 1002, 218520,
     "/Ascent 859\r\n/Descent -140\r\n/StemH 0\r\n/StemV 0\r\n/XHeight 0\r\n/CapHeight 859\r\n/ItalicAngle 0\r\n"
     "/Flags 6\r\n/FontBBox[-8 -145 1000 859]\r\n",
     nullptr},
    {"KPSHBO+MSSansSerif", 1, 1005, 23728,
     "/Ascent 750\r\n/Descent -12\r\n/StemV 89\r\n/CapHeight 750\r\n/ItalicAngle 0\r\n/Flags 4\r\n"
     "/FontBBox[14 -12 597 750]\r\n/MissingWidth 292\r\n",
     nullptr},
    {"KGVTCJ+MSMincho", 0, 1003, 0,
     "/Ascent 220\r\n/Descent -35\r\n/StemV 38\r\n/CapHeight 220\r\n/ItalicAngle 0\r\n/Flags 65568\r\n"
     "/FontBBox[-21 -35 255 220]\r\n",
     "/W[1721[1000 500] 1787[1000] 1905[1000]]\r\n/DW 500\r\n"},
    {"UOWNUL+Gulim", 0, 1006, 0,
     "/Ascent 884\r\n/Descent -154\r\n/StemV 153\r\n/CapHeight 884\r\n/ItalicAngle 0\r\n/Flags 65568\r\n"
     "/FontBBox[0 -154 1024 884]\r\n",
     "/W[4108[1000]]\r\n/DW 313\r\n"},
};

std::string sFolivoFontTemplate(int id, const SFolivoEmbedded& e) {
  std::string t = "<<\r\n/Type/Font\r\n";
  if (e.uLastChar != 0) {
    t += "/Subtype/TrueType\r\n/BaseFont/";
    t += e.pcBaseFont;
    t += "\r\n/FirstChar 1\r\n/LastChar " + std::to_string(e.uLastChar) + "\r\n/FontDescriptor %ObjFD% 0 R\r\n/Widths[";
    for (DWORD code = 1; code <= e.uLastChar; ++code) {
      DWORD width = gaauFontWidths[id][code];
      // ArialEX: code 2 is measured as 1 but drawn with no advance.
      if (id == CPDFObjFont::eArialEX && code == 2) width = 0;
      if (code > 1) t += ' ';
      t += std::to_string(width);
    }
    if (id == CPDFObjFont::eArialEX) t.insert(t.rfind("/Widths[") + 8, " ");
    t += "]\r\n>>\r\n";
    return t;
  }
  t += "/Subtype/Type0\r\n/BaseFont/";
  t += e.pcBaseFont;
  t += "\r\n/Encoding/Identity-H\r\n/DescendantFonts [\r\n<<\r\n/Type/Font\r\n/Subtype/CIDFontType2\r\n/BaseFont/";
  t += e.pcBaseFont;
  t += "\r\n/CIDSystemInfo<</Registry(Adobe)/Supplement 0/Ordering(WinCharSetFFFF)>>\r\n"
       "/FontDescriptor %ObjFD% 0 R\r\n/CIDToGIDMap /Identity\r\n";
  t += e.pcWidths;
  t += ">>\r\n]\r\n>>\r\n";
  return t;
}

void FolivoReplace(std::string& text, const std::string& what, const std::string& by) {
  const std::size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), by);
}

}  // namespace

void CPDFObjFontTrueType::Print(CPDFMain& doc, std::FILE* file, std::uint64_t& position) {
  const int id = eGetFontID();
  if (id < eArialMT || id > eGulim) {
    CPDFObj::Print(doc, file, position);
    return;
  }
  const SFolivoEmbedded& e = kFolivoEmbedded[id - eArialMT];
  std::string font = sFolivoFontTemplate(id, e);
  CPDFObj* descriptor = doc.pCAddObj();
  CPDFObj* program = doc.pCAddObjResource(e.uResource, e.uLength1);
  FolivoReplace(font, "%ObjFD%", descriptor->sGetObjNum());
  std::string text = "<<\r\n/Type/FontDescriptor\r\n/FontName/";
  text += e.pcBaseFont;
  text += "\r\n/FontFile2 %ObjFF% 0 R\r\n";
  text += e.pcMetrics;
  text += ">>\r\n";
  FolivoReplace(text, "%ObjFF%", program->sGetObjNum());
  descriptor->AddStreamTxt(text);
  ReleaseStreams();
  AddStreamTxt(font);
  CPDFObj::Print(doc, file, position);
}
