// Clear-text parsers of the graphical primitives, the tiles and the
// application structures.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "fundel/exception.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"
#include "text_parsers.h"

using metafold_text::iWordValue;

namespace metafold_text {

// Reads the clear text of lines, markers, polygons, text, arcs, cell arrays, tiles and application
// structures and builds the matching elements. ParseParams takes the values in text order and
// converts them where needed, for example to absolute points, packed colours or direction codes;
// pCCreateStruct then passes them to the chosen class. Creation depends on a completed parse,
// since it indexes and dereferences members that parsing fills. Cell arrays and tiles also depend
// on the colour mode in pSGlobalParams, and point lists reuse a vector kept per thread.
inline bool oIsNoNumber(double v) { return std::memcmp(&v, &CStrctTextCGM::gdNoNumber, sizeof v) == 0; }

// From the second point on, each point adds the one before it.
void SumIncrements(std::vector<SPoint>& points) {
  // Works from the front, so points[i - 1] is already absolute when it is added: (10, 10), (5, 0),
  // (0, 5) become (10, 10), (15, 10), (15, 15). Starting at 1 leaves empty and single-point lists
  // unchanged.
  for (std::size_t i = 1; i < points.size(); ++i) points[i] += points[i - 1];
}

// The length of the incremental keyword of an element type.
std::size_t uIncrKeywordLength(eCGMElem type) {
  switch (type) {
    case eCGMPolyline: return 8;
    case eCGMDisjointPolyline: return 13;
    case eCGMPolymarker: return 10;
    case eCGMPolysymbol: return 10;
    case eCGMPolygon: return 11;
    case eCGMPolygonSet: return 14;
    // 0 stands for a type without an incremental form; CTextCGMPointN::ParseParams then does not
    // look for the keyword at all.
    default: return 0;
  }
}

// The start of the file data (or of the text being read).
const char* pcDataStart(const SGlobalParams& state, const char* fallback) {
  // The callers below pass their current position as fallback, so without file data the start
  // equals that position and no text lies before it.
  return state.pCFileCGM && state.pCFileCGM->pcGetFileBeg() ? state.pCFileCGM->pcGetFileBeg() : fallback;
}

}  // namespace metafold_text

namespace metafold_text {
// Room of point vectors handed from one parser to the next on a thread.
thread_local std::vector<SPoint> tlPointRoom;
}  // namespace metafold_text

CTextCGMPointN::CTextCGMPointN(eCGMElem type, SGlobalParams* state, const char* pos, const char* end)
    : CStrctTextCGM(type, state, pos, end) {
  // Takes over the thread's spare vector to reuse its memory and leaves this object's own vector
  // in the slot. A second parser alive on the same thread therefore shares no storage with this
  // one. clear drops old points but keeps the capacity.
  vSPoints.swap(metafold_text::tlPointRoom);
  vSPoints.clear();
}

CTextCGMPointN::~CTextCGMPointN() {
  // The vector goes back only if it has more room than the one in the slot, so the larger buffer
  // survives. With room for 100 points in the slot, a capacity of 4000 is handed over, while one
  // of 70000 is freed with the object, which bounds the memory each thread holds on to.
  if (vSPoints.capacity() > metafold_text::tlPointRoom.capacity() && vSPoints.capacity() <= 65536) {
    vSPoints.clear();
    vSPoints.swap(metafold_text::tlPointRoom);
  }
}

void CTextCGMPointN::ParseParams(CFileCGM&) {
  using namespace metafold_text;
  const std::string& file = rsFileName();
  // A negative iCount marks a list of open length, and just these lists are checked for
  // increments. Otherwise exactly iCount points are read, and none for 0.
  if (iCount < 0) {
    const std::size_t length = uIncrKeywordLength(eType);
    // The test starts from the position where the parameters begin, so it has to run before any
    // point is read.
    oIncremental = length && oIsIncremental(pcPos, length, pcDataStart(*pSGlobalParams, pcPos));
    if (oIncremental) AddCgmMessage(*pSGlobalParams, metafold_msg::kIncrementalStructuresFoundNotSupported);
    ReadOptionalPoints(file, vSPoints);
    if (oIncremental) SumIncrements(vSPoints);
    return;
  }
  for (int i = 0; i < iCount; ++i) vSPoints.push_back(SNextPoint(file));
}

