// Clear-text parsers of the delimiter, metafile descriptor and picture
// descriptor elements.
#include <cmath>
#include <string>
#include <vector>

#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "metafold/messages.h"
#include "metafold/state.h"
#include "text_parsers.h"

using metafold_text::iWordValue;

// Reads the parameters of delimiters and of metafile and picture descriptors and builds their
// elements. ParseParams fills members from the text, and pCCreateStruct passes them to the class
// chosen for the element. Several of these elements also write to the shared state in
// pSGlobalParams: the colour mode while parsing, the real precisions, width and size modes and VDC
// extent while creating. Parsers that run later read that state, so elements need handling in file
// order, with both steps finished for one before the next is parsed.
void CTextCGMZero::ParseParams(CFileCGM&) {}

CStructCGM* CTextCGMZero::pCCreateStruct() {
  switch (eType) {
    case eCGMEndMetafile: return new CStrctEndMetaFile(eType, *pSGlobalParams);
    case eCGMMetafileDefaultsReplacement: return new CStrctMetaDefRepl(*pSGlobalParams);
    case eCGMConnectingEdge: return new CStrctConnEdge(*pSGlobalParams);
    // Types without a class of their own share CStructCGMZero, which is told its type through
    // eType.
    default: return new CStructCGMZero(eType, *pSGlobalParams, nullptr);
  }
}

void CTextCGMString::ParseParams(CFileCGM&) { msText = sNextString(true); }

CStructCGM* CTextCGMString::pCCreateStruct() {
  switch (eType) {
    case eCGMBeginMetafile: return new CStrctBegMetaFile(msText, *pSGlobalParams);
    case eCGMBeginPicture: return new CStrctBegPicture(msText, *pSGlobalParams);
    // Any string type other than the two begin elements becomes a file description, so a new one
    // needs its own case.
    default: return new CStrctFileDescr(msText, *pSGlobalParams);
  }
}

namespace metafold_text {
// True when an opening quote stands before end (comments skipped).
bool oQuoteAhead(const char* p, const char* end) {
  // Works on its own copies of the pointers, so the caller's position does not move. In % 'a' %
  // 'b' the quote inside the comment is passed over and the one before b is found. Other
  // characters, separators included, are skipped too.
  while (p < end) {
    if (*p == '\'' || *p == '"') return true;
    if (*p == '%') {
      // The inner loop stops on the closing percent sign and the increment after this block steps
      // over it; otherwise the sign would open a new comment. A comment that is not closed runs to
      // end, where the p < end test keeps p from moving further, and the result is false.
      ++p;
      while (p < end && *p != '%') ++p;
    }
    if (p < end) ++p;
  }
  return false;
}
}  // namespace metafold_text

void CTextCGMStringN::ParseParams(CFileCGM&) {
  // Looking ahead first ends the list without asking sNextString for a string that is not there.
  while (metafold_text::oQuoteAhead(pcPos, pcEnd)) {
    mvsTexts.push_back(sNextString(true));
    // A positive iCount caps the list; with zero or a negative count it runs until no quote is
    // left. The test follows the read, so a count of 1 still takes one string.
    if (iCount > 0 && static_cast<int>(mvsTexts.size()) >= iCount) break;
  }
}

CStructCGM* CTextCGMStringN::pCCreateStruct() {
  if (eType == eCGMFontList) return new CStrctFontList(mvsTexts, *pSGlobalParams);
  return new CStructStringN(eType, mvsTexts, *pSGlobalParams, 0);
}

void CTextCGMInt::ParseParams(CFileCGM&) { miValue = iNextInt(rsFileName(), true); }

CStructCGM* CTextCGMInt::pCCreateStruct() {
  switch (eType) {
    case eCGMBeginSegment: return new CStrctBegSeg(eType, miValue, *pSGlobalParams, 0);
    case eCGMMetafileVersion: return new CStrctMfVersion(miValue, *pSGlobalParams);
    case eCGMSavePrimitiveContext: return new CStrctSavePrimCont(static_cast<DWORD>(miValue), *pSGlobalParams);
    // Types not listed end up here. Both context elements take the number as a DWORD, whereas the
    // segment and the version take it signed.
    default: return new CStrctRestPrimCont(static_cast<DWORD>(miValue), *pSGlobalParams);
  }
}

void CTextCGMVdcType::ParseParams(CFileCGM&) {
  miValue = iWordValue(*pSGlobalParams, sNextWord(), {{"INTEGER", 0}, {"REAL", 1}}, 0, "VDCTYPE", "Param 1 (Enum)",
                       "{INTERGER | REAL}");
}

