// Parameter-layout classes: one per shape of parameter list of the binary
// encoding (ISO/IEC 8632-3). Each decodes an element read from a file (the
// SInfo constructor) and builds the encoding of an element from values with
// the precisions of the metafile state (the value constructors).
//
// Offsets count from the parameter start. "extra" is the number of parameter
// bytes a subclass writes behind the layout's own. Decoders throw 38901 for a
// parameter that ends past the element, 38903/38911 for a precision the
// codecs do not support; value constructors throw the same codec errors.
#pragma once

#include <cmath>
#include <memory>
#include <memory_resource>
#include <utility>
#include <string>
#include <vector>

#include "fundel/geometry.h"
#include "metafold/element.h"
#include "records/sdr.h"
#include "win/types.h"

// No parameters; an END element refers to the BEGIN element it closes.
class CStructCGMZero : public CStructCGM {
 public:
  CStructCGMZero(const SInfo& info, CStructCGM* related);
  CStructCGMZero(eCGMElem type, SGlobalParams& state, CStructCGM* related);
  CStructCGM* pCGetStructPtr() const { return mpCStruct; }
  void SetStructPtr(CStructCGM* related) { mpCStruct = related; }
  // Finds the opening element through the previous-element links.
  void PostConstructor() override;
  // The closing texts of pictures, segments, protection regions and
  // hotspots; END FIGURE draws the figure.
  std::string sConvertSVG() override;

 protected:
  CStructCGM* mpCStruct;

 private:
  std::string sConvertEndFigure() const;
  // The path element(s) of one figure region.
  std::string sBuildFigureTag(std::string data, const SPoint* first, const SPoint* last) const;
};

// One name (name precision).
class CStructName : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStructName(const SInfo& info);
  CStructName(eCGMElem type, int value, SGlobalParams& state, DWORD extra);
  int iGetValue() const { return miValue; }
  // SAVE and RESTORE PRIMITIVE CONTEXT act on the state; no SVG text.
  std::string sConvertSVG() override;

 protected:
  int miValue;
};

// One enumeration: 16 bits, signed.
class CStructEnum : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStructEnum(const SInfo& info);
  CStructEnum(eCGMElem type, int value, SGlobalParams& state, DWORD extra);
  int iGetValue() const { return miValue; }
  // Attribute elements store their value in the state; no SVG text.
  std::string sConvertSVG() override;

 protected:
  int miValue;
};

// One integer (integer precision).
class CStructIntPrec : public CStructCGM {
 public:
  explicit CStructIntPrec(const SInfo& info);
  CStructIntPrec(eCGMElem type, int value, SGlobalParams& state, DWORD extra);
  int iGetValue() const { return miValue; }
  // The version and precision elements set the state again; no SVG text.
  std::string sConvertSVG() override;

 protected:
  int miValue;
};

// A precision element built from values: one integer, nothing behind it.
class CStrctPrec : public CStructIntPrec {
 public:
  using CStructIntPrec::CStructIntPrec;
  CStrctPrec(eCGMElem type, int value, SGlobalParams& state) : CStructIntPrec(type, value, state, 0) {}
};

// One index (index precision).
class CStructIndexPrec : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStructIndexPrec(const SInfo& info);
  CStructIndexPrec(eCGMElem type, int value, SGlobalParams& state, DWORD extra);
  // Keeps the value only; the subclass writes the whole encoding.
  CStructIndexPrec(bool noWrite, eCGMElem type, int value, SGlobalParams& state);
  int iGetValue() const { return miValue; }
  // Attribute elements store their value in the state; no SVG text.
  std::string sConvertSVG() override;
  // BEGIN PROTECTION REGION enters its region; bundle indexes add 38941.
  void PostConstructor() override;

 protected:
  int miValue;
};

// One colour index (colour-index precision).
class CStructColorIndexPrec : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStructColorIndexPrec(const SInfo& info);
  CStructColorIndexPrec(eCGMElem type, int value, SGlobalParams& state, DWORD extra);
  DWORD uGetValue() const { return muValue; }

 protected:
  DWORD muValue;
};

// One real (real precision).
class CStructRealPrec : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStructRealPrec(const SInfo& info);
  CStructRealPrec(eCGMElem type, double value, SGlobalParams& state, DWORD extra);
  double dGetValue() const { return mdValue; }
  // Attribute elements store their value in the state; no SVG text.
  std::string sConvertSVG() override;

 protected:
  double mdValue;
};

