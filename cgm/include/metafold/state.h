// The metafile state of one CGM file: the precisions and modes that decide
// how the following elements are encoded, the current attributes, the tables
// that elements define, the VDC extent with its mapping to the output canvas,
// and the channel through which validation messages reach the caller.
//
// A state belongs to one file object and is used by one thread at a time.
// Maps of element pointers do not own the elements. SetDefaults must run
// before the first element.
#pragma once

#include <cstdint>
#include <map>
#include <memory_resource>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "fundel/geometry.h"
#include "metafold/element.h"
#include "win/types.h"

class CFileCGM;
class CStrctChrOrien;
class CStrctTxtAlign;
class CStructRepresentation;

// One CLIP RECTANGLE recorded by the SVG conversion: its clip path "clip"
// and its number (from 1) is written at the end of the metafile.
struct SSvgClipPath {
  SPoint SFirst;
  SPoint SSecond;
};

struct SGlobalParams {
  // An empty state of a file without a name; SetDefaults fills it.
  SGlobalParams();
  // Copies are independent states that keep the back-pointers to the file
  // object, its name and the caller's message set.
  SGlobalParams(const SGlobalParams& other) = default;
  SGlobalParams(SGlobalParams&& other) = default;
  SGlobalParams& operator=(const SGlobalParams& other) = default;
  SGlobalParams& operator=(SGlobalParams&& other) = default;
  ~SGlobalParams() = default;

  bool oUtf16 = false;
  bool oUtf8 = false;
  int iIsoStructDepth = 0;
  std::map<int, CStructRepresentation*> mpMarkerBundles;
  std::map<int, CStructRepresentation*> mpLineBundles;
  std::map<int, CStructRepresentation*> mpEdgeBundles;
  std::map<int, CStructRepresentation*> mpTextBundles;
  std::map<int, CStructRepresentation*> mpFillBundles;
  std::map<int, SGlobalParams> mpSavedContexts;
  std::map<int, CStructCGM*> mpLineEdgeTypeDefs;
  std::map<int, CStructCGM*> mpHatchStyleDefs;
  std::map<std::string, int> mpEscapeTexts;
  std::vector<std::string> vsFontList;
  std::set<int> mpProtRegions;
  int iProtRegion = 0;
  std::vector<SSvgClipPath> vSvgClipPaths;
  // A clip group (of the newest clip path) is open in the SVG output.
  bool oClipGroupOpen = false;
  // A protection group is open in the SVG output.
  bool oProtGroupOpen = false;
  std::map<int, DWORD> mpColorTable;
  bool oDefaultColorTable = false;
  bool oDirectColor = false;
  bool oEdgeVisible = false;
  bool oTransparency = false;
  bool oClipIndicator = false;
  bool oUnderline = false;
  bool oOverline = false;
  bool oLineThrough = false;
  bool oBold = false;
  bool oIsoDraw = false;
  bool oBinary = false;
  CStructCGM::SVdcPrec SVdc;
  DWORD uIntPrec = 16;
  DWORD uIndexPrec = 16;
  DWORD uNamePrec = 16;
  int eTextPrec = 0;
  CStructCGM::eRealPrec eRealPrec = CStructCGM::eFixed32;
  int iMfVersion = 1;
  int iColorModel = 1;
  DWORD uColorPrec = 8;
  DWORD uColorIndexPrec = 8;
  int iLineWidthMode = 1;
  int iEdgeWidthMode = 1;
  int iMarkerSizeMode = 1;
  int iColorTableStart = 0;
  int iInteriorStyle = 0;
  int iHatchIndex = 1;
  int iPatternIndex = 1;
  int iTextFontIndex = 1;
  int iTextPath = 0;
  int iRestrTextType = 0;
  int iLineJoin = 1;
  int iLineCap = 1;
  DWORD uColorExtentMin = 0;
  DWORD uColorExtentMax = 0xFFFFFF;
  int iEdgeCap = 2;
  int iEdgeJoin = 1;
  int iEdgeType = 1;
  int iLineType = 1;
  int iMarkerType = 3;
  DWORD uBackgroundColor = 0xFFFFFF;
  int iEdgeColor = 1;
  int iFillColor = 1;
  int iLineColor = 1;
  int iMarkerColor = 1;
  int iTextColor = 1;
  int iAuxColor = 0;
  int iTranspCellColor = -1;
  double dEdgeWidth = 0.0;
  double dLineWidth = 0.0;
  double dMarkerSize = 1.0;
  double dChrHeight = 10.1;
  double dChrSpacing = 0.0;
  double dChrExpansion = 1.0;
  double dMitreLimit = 32767.0;
  double dMetricScale = 0.0;
  SPoint aSVdcExtent[2];
  const CStrctChrOrien* pCChrOrien = nullptr;
  const CStrctTxtAlign* pCTxtAlign = nullptr;
  double dScale = 1.0;
  DWORD uCanvasWidth = 800;
  DWORD uCanvasHeight = 0;
  bool oMirrorX = false;
  bool oMirrorY = false;
  std::map<std::string, std::string> mpSvgPatterns;  // SVG definition texts by id
  int iIsoDrawMajor = -1;
  int iIsoDrawMinor = -1;
  std::vector<std::string> vsMfDescriptions;
  std::set<std::string> setIcns;
  CFileCGM* pCFileCGM = nullptr;
  const std::string* psFileName = nullptr;
  std::set<std::string>* pMessages = nullptr;  // the message texts, UTF-8
  // The pool the point lists of the elements read from the file come from,
  // which outlives them; null: the heap.
  std::pmr::memory_resource* pElementStore = nullptr;