// The element takes a flag, not the number: true stands for REAL.
CStructCGM* CTextCGMVdcType::pCCreateStruct() { return new CStrctVdcType(miValue == 1, *pSGlobalParams); }

void CTextCGMPrec::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  // The two colour precisions carry a single number, the other types a smallest and a largest
  // value. Reading two for a colour precision would run past its parameters.
  if (eType == eCGMColourPrecision || eType == eCGMColourIndexPrecision) {
    muBits = uBitsForValue(dNextReal(file, true));
    return;
  }
  const double smallest = dNextReal(file, true);
  const double largest = dNextReal(file, true);
  // The text gives a range, the elements want a bit count. The bound farther from zero decides,
  // and doubling it leaves room for the sign: -100 and 50 give 2 * 100 = 200. Because magnitudes
  // are compared, the order of the two bounds does not matter.
  muBits = uBitsForValue(2 * std::fmax(std::fabs(smallest), std::fabs(largest)));
}

CStructCGM* CTextCGMPrec::pCCreateStruct() {
  SGlobalParams& state = *pSGlobalParams;
  const int bits = static_cast<int>(muBits);
  switch (eType) {
    case eCGMIntegerPrecision: return new CStrctIntPrec(16, state);
    case eCGMIndexPrecision: return new CStrctIndexPrec(bits, state);
    case eCGMNamePrecision: return new CStrctNamePrec(bits, state);
    case eCGMVdcIntegerPrecision: return new CStrctVdcIntPrec(bits, state);
    case eCGMColourPrecision: return new CStrctColorPrec(muBits, state);
    default: return new CStrctColorIndexPrec(muBits, state);
  }
}

void CTextCGMRealPrec::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  const double smallest = dNextReal(file, true);
  const double largest = dNextReal(file, true);
  const int digits = iNextInt(file, true);
  // The span decides the width here, not the larger bound: -1000 and 1000 hand 2000 to
  // uBitsForValue, and a result of 16 or less selects the narrow form.
  const bool narrow = uBitsForValue(largest - smallest) <= 16;
  // Up to 8 digits select fixed point with two equal widths, more select floating point. Each pair
  // of widths adds up to the size in the name of the code: 16 + 16 and 9 + 23 make 32, 32 + 32 and
  // 12 + 52 make 64. Widths and miCode must stay in step, because pCCreateStruct gives the widths
  // to the element and the code to the state.
  if (digits <= 8) {
    muForm = 1;
    muWidth1 = muWidth2 = narrow ? 16 : 32;
    miCode = narrow ? CStructCGM::eFixed32 : CStructCGM::eFixed64;
  } else {
    muForm = 0;
    muWidth1 = narrow ? 9 : 12;
    muWidth2 = narrow ? 23 : 52;
    miCode = narrow ? CStructCGM::eFloat32 : CStructCGM::eFloat64;
  }
}

CStructCGM* CTextCGMRealPrec::pCCreateStruct() {
  SGlobalParams& state = *pSGlobalParams;
  const auto code = static_cast<CStructCGM::eRealPrec>(miCode);
  // VDC reals keep their code in SVdc, apart from the one for other reals, so setting either
  // precision leaves the other as it was. The state is written before the element is constructed.
  if (eType == eCGMVdcRealPrecision) {
    state.SVdc.eVdcRealPrec = code;
    return new CStrctVdcRealPrec(muForm, muWidth1, muWidth2, state);
  }
  state.eRealPrec = code;
  return new CStrctRealPrec(muForm, muWidth1, muWidth2, state, eCGMRealPrecision);
}

void CTextCGMMaxColrIndex::ParseParams(CFileCGM&) { miValue = iNextInt(rsFileName(), true); }

CStructCGM* CTextCGMMaxColrIndex::pCCreateStruct() {
  return new CStrctMaxColorIndex(static_cast<DWORD>(miValue), *pSGlobalParams);
}

void CTextCGMColrValueExt::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  // The colour model decides the layout: two colours for RGB or CMYK, plain reals otherwise. The
  // answer is kept in moRgb so that pCCreateStruct picks the constructor for the members that were
  // filled, even if the state has changed in between.
  moRgb = pSGlobalParams->oIsRgbOrCmyk();
  if (moRgb) {
    miMin = iNextRgb(file);
    miMax = iNextRgb(file);
    return;
  }
  for (double& v : madValues) v = dNextReal(file, true);
}

CStructCGM* CTextCGMColrValueExt::pCCreateStruct() {
  if (moRgb) return new CStrctColorValueExtent(miMin, miMax, *pSGlobalParams);
  return new CStrctColorValueExtent(madValues[0], madValues[1], madValues[2], *pSGlobalParams);
}