// One VDC value.
class CStructVDC : public CStructCGM {
 public:
  explicit CStructVDC(const SInfo& info);
  CStructVDC(eCGMElem type, double value, SGlobalParams& state);
  double dGetValue() const { return mdValue; }
  // Attribute elements store their value in the state; no SVG text.
  std::string sConvertSVG() override;
  // Stores the value and writes it at offset 0 as VDC.
  void SetValue(double value);

 protected:
  double mdValue;
};

// A width or size: a real when the specification mode is not 0 (scaled,
// fractional, mm), else a VDC value. The mode stays with the element.
class CStructWidth : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  CStructWidth(const SInfo& info, const int* mode);
  CStructWidth(double value, const int* mode, eCGMElem type, SGlobalParams& state);
  double dGetValue() const { return mdValue; }
  // Attribute elements store their value in the state; no SVG text.
  std::string sConvertSVG() override;

  // Stores the width and rewrites it as a real or VDC value by the mode.
  void SetValue(double value);

 protected:
  double mdValue;
  const int* mpiMode;
};

// One colour by the colour selection mode.
class CStructColor : public CStructCGM {
 public:
  explicit CStructColor(const SInfo& info);
  // Direct: R + G*256 + B*65536 written as R, G, B; indexed: the index.
  CStructColor(eCGMElem type, int color, SGlobalParams& state);
  // Three components with the colour precision; the colour keeps their low bytes.
  CStructColor(eCGMElem type, int red, int green, int blue, SGlobalParams& state);
  // Four components with the colour precision; the colour is their RGB.
  CStructColor(eCGMElem type, int cyan, int magenta, int yellow, int black, SGlobalParams& state);
  DWORD uGetColor() const { return muColor; }
  bool oIsDirect() const { return moDirect; }
  // Attribute elements store their value in the state; no SVG text.
  std::string sConvertSVG() override;

  // Geometry and colour: conversions of the colour models to RGB (red in
  // the low byte) and the SVG colour texts.
  static constexpr double gmdWhiteReferenceX = 95.047;
  static constexpr double gmdWhiteReferenceY = 100.0;
  static constexpr double gmdWhiteReferenceZ = 108.883;
  static constexpr double gmdXyzEpsilon = 216.0 / 24389.0;
  static constexpr double gmdXyzKappa = 24389.0 / 27.0;
  static constexpr const char* pcHex = "0123456789ABCDEF";
  // An indexed colour: stores and rewrites the index; a direct colour throws
  // 38903 and leaves the element unchanged.
  void SetValue(DWORD value);
  static DWORD iGetRgbFromLab(double l, double a, double b);
  static DWORD iGetRgbFromLuv(double l, double u, double v);
  // Components relative to 1 (sRGB, D65).
  static DWORD iGetRgbFromXyz(double x, double y, double z);
  static double dGetDenominator(double x, double y, double z) { return x + 15.0 * y + 3.0 * z; }
  // "transparent", or the colour text of a colour value in the state's
  // colour selection mode; an undefined index adds 38929.
  static std::string sGetRGBHexColor(const SGlobalParams& state, DWORD color);
  // The name of the state's colour model.
  std::string sGetColorModel() const;

  // RGB of CMYK components 0 to 255, each rounded half up, cut to 8 bits.
  static DWORD iGetRgbFromCmyk(int cyan, int magenta, int yellow, int black);
  // "#RRGGBB" from the low byte up, or "#RGB" when every pair has equal digits.
  static std::string sGetColorFromDword(DWORD color);
  // Listing: the colour read again from the element's parameters.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;

 protected:
  DWORD muColor;
  bool moDirect;
};

// One string.
class CStructString : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  // clean: control characters become placeholders.
  CStructString(const SInfo& info, bool clean);
  // Keeps the info only; the subclass decodes the string.
  CStructString(const SInfo& info, bool clean, bool noRead);
  CStructString(eCGMElem type, const std::string& text, SGlobalParams& state, DWORD extra);
  // Keeps the text only; the subclass writes the whole encoding.
  CStructString(bool noWrite, eCGMElem type, const std::string& text, SGlobalParams& state);
  const std::string& rsGetStrg() const { return msText; }
  // Encoded bytes of the text: doubled with UTF-16.
  DWORD uGetStrLen() const;

 protected:
  std::string msText;
};

