// Delimiter, metafile descriptor, picture descriptor and control elements
// (ISO/IEC 8632 classes 0 to 3). Constructors set the precisions and modes
// that decode the elements after them; post-constructors add the effects and
// checks that need the element list.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "elements/attributes.h"
#include "layouts/layouts.h"

// BEGIN METAFILE. A name starting with ESC % / I or ESC % / L announces UTF-8
// or UTF-16 for the strings that follow; the stored encoding stays as read.
class CStrctBegMetaFile : public CStructString {
 public:
  explicit CStrctBegMetaFile(const SInfo& info);
  CStrctBegMetaFile(const std::string& name, SGlobalParams& state);
  void ClearName() { msText.clear(); }
  // The SVG root: declaration, svg start tag with the view box, title,
  // descriptions and the mirror group; sets uCanvasHeight.
  std::string sConvertSVG() override;
};

class CStrctEndMetaFile : public CStructCGMZero {
 public:
  explicit CStrctEndMetaFile(const SInfo& info) : CStructCGMZero(info, nullptr) {}
  CStrctEndMetaFile(eCGMElem type, SGlobalParams& state) : CStructCGMZero(type, state, nullptr) {}
  // The groups still open, the definitions and clip paths, "</svg>".
  std::string sConvertSVG() override;
};

// BEGIN PICTURE: registers itself with the file object's pictures.
class CStrctBegPicture : public CStructString {
 public:
  explicit CStrctBegPicture(const SInfo& info) : CStructString(info, true) {}
  CStrctBegPicture(const std::string& name, SGlobalParams& state)
      : CStructString(eCGMBeginPicture, name, state, 0) {}
  void PostConstructor() override;
  // A layer group when the file has more than one picture.
  std::string sConvertSVG() override;
};

// METAFILE VERSION: versions 1 to 4; others become 1 with 38933.
class CStrctMfVersion : public CStructIntPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctMfVersion(const SInfo& info);
  CStrctMfVersion(int version, SGlobalParams& state);
  void CheckRangeSetGlPar() const;
};

// METAFILE DESCRIPTION: collected in vsMfDescriptions.
class CStrctFileDescr : public CStructString {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctFileDescr(const SInfo& info) : CStructString(info, true) {}
  CStrctFileDescr(const std::string& text, SGlobalParams& state)
      : CStructString(eCGMMetafileDescription, text, state, 0) {}
  void PostConstructor() override;
  void SetHeuristicFlags();
  // Sets the heuristic flags again; the text is written by BEGIN METAFILE.
  std::string sConvertSVG() override;
  void ClearText() { msText.clear(); }
};

class CStrctVdcType : public CStructEnum {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctVdcType(const SInfo& info);
  CStrctVdcType(bool real, SGlobalParams& state);
};

// The precisions of integers, indexes, colours, colour indexes and names.
class CStrctIntPrec : public CStructIntPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctIntPrec(const SInfo& info);
  CStrctIntPrec(int bits, SGlobalParams& state);
};

class CStrctIndexPrec : public CStructIntPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctIndexPrec(const SInfo& info);
  CStrctIndexPrec(int bits, SGlobalParams& state);
};

class CStrctColorPrec : public CStructIntPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctColorPrec(const SInfo& info);
  CStrctColorPrec(DWORD bits, SGlobalParams& state);
};

class CStrctColorIndexPrec : public CStructIntPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctColorIndexPrec(const SInfo& info);
  CStrctColorIndexPrec(DWORD bits, SGlobalParams& state);
};

class CStrctNamePrec : public CStructIntPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctNamePrec(const SInfo& info);
  CStrctNamePrec(int bits, SGlobalParams& state);
};

// REAL PRECISION: form and two widths; the post-constructor sets the code.
class CStrctRealPrec : public CStructEnum {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctRealPrec(const SInfo& info);
  CStrctRealPrec(DWORD form, DWORD width1, DWORD width2, SGlobalParams& state, eCGMElem type = eCGMRealPrecision);
  DWORD uGetWidth1() const { return muWidth1; }
  DWORD uGetWidth2() const { return muWidth2; }
  void PostConstructor() override;
  // Applies the precision to the state again; no SVG text.
  std::string sConvertSVG() override;
  // The code of a form and two widths into target; 38932 for Fixed64,
  // throws 38911 for a combination without a code (target unchanged).
  static void SetRealPrecision(CStructCGM::eRealPrec& target, bool fixed, DWORD first, DWORD second,
                               const SGlobalParams& state);

