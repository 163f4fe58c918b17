// Clear-text parsers of the control, attribute and segment elements.
#include <memory>
#include <string>
#include <vector>

#include "elements/attributes.h"
#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "metafold/messages.h"
#include "metafold/state.h"
#include "text_parsers.h"

using metafold_text::iWordValue;

// Turns the parameter text of attribute and segment elements into element objects in two steps.
// ParseParams reads words, integers, reals and colours in the order they stand in the text and
// keeps them in members. pCCreateStruct then allocates an element and hands it those members
// together with the shared state in pSGlobalParams. The steps must run in that order, because
// creation reads no text itself. Parsers that serve several element types choose the class to
// build by eType.
void CTextCGMColour::ParseParams(CFileCGM&) { miColor = iNextColor(rsFileName()); }

CStructCGM* CTextCGMColour::pCCreateStruct() {
  SGlobalParams& state = *pSGlobalParams;
  // A type without a case of its own becomes an edge colour, so a further colour element routed to
  // this parser needs its own case.
  switch (eType) {
    case eCGMAuxiliaryColour: return new CStrctAuxColor(miColor, state);
    case eCGMLineColour: return new CStrctLineColor(miColor, state);
    case eCGMMarkerColour: return new CStrctMarkerColor(miColor, state);
    case eCGMTextColour: return new CStrctTextColor(miColor, state);
    case eCGMFillColour: return new CStrctFillColor(miColor, state);
    default: return new CStrctEdgeColor(miColor, state);
  }
}

void CTextCGMIndex::ParseParams(CFileCGM&) { miValue = iNextInt(rsFileName(), true); }

CStructCGM* CTextCGMIndex::pCCreateStruct() {
  SGlobalParams& state = *pSGlobalParams;
  switch (eType) {
    case eCGMColourModel: return new CStrctColorModel(miValue, state);
    case eCGMLineType: return new CStrctLineType(miValue, state);
    case eCGMMarkerType: return new CStrctMarkerType(miValue, state);
    case eCGMTextFontIndex: return new CStrctTxtFont(miValue, state);
    case eCGMHatchIndex: return new CStrctHatchIndex(miValue, state);
    case eCGMEdgeType: return new CStrctEdgeType(miValue, state);
    case eCGMLineJoin: return new CStrctLineJoin(miValue, state);
    case eCGMRestrictedTextType: return new CStrctResTextType(miValue, state);
    case eCGMEdgeJoin: return new CStrctEdgeJoin(miValue, state);
    // The remaining index types share one generic class, which learns its type from eType; the
    // classes above are specific and take just the value.
    default: return new CStructIndexPrec(eType, miValue, state, 0);
  }
}

// Any word other than ON counts as off. The word is compared directly instead of going through
// iWordValue, so an unknown word is not reported here.
void CTextCGMOnOff::ParseParams(CFileCGM&) { miValue = sNextWord() == "ON" ? 1 : 0; }

CStructCGM* CTextCGMOnOff::pCCreateStruct() { return new CStrctOnOffIndic(eType, miValue, *pSGlobalParams); }

void CTextCGMClippingMode::ParseParams(CFileCGM&) {
  miValue = iWordValue(*pSGlobalParams, sNextWord(), {{"LOCUS", 0}, {"SHAPE", 1}, {"LOCUSTHENSHAPE", 2}}, 0,
                       "CLIPPINGMODE", "Param 1 (Enum)", "{LOCUS | SHAPE | LOCUSTHENSHAPE}");
}

CStructCGM* CTextCGMClippingMode::pCCreateStruct() { return new CStrctClipMode(eType, miValue, *pSGlobalParams); }

void CTextCGMIndexN::ParseParams(CFileCGM&) {
  miFirst = iNextInt(rsFileName(), true);
  miSecond = iNextInt(rsFileName(), true);
}

// Both integers are passed in text order. A type other than the protection region or the line cap
// ends up as an edge cap.
CStructCGM* CTextCGMIndexN::pCCreateStruct() {
  SGlobalParams& state = *pSGlobalParams;
  switch (eType) {
    case eCGMProtectionRegionIndicator: return new CStrctProtRegion(miFirst, miSecond, state);
    case eCGMLineCap: return new CStrctLineCap(miFirst, miSecond, state);
    default: return new CStrctEdgeCap(miFirst, miSecond, state);
  }
}

void CTextCGMRealN::ParseParams(CFileCGM&) { mdValue = dNextReal(rsFileName(), true); }

CStructCGM* CTextCGMRealN::pCCreateStruct() {
  if (eType == eCGMMitreLimit) return new CStrctMitreLimit(mdValue, *pSGlobalParams);
  return new CStructRealPrec(eType, mdValue, *pSGlobalParams, 0);
}

void CTextCGMTranspCellColr::ParseParams(CFileCGM&) {
  moOn = iWordValue(*pSGlobalParams, sNextWord(), {{"ON", 1}, {"OFF", 0}}, 0, "TRANSPCELLCOLR", "Param 1 (Enum)",
                    "{ON | OFF}") == 1;
  // The colour is read only after ON. After OFF the position stays behind the keyword, and
  // pCCreateStruct passes 0 instead of miColor, so a member that was not filled does not reach the
  // element.
  if (moOn) miColor = iNextColor(rsFileName());
}