CStructCGM* CTextCGMPointN::pCCreateStruct() {
  SGlobalParams& state = *pSGlobalParams;
  const std::vector<SPoint>& p = vSPoints;
  switch (eType) {
    case eCGMPolyline: return new CStrctPolyline(p, state);
    case eCGMDisjointPolyline: return new CStrctDisjointPolyline(p, state);
    case eCGMPolymarker: return new CStrctPolymarker(p, state);
    case eCGMPolygon: return new CStrctPolygon(p, state);
    case eCGMPolysymbol: return new CStrctPolysymbol(p, state);
    // From this case on, points are indexed without a size test, so these types rely on a fixed
    // iCount: at least 2 for the extent and the rectangles, at least 3 for the ellipse and the
    // parabolic arc in the default.
    case eCGMMaximumVdcExtent: return new CStrctMaxVdcExtent(p[0], p[1], state);
    case eCGMClipRectangle: return new CStrctClipRectangle(p[0], p[1], state);
    case eCGMRectangle: return new CStrctRectangle(p[0], p[1], state);
    case eCGMEllipse: return new CStrctEllipse(p[0], p[1], p[2], state);
    default: return new CStrctParabolicArc(p[0], p[1], p[2], state);
  }
}

void CTextCGMText::ParseParams(CFileCGM&) {
  mSPoint = SNextPoint(rsFileName());
  // Any word but FINAL counts as not final, without the lookup of both keywords that restricted
  // text makes.
  moFinal = sNextWord() == "FINAL";
  msText = sNextString(true);
}

CStructCGM* CTextCGMText::pCCreateStruct() { return new CStrctText(msText, mSPoint, moFinal, *pSGlobalParams); }

void CTextCGMRestrTxt::ParseParams(CFileCGM&) {
  for (double& v : madValues) v = dNextReal(rsFileName(), true);
  moFinal = iWordValue(*pSGlobalParams, sNextWord(), {{"FINAL", 1}, {"NOTFINAL", 0}}, 1, "RESTRTEXT",
                       "Param 5 (Enum)", "{FINAL | NOTFINAL}") == 1;
  msText = sNextString(true);
}

CStructCGM* CTextCGMRestrTxt::pCCreateStruct() {
  const double* v = madValues;
  // The text gives the first pair of reals before the second, the constructor wants them the other
  // way round: 10 5 100 200 is passed as 100, 200, 10, 5.
  return new CStrctResText(msText, v[2], v[3], v[0], v[1], moFinal, *pSGlobalParams, mSInfo);
}

void CTextCGMAppendText::ParseParams(CFileCGM&) {
  moFinal = sNextWord() == "FINAL";
  msText = sNextString(true);
}

CStructCGM* CTextCGMAppendText::pCCreateStruct() {
  return new CStrctAppText(moFinal, msText, *pSGlobalParams, mSInfo);
}