void CTextCGMCharSetList::ParseParams(CFileCGM&) {
  miType = iWordValue(*pSGlobalParams, sNextWord(),
                      {{"STD94", 0}, {"STD96", 1}, {"STD94MULTIBYTE", 2}, {"STD96MULTIBYTE", 3}, {"COMPLETECODE", 4}},
                      0, "CHARSETLIST", "Param 1 (Enum)",
                      "{STD94 | STD96 | STD94MULTIBYTE | STD96MULTIBYTE | COMPLETECODE}");
  msTail = sNextString(true);
}

CStructCGM* CTextCGMCharSetList::pCCreateStruct() { return new CStrctChrSetList(miType, msTail, *pSGlobalParams); }

void CTextCGMCharCoding::ParseParams(CFileCGM&) {
  miValue = iWordValue(*pSGlobalParams, sNextWord(),
                       {{"BASIC7BIT", 0}, {"BASIC8BIT", 1}, {"EXTD7BIT", 2}, {"EXTD8BIT", 3}}, 0, "CHARCODING",
                       "Param 1 (Enum)", "{BASIC7BIT | BASIC8BIT | EXTD7BIT | EXTD8BIT}");
}

CStructCGM* CTextCGMCharCoding::pCCreateStruct() { return new CStrctChrCoding(miValue, *pSGlobalParams); }

void CTextCGMScalingMode::ParseParams(CFileCGM&) {
  // ABSTRACT leaves miMode and mdFactor as they were and reads nothing after the keyword. Any
  // other word is taken as the scaled case, mode 1 with a factor.
  if (sNextWord() == "ABSTRACT") return;
  miMode = 1;
  mdFactor = dNextReal(rsFileName(), true);
}

CStructCGM* CTextCGMScalingMode::pCCreateStruct() { return new CStrctScalingMode(miMode, mdFactor, *pSGlobalParams); }

void CTextCGMColrMode::ParseParams(CFileCGM&) {
  const std::string word = sNextWord();
  // The state changes during parsing because cell arrays and tiles consult oDirectColor in their
  // own ParseParams. Just the two known words touch it; an unknown one leaves the mode as it was
  // and goes on to iWordValue.
  if (word == "DIRECT") pSGlobalParams->oDirectColor = true;
  else if (word == "INDEXED") pSGlobalParams->oDirectColor = false;
  moDirect = iWordValue(*pSGlobalParams, word, {{"INDEXED", 0}, {"DIRECT", 1}}, 0, "COLRMODE", "Param 1 (Enum)",
                        "{INDEXED | DIRECT}") == 1;
}

CStructCGM* CTextCGMColrMode::pCCreateStruct() { return new CStrctColorSelMode(moDirect, *pSGlobalParams); }

void CTextCGMLineWidthMode::ParseParams(CFileCGM&) { miMode = iNextWidthMode("LINEWIDTHMODE"); }

CStructCGM* CTextCGMLineWidthMode::pCCreateStruct() {
  // Stored before the element is built, so its constructor already finds the new mode in the
  // state. Marker size and edge width follow the same order with fields of their own, so the three
  // modes can differ.
  pSGlobalParams->iLineWidthMode = miMode;
  return new CStrctLineWidthSpec(miMode, *pSGlobalParams);
}

void CTextCGMMarkerSizeMode::ParseParams(CFileCGM&) { miMode = iNextWidthMode("MARKERWIDTHMODE"); }

CStructCGM* CTextCGMMarkerSizeMode::pCCreateStruct() {
  pSGlobalParams->iMarkerSizeMode = miMode;
  return new CStrctMarkerSizeSpec(miMode, *pSGlobalParams);
}

void CTextCGMEdgeWidthMode::ParseParams(CFileCGM&) { miMode = iNextWidthMode("EDGEWIDTHMODE"); }

CStructCGM* CTextCGMEdgeWidthMode::pCCreateStruct() {
  pSGlobalParams->iEdgeWidthMode = miMode;
  return new CStrctEdgeWidthSpec(miMode, *pSGlobalParams);
}

void CTextCGMVdcExtent::ParseParams(CFileCGM&) {
  mSFirst = SNextPoint(rsFileName());
  mSSecond = SNextPoint(rsFileName());
}

CStructCGM* CTextCGMVdcExtent::pCCreateStruct() {
  // The corners are stored in text order and not sorted: (100, 0) followed by (0, 80) stays that
  // way, so entry 0 need not be the lower left corner.
  pSGlobalParams->aSVdcExtent[0] = mSFirst;
  pSGlobalParams->aSVdcExtent[1] = mSSecond;
  return new CStrctVdcExtent(mSFirst, mSSecond, *pSGlobalParams, eCGMVdcExtent);
}