// Several strings (from values only).
class CStructStringN : public CStructCGM {
 public:
  CStructStringN(eCGMElem type, const std::vector<std::string>& texts, SGlobalParams& state, DWORD extra);
  const std::vector<std::string>& rvGetStrings() const { return mvsTexts; }
  // The strings one after another, each with its count.
  static std::string sEncodeStrings(const std::vector<std::string>& texts, bool twoBytes);

 protected:
  std::vector<std::string> mvsTexts;
};

// Several reals (from values only).
class CStructRealN : public CStructCGM {
 public:
  CStructRealN(eCGMElem type, const std::vector<double>& values, SGlobalParams& state);
  const std::vector<double>& rvGetReals() const { return mvdValues; }

 protected:
  std::vector<double> mvdValues;
};

// Several VDC values (from values only).
class CStructVdcN : public CStructCGM {
 public:
  CStructVdcN(eCGMElem type, const std::vector<double>& values, SGlobalParams& state);
  const std::vector<double>& rvGetValues() const { return mvdValues; }

 protected:
  std::vector<double> mvdValues;
};

// Several indexes (from values only).
class CStructIndexPrecN : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  CStructIndexPrecN(eCGMElem type, const std::vector<int>& values, SGlobalParams& state, DWORD extra);
  const std::vector<int>& rvGetValues() const { return mviValues; }

 protected:
  std::vector<int> mviValues;
};

// Two runs of VDC values (from values only).
class CStructPointNVdcN : public CStructCGM {
 public:
  CStructPointNVdcN(eCGMElem type, const std::vector<double>& first, const std::vector<double>& second,
                    SGlobalParams& state);
  const std::vector<double>& rvGetFirst() const { return mvdFirst; }
  const std::vector<double>& rvGetSecond() const { return mvdSecond; }

 protected:
  std::vector<double> mvdFirst;
  std::vector<double> mvdSecond;
};

// One point.
class CStructPoint : public CStructCGM, public CStructConnectable {
 public:
  // Appends the point list of the listing.
  void OutValues(std::string& text) const;
  explicit CStructPoint(const SInfo& info);
  CStructPoint(eCGMElem type, const SPoint& point, SGlobalParams& state, DWORD extra);
  const SPoint& rSGetPoint() const { return mSPoint; }
  const SPoint& rSGetFirstPoint() const override { return mSPoint; }
  const SPoint& rSGetLastPoint() const override { return mSPoint; }

  // Geometry: moves and rewrites the point; takes it into the extent.
  void Shift(double dx, double dy) override;
  void GetExtent(SPoint* extent) override;

  // x then y as VDC values of the state.
  static void Read(SPoint& point, const char* in, const SGlobalParams& state);
  static void Write(const SPoint& point, char* out, const SVdcPrec& vdc);
  // Appends "(" x ", " y ")", both "%g".
  static void Out(const SPoint& point, std::string& text);
  // " Values=" and the point.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;

 protected:
  SPoint mSPoint;
};

// Two points.
class CStructPoint2 : public CStructCGM, public CStructConnectable {
 public:
  // Appends the point list of the listing.
  void OutValues(std::string& text) const;
  explicit CStructPoint2(const SInfo& info);
  CStructPoint2(eCGMElem type, const SPoint& first, const SPoint& second, SGlobalParams& state, DWORD extra);
  CStructPoint2(eCGMElem type, double x1, double y1, double x2, double y2, SGlobalParams& state, DWORD extra);
  const SPoint& rSGetFirstPoint() const override { return mSFirst; }
  const SPoint& rSGetLastPoint() const override { return mSSecond; }

  // Accessors and geometry of the two points.
  const SPoint& rSGetPoint1() const { return mSFirst; }
  const SPoint& rSGetPoint2() const { return mSSecond; }
  double dGetWidth() const;
  double dGetHeight() const;
  // True when point 1 of both or point 2 of both are equal.
  bool operator==(const CStructPoint2& other) const;
  // (|x2 - x1|, |y2 - y1|).
  void GetSize(SPoint& size) const;
  // Stores both points and rewrites them with the given VDC precision.
  void SetValues(const SPoint& first, const SPoint& second, const SVdcPrec& vdc);
  void Shift(double dx, double dy) override;
  // "Values=[" first " " second "]".
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;

 protected:
  SPoint mSFirst;
  SPoint mSSecond;
};