 protected:
  DWORD muWidth1 = 0;
  DWORD muWidth2 = 0;
};

class CStrctVdcRealPrec : public CStrctRealPrec {
 public:
  explicit CStrctVdcRealPrec(const SInfo& info) : CStrctRealPrec(info) {}
  CStrctVdcRealPrec(DWORD form, DWORD width1, DWORD width2, SGlobalParams& state)
      : CStrctRealPrec(form, width1, width2, state, eCGMVdcRealPrecision) {}
  void PostConstructor() override;
};

class CStrctVdcIntPrec : public CStructIntPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctVdcIntPrec(const SInfo& info);
  CStrctVdcIntPrec(int bits, SGlobalParams& state);
};

class CStrctMaxColorIndex : public CStructColorIndexPrec {
 public:
  using CStructColorIndexPrec::CStructColorIndexPrec;
  CStrctMaxColorIndex(DWORD index, SGlobalParams& state)
      : CStructColorIndexPrec(eCGMMaximumColourIndex, static_cast<int>(index), state, 0) {}
};

// COLOUR VALUE EXTENT: two colours (RGB, CMYK) or three reals.
class CStrctColorValueExtent : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctColorValueExtent(const SInfo& info);
  CStrctColorValueExtent(int minimum, int maximum, SGlobalParams& state);
  CStrctColorValueExtent(double a, double b, double c, SGlobalParams& state);
  bool oIsRgb() const { return moRgb; }
  DWORD uGetMin() const { return muMin; }
  DWORD uGetMax() const { return muMax; }
  double dGetValue(int i) const { return madValues[i]; }
  // The colour extent into the state; throws 38903 for a colour model
  // other than RGB and CMYK.
  std::string sConvertSVG() override;

 private:
  bool moRgb = false;
  DWORD muMin = 0xFFFFFFFF;
  DWORD muMax = 0xFFFFFFFF;
  double madValues[3] = {-1.0, -1.0, -1.0};
};

// METAFILE DEFAULTS REPLACEMENT: owns the elements it embeds.
class CStrctMetaDefRepl : public CStructCGM {
 public:
  // The contained elements converted in order; END METAFILE adds 38919.
  std::string sConvertSVG() override;
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctMetaDefRepl(const SInfo& info);
  explicit CStrctMetaDefRepl(SGlobalParams& state);
  CStrctMetaDefRepl(const CStrctMetaDefRepl&) = delete;
  CStrctMetaDefRepl& operator=(const CStrctMetaDefRepl&) = delete;
  const std::vector<std::unique_ptr<CStructCGM>>& rvGetElements() const { return mvElements; }
  // Takes the element; ReWrite re-encodes the parameters.
  void AddElement(CStructCGM* element) { mvElements.emplace_back(element); }
  // The same: the element lies in no file list and is destroyed with this
  // one, the sub-elements in the order they were added.
  void AddSubStruct(CStructCGM* element) { AddElement(element); }
  CStrctMetaDefRepl(CStrctMetaDefRepl&&) = delete;
  CStrctMetaDefRepl& operator=(CStrctMetaDefRepl&&) = delete;
  ~CStrctMetaDefRepl() override;
  // Parameters := the complete encodings of the embedded elements.
  void ReWrite();

 private:
  std::vector<std::unique_ptr<CStructCGM>> mvElements;
};

// FONT LIST: the font names in order.
class CStrctFontList : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctFontList(const SInfo& info);
  CStrctFontList(const std::vector<std::string>& names, SGlobalParams& state);
  const std::vector<std::string>& rvGetNames() const { return mvsNames; }
  // The (mapped) names become the state's font list again.
  std::string sConvertSVG() override;
  // Frees the process-wide font tables; run once at shutdown.
  static void CleanUp();

  // Maps every name to a system font (38955 for a reported replacement) and
  // makes the list the state's font list.
  void PostConstructor() override;
  // Lower-case CGM font name to system font; names not reported.
  static std::map<std::string, std::string> gwFontMapping;
  static std::set<std::string> gvFontAliasesWellKnown;

 protected:
  // Fills both tables once, under gCritSectCGM.
  static void InitFontMapping();

 private:
  std::vector<std::string> mvsNames;
};

