// Attribute, escape and segment elements (ISO/IEC 8632 classes 5, 6 and the
// segment elements of class 8). Constructors that set the metafile state do
// so for the elements built after them.
#pragma once

#include <string>
#include <vector>

#include "layouts/layouts.h"

class CStrctAnyType : public CStructIndexPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  using CStructIndexPrec::CStructIndexPrec;
  CStrctAnyType(eCGMElem type, int value, SGlobalParams& state) : CStructIndexPrec(type, value, state, 0) {}
};

class CStrctLineType : public CStrctAnyType {
 public:
  using CStrctAnyType::CStrctAnyType;
  CStrctLineType(int value, SGlobalParams& state) : CStrctAnyType(eCGMLineType, value, state) {}
};

class CStrctEdgeType : public CStrctAnyType {
 public:
  using CStrctAnyType::CStrctAnyType;
  CStrctEdgeType(int value, SGlobalParams& state) : CStrctAnyType(eCGMEdgeType, value, state) {}
};

class CStrctMarkerType : public CStructIndexPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  using CStructIndexPrec::CStructIndexPrec;
  CStrctMarkerType(int value, SGlobalParams& state) : CStructIndexPrec(eCGMMarkerType, value, state, 0) {}
};

// LINE WIDTH: sets dLineWidth.
class CStrctLineWidth : public CStructWidth {
 public:
  explicit CStrctLineWidth(const SInfo& info);
  CStrctLineWidth(double value, SGlobalParams& state);
};

// EDGE WIDTH: sets dEdgeWidth.
class CStrctEdgeWidth : public CStructWidth {
 public:
  explicit CStrctEdgeWidth(const SInfo& info);
  CStrctEdgeWidth(double value, SGlobalParams& state);
};

// MARKER SIZE: read by the marker size mode; the state keeps its size.
class CStrctMarkerSize : public CStructWidth {
 public:
  explicit CStrctMarkerSize(const SInfo& info);
  CStrctMarkerSize(double value, SGlobalParams& state);
};

class CStrctLineColor : public CStructColor {
 public:
  using CStructColor::CStructColor;
  CStrctLineColor(int color, SGlobalParams& state) : CStructColor(eCGMLineColour, color, state) {}
};

class CStrctMarkerColor : public CStructColor {
 public:
  using CStructColor::CStructColor;
  CStrctMarkerColor(int color, SGlobalParams& state) : CStructColor(eCGMMarkerColour, color, state) {}
};

class CStrctFillColor : public CStructColor {
 public:
  using CStructColor::CStructColor;
  CStrctFillColor(int color, SGlobalParams& state) : CStructColor(eCGMFillColour, color, state) {}
};

class CStrctEdgeColor : public CStructColor {
 public:
  using CStructColor::CStructColor;
  CStrctEdgeColor(int color, SGlobalParams& state) : CStructColor(eCGMEdgeColour, color, state) {}
};

// TEXT COLOUR: sets iTextColor.
class CStrctTextColor : public CStructColor {
 public:
  explicit CStrctTextColor(const SInfo& info);
  CStrctTextColor(int color, SGlobalParams& state);
};

// TEXT FONT INDEX: sets iTextFontIndex.
class CStrctTxtFont : public CStructIndexPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctTxtFont(const SInfo& info);
  CStrctTxtFont(int value, SGlobalParams& state);
};

// CHARACTER SPACING: sets dChrSpacing.
class CStrctChrSpace : public CStructRealPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctChrSpace(const SInfo& info);
  CStrctChrSpace(double value, SGlobalParams& state);
};

// CHARACTER HEIGHT: sets dChrHeight.
class CStrctChrHeight : public CStructVDC {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctChrHeight(const SInfo& info);
  CStrctChrHeight(double value, SGlobalParams& state);
};

// CHARACTER ORIENTATION: up vector (first point), base vector (second);
// becomes the state's character orientation.
class CStrctChrOrien : public CStructPoint2 {
 public:
  explicit CStrctChrOrien(const SInfo& info);
  CStrctChrOrien(double upX, double upY, double baseX, double baseY, SGlobalParams& state);
  const SPoint& rSGetUp() const { return mSFirst; }
  const SPoint& rSGetBase() const { return mSSecond; }