CStructCGM* CTextCGMTranspCellColr::pCCreateStruct() {
  return new CStrctTranspCellColr(moOn, moOn ? miColor : 0, *pSGlobalParams);
}

void CTextCGMWidth::ParseParams(CFileCGM&) { mdValue = dNextReal(rsFileName(), true); }

CStructCGM* CTextCGMWidth::pCCreateStruct() {
  SGlobalParams& state = *pSGlobalParams;
  switch (eType) {
    case eCGMLineWidth: return new CStrctLineWidth(mdValue, state);
    case eCGMMarkerSize: return new CStrctMarkerSize(mdValue, state);
    default: return new CStrctEdgeWidth(mdValue, state);
  }
}

void CTextCGMVdc::ParseParams(CFileCGM&) { mdValue = dNextReal(rsFileName(), true); }

CStructCGM* CTextCGMVdc::pCCreateStruct() {
  if (eType == eCGMCharacterSpacing) return new CStrctChrSpace(mdValue, *pSGlobalParams);
  return new CStrctChrHeight(mdValue, *pSGlobalParams);
}

void CTextCGMTextPrec::ParseParams(CFileCGM&) {
  miValue = iWordValue(*pSGlobalParams, sNextWord(), {{"STRING", 0}, {"CHAR", 1}, {"STROKE", 2}}, 0, "TEXTPREC",
                       "Param 1 (Enum)", "{STRING | CHAR | STROKE}");
}

CStructCGM* CTextCGMTextPrec::pCCreateStruct() {
  // The type is a constant here instead of eType, so the result is a text precision whatever type
  // the parser was made with.
  return new CStructEnum(eCGMTextPrecision, miValue, *pSGlobalParams, 0);
}

void CTextCGMVdcN::ParseParams(CFileCGM&) {
  // The bound of 4 matches the entries pCCreateStruct uses, while iCount can lower the number
  // read: with iCount 2 just the first two entries are filled, and a count of zero or less reads
  // nothing.
  for (int i = 0; i < iCount && i < 4; ++i) madValues[i] = dNextReal(rsFileName(), true);
}

CStructCGM* CTextCGMVdcN::pCCreateStruct() {
  return new CStrctChrOrien(madValues[0], madValues[1], madValues[2], madValues[3], *pSGlobalParams);
}

void CTextCGMTextPath::ParseParams(CFileCGM&) {
  miValue = iWordValue(*pSGlobalParams, sNextWord(), {{"RIGHT", 0}, {"LEFT", 1}, {"UP", 2}, {"DOWN", 3}}, 0,
                       "TEXTPATH", "Param 1 (Enum)", "{RIFHT | LEFT | UP | DOWN}");
}

CStructCGM* CTextCGMTextPath::pCCreateStruct() { return new CStrctTextPath(miValue, *pSGlobalParams); }

void CTextCGMTextAlign::ParseParams(CFileCGM&) {
  miHor = iWordValue(*pSGlobalParams, sNextWord(),
                     {{"NORMHORIZ", 0}, {"LEFT", 1}, {"CTR", 2}, {"RIGHT", 3}, {"CONTHORIZ", 4}}, 0, "TEXTALIGN",
                     "Param 1 (Enum)", "{NORMHORIZ | LEFT | CTR | RIGHT | CONTHORIZ}");
  miVer = iWordValue(*pSGlobalParams, sNextWord(),
                     {{"NORMVERT", 0}, {"TOP", 1}, {"CAP", 2}, {"HALF", 3}, {"BASE", 4}, {"BOTTOM", 5},
                      {"CONTVERT", 6}},
                     0, "TEXTALIGN", "Param 2 (Enum)", "{NORMVERT | TOP | CAP | HALF | BASE | BOTTOM | CONTVERT}");
  // These two reals are read whichever keywords came before them, not just after CONTHORIZ or
  // CONTVERT.
  mdContHor = dNextReal(rsFileName(), true);
  mdContVer = dNextReal(rsFileName(), true);
}

CStructCGM* CTextCGMTextAlign::pCCreateStruct() {
  return new CStrctTxtAlign(static_cast<DWORD>(miHor), static_cast<DWORD>(miVer), mdContHor, mdContVer,
                            *pSGlobalParams);
}

void CTextCGMInteriorStyle::ParseParams(CFileCGM&) {
  miValue = iWordValue(*pSGlobalParams, sNextWord(),
                       {{"HOLLOW", 0}, {"SOLID", 1}, {"PAT", 2}, {"HATCH", 3}, {"EMPTY", 4}, {"GEOPAT", 5},
                        {"INTERP", 6}},
                       0, "INTSTYLE", "Param 1 (Enum)", "{HOLLOW | SOLID | PAT | HATCH | EMPTY | GEOPAT | INTERP}");
}