// CHARACTER SET LIST: the first pair only.
class CStrctChrSetList : public CStructEnum {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctChrSetList(const SInfo& info);
  CStrctChrSetList(int type, const std::string& tail, SGlobalParams& state);
  const std::string& rsGetTail() const { return msTail; }

 private:
  std::string msTail;
};

class CStrctChrCoding : public CStructEnum {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  using CStructEnum::CStructEnum;
  CStrctChrCoding(int value, SGlobalParams& state) : CStructEnum(eCGMCharacterCodingAnnouncer, value, state, 0) {}
};

// VDC EXTENT: stores the corners in aSVdcExtent and keeps the VDC precision
// in force.
class CStrctVdcExtent : public CStructPoint2 {
 public:
  explicit CStrctVdcExtent(const SInfo& info);
  CStrctVdcExtent(const SPoint& first, const SPoint& second, SGlobalParams& state, eCGMElem type = eCGMVdcExtent);
  const SVdcPrec& rSGetVdc() const { return mSVdc; }
  // Width and height: |x2 - x1|, |y2 - y1|.
  void GetSize(SPoint& size) const;
  // Rewrites both corners with the element's VDC precision.
  void SetValues(const SPoint& first, const SPoint& second);
  // The extent does not move.
  void Shift(double /*dx*/, double /*dy*/) override {}

 private:
  void Store();
  SVdcPrec mSVdc;
};

class CStrctMaxVdcExtent : public CStrctVdcExtent {
 public:
  explicit CStrctMaxVdcExtent(const SInfo& info) : CStrctVdcExtent(info) {}
  CStrctMaxVdcExtent(const SPoint& first, const SPoint& second, SGlobalParams& state)
      : CStrctVdcExtent(first, second, state, eCGMMaximumVdcExtent) {}
};

// COLOUR MODEL: sets iColorModel; other than RGB adds 38942.
class CStrctColorModel : public CStructIndexPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctColorModel(const SInfo& info);
  CStrctColorModel(int model, SGlobalParams& state);
  void PostConstructor() override;
};

// SCALING MODE: 0 abstract, 1 metric with a factor.
class CStrctScalingMode : public CStructEnum {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctScalingMode(const SInfo& info);
  CStrctScalingMode(int mode, double factor, SGlobalParams& state);
  double dGetScaleFactor() const { return miValue == 1 ? mdFactor : 1.0; }
  double dGetScale() const { return miValue == 1 ? mdFactor : 0.0; }
  void PostConstructor() override;
  // Sets the metric factor again; no SVG text.
  std::string sConvertSVG() override;

 private:
  double mdFactor = 0.0;
};

class CStrctColorSelMode : public CStructEnum {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctColorSelMode(const SInfo& info);
  CStrctColorSelMode(bool direct, SGlobalParams& state);
};

// Width specification modes.
class CStrctWidthSpec : public CStructEnum {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  using CStructEnum::CStructEnum;
  CStrctWidthSpec(eCGMElem type, int mode, SGlobalParams& state) : CStructEnum(type, mode, state, 0) {}
};

class CStrctLineWidthSpec : public CStrctWidthSpec {
 public:
  explicit CStrctLineWidthSpec(const SInfo& info);
  CStrctLineWidthSpec(int mode, SGlobalParams& state);
};

class CStrctMarkerSizeSpec : public CStrctWidthSpec {
 public:
  explicit CStrctMarkerSizeSpec(const SInfo& info);
  CStrctMarkerSizeSpec(int mode, SGlobalParams& state);
};

class CStrctEdgeWidthSpec : public CStrctWidthSpec {
 public:
  explicit CStrctEdgeWidthSpec(const SInfo& info);
  CStrctEdgeWidthSpec(int mode, SGlobalParams& state);
};