// Three points.
class CStructPoint3 : public CStructCGM, public CStructConnectable {
 public:
  // Appends the point list of the listing.
  void OutValues(std::string& text) const;
  explicit CStructPoint3(const SInfo& info);
  CStructPoint3(const SPoint& first, const SPoint& second, const SPoint& third, eCGMElem type,
                SGlobalParams& state, DWORD extra);
  CStructPoint3(double x1, double y1, double x2, double y2, double x3, double y3, eCGMElem type,
                SGlobalParams& state, DWORD extra);
  const SPoint& rSGetFirstPoint() const override { return maSPoints[0]; }
  const SPoint& rSGetLastPoint() const override { return maSPoints[2]; }
  const SPoint& rSGetPoint(int i) const { return maSPoints[i]; }

  // Geometry of three points.
  void Shift(double dx, double dy) override;
  // The three points and, but for CELL ARRAY, 2 P1 - P2 and 2 P1 - P3.
  void GetExtent(SPoint* extent) override;
  // The angle at p2 between p1 and p3.
  static double dGetAngle(const SPoint& p1, const SPoint& p2, const SPoint& p3);
  static double dGetAngle(const SPoint& vector) { return std::atan2(vector.y, vector.x); }
  // Centre of the circle through three points (points compared exactly).
  static SPoint SGetCenter(const SPoint& p1, const SPoint& p2, const SPoint& p3);
  static bool oIsRightRotation(const SPoint& start, const SPoint& centre, const SPoint& middle, const SPoint& end,
                               bool flag);
  // (sweep above pi, sweep below 0) of the arc from start to end vector.
  static std::pair<bool, bool> oo_LargeCircle_RightRotation(const SPoint& start, const SPoint& end, double& sweep);
  // " Values=" and the three points, blank-separated.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;

 protected:
  SPoint maSPoints[3];
};

// Three points, then a start and an end vector.
class CStructPoint3V4 : public CStructPoint3 {
 public:
  // Appends the point list of the listing.
  void OutValues(std::string& text) const;
  explicit CStructPoint3V4(const SInfo& info);
  // values: the three points (six), then start dx, dy and end dx, dy; at
  // least ten values (38910 otherwise).
  CStructPoint3V4(const std::vector<double>& values, eCGMElem type, SGlobalParams& state, DWORD extra);
  const SPoint& rSGetStartVector() const { return mSStart; }
  const SPoint& rSGetEndVector() const { return mSEnd; }
  SPoint GetVector1() const { return mSStart; }
  SPoint GetVector2() const { return mSEnd; }
  // The three points, then " vector=" and the four reals.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;

 protected:
  SPoint mSStart;
  SPoint mSEnd;
};

// A point list; skip bytes follow each point in the encoding.
class CStructPointN : public CStructCGM, public CStructConnectable {
 public:
  // Appends the point list of the listing.
  void OutValues(std::string& text) const;
  CStructPointN(const SInfo& info, DWORD skip);
  CStructPointN(eCGMElem type, const SPoint& first, const SPoint& second, SGlobalParams& state);
  // One point from each pair (x, y); an odd value count throws 38910.
  CStructPointN(eCGMElem type, const std::vector<double>& values, SGlobalParams& state);
  CStructPointN(eCGMElem type, const std::vector<SPoint>& points, SGlobalParams& state, DWORD extra);
  CStructPointN(eCGMElem type, const SPoint* points, DWORD count, SGlobalParams& state);
  const std::pmr::vector<SPoint>& rvGetPoints() const { return mvSPoints; }
  DWORD uGetSkip() const { return muSkip; }
  // The first and last point; a shared empty point for an empty list.
  const SPoint& rSGetFirstPoint() const override;
  const SPoint& rSGetLastPoint() const override;

  // Appends a point; the encoding is not changed.
  void AddPoint(const SPoint& point) { mvSPoints.push_back(point); }
  // Appends the points of other and its encoded points to this encoding;
  // false, nothing changed, unless both encodings hold their points and
  // nothing else in records of one size.
  bool oJoinPoints(const CStructPointN& other);
  // Overwrites the first count points and rewrites them; count must not
  // exceed the number of points (38910 otherwise).
  void SetPoints(const SPoint* points, DWORD count);
  void Shift(double dx, double dy) override;
  void GetExtent(SPoint* extent) override;
  // " Values=", then each point after a blank.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;

 protected:
  void WritePoints(DWORD extra);

  // Read from a file: from the state's element pool where it has one.
  std::pmr::vector<SPoint> mvSPoints;
  DWORD muSkip = 0;
};