void CTextCGMPolygonSet::ParseParams(CFileCGM&) {
  using namespace metafold_text;
  const std::string& file = rsFileName();
  // 14 is the length uIncrKeywordLength holds for eCGMPolygonSet. The test must precede the loop,
  // which moves pcPos.
  const bool incremental = oIsIncremental(pcPos, 14, pcDataStart(*pSGlobalParams, pcPos));
  while (pcPos < pcEnd) {
    const double x = dNextReal(file, false);
    // The end of the list shows as gdNoNumber. It is compared byte by byte, which would also
    // recognise a NaN, for which == is never true. An x without a y is dropped before either list
    // grows, so points and flags keep the same length.
    if (oIsNoNumber(x)) break;
    const double y = dNextReal(file, false);
    if (oIsNoNumber(y)) break;
    // Vertices are numbered from 1 for the message, hence the + 1: with two points stored, the
    // third is reported as Param 3 Enum.
    const std::string param = "Param " + std::to_string(mvSPoints.size() + 1) + " Enum";
    mviFlags.push_back(iWordValue(*pSGlobalParams, sNextWord(),
                                  {{"INVIS", 0}, {"VIS", 1}, {"CLOSEINVIS", 2}, {"CLOSEVIS", 3}}, 1, "POLYGONSET",
                                  param.c_str(), "{INVIS | VIS | CLOSEINVIS | CLOSEVIS}"));
    mvSPoints.emplace_back(x, y);
  }
  // The sum runs over the whole list regardless of the flags, so the first point of a later
  // polygon is relative to the last point of the one before.
  if (incremental) SumIncrements(mvSPoints);
}

CStructCGM* CTextCGMPolygonSet::pCCreateStruct() {
  return new CStrctPolygonSet(mvSPoints, mviFlags, *pSGlobalParams);
}

void CTextCGMCellArray::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  for (SPoint& p : maSPoints) p = SNextPoint(file);
  miNx = iNextInt(file, true);
  miNy = iNextInt(file, true);
  const int prec = iNextInt(file, true);
  // The text gives a value, which is converted to a bit count. 0 asks for the current default,
  // taken from the direct or the indexed precision by the colour mode, so an earlier colour mode
  // element affects the result.
  if (prec != 0) miPrec = static_cast<int>(uBitsForValue(prec));
  else miPrec = static_cast<int>(pSGlobalParams->oDirectColor ? pSGlobalParams->uColorPrec : pSGlobalParams->uColorIndexPrec);
  if (miNx < 0 || miNy < 0) return;  // the element refuses the size
  const std::uint64_t cells = static_cast<std::uint64_t>(miNx) * static_cast<std::uint64_t>(miNy);
  for (std::uint64_t i = 0; i < cells; ++i) mviCells.push_back(iNextInt(file, true));
}

CStructCGM* CTextCGMCellArray::pCCreateStruct() {
  return new CStrctCellArr(maSPoints[0], maSPoints[1], maSPoints[2], static_cast<DWORD>(miNx),
                           static_cast<DWORD>(miNy), miPrec, mviCells, *pSGlobalParams);
}

void CTextCGMCircle::ParseParams(CFileCGM&) {
  mSCentre = SNextPoint(rsFileName());
  mdRadius = dNextReal(rsFileName(), true);
}

CStructCGM* CTextCGMCircle::pCCreateStruct() { return new CStrctCircle(mSCentre, mdRadius, *pSGlobalParams); }

void CTextCGMCircArc::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  // Two of the types are given by three points, the others by one point and a row of reals.
  // pCCreateStruct has to make the same split, because each branch fills just its own members.
  if (eType == eCGMCircularArcPoint || eType == eCGMCircularArc3PointClose) {
    for (SPoint& p : maSPoints) p = SNextPoint(file);
  } else {
    maSPoints[0] = SNextPoint(file);
    for (double& v : madValues) v = dNextReal(file, true);
  }
  // The two closed forms end with a keyword, after the points or reals; for the open arcs miClose
  // is neither read nor used.
  if (eType == eCGMCircularArc3PointClose || eType == eCGMCircularArcCentreClose)
    miClose = iWordValue(*pSGlobalParams, sNextWord(), {{"PIE", 0}, {"CHORD", 1}}, 0, "CIRCULAR ARC CLOSE",
                         "Param 1 (Enum)", "{PIE | CHORD}");
}