// BACKGROUND COLOUR: three components of the colour precision.
class CStrctBackgroundColor : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctBackgroundColor(const SInfo& info);
  CStrctBackgroundColor(DWORD red, DWORD green, DWORD blue, SGlobalParams& state);
  DWORD uGetRed() const { return muRed; }
  DWORD uGetGreen() const { return muGreen; }
  DWORD uGetBlue() const { return muBlue; }

 private:
  DWORD muRed = 0;
  DWORD muGreen = 0;
  DWORD muBlue = 0;
};

// Bundle representations.
class CStrctLineRep : public CStructRepresentation {
 public:
  explicit CStrctLineRep(const SInfo& info) : CStructRepresentation(info, true) {}
  CStrctLineRep(int index, int type, double width, int color, SGlobalParams& state)
      : CStructRepresentation(eCGMLineRepresentation, index, type, width, color, state, true) {}
  void StoreInGlobals() override;
  void ApplyToGlobals() override;
};

class CStrctMarkerRep : public CStructRepresentation {
 public:
  explicit CStrctMarkerRep(const SInfo& info) : CStructRepresentation(info, true) {}
  CStrctMarkerRep(int index, int type, double size, int color, SGlobalParams& state)
      : CStructRepresentation(eCGMMarkerRepresentation, index, type, size, color, state, true) {}
  void StoreInGlobals() override;
  void ApplyToGlobals() override;
};

class CStrctEdgeRep : public CStructRepresentation {
 public:
  explicit CStrctEdgeRep(const SInfo& info) : CStructRepresentation(info, true) {}
  CStrctEdgeRep(int index, int type, double width, int color, SGlobalParams& state)
      : CStructRepresentation(eCGMEdgeRepresentation, index, type, width, color, state, true) {}
  void StoreInGlobals() override;
  void ApplyToGlobals() override;
};

// TEXT REPRESENTATION: the base's type is the font index, its width the
// character expansion factor.
class CStrctTextRep : public CStructRepresentation {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctTextRep(const SInfo& info);
  CStrctTextRep(int index, int font, int precision, double spacing, double expansion, int color,
                SGlobalParams& state);
  int iGetPrecision() const { return miPrecision; }
  double dGetSpacing() const { return mdSpacing; }
  void StoreInGlobals() override;
  void ApplyToGlobals() override;

 private:
  int miPrecision = 0;
  double mdSpacing = 0.0;
};

// FILL REPRESENTATION: the base's type is the interior style, its colour the
// fill colour.
class CStrctFillRep : public CStructRepresentation {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctFillRep(const SInfo& info);
  CStrctFillRep(int index, int style, int color, int hatch, int pattern, SGlobalParams& state);
  int iGetHatchIndex() const { return miHatch; }
  int iGetPatternIndex() const { return miPattern; }
  void StoreInGlobals() override;
  void ApplyToGlobals() override;

 private:
  int miHatch = 0;
  int miPattern = 0;
};

// LINE AND EDGE TYPE DEFINITION.
class CStrctLineEdgeDef : public CStructIndexPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctLineEdgeDef(const SInfo& info);
  CStrctLineEdgeDef(int type, double repeat, const std::vector<int>& dashes, SGlobalParams& state);
  double dGetRepeatLength() const { return mdRepeat; }
  const std::vector<int>& rviGetDashes() const { return mviDashes; }
  void CheckRange() const;
  // SVG stroke-dasharray of the line (or edge) width in force; empty and
  // 38953 for fewer than two dashes.
  std::string sGetSvgDashArray(bool forLine) const;
  // Becomes the definition of its line type index; no SVG text.
  std::string sConvertSVG() override;

 private:
  double mdRepeat = 0.0;
  std::vector<int> mviDashes;
};

