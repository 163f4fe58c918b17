// The SVG drawer: one drawing context per element, the element walk, groups,
// hatch patterns, images, shapes, path data, transforms and text, written as
// PDF operators into a content object's image stream.
//
// Coordinates: SVG pixels count 0.75 points; a point (u, v) in SVG points
// lands at X = u * mdSx + mdX + mdTx, Y = mdY + mdH - v * mdSy - mdTy.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fundel/geometry.h"
#include "fundel/xml_dom.h"
#include "win/types.h"

class CPDFCSS;
class CPDFMain;
class CPDFObjBaseStream;
class CPDFRender;
class CPDFSvgFormat;
class CPDFSvgStyleMemo;

class CPDFSvgDraw {
 public:
  // A rotation: angle in radians, centre in points.
  struct SRotation {
    double dAngle = 0;
    double dX = 0;
    double dY = 0;
  };
  // Skew angles in degrees.
  struct SSkew {
    double dX = 0;
    double dY = 0;
  };

  CPDFSvgDraw(const CXmlNode& root, CPDFObjBaseStream* stream, CPDFCSS* css, CPDFSvgFormat* state,
              CPDFSvgFormat* format, const CXmlNode& node, CPDFRender* render, const std::string* path,
              std::string* out, double x, double y, double w, double h, double sx, double sy, double tx,
              double ty);
  CPDFSvgDraw(const CPDFSvgDraw&) = default;
  CPDFSvgDraw& operator=(const CPDFSvgDraw&) = delete;
  ~CPDFSvgDraw() = default;

  // The element walk: draws mpNode and, for a group, its descendants; the
  // memo, when given, is shared by the siblings of mpNode.
  void Draw(CPDFSvgStyleMemo* siblings = nullptr);
  void DrawGroup();
  void DrawSkewedRects(double tx, double ty, double skew);
  // Adds the rules of the text/css sheets the document's top-level
  // xml-stylesheet instructions name (relative hrefs only) to css.
  static void ReadSvgStyleSheets(const std::string& path, const CXmlDocument& doc, CPDFCSS& css);

  // Hatch patterns and images.
  static void ReadSvgPatterns(const CXmlNode& root, CPDFMain* doc, double sx, const std::string& path);
  void DrawImageElement();
  void DrawMissingImage(double x, double y, double w, double h);

  // Shapes.
  void DrawCircle();
  void DrawEllipse();
  void DrawLine();
  void DrawPath();
  void DrawSvgRoot();
  void DrawRect();
  void DrawPolyline();

  // The element-name table and the visibility test.
  static DWORD uGetSvgElementId(const std::string& name);
  bool oIsVisible() const;

  // Painting setters: an operator only where the element format differs
  // from the state format, which then records the element's value.
  void SetDash();
  void SetFill();
  void SetLineCap();
  void SetLineJoin();
  void SetMiterLimit();
  void SetStrokeColor();
  void SetLineWidth();
  std::string sGetPaintOp(bool closed) const;
  // (x, y) turned by angle about (cx, cy), already mapped.
  static std::string sFormatRotatedPoint(double x, double y, double cx, double cy, double angle);

  // The transform attribute of mpNode.
  SRotation SGetRotation() const;
  double dGetRotation() const { return SGetRotation().dAngle; }
  SPoint SGetTransformValues(const char* name, double first, double second) const;
  SPoint SGetScale() const { return SGetTransformValues("scale", 1, 1); }
  SPoint SGetTranslate() const;
  SSkew SGetSkew() const;
  // Hundredths without needless decimals; "0" for zero.
  static std::string sFormatCompact(double value);

  // Text: node null draws the text element mpNode; a tspan comes with its
  // running offset.
  void DrawText(const CXmlNode* node = nullptr, double offset = 0, bool withOffset = false);
  void DrawTspans();
  std::uint64_t uGetFontIndex();

  // The document: the renderer's, else the thread's current one.
  CPDFMain* pCGetDoc() const;

  CXmlNode mpRoot;
  CPDFObjBaseStream* mpStream;
  CPDFCSS* mpCSS;
  CPDFSvgFormat* mpState;
  CPDFSvgFormat* mpFormat;
  CXmlNode mpNode;
  CPDFRender* mpRender;
  const std::string* mpsPath;
  std::string* mpsOut;
  double mdX, mdY, mdW, mdH;
  double mdSx, mdSy, mdTx, mdTy;

 private:
  // The first part of the painting prologue and the operator, empty when it
  // paints nothing; with full the second part follows.
  std::string sPaintPrologue(bool closed, bool full);
  // The four Bezier curves of the element's centre and radii, turned by
  // theta about the centre, and the operator.
  void WriteEllipse(double rx, double ry, double theta, const std::string& op);
  std::string sAttrib(const char* name) const;
  // The folder of the SVG file joined with a relative href; empty (logged)
  // for an absolute href or one with a ".." component.
  std::string sResolveHref(const std::string& href) const;
};