void CTextCGMDirectColor::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  // Three integers are read directly instead of through iNextColor, so the background is given as
  // components whichever colour mode is set.
  miRed = iNextInt(file, true);
  miGreen = iNextInt(file, true);
  miBlue = iNextInt(file, true);
}

CStructCGM* CTextCGMDirectColor::pCCreateStruct() {
  return new CStrctBackgroundColor(static_cast<DWORD>(miRed), static_cast<DWORD>(miGreen), static_cast<DWORD>(miBlue),
                                   *pSGlobalParams);
}

void CTextCGMRepresentation::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  miIndex = iNextInt(file, true);
  // A fill has a keyword where the other types have an integer, carries no width, and has two more
  // indices after its colour. It must return before the shared path below, which would misread
  // those fields.
  if (eType == eCGMFillRepresentation) {
    miType = iWordValue(*pSGlobalParams, sNextWord(),
                        {{"HOLLOW", 0}, {"SOLID", 1}, {"PAT", 2}, {"HATCH", 3}, {"EMPTY", 4}, {"GEOPAT", 5},
                         {"INTERP", 6}},
                        0, "FILLREP", "Param 2 (Enum)", "{HOLLOW | SOLID | PAT | HATCH | EMPTY | GEOPAT | INTERP}");
    miColor = iNextColor(file);
    miHatch = iNextInt(file, true);
    miPattern = iNextInt(file, true);
    return;
  }
  // Line, marker and edge go on with one width and the colour. Text puts a precision keyword and
  // two reals between the type and the colour, so the colour is read last on both ways.
  miType = iNextInt(file, true);
  if (eType == eCGMTextRepresentation) {
    miPrec = iWordValue(*pSGlobalParams, sNextWord(), {{"STRING", 0}, {"CHAR", 1}, {"STROKE", 2}}, 0, "TEXTREP",
                        "Param 3 (Enum)", "{STRING | CHAR | STROKE}");
    mdWidth = dNextReal(file, true);
    mdSecond = dNextReal(file, true);
  } else {
    mdWidth = dNextReal(file, true);
  }
  miColor = iNextColor(file);
}

CStructCGM* CTextCGMRepresentation::pCCreateStruct() {
  SGlobalParams& state = *pSGlobalParams;
  switch (eType) {
    case eCGMLineRepresentation: return new CStrctLineRep(miIndex, miType, mdWidth, miColor, state);
    case eCGMMarkerRepresentation: return new CStrctMarkerRep(miIndex, miType, mdWidth, miColor, state);
    case eCGMEdgeRepresentation: return new CStrctEdgeRep(miIndex, miType, mdWidth, miColor, state);
    case eCGMTextRepresentation:
      // Spacing, then expansion factor, in the order of the encodings.
      return new CStrctTextRep(miIndex, miType, miPrec, mdWidth, mdSecond, miColor, state);
    // The default is the fill, which uses the members of the early branch in ParseParams. A new
    // type needs a case here and a matching reading order there.
    default: return new CStrctFillRep(miIndex, miType, miColor, miHatch, miPattern, state);
  }
}

void CTextCGMLineEdgeDef::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  miType = iNextInt(file, true);
  mdLength = dNextReal(file, true);
  // The dash list has no count in front and may be empty, so it has to be the last thing read.
  ReadOptionalInts(file, mviDashes);
}

CStructCGM* CTextCGMLineEdgeDef::pCCreateStruct() {
  return new CStrctLineEdgeDef(miType, mdLength, mviDashes, *pSGlobalParams);
}

void CTextCGMHatchStyleDef::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  miIndex = iNextInt(file, true);
  miStyle = iWordValue(*pSGlobalParams, sNextWord(), {{"PARALLEL", 0}, {"CROSSHATCH", 1}}, 0, "HATCHSTYLEDEF",
                       "Param 2 (Enum)", "{PARALLEL | CROSSHATCH}");
  mSFirst = SNextPoint(file);
  mSSecond = SNextPoint(file);
  mdDuty = dNextReal(file, true);
  const int n = iNextInt(file, true);
  // All n gaps stand before all n types, hence two loops: with n = 2, the numbers 3 5 1 4 give
  // gaps 3 and 5 and types 1 and 4. Both lists grow by the same length, and an n of zero or less
  // adds nothing.
  for (int i = 0; i < n; ++i) mviGaps.push_back(iNextInt(file, true));
  for (int i = 0; i < n; ++i) mviTypes.push_back(iNextInt(file, true));
}

CStructCGM* CTextCGMHatchStyleDef::pCCreateStruct() {
  return new CStrctHatchStyleDef(miIndex, miStyle, mSFirst, mSSecond, mdDuty, mviGaps, mviTypes, *pSGlobalParams);
}