  // Resets the state; extent null for none, realVdc chooses the default of an
  // all-zero extent, attributesOnly resets only the picture attributes.
  void SetDefaults(const SPoint* extent, bool realVdc, bool attributesOnly);
  // Inserts the text into the caller's message set, once; nothing without one.
  void AddMessage(std::string text) const;

  // Apply the representation stored under the index, or add 38928.
  void ApplyEdgeBundle(int index);
  void ApplyFillBundle(int index);
  void ApplyLineBundle(int index);
  void ApplyMarkerBundle(int index);
  void ApplyTextBundle(int index);

  // Stores a copy of the state under the name (without the contexts saved
  // before: restoring never reads them).
  void SavePrimitiveContext(int name);
  // Copies the primitive attributes back from the copy of that name.
  void RestorePrimitiveContext(int name);

  // Name of the current font without its style suffixes (empty for Arial);
  // only ever sets bold and italic.
  void GetFontNameAndStyle(std::string& name, bool& bold, bool& italic) const;
  // Fills iIsoDrawMajor/Minor from vsMfDescriptions; returns their number.
  std::size_t ParseIsoDrawVersion();
  // True when the file comes from an IsoDraw CGM filter of at least major.minor.
  bool oIsFilterVersionAtLeast(DWORD major, DWORD minor);
  // Makes each axis of the extent ascending for IsoDraw filters from 1.35 on.
  void NormaliseVdcExtent();

  // The larger side of the VDC extent.
  double dGetMaxExtent() const;
  // A VDC coordinate as an output coordinate (scaled; y flipped or mirrored).
  double dGetSvgX(double x) const;
  double dGetSvgY(double y) const;
  // Widths and marker size of the current attributes in output units, by
  // their specification modes.
  double dGetSvgLineWidth() const;
  double dGetSvgEdgeWidth() const;
  double dGetSvgMarkerSize() const;

  bool oIsRgbOrCmyk() const { return iColorModel == 1 || iColorModel == 4; }
  // SVG colour text of uBackgroundColor.
  std::string sGetBackgroundColor() const;

  // SVG style texts of the current attributes. They change nothing but
  // mpSvgPatterns (hatch definitions, stored once per id) and the messages.
  std::string sGetSvgIndexColor(DWORD index) const;
  std::string sGetSvgEdgeColor() const;
  // The fill colour inside a figure without visible edges, else the line colour.
  std::string sGetSvgStrokeColor(bool insideFigure) const;
  std::string sGetSvgLineCap() const;
  std::string sGetSvgLineJoin() const;
  // forLine 1: the line type, 0: the edge type; empty for a solid line.
  std::string sGetSvgDashArray(unsigned char forLine) const;
  // Stroke of the edge of a closed shape, without its width.
  std::string sGetSvgEdgeStroke() const;
  // Fill value by the interior style; color overrides the fill colour,
  // angle rotates a hatch.
  std::string sGetSvgFill(const DWORD* color = nullptr, const double* angle = nullptr);
  // The pattern of a HATCH STYLE DEFINITION; empty when the index has none.
  std::string sGetSvgHatchPattern(int index, const std::string& id, std::string transform,
                                  const std::string& background, const std::string& color) const;
  // The indexes of the hatch style definitions, ", "-separated.
  std::string sGetHatchIndexList() const;
  // One marker of the current type, size and colour at an output position.
  std::string sGetSvgMarker(double x, double y) const;

  // The SVG colour texts of the text and marker colours.
  std::string sGetTextColorHex() const;
  std::string sGetMarkerColorHex() const;
  // stroke-miterlimit of a corner list in VDC, empty when SVG's default does.
  std::string sGetSvgMitreLimit(std::span<const SPoint> points) const;
  // Output x, ",", output y of a VDC point; AppendSvgPoint appends that text.
  std::string sGetSvgPoint(const SPoint& point) const;
  void AppendSvgPoint(std::string& out, const SPoint& point) const;
  // text-anchor of the current alignment; throws 38910 for a bad one.
  std::string sGetSvgTextAnchor(bool reversed) const;
  // The restricted-text type in force: the one set, else 2 before version 3, else 1.
  int uGetResTextType() const;

  // Codecs by the current precisions (src/encoding/codecs.h for their rules).
  DWORD uGetIntSize() const;
  DWORD uGetIndexSize() const;
  DWORD uGetNameSize() const;
  DWORD uGetColorSize() const;
  DWORD uGetRealSize() const;
  DWORD uGetVdcSize() const;
  DWORD uGetRealOrVdcSize(bool real) const;
  int iReadInt(const char* in) const;
  int iReadIndex(const char* in) const;
  int iReadName(const char* in) const;
  // Direct: the components red first, R + G*256 + B*65536 (8-bit components
  // only); indexed: the colour index.
  int iReadColor(const char* in) const;
  double dReadReal(const char* in) const;
  double dReadVdc(const char* in) const;
  double dReadRealOrVdc(const char* in, bool real) const;
  void WriteInt(char* out, int value) const;
  void WriteIndex(char* out, int value) const;
  void WriteName(char* out, int value) const;
  void WriteColor(char* out, int value) const;
  void WriteReal(char* out, double value) const;
  void WriteVdc(char* out, double value) const;
  void WriteRealOrVdc(char* out, double value, bool real) const;
  void WriteShort(char* out, int value) const;
};