CStructCGM* CTextCGMCircArc::pCCreateStruct() {
  SGlobalParams& state = *pSGlobalParams;
  const SPoint* p = maSPoints;
  const double* v = madValues;
  switch (eType) {
    case eCGMCircularArcPoint: return new CStrctCircArcPoint(p[0], p[1], p[2], eCGMCircularArcPoint, state, 0);
    case eCGMCircularArc3PointClose: return new CStrctCircArcPointClose(p[0], p[1], p[2], miClose, eType, state);
    case eCGMCircularArcCentreClose:
      return new CStrctCircArcCenterClose(p[0], v[0], v[1], v[2], v[3], v[4], miClose, state);
    default: return new CStrctCircArcCenter(p[0], v[0], v[1], v[2], v[3], v[4], state, eType, 0);
  }
}

void CTextCGMEllipArc::ParseParams(CFileCGM&) {
  // The ten reals are appended, so ParseParams should run once per object; a second run would
  // leave twenty in the list. moClose must be set beforehand, since it decides here and in
  // pCCreateStruct whether a closing keyword belongs to the element.
  for (int i = 0; i < 10; ++i) mvdValues.push_back(dNextReal(rsFileName(), true));
  if (moClose)
    miClose = iWordValue(*pSGlobalParams, sNextWord(), {{"PIE", 0}, {"CHORD", 1}}, 0, "ELLIP ARC CLOSE",
                         "Param 8 (Enum)", "{PIE | CHORD}");
}

CStructCGM* CTextCGMEllipArc::pCCreateStruct() {
  if (moClose) return new CStrctEllipArcClose(mvdValues, miClose, *pSGlobalParams);
  return new CStrctEllipArc(mvdValues, *pSGlobalParams);
}

void CTextCGMPolybezier::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  miIndicator = iNextInt(file, true);
  ReadOptionalPoints(file, mvSPoints);
}

CStructCGM* CTextCGMPolybezier::pCCreateStruct() {
  return new CStrctPolyBezier(miIndicator, mvSPoints, *pSGlobalParams);
}

// This object owns the byte array from pucNextHexBytes; pCCreateStruct lends it out as a plain
// pointer and does not give up ownership.
CTextCGMBaseTile::~CTextCGMBaseTile() { delete[] mpucBytes; }

void CTextCGMBaseTile::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  miCompression = iNextInt(file, true);
  miRowPadding = iNextInt(file, true);
  // Bitonal tiles have two colours, background first, in the place where other tiles have a cell
  // precision.
  if (!moBitonal) {
    miCellPrec = iNextInt(file, true);
  } else {
    for (int* colour : {&miBackground, &miForeground}) {
      if (pSGlobalParams->oDirectColor) {
        // Direct colours are packed with red in the lowest byte: 255, 128, 0 gives 255 + 128 * 256
        // = 33023. The masks keep the low 8 bits of each component, so 256 becomes 0 and does not
        // spill into its neighbour. The three reads stand in one declaration and run from left to
        // right.
        const std::int32_t r = iNextInt(file, true), g = iNextInt(file, true), b = iNextInt(file, true);
        *colour = (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
      } else {
        *colour = iNextInt(file, true);
      }
    }
  }
  // The record is read for every tile, used or not, because the hex data stands behind it.
  const std::string record = sNextString(true);
  mpCSDR = std::make_unique<CSDR>(record, *pSGlobalParams, true);
  mpucBytes = pucNextHexBytes(muBytes);
}

CStructCGM* CTextCGMBaseTile::pCCreateStruct() {
  SGlobalParams& state = *pSGlobalParams;
  const char* bytes = reinterpret_cast<const char*>(mpucBytes);
  if (moBitonal)
    return new CStrctBitonalTile(miCompression, miRowPadding, miBackground, miForeground, mpCSDR.get(), bytes, muBytes,
                                 state);
  // Only run-length and PNG tiles receive the record; other compressions get a null pointer
  // although one was parsed. It is lent, as mpCSDR keeps ownership.
  const bool withRecord = miCompression == CStructBaseTile::eRunLength || miCompression == CStructBaseTile::ePng;
  return new CStrctTile(bytes, muBytes, static_cast<CStructBaseTile::eCompression>(miCompression), state,
                        miRowPadding, miCellPrec, withRecord ? mpCSDR.get() : nullptr);
}