  // Orientation tests; the vectors do not move.
  double dGetUpLength() const { return mSFirst.dNorm(); }
  double dGetBaseLength() const { return mSSecond.dNorm(); }
  // Angle of the base vector in degrees, [0, 360).
  double dGetRotation() const;
  bool oUpVertical() const { return mSFirst.x == 0.0; }
  bool oBaseHorizontal() const { return mSSecond.y == 0.0; }
  bool oPerpendicular() const { return mSFirst.oIsPerpendicularTo(mSSecond); }
  bool oCanonic() const { return mSFirst == SPoint(0, 1) && mSSecond == SPoint(1, 0); }
  // Becomes the state's orientation; no SVG text.
  std::string sConvertSVG() override;
  void Shift(double /*dx*/, double /*dy*/) override {}
};

class CStrctTextPath : public CStructEnum {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  using CStructEnum::CStructEnum;
  CStrctTextPath(int value, SGlobalParams& state) : CStructEnum(eCGMTextPath, value, state, 0) {}
};

// TEXT ALIGNMENT: becomes the state's text alignment.
class CStrctTxtAlign : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctTxtAlign(const SInfo& info);
  CStrctTxtAlign(DWORD horizontal, DWORD vertical, double contHorizontal, double contVertical, SGlobalParams& state);
  DWORD uGetHorAlign() const { return muHorAlign; }
  DWORD uGetVerAlign() const { return muVerAlign; }
  double dGetContHorAlign() const { return mdContHor; }
  double dGetContVerAlign() const { return mdContVer; }
  // Store the alignment and rewrite it in an own encoding.
  void SetHorAlign(DWORD value);
  void SetVerAlign(DWORD value);
  // Becomes the state's alignment; no SVG text.
  std::string sConvertSVG() override;

 private:
  void WriteAlign(DWORD offset, DWORD value);
  DWORD muHorAlign = 0;
  DWORD muVerAlign = 0;
  double mdContHor = 0.0;
  double mdContVer = 0.0;
};

class CStrctInteriorStyle : public CStructEnum {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  using CStructEnum::CStructEnum;
  CStrctInteriorStyle(int value, SGlobalParams& state) : CStructEnum(eCGMInteriorStyle, value, state, 0) {}
};

class CStrctHatchIndex : public CStructIndexPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  using CStructIndexPrec::CStructIndexPrec;
  CStrctHatchIndex(int value, SGlobalParams& state) : CStructIndexPrec(eCGMHatchIndex, value, state, 0) {}
};

// PATTERN TABLE: index, nx, ny, local colour precision, nx * ny cells.
class CStrctPatternTable : public CStructIndexPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctPatternTable(const SInfo& info);
  // Cells 0xRRGGBB, row by row; written with local precision 24.
  CStrctPatternTable(int index, int nx, int ny, const std::vector<int>& cells, SGlobalParams& state);
  int iGetNx() const { return miNx; }
  int iGetNy() const { return miNy; }
  int iGetLocalPrec() const { return miPrec; }
  const std::vector<int>& rviGetCells() const { return mviCells; }

 private:
  int miNx = 0;
  int miNy = 0;
  int miPrec = 0;
  std::vector<int> mviCells;
};

// COLOUR TABLE: start index, then the components red, green, blue, ...
class CStrctColorTable : public CStructColorIndexPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctColorTable(const SInfo& info);
  CStrctColorTable(const std::vector<int>& components, SGlobalParams& state);
  CStrctColorTable(int start, const std::vector<int>& components, SGlobalParams& state);
  const std::vector<int>& rviGetComponents() const { return mviComponents; }
  // Fills the state's colour table; throws 38938 unless the components
  // come in triples.
  void PostConstructor() override;
  // Fills the colour table again; no SVG text.
  std::string sConvertSVG() override;

 private:
  std::vector<int> mviComponents;
};

