// Listing text of the delimiter, descriptor and control elements.
#include <string>

#include "elements/descriptors.h"
#include "listing_text.h"

using namespace metafold_listing;

void CStrctMfVersion::Out(eOutput, const char*, std::string& text) const { text += "Version=" + txI(miValue); }

void CStrctFileDescr::Out(eOutput, const char*, std::string& text) const { text += "Text=" + msText; }

void CStrctVdcType::Out(eOutput, const char*, std::string& text) const {
  // Only 1 is shown as REAL; 0 and any other number read INT, so the printed value is what tells
  // them apart.
  text += "Value=" + txI(miValue) + " (" + (miValue == 1 ? "REAL" : "INT") + ")";
}

void CStrctIntPrec::Out(eOutput, const char*, std::string& text) const { text += "Value=" + txI(miValue); }
void CStrctIndexPrec::Out(eOutput, const char*, std::string& text) const { text += "Value=" + txI(miValue); }
void CStrctColorPrec::Out(eOutput, const char*, std::string& text) const { text += "Value=" + txI(miValue); }
void CStrctColorIndexPrec::Out(eOutput, const char*, std::string& text) const { text += "Value=" + txI(miValue); }
void CStrctNamePrec::Out(eOutput, const char*, std::string& text) const { text += "Value=" + txI(miValue); }
void CStrctVdcIntPrec::Out(eOutput, const char*, std::string& text) const { text += "Value=" + txI(miValue); }
void CStrctSavePrimCont::Out(eOutput, const char*, std::string& text) const { text += "Value=" + txI(miValue); }
void CStrctRestPrimCont::Out(eOutput, const char*, std::string& text) const { text += "Value=" + txI(miValue); }

// All three numbers must match for a format to be named: 0 with 9 and 23 is 32-bit floating point.
// Any other set is printed raw, so 0 with 8 and 24 gives "Other=0/8/24".
void CStrctRealPrec::Out(eOutput, const char*, std::string& text) const {
  if (miValue == 0 && muWidth1 == 9 && muWidth2 == 23) text += "32-bit floating point";
  else if (miValue == 0 && muWidth1 == 12 && muWidth2 == 52) text += "64-bit floating point";
  else if (miValue == 1 && muWidth1 == 16 && muWidth2 == 16) text += "32-bit fixed point";
  else if (miValue == 1 && muWidth1 == 32 && muWidth2 == 32) text += "64-bit fixed point";
  else text += "Other=" + txI(miValue) + "/" + txU(muWidth1) + "/" + txU(muWidth2);
}

void CStrctColorValueExtent::Out(eOutput, const char*, std::string& text) const {
  // Without RGB the extent is three real numbers, and muMin and muMax are not listed.
  if (!moRgb) {
    text += txF(madValues[0]) + " " + txF(madValues[1]) + " " + txF(madValues[2]);
    return;
  }
  // Red sits in the lowest byte: 0xFF8040 gives RGB(64, 128, 255).
  auto rgb = [](DWORD c) {
    return "RGB(" + txI(static_cast<int>(c & 0xFF)) + ", " + txI(static_cast<int>((c >> 8) & 0xFF)) + ", " +
           txI(static_cast<int>((c >> 16) & 0xFF)) + ")";
  };
  text += " MinColr=" + rgb(muMin) + ", MaxColr=" + rgb(muMax);
}

void CStrctMetaDefRepl::Out(eOutput flags, const char* fileStart, std::string& text) const {
  text += "SubStructs ";
  if (mvElements.empty()) {
    text += "{NONE}";
    return;
  }
  text += "{\n";
  // Nested elements get the same flags and file start as this one and append to the same text.
  for (const auto& element : mvElements) OutStruct(element.get(), flags, fileStart, text);
  // The closing brace is indented by two blanks for each level of depth, so depth 2 gives four
  // blanks.
  text.append(2 * static_cast<std::size_t>(uGetDepth()), ' ');
  text += '}';
}

void CStrctFontList::Out(eOutput, const char*, std::string& text) const {
  text += "Names=[" + sJoinA(mvsNames, ", ") + "]";
}

void CStrctChrSetList::Out(eOutput, const char*, std::string& text) const {
  text += pcWordOf(miValue,
                   {{0, "STD94"}, {1, "STD96"}, {2, "STD94MULTIBYTE"}, {3, "STD96MULTIBYTE"}, {4, "COMPLETECODE"}},
                   "<INVALID>");
  // The quotes are written even when msTail is empty.
  text += " \"" + msTail + "\"";
}

void CStrctChrCoding::Out(eOutput, const char*, std::string& text) const {
  text += "Coding=";
  text += pcWordOf(miValue, {{0, "basic7bit"}, {1, "basic8bit"}, {2, "extd7bit"}, {3, "extd8bit"}}, "<INVALID>");
}

void CStrctColorModel::Out(eOutput, const char*, std::string& text) const {
  text += "Value=" + txI(miValue) + " " +
          pcWordOf(miValue, {{1, "(RGB)"}, {2, "(CIELAB)"}, {3, "(CIELUV)"}, {4, "(CMYK)"}, {5, "(RGB-related)"}},
                   "(\?\?\?)");
}

void CStrctScalingMode::Out(eOutput, const char*, std::string& text) const {
  text += " Value=" + txI(miValue) + " (" + pcWordOf(miValue, {{0, "abstract"}, {1, "metric"}}) + ")";
  // The factor is listed for metric scaling only; in abstract mode it is left out.
  if (miValue == 1) text += " " + txG(mdFactor);
}

