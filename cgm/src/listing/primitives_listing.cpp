// Listing text of the graphical primitives and raster elements.
#include <string>

#include "elements/primitives.h"
#include "encoding/codecs.h"
#include "listing_text.h"

using namespace metafold_listing;

namespace metafold_listing {

// Lists graphical primitives and tiles, appending to the caller's text. Many methods let OutValues
// write the common part first and then add their own fields. The tile methods instead read some
// fields again from the stored parameters, at offsets summed from the state's sizes. Bulk data
// such as cells is shown as "{...}".
inline const char* pcClosureWord(int v) { return pcWordOf(v, {{0, "PIE"}, {1, "CHORD"}}); }

// A tile colour read again from the stored parameters: 3 x the colour
// precision with direct colour, else the colour index precision.
inline int iTileColor(const SGlobalParams& state, const char* at) {
  return state.oDirectColor ? state.iReadColor(at) : iReadIntOfPrecOf(at, state.uColorIndexPrec);
}

}  // namespace metafold_listing

void CStrctPolygonSet::Out(eOutput, const char*, std::string& text) const {
  for (std::size_t i = 0; i < mvSPoints.size(); ++i) {
    if (i) text += ", ";
    CStructPoint::Out(mvSPoints[i], text);
    // A point without a flag of its own counts as 1, visible, so a short flag list is no error
    // here.
    const int flag = i < mviFlags.size() ? mviFlags[i] : 1;
    // The null fallback tells an unknown flag from a known one, so that its number can be shown: 7
    // gives " INVALID(7)".
    const char* word = pcWordOf(flag, {{0, " INVIS"}, {1, " VIS"}, {2, " CLOSEINVIS"}, {3, " CLOSEVIS"}}, nullptr);
    text += word ? std::string(word) : " INVALID(" + txI(flag) + ")";
  }
}

void CStrctCellArr::Out(eOutput, const char*, std::string& text) const {
  OutValues(text);
  // The cells are not listed, only their counts, their local precision and how they are packed.
  text += ", NX=" + txU(muNx) + ", NY=" + txU(muNy) + ", LocColrPrec=" + txI(miLocalPrec) +
          ", ListMode=" + (moPacked ? "PACKED" : "RUNLENGTH") + ", Cells={...}";
}

void CStrctCircle::Out(eOutput, const char*, std::string& text) const {
  OutValues(text);
  text += " r=" + txG(mdRadius);
}

void CStrctCircArcPointClose::Out(eOutput, const char*, std::string& text) const {
  OutValues(text);
  text += "Closure=" + txI(miClose) + " (" + pcClosureWord(miClose) + ")";
}

void CStrctCircArcCenter::Out(eOutput, const char*, std::string& text) const {
  OutValues(text);
  text += " start=(" + txG(mdStartDx) + ", " + txG(mdStartDy) + ") end=(" + txG(mdEndDx) + ", " + txG(mdEndDy) +
          ") r=" + txG(mdRadius);
}

void CStrctCircArcCenterClose::Out(eOutput flags, const char* fileStart, std::string& text) const {
  // The base listing must come first, as the closure is appended to the end of its text.
  CStrctCircArcCenter::Out(flags, fileStart, text);
  text += " Closure=" + txI(miClose) + " (" + pcClosureWord(miClose) + ")";
}

void CStrctEllipArcClose::Out(eOutput, const char*, std::string& text) const {
  OutValues(text);
  text += "Closure=" + txI(miClose) + " (" + pcClosureWord(miClose) + ")";
}

void CStrctPolyBezier::Out(eOutput, const char*, std::string& text) const {
  text += "Value=" + txI(miValue) + " (" +
          pcWordOf(miValue, {{-1, "uninitialized"}, {1, "discontinuous"}, {2, "continuous"}}) + ")";
  for (const SPoint& point : mvSPoints) {
    text += ' ';
    CStructPoint::Out(point, text);
  }
}

void CStrctBegTileArr::Out(eOutput, const char*, std::string& text) const {
  OutValues(text);
  // In each pair the path direction comes first and the line direction second, so 4 tiles along
  // the path and 2 along the line read "4x2".
  text += " CellPathDir=" + txI(miPathDir) + ", LineProgDir=" + txI(miLineDir) + ", Tiles=" + txU(miTilesPath) +
          "x" + txU(miTilesLine) + ", Cells=" + txU(miCellsPath) + "x" + txU(miCellsLine) + ", Size=" +
          txG(mdSizePath) + "x" + txG(mdSizeLine) + ", Offset=" + txI(miOffsetPath) + "x" + txI(miOffsetLine) +
          ", CellCnt=" + txU(miNumPath) + "x" + txU(miNumLine);
}

// The offsets follow the order in which CStructBaseTile::WriteTile stores the fields. With 2-byte
// indexes and integers and 3-byte colours the row padding is at 2, the background at 4 and the
// foreground at 7.
void CStrctBitonalTile::Out(eOutput, const char*, std::string& text) const {
  const SGlobalParams& state = rState();
  const DWORD index = state.uGetIndexSize();
  const DWORD integer = state.uGetIntSize();
  const DWORD colour = state.uGetColorSize();
  text += " Compression=" + txI(miValue) + " (" + sGetComprName(miValue) + ")";
  text += " RowPadding=" + txI(state.iReadInt(pcGetParam(index, integer)));
  text += " Background=" + txI(iTileColor(state, pcGetParam(index + integer, colour)));
  text += " Foreground=" + txI(iTileColor(state, pcGetParam(index + integer + colour, colour)));
  text += " SDR={";
  if (mpCSDR) mpCSDR->Out(text);
  text += "}, Bitstream={...}";
}

void CStrctTile::Out(eOutput, const char*, std::string& text) const {
  const SGlobalParams& state = rState();
  const DWORD index = state.uGetIndexSize();
  const DWORD integer = state.uGetIntSize();
  text += " Compression=" + txI(miValue) + " (" + sGetComprName(miValue) + ")";
  text += " RowPadding=" + txI(state.iReadInt(pcGetParam(index, integer)));
  // Where a bitonal tile has its two colours, this one has a single integer, the colour precision,
  // right after the row padding.
  text += " ColorPrec=" + txI(state.iReadInt(pcGetParam(index + integer, integer)));
  text += " SDR={";
  // The record is optional here; without one the braces stay empty.
  if (mpCSDR) mpCSDR->Out(text);
  text += "}";
}