// Two indicators: LINE CAP, EDGE CAP and PROTECTION REGION INDICATOR.
class CStrctAnyCap : public CStructIndexPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctAnyCap(const SInfo& info);
  // Writes the first indicator; the caller writes extra bytes behind it.
  CStrctAnyCap(eCGMElem type, int first, SGlobalParams& state, DWORD extra);
  // Writes both indicators.
  CStrctAnyCap(eCGMElem type, int first, int second, SGlobalParams& state);
  int iGetSecond() const { return miSecond; }

 protected:
  int miSecond = 0;
};

// LINE CAP: its post-constructor sets iLineCap.
class CStrctLineCap : public CStrctAnyCap {
 public:
  using CStrctAnyCap::CStrctAnyCap;
  CStrctLineCap(int cap, int dashCap, SGlobalParams& state) : CStrctAnyCap(eCGMLineCap, cap, dashCap, state) {}
  void PostConstructor() override;
};

class CStrctEdgeCap : public CStrctAnyCap {
 public:
  using CStrctAnyCap::CStrctAnyCap;
  CStrctEdgeCap(int cap, int dashCap, SGlobalParams& state) : CStrctAnyCap(eCGMEdgeCap, cap, dashCap, state) {}
};

class CStrctAnyJoin : public CStructIndexPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  using CStructIndexPrec::CStructIndexPrec;
  CStrctAnyJoin(eCGMElem type, int value, SGlobalParams& state) : CStructIndexPrec(type, value, state, 0) {}
};

class CStrctLineJoin : public CStrctAnyJoin {
 public:
  using CStrctAnyJoin::CStrctAnyJoin;
  CStrctLineJoin(int value, SGlobalParams& state) : CStrctAnyJoin(eCGMLineJoin, value, state) {}
};

class CStrctEdgeJoin : public CStrctAnyJoin {
 public:
  using CStrctAnyJoin::CStrctAnyJoin;
  CStrctEdgeJoin(int value, SGlobalParams& state) : CStrctAnyJoin(eCGMEdgeJoin, value, state) {}
};

// TEXT SCORE TYPE: pairs of score type and indicator.
class CStrctTxtScoreType : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctTxtScoreType(const SInfo& info);
  CStrctTxtScoreType(bool underscore, bool overscore, bool strikeout, bool bold, SGlobalParams& state);
  bool oIsUnderscore() const { return moUnderscore; }
  bool oIsOverscore() const { return moOverscore; }
  bool oIsStrikeout() const { return moStrikeout; }
  bool oIsBold() const { return moBold; }
  void PostConstructor() override;
  // The four flags into the state; no SVG text.
  std::string sConvertSVG() override;

 private:
  bool moUnderscore = false;
  bool moOverscore = false;
  bool moStrikeout = false;
  bool moBold = false;
};

class CStrctResTextType : public CStructIndexPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  using CStructIndexPrec::CStructIndexPrec;
  CStrctResTextType(int value, SGlobalParams& state) : CStructIndexPrec(eCGMRestrictedTextType, value, state, 0) {}
};

// ESCAPE: identifier -4000 carries a text that the state counts.
class CStrctEscape : public CStructIntPrec {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctEscape(const SInfo& info);
  const std::string& rsGetText() const { return msText; }

 private:
  std::string msText;
};

class CStrctBegSeg : public CStructName {
 public:
  using CStructName::CStructName;
  // The segment group start.
  std::string sConvertSVG() override;
};

// COPY SEGMENT: identifier, 2 x 2 transformation, translation, flag.
class CStrctCopySeg : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctCopySeg(const SInfo& info);
  // first: matrix elements 1 and 4; second: 2 and 3; third: the translation.
  CStrctCopySeg(int segment, const SPoint& first, const SPoint& second, const SPoint& third, bool apply,
                SGlobalParams& state);
  int iGetSegment() const { return miSegment; }
  const SPoint& rSGetPoint(int i) const { return maSPoints[i]; }
  bool oGetApply() const { return moApply; }
  void PostConstructor() override;
  // One use element of the segment, with its transformation when applied.
  std::string sConvertSVG() override;

 private:
  int miSegment = 0;
  SPoint maSPoints[3];
  bool moApply = false;
};