// HATCH STYLE DEFINITION.
class CStrctHatchStyleDef : public CStructIndexPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctHatchStyleDef(const SInfo& info);
  CStrctHatchStyleDef(int index, int style, const SPoint& start, const SPoint& end, double duty,
                      const std::vector<int>& gaps, const std::vector<int>& types, SGlobalParams& state);
  int iGetStyle() const { return miStyle; }
  const SPoint& rSGetStart() const { return mSStart; }
  const SPoint& rSGetEnd() const { return mSEnd; }
  double dGetDutyCycle() const { return mdDuty; }
  const std::vector<int>& viGetGapWidths() const { return mviGaps; }
  const std::vector<int>& viGetLineTypes() const { return mviTypes; }
  void PostConstructor() override;

  // Hatch accessors.
  bool oIsCrossHatch() const { return miStyle == 1; }
  const SPoint& rSGetHatchDir1() const { return mSStart; }
  const SPoint& rSGetHatchDir2() const { return mSEnd; }
  DWORD uGetLinesCount() const { return static_cast<DWORD>(mviGaps.size()); }
  // Sum of the gap widths that are 0 or more.
  DWORD uGetSumOfGaps() const;

 private:
  int miStyle = 0;
  SPoint mSStart;
  SPoint mSEnd;
  double mdDuty = 0.0;
  std::vector<int> mviGaps;
  std::vector<int> mviTypes;
};

// AUXILIARY COLOUR: read from a file it sets iAuxColor.
class CStrctAuxColor : public CStructColor {
 public:
  explicit CStrctAuxColor(const SInfo& info);
  CStrctAuxColor(int color, SGlobalParams& state) : CStructColor(eCGMAuxiliaryColour, color, state) {}
};

// TRANSPARENCY, CLIP INDICATOR, EDGE VISIBILITY.
class CStrctOnOffIndic : public CStructEnum {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  using CStructEnum::CStructEnum;
  CStrctOnOffIndic(eCGMElem type, int value, SGlobalParams& state) : CStructEnum(type, value, state, 0) {}
  void PostConstructor() override;
  // CLIP INDICATOR opens or closes the clip group; the others set the state.
  std::string sConvertSVG() override;
};

class CStrctClipRectangle : public CStructPoint2 {
 public:
  using CStructPoint2::CStructPoint2;
  CStrctClipRectangle(const SPoint& first, const SPoint& second, SGlobalParams& state)
      : CStructPoint2(eCGMClipRectangle, first, second, state, 0) {}
  // Records the rectangle and opens its clip group.
  std::string sConvertSVG() override;
  // Files of version 4 from an IsoDraw CGM filter of 1.40 or later.
  bool oIgnoreClippingByCgmFilter() const;
};

class CStrctClipMode : public CStructEnum {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  using CStructEnum::CStructEnum;
  CStrctClipMode(eCGMElem type, int mode, SGlobalParams& state) : CStructEnum(type, mode, state, 0) {}
};

class CStrctSavePrimCont : public CStructName {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  using CStructName::CStructName;
  CStrctSavePrimCont(DWORD name, SGlobalParams& state)
      : CStructName(eCGMSavePrimitiveContext, static_cast<int>(name), state, 0) {}
};

class CStrctRestPrimCont : public CStructName {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  using CStructName::CStructName;
  CStrctRestPrimCont(DWORD name, SGlobalParams& state)
      : CStructName(eCGMRestorePrimitiveContext, static_cast<int>(name), state, 0) {}
  void PostConstructor() override;
};

// PROTECTION REGION INDICATOR: region index, indicator.
class CStrctProtRegion : public CStrctAnyCap {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  using CStrctAnyCap::CStrctAnyCap;
  CStrctProtRegion(int index, int indicator, SGlobalParams& state)
      : CStrctAnyCap(eCGMProtectionRegionIndicator, index, indicator, state) {}
  void PostConstructor() override;
  // Opens or closes the protection group of a defined region.
  std::string sConvertSVG() override;
};

class CStrctMitreLimit : public CStructRealPrec {
 public:
  using CStructRealPrec::CStructRealPrec;
  CStrctMitreLimit(double limit, SGlobalParams& state) : CStructRealPrec(eCGMMitreLimit, limit, state, 0) {}
  void PostConstructor() override;
};

// TRANSPARENT CELL COLOUR: indicator, colour.
class CStrctTranspCellColr : public CStructEnum {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctTranspCellColr(const SInfo& info);
  CStrctTranspCellColr(bool on, int color, SGlobalParams& state);
  int iGetColor() const { return miColor; }
  // iTranspCellColor: the colour when on, else -1; no SVG text.
  std::string sConvertSVG() override;

 private:
  int miColor = 0;
};