// Bundle representation: index, type, width or size, colour.
class CStructRepresentation : public CStructCGM {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  // readCommon: the four common parameters are read; else the subclass decodes.
  CStructRepresentation(const SInfo& info, bool readCommon);
  CStructRepresentation(eCGMElem type, int index, int kind, double width, int color, SGlobalParams& state,
                        bool writeCommon);
  int iGetIndex() const { return miIndex; }
  int iGetType() const { return miType; }
  double dGetWidth() const { return mdWidth; }
  int iGetColr() const { return miColor; }
  // Stores the bundle in the state; no SVG of its own.
  std::string sConvertSVG() override;

  // Width specification mode of the element: line, marker or edge mode, 0 else.
  static DWORD uGetSpecMode(eCGMElem type, const SGlobalParams& state);

  // Stores the element in its bundle map of the state.
  virtual void StoreInGlobals();
  // Copies the bundle's attributes into the state.
  virtual void ApplyToGlobals();

 protected:
  int miIndex = 0;
  int miType = 0;
  double mdWidth = 0.0;
  int miColor = 0;
};

// Head of a TILE or BITONAL TILE: compression type (the value), then the
// method-specific parameters as a structured data record.
class CStructBaseTile : public CStructIndexPrec {
 public:
  // TILE and BITONAL TILE: one image (a PNG of the decoded data, or the
  // JPEG as it is) or the rectangles of the null types; throws for data
  // that cannot be decoded.
  std::string sConvertSVG() override;
  // Compression types of ISO/IEC 8632-1.
  enum eCompression : std::int32_t {
    eNullBackground = 0,
    eNullForeground = 1,
    eT6 = 2,
    eT4OneDim = 3,
    eT4TwoDim = 4,
    eBitmap = 5,
    eRunLength = 6,
    eJpg = 7,
    eLzw = 8,
    ePng = 9,
  };
  CStructBaseTile(const SInfo& info, bool bitonal);
  CStructBaseTile(bool bitonal, eCGMElem type, int compression, SGlobalParams& state);
  CStructBaseTile(bool bitonal, eCGMElem type, int compression, SGlobalParams& state, const CSDR* record);
  CStructBaseTile(const CStructBaseTile& other);
  CStructBaseTile& operator=(const CStructBaseTile& other);
  const CSDR* pCGetCSDR() const { return mpCSDR.get(); }
  DWORD uGetSequence() const { return muSequence; }
  void SetSequence(DWORD sequence) { muSequence = sequence; }
  bool oIsBitonal() const { return moBitonal; }
  // Offset of the record from the parameter start.
  DWORD uGetSdrOffset() const;

  // Accessors, compressed data and place in the tile array. The sizes of a
  // tile outside a BEGIN TILE ARRAY are 0.
  DWORD uGetCompress() const { return static_cast<DWORD>(miValue); }
  DWORD uGetSdrLength() const { return mpCSDR ? mpCSDR->uGetLen() : 0; }
  DWORD uGetWidth() const;
  DWORD uGetHeight() const;
  DWORD uGetImgWidth() const;
  DWORD uGetImgHeight() const;
  int iGetCount() const { return static_cast<int>(muSequence) - 1; }
  // Raw readers of parameter bytes 2-3, 4 and 5 (0 past the element).
  DWORD uGetRowPad() const;
  DWORD uGetBackground() const;
  DWORD uGetForeground() const;
  // Offset of the compressed data from the parameter start, and its length;
  // both stay within the element.
  DWORD uGetFaxOffset() const;
  DWORD uGetFaxLength() const;
  // A new array with the compressed data joined across partitions (the
  // caller frees it with delete[]); null for none.
  unsigned char* pbGetFaxData() const;
  const unsigned char* pbGetFaxBeg() const;
  const unsigned char* pbGetFaxEnd() const;
  int iGetRow() const;
  int iGetCol() const;
  double dGetPosX() const;
  double dGetPosY() const;
  bool oUpsideDown() const;

 protected:
  // Sizes the list and writes compression type, row padding, the bytes of
  // the tile's kind (colours or cell colour precision), the record and the
  // bitmap.
  void WriteTile(int rowPadding, const std::string& kindBytes, const char* bitmap, DWORD length);
  static std::string sGetComprName(DWORD type);
  // Throws 38936 above 9.
  static std::string sGetImgFormat(DWORD type);
  std::unique_ptr<CSDR> mpCSDR;
  DWORD muSequence = 0;
  bool moBitonal;
};