void CTextCGMBegTileArr::ParseParams(CFileCGM&) {
  const std::string& file = rsFileName();
  mSPosition = SNextPoint(file);
  // The two real sizes stand between the sixth and seventh integer, so maiValues is filled in two
  // runs, slots 0 to 5 and then 6 to 9.
  for (int i = 0; i < 6; ++i) maiValues[i] = iNextInt(file, true);
  madSizes[0] = dNextReal(file, true);
  madSizes[1] = dNextReal(file, true);
  for (int i = 6; i < 10; ++i) maiValues[i] = iNextInt(file, true);
  // Degrees become quarter turns, for example 270 becomes 3. Other angles, 360 and negative ones
  // included, end in the exception, so the element sees just 0 to 3.
  switch (maiValues[0]) {
    case 0: break;
    case 90: maiValues[0] = 1; break;
    case 180: maiValues[0] = 2; break;
    case 270: maiValues[0] = 3; break;
    default:
      throw CVXExceptionA(metafold_msg::kInvalidParameterAllowedValues, "BEGTILEARRAY", "Param 3 (Cell Path Direction)", "{0, 90, 180, 270}", eLogError);
  }
  // The line progression has its own coding with two values: 270 becomes 1 here but 3 for the cell
  // path above, so the two switches cannot be merged.
  switch (maiValues[1]) {
    case 90: maiValues[1] = 0; break;
    case 270: maiValues[1] = 1; break;
    default:
      throw CVXExceptionA(metafold_msg::kInvalidParameterAllowedValues, "BEGTILEARRAY", "Param 4 (Line Progression Direction)", "{90, 270}", eLogError);
  }
}

CStructCGM* CTextCGMBegTileArr::pCCreateStruct() {
  const int* v = maiValues;
  return new CStrctBegTileArr(mSPosition, v[0], v[1], v[2], v[3], v[4], v[5], madSizes[0], madSizes[1], v[6], v[7],
                              v[8], v[9], *pSGlobalParams);
}

void CTextCGMBegAppStr::ParseParams(CFileCGM&) {
  msIdent = sNextString(true);
  msType = sNextString(true);
  miInheritance = iWordValue(*pSGlobalParams, sNextWord(), {{"STLIST", 0}, {"APS", 1}}, 0, "BEGAPS", "Param 3 (Enum)",
                             "{STLIST | APS}");
}

CStructCGM* CTextCGMBegAppStr::pCCreateStruct() {
  return new CStrctBegAppStr(msIdent, msType, miInheritance, *pSGlobalParams);
}

void CTextCGMAppStrAttr::ParseParams(CFileCGM&) {
  msName = sNextString(true);
  const std::string record = sNextString(false);
  // Built for every attribute and before the early return, because pCCreateStruct dereferences
  // mpCSDR without a null test.
  mpCSDR = std::make_unique<CSDR>(record, *pSGlobalParams, true);
  if (msName != "region") return;
  // For a region the first value is its type. It is checked here, so an invalid region fails
  // during parsing and no element is created.
  const int type = mpCSDR->iGetValueAt(0);
  if (type < 1 || type > 4)
    throw CVXExceptionA(metafold_msg::kInvalidParameterAllowedValues, "REGIONTYPE", "Param 1 (Region Type)", "{1, 2, 3, 4}", eLogError);
  // Behind the type, coordinates must come in pairs: 5 values leave 4 and pass, 4 values leave 3
  // and are refused. A type alone leaves 0 and passes.
  if ((mpCSDR->uGetValueLen() - 1) % 2 != 0) ThrowCgm(metafold_msg::kInvalidParameterNotPairs, "REGIONTYPE", "Param 2 (Coords)");
}

CStructCGM* CTextCGMAppStrAttr::pCCreateStruct() {
  return new CStrctAppStrAttr(msName, *mpCSDR, *pSGlobalParams, mSInfo);
}