void CStrctColorSelMode::Out(eOutput, const char*, std::string& text) const {
  // As with the VDC type, each number other than 1 falls to the second word.
  text += "Value=" + txI(miValue) + " (" + (miValue == 1 ? "DIRECT" : "INDEXED") + ")";
}

void CStrctWidthSpec::Out(eOutput, const char*, std::string& text) const {
  text += " Value=" + txI(miValue) + " (" +
          pcWordOf(miValue, {{0, "absolute"}, {1, "scaled"}, {2, "fractional"}, {3, "mm"}}) + ")";
}

void CStrctBackgroundColor::Out(eOutput, const char*, std::string& text) const {
  // Each component is cut to its low byte, so a stored 256 appears as 0.
  text += "Values=RGB(" + txU(muRed & 0xFF) + ", " + txU(muGreen & 0xFF) + ", " + txU(muBlue & 0xFF) + ")";
}

// The precision is given as a word alone, so an unknown number shows as "<INVALID>" and is itself
// lost from the listing.
void CStrctTextRep::Out(eOutput, const char*, std::string& text) const {
  text += "BundleIdx=" + txU(miIndex) + ", FontIdx=" + txI(miType) + ", TextPrec=" +
          pcWordOf(miPrecision, {{0, "STRING"}, {1, "CHAR"}, {2, "STROKE"}}, "<INVALID>") + ", CharSpace=" +
          txF(mdSpacing) + ", CharExpan=" + txF(mdWidth) + ", TextColor=" + sStoredColor(rState(), miColor);
}

// Hatch and pattern index are both listed whatever the interior style is, so one that the style
// does not use appears too.
void CStrctFillRep::Out(eOutput, const char*, std::string& text) const {
  text += "BundleIdx=" + txI(miIndex) + ", IntStyle=" + txI(miType) + " (" +
          pcWordOf(miType, {{0, "HOLLOW"}, {1, "SOLID"}, {2, "PATTERN"}, {3, "HATCH"}, {4, "EMPTY"}, {5, "GEOPAT"},
                            {6, "INTERP"}}) +
          ")" + ", Color=" + sStoredColor(rState(), miColor) + ", HatchIdx=" + txI(miHatch) +
          ", PatternIdx=" + txI(miPattern);
}

// The dash elements are integers, while the cycle length is printed with five decimals.
void CStrctLineEdgeDef::Out(eOutput, const char*, std::string& text) const {
  text += "LineType=" + txI(miValue) + ", DashCycleLen=" + txF(mdRepeat) + ", DashElems=[";
  for (std::size_t i = 0; i < mviDashes.size(); ++i) {
    if (i) text += ", ";
    text += txI(mviDashes[i]);
  }
  text += ']';
}

// The order is number, style, start and end vector, duty length, gap count, gaps, types. The count
// is that of mviGaps; mviTypes is listed at its own length. Gaps 2 and 4 with types 1 and 1 end in
// "2 [2, 4] [1, 1]".
void CStrctHatchStyleDef::Out(eOutput, const char*, std::string& text) const {
  text += " " + txI(miValue) + " ";
  if (miStyle == 0) text += "PARALLEL";
  else if (miStyle == 1) text += "CROSSHATCH";
  else text += "UNDEFINED/" + txI(miStyle);
  text += " (" + txF(mSStart.x) + ", " + txF(mSStart.y) + ") (" + txF(mSEnd.x) + ", " + txF(mSEnd.y) + ") " +
          txF(mdDuty) + " " + txU(static_cast<std::int64_t>(mviGaps.size())) + " [";
  for (std::size_t i = 0; i < mviGaps.size(); ++i) text += (i ? ", " : "") + txU(mviGaps[i]);
  text += "] [";
  for (std::size_t i = 0; i < mviTypes.size(); ++i) text += (i ? ", " : "") + txU(mviTypes[i]);
  text += ']';
}

void CStrctOnOffIndic::Out(eOutput, const char*, std::string& text) const {
  // Only 1 counts as on here, whereas the transparent cell colour below treats each value but 0 as
  // on.
  text += "Value=" + txI(miValue) + " (" + (miValue == 1 ? "ON" : "OFF") + ")";
}

void CStrctClipMode::Out(eOutput, const char*, std::string& text) const {
  text += "Value=" + txI(miValue) + " (" + pcWordOf(miValue, {{0, "locus"}, {1, "shape"}, {2, "locus then shape"}}) +
          ")";
}

void CStrctProtRegion::Out(eOutput, const char*, std::string& text) const {
  text += "Idx=" + txU(miValue) + ", Indicator=" + txU(miSecond) + " (" +
          pcWordOf(miSecond, {{1, "OFF"}, {2, "CLIP"}, {3, "SHIELD"}}) + ")";
}

void CStrctTranspCellColr::Out(eOutput, const char*, std::string& text) const {
  text += miValue != 0 ? "ON" : "OFF";
  text += " Color=";
  const auto c = static_cast<DWORD>(miColor);
  // With direct colour the packed value is split from the low byte up, so 0x030201 is listed as "1
  // 2 3"; otherwise the whole value is the index.
  if (rState().oDirectColor) text += txU(c & 0xFF) + " " + txU((c >> 8) & 0xFF) + " " + txU((c >> 16) & 0xFF);
  else text += txU(c);
}