class CSvgPathText;

// The parsing state of one path element.
class CPDFSvgPath : public CPDFSvgDraw {
 public:
  CPDFSvgPath(const CPDFSvgDraw& context, const CPDFSvgDraw::SRotation& rotation)
      : CPDFSvgDraw(context),
        mdRot(rotation.dAngle),
        mdRotX(rotation.dX),
        mdRotY(rotation.dY),
        mdRotCos(rotation.dAngle != 0 ? std::cos(rotation.dAngle) : 1),
        mdRotSin(rotation.dAngle != 0 ? std::sin(rotation.dAngle) : 0) {}

  // Writes the operators of the "d" attribute (or of the path data given);
  // true when it met a closepath.
  static bool ParseSvgPathData(CPDFSvgPath& path);
  static bool ParseSvgPathData(CPDFSvgPath& path, std::string_view d);
  // Bezier points (control 1, control 2, end per segment) of an arc from
  // start to end, turned by angle about centre.
  static std::vector<SPoint> vArcToBezierCircle(SPoint start, SPoint end, double radius, bool sweep, bool large,
                                                double angle, SPoint centre);
  static std::vector<SPoint> vArcToBezierEllipse(SPoint start, SPoint end, double rx, double ry, bool sweep,
                                                 bool large, double angle, SPoint centre);

  double mdStartX = 0, mdStartY = 0;
  double mdCurX = 0, mdCurY = 0;
  double mdCtrlX = 0, mdCtrlY = 0;
  double mdRot, mdRotX, mdRotY;

 private:
  // Command handlers: one set of the command's numbers read from pos on,
  // pos then past them and their separators.
  void MoveTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text);
  void LineTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text);
  void HorLineTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text);
  void VertLineTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text);
  void CurveTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text);
  void SmoothCurveTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text);
  void QuadTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text);
  void SmoothQuadTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text);
  void ArcTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text);
  // The segment of one set of numbers of the command letter.
  void Segment(char letter, std::string_view d, std::size_t& pos, CSvgPathText& text);
  // Closepath at the letter's position at.
  void ClosePath(std::string_view d, std::size_t at, CSvgPathText& text);
  // The written point of (u, v) in user-space points: rotated, then mapped.
  void WritePoint(double u, double v, CSvgPathText& text) const;
  // A point already rotated, mapped.
  void WriteMapped(const SPoint& p, CSvgPathText& text) const;
  void WriteCurve(double x1, double y1, double x2, double y2, double x, double y, CSvgPathText& text);
  // A quadratic curve to (v[2], v[3]) with the control point (v[0], v[1]).
  void WriteQuad(const double* v, CSvgPathText& text);
  // count numbers in points, relative ones moved by the current point.
  void ReadPoints(std::string_view d, std::size_t& pos, bool rel, double* values, int count) const;
  void WriteLine(double x, double y, CSvgPathText& text);

  // The rotation's cosine and sine, taken once for every point (when it
  // turns at all).
  double mdRotCos, mdRotSin;
};

// A set of characters looked up by table, and the searches of
// std::string::find_first_of and find_first_not_of with it.
class CSvgCharSet {
 public:
  constexpr explicit CSvgCharSet(const char* chars) {
    for (; *chars != 0; ++chars) maIn[static_cast<unsigned char>(*chars)] = true;
  }
  bool oHas(char c) const { return maIn[static_cast<unsigned char>(c)]; }
  std::size_t uFindIn(std::string_view text, std::size_t pos = 0) const {
    for (; pos < text.size(); ++pos)
      if (oHas(text[pos])) return pos;
    return std::string::npos;
  }
  std::size_t uFindNotIn(std::string_view text, std::size_t pos = 0) const {
    for (; pos < text.size(); ++pos)
      if (!oHas(text[pos])) return pos;
    return std::string::npos;
  }

 private:
  std::array<bool, 256> maIn{};
};
// The characters of a number run and the separators after a number.
inline constexpr CSvgCharSet kSvgNumberRun("0123456789.-");
inline constexpr CSvgCharSet kSvgSeparators(" \t\n\r,");

// The end of the number that begins at begin, as path data and point lists
// read it: a sign, digits with at most one point among them, an exponent. A
// sign or a second point after them begins the next number ("10-5" and
// "1.5.5" are two numbers each). Where no digit begins it, the end of the
// run of number characters ("-", "--5": one number, 0).
std::size_t uSvgNumberEnd(std::string_view text, std::size_t begin);
// The number scanner of path data: the next number from pos (0 at the end),
// pos then past it and its separators.
double dSvgScanNumber(std::string_view text, std::size_t& pos);
// "%.2f" of a finite value; anything else writes 0.00.
void AppendSvgNumber(double value, std::string& out);
// "x y" of two such numbers.
void AppendSvgPoint(double x, double y, std::string& out);
// Windows-1252 bytes of the text; characters it lacks become "?".
std::string sSvgToCp1252(const std::wstring& text);