CStructCGM* CTextCGMInteriorStyle::pCCreateStruct() { return new CStrctInteriorStyle(miValue, *pSGlobalParams); }

// Four integers come first; the rest of the text is hex digits, which are unpacked to bytes and
// then cut into miNx * miNy cells of miBits bits each. Surplus data is ignored.
void CTextCGMPatternTable::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  miIndex = iNextInt(file, true);
  miNx = iNextInt(file, true);
  miNy = iNextInt(file, true);
  miBits = iNextInt(file, true);
  DWORD count = 0;
  const char* pos = pcPos;
  std::unique_ptr<unsigned char[]> bytes(pucHexToBytes(pos, pcEnd, count));
  // The hex data is the last parameter, so the position jumps to the end wherever pos stopped. The
  // buffer belongs to bytes and is freed on every way out, after the reader declared below it is
  // gone.
  pcPos = pcEnd;
  if (miNx < 0 || miNy < 0) return;  // the element refuses the size
  // Both factors are widened before the multiplication, since 65536 times 65536 would already
  // overflow 32 bits.
  const std::uint64_t cells = static_cast<std::uint64_t>(miNx) * static_cast<std::uint64_t>(miNy);
  // Cells the bit stream does not cover stay 0.
  const int bits = miBits < 1 ? 0 : miBits > 32 ? 32 : miBits;
  // Counts the whole cells in the data: 3 bytes at 4 bits give 24 / 4 = 6, and 3 bytes at 16 bits
  // give 1. With bits at 0 there is nothing to divide by, so cells stands in; the size test below
  // then cannot fire and the table stays all zeros.
  const std::uint64_t available = bits ? std::uint64_t{count} * 8 / static_cast<unsigned>(bits) : cells;
  // Keeps the allocation in proportion to the data: a short text may claim up to 16,777,216 cells
  // more than it holds. Past that the list is cut to available, while miNx and miNy keep their
  // claimed values.
  if (cells > available + (std::uint64_t{1} << 24)) {
    // More cells than text could describe: the element's size check refuses it.
    mviCells.assign(static_cast<std::size_t>(available), 0);
    return;
  }
  mviCells.assign(static_cast<std::size_t>(cells), 0);
  if (!bits) return;
  CBitStreamer reader(reinterpret_cast<const char*>(bytes.get()));
  // The smaller count keeps the reader within the bytes and the index within mviCells. A 4 by 4
  // table with 6 available cells fills entries 0 to 5 and leaves 6 to 15 at 0.
  const std::uint64_t read = available < cells ? available : cells;
  for (std::uint64_t i = 0; i < read; ++i) mviCells[static_cast<std::size_t>(i)] = static_cast<int>(reader.iReadBits(bits));
}

CStructCGM* CTextCGMPatternTable::pCCreateStruct() {
  return new CStrctPatternTable(miIndex, miNx, miNy, mviCells, *pSGlobalParams);
}

void CTextCGMColrTable::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  miStart = iNextInt(file, true);
  // The components are stored as one flat list in text order and passed on ungrouped.
  ReadOptionalInts(file, mviComponents);
}

CStructCGM* CTextCGMColrTable::pCCreateStruct() {
  return new CStrctColorTable(miStart, mviComponents, *pSGlobalParams);
}

void CTextCGMTextScoreType::ParseParams(CFileCGM&) {
  // Reads pairs of a type number and a word until iNextInt returns giNoInt, so an empty list
  // leaves the flags as they were.
  for (int type = iNextInt(rsFileName(), false); type != giNoInt; type = iNextInt(rsFileName(), false)) {
    const bool on = sNextWord() == "ON";
    // Types 1 to 4 map to slots 0 to 3. Another number is dropped, but after its word was taken,
    // so the next pair still lines up. A repeated type overwrites: 1 ON, 1 OFF leaves slot 0
    // false.
    if (type >= 1 && type <= 4) maoFlags[type - 1] = on;
  }
}

CStructCGM* CTextCGMTextScoreType::pCCreateStruct() {
  return new CStrctTxtScoreType(maoFlags[0], maoFlags[1], maoFlags[2], maoFlags[3], *pSGlobalParams);
}

void CTextCGMCopySegment::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  miSegment = iNextInt(file, true);
  for (double& v : madValues) v = dNextReal(file, true);
  moApply = iWordValue(*pSGlobalParams, sNextWord(), {{"YES", 1}, {"NO", 0}}, 1, "COPYSEG", "Param 3 (Enum)",
                       "{YES | NO}") == 1;
}

CStructCGM* CTextCGMCopySegment::pCCreateStruct() {
  const double* r = madValues;
  // The first four numbers are paired crosswise: reading 1 2 3 4 5 6 gives the points (1, 4), (2,
  // 3) and (5, 6). This pairing and the reading order in ParseParams must change together.
  return new CStrctCopySeg(miSegment, SPoint(r[0], r[3]), SPoint(r[1], r[2]), SPoint(r[4], r[5]), moApply,
                           *pSGlobalParams);
}
