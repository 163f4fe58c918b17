// Graphical primitive elements (ISO/IEC 8632 class 4, but for the texts) and
// BEGIN TILE ARRAY. Their constructors leave the metafile state alone.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "layouts/layouts.h"

class CStrctPolyline : public CStructPointN {
 public:
  void AppendSVG(std::string& out, std::vector<SSvgWrittenPath>* written) override;
  // SVG of the element under the state in force.
  std::string sConvertSVG() override;
  explicit CStrctPolyline(const SInfo& info) : CStructPointN(info, 0) {}
  CStrctPolyline(const std::vector<SPoint>& points, SGlobalParams& state)
      : CStructPointN(eCGMPolyline, points, state, 0) {}
  CStrctPolyline(const SPoint* points, DWORD count, SGlobalParams& state)
      : CStructPointN(eCGMPolyline, points, count, state) {}
  void PostConstructor() override;

  // Mitre length at a corner of two vectors; the largest over the interior
  // points, -1 for fewer than three points.
  static double dGetMitreLength(double lineWidth, const SPoint& v1, const SPoint& v2);
  static double dGetMaxMitreLen(double lineWidth, std::span<const SPoint> points);
};

class CStrctDisjointPolyline : public CStructPointN {
 public:
  // SVG of the element under the state in force.
  std::string sConvertSVG() override;
  explicit CStrctDisjointPolyline(const SInfo& info) : CStructPointN(info, 0) {}
  CStrctDisjointPolyline(const SPoint& first, const SPoint& second, SGlobalParams& state)
      : CStructPointN(eCGMDisjointPolyline, first, second, state) {}
  CStrctDisjointPolyline(const std::vector<SPoint>& points, SGlobalParams& state)
      : CStructPointN(eCGMDisjointPolyline, points, state, 0) {}
  void PostConstructor() override;
};

class CStrctPolymarker : public CStructPointN {
 public:
  // SVG of the element under the state in force.
  std::string sConvertSVG() override;
  explicit CStrctPolymarker(const SInfo& info) : CStructPointN(info, 0) {}
  CStrctPolymarker(const std::vector<SPoint>& points, SGlobalParams& state)
      : CStructPointN(eCGMPolymarker, points, state, 0) {}
  CStrctPolymarker(const SPoint* points, DWORD count, SGlobalParams& state)
      : CStructPointN(eCGMPolymarker, points, count, state) {}
};

class CStrctPolygon : public CStructPointN {
 public:
  // SVG of the element under the state in force.
  std::string sConvertSVG() override;
  explicit CStrctPolygon(const SInfo& info) : CStructPointN(info, 0) {}
  CStrctPolygon(const std::vector<SPoint>& points, SGlobalParams& state)
      : CStructPointN(eCGMPolygon, points, state, 0) {}
  void PostConstructor() override;
};

class CStrctPolysymbol : public CStructPointN {
 public:
  explicit CStrctPolysymbol(const SInfo& info) : CStructPointN(info, 0) {}
  CStrctPolysymbol(const std::vector<SPoint>& points, SGlobalParams& state)
      : CStructPointN(eCGMPolysymbol, points, state, 0) {}
  CStrctPolysymbol(const SPoint* points, DWORD count, SGlobalParams& state)
      : CStructPointN(eCGMPolysymbol, points, count, state) {}
};

// POLYGON SET: each point followed by its edge-out flag.
class CStrctPolygonSet : public CStructPointN {
 public:
  // SVG of the element under the state in force.
  std::string sConvertSVG() override;
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctPolygonSet(const SInfo& info);
  CStrctPolygonSet(const std::vector<SPoint>& points, const std::vector<int>& flags, SGlobalParams& state);
  const std::vector<int>& rviGetFlags() const { return mviFlags; }
  void PostConstructor() override;

 private:
  std::vector<int> mviFlags;
};

// CELL ARRAY: three corners, nx, ny, local colour precision, mode; the
// colour list stays in the element's bytes.
class CStrctCellArr : public CStructPoint3 {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctCellArr(const SInfo& info);
  // Cells row by row, written packed with the local precision (0 means the
  // colour or colour-index precision of the state); rows padded to even.
  CStrctCellArr(const SPoint& p, const SPoint& q, const SPoint& r, DWORD nx, DWORD ny, int localPrec,
                const std::vector<int>& cells, SGlobalParams& state);
  DWORD uGetNx() const { return muNx; }
  DWORD uGetNy() const { return muNy; }
  int iGetLocalPrec() const { return miLocalPrec; }
  bool oIsPacked() const { return moPacked; }
  const std::vector<int>& rviGetCells() const { return mviCells; }

  // Cell decoding: fills the cells from the stream (each row nx +
  // miPadCells values); throws 38910 for an unsupported run-length
  // precision or a run past the row end, keeping the cells decoded so far.
  void InitCellVector();
  int iGetPadCells() const { return miPadCells; }
  bool oCellsInitialized() const { return !mviCells.empty() && (muNx != 0 || muNy != 0); }
  // The three points only.
  void GetExtent(SPoint* extent) override;
  // One PNG image above 512 cells, else a group of one rect per cell.
  std::string sConvertSVG() override;

 private:
  DWORD uGetStrmOffset() const;
  DWORD uGetStrmLen() const;
  // A new array with the stream bytes of all partitions (delete[]).
  char* pcGetStream(DWORD& length) const;
  void DecodeRunLength(const unsigned char* stream, DWORD length, DWORD bits, bool direct);
  void DecodePacked(const unsigned char* stream, DWORD length, DWORD bits);
  // Cells of 1 to 4 bytes, straight from the element's partitions.
  void DecodePackedBytes(DWORD size);

  int miPadCells = 0;
  DWORD muNx = 0;
  DWORD muNy = 0;
  int miLocalPrec = 0;
  bool moPacked = false;
  std::vector<int> mviCells;
};

class CStrctRectangle : public CStructPoint2 {
 public:
  // SVG of the element under the state in force.
  std::string sConvertSVG() override;
  using CStructPoint2::CStructPoint2;
  CStrctRectangle(const SPoint& first, const SPoint& second, SGlobalParams& state)
      : CStructPoint2(eCGMRectangle, first, second, state, 0) {}

  void GetExtent(SPoint* extent) override;
  bool oIsInsideOfCanvas() override;
};

// CIRCLE: centre and radius; radius 0 without edges adds 38943.
class CStrctCircle : public CStructPoint {
 public:
  // SVG of the element under the state in force.
  std::string sConvertSVG() override;
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctCircle(const SInfo& info);
  CStrctCircle(const SPoint& centre, double radius, SGlobalParams& state);
  double dGetRadius() const { return mdRadius; }
  void PostConstructor() override;

  // Geometry of the square around the circle.
  void GetExtent(SPoint* extent) override;
  bool oIsInsideOfCanvas() override;

 private:
  double mdRadius = 0.0;
};

class CStrctCircArcPoint : public CStructPoint3 {
 public:
  // SVG of the element under the state in force.
  std::string sConvertSVG() override;
  // Path data of the arc through the three points.
  std::string sGetSvgPath() const;
  explicit CStrctCircArcPoint(const SInfo& info) : CStructPoint3(info) {}
  CStrctCircArcPoint(const SPoint& a, const SPoint& b, const SPoint& c, eCGMElem type, SGlobalParams& state,
                     DWORD extra)
      : CStructPoint3(a, b, c, type, state, extra) {}
};

class CStrctCircArcPointClose : public CStrctCircArcPoint {
 public:
  // SVG of the element under the state in force.
  std::string sConvertSVG() override;
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctCircArcPointClose(const SInfo& info);
  CStrctCircArcPointClose(const SPoint& a, const SPoint& b, const SPoint& c, int closeType, eCGMElem type,
                          SGlobalParams& state);
  int iGetCloseType() const { return miClose; }

 private:
  int miClose = 0;
};

// CIRCULAR ARC CENTRE (and REVERSED): centre, start and end vector, radius.
class CStrctCircArcCenter : public CStructPoint {
 public:
  // SVG of the element under the state in force; the path is written in
  // place and noted as a written path.
  std::string sConvertSVG() override;
  void AppendSVG(std::string& out, std::vector<SSvgWrittenPath>* written) override;
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctCircArcCenter(const SInfo& info);
  CStrctCircArcCenter(const SPoint& centre, double sdx, double sdy, double edx, double edy, double radius,
                      SGlobalParams& state, eCGMElem type, DWORD extra);
  double dGetStartDx() const { return mdStartDx; }
  double dGetStartDy() const { return mdStartDy; }
  double dGetEndDx() const { return mdEndDx; }
  double dGetEndDy() const { return mdEndDy; }
  double dGetRadius() const { return mdRadius; }
  bool oIsReversed() const { return moReversed; }
  void GetExtent(SPoint* extent) override;

 protected:
  double mdStartDx = 0, mdStartDy = 0, mdEndDx = 0, mdEndDy = 0, mdRadius = 0;
  bool moReversed = false;
};

class CStrctCircArcCenterClose : public CStrctCircArcCenter {
 public:
  // SVG of the element under the state in force, appended as it returns it.
  std::string sConvertSVG() override;
  void AppendSVG(std::string& out, std::vector<SSvgWrittenPath>* written) override {
    CStructCGM::AppendSVG(out, written);
  }
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctCircArcCenterClose(const SInfo& info);
  CStrctCircArcCenterClose(const SPoint& centre, double sdx, double sdy, double edx, double edy, double radius,
                           int closeType, SGlobalParams& state);
  int iGetCloseType() const { return miClose; }

 private:
  int miClose = 0;
};

class CStrctEllipse : public CStructPoint3 {
 public:
  explicit CStrctEllipse(const SInfo& info) : CStructPoint3(info) {}
  CStrctEllipse(const SPoint& centre, const SPoint& first, const SPoint& second, SGlobalParams& state)
      : CStructPoint3(centre, first, second, eCGMEllipse, state, 0) {}

  // The semi-axes and the rotation of the first from the centre and the
  // two conjugate diameter end points; forSvg gives degrees.
  void ConvertCDP2Ellipse(double& radius1, double& radius2, double& angle, bool forSvg) const {
    ConvertCDP2Ellipse(maSPoints, radius1, radius2, angle, forSvg);
  }
  // The same of the three points given: centre, then the two end points.
  static void ConvertCDP2Ellipse(const SPoint* points, double& radius1, double& radius2, double& angle, bool forSvg);
  // An ellipse or circle element; a flat one as a line (38921), nothing for
  // three equal points (38920).
  std::string sConvertSVG() override;
};

class CStrctEllipArc : public CStructPoint3V4 {
 public:
  explicit CStrctEllipArc(const SInfo& info) : CStructPoint3V4(info) {}
  CStrctEllipArc(const std::vector<double>& values, SGlobalParams& state)
      : CStructPoint3V4(values, eCGMEllipticalArc, state, 0) {}
  // A path in the ellipse's axis frame turned into place; nothing on a zero
  // semi-axis or a zero vector. Written in place.
  std::string sConvertSVG() override;
  void AppendSVG(std::string& out, std::vector<SSvgWrittenPath>* written) override;
};

class CStrctEllipArcClose : public CStructPoint3V4 {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctEllipArcClose(const SInfo& info);
  CStrctEllipArcClose(const std::vector<double>& values, int closeType, SGlobalParams& state);
  int iGetCloseType() const { return miClose; }
  // The closed arc (pie or chord), filled; nothing as for the open arc.
  std::string sConvertSVG() override;

 private:
  int miClose = 0;
};

class CStrctHyperbolicArc : public CStructPoint3V4 {
 public:
  CStrctHyperbolicArc(const std::vector<double>& values, SGlobalParams& state)
      : CStructPoint3V4(values, eCGMHyperbolicArc, state, 0) {}
};

class CStrctParabolicArc : public CStructPoint3 {
 public:
  CStrctParabolicArc(const SPoint& tangent, const SPoint& start, const SPoint& end, SGlobalParams& state)
      : CStructPoint3(tangent, start, end, eCGMParabolicArc, state, 0) {}
  // A quadratic Bezier path, over an auxiliary-colour underlay when dashed
  // and not transparent.
  std::string sConvertSVG() override;
};

class CStrctConnEdge : public CStructCGMZero {
 public:
  explicit CStrctConnEdge(const SInfo& info) : CStructCGMZero(info, nullptr) {}
  explicit CStrctConnEdge(SGlobalParams& state) : CStructCGMZero(eCGMConnectingEdge, state, nullptr) {}
};

// POLYBEZIER: continuity indicator, then the points.
class CStrctPolyBezier : public CStructIndexPrec, public CStructConnectable {
 public:
  // SVG of the element under the state in force.
  std::string sConvertSVG() override;
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctPolyBezier(const SInfo& info);
  CStrctPolyBezier(int indicator, std::vector<SPoint> points, SGlobalParams& state);
  const std::vector<SPoint>& rvGetPoints() const { return mvSPoints; }
  const SPoint& rSGetFirstPoint() const override;
  const SPoint& rSGetLastPoint() const override;
  void PostConstructor() override;

  // Moves and rewrites the points after the continuity indicator.
  void Shift(double dx, double dy) override;
  void GetExtent(SPoint* extent) override;

 private:
  std::vector<SPoint> mvSPoints;
};

// BEGIN TILE ARRAY: the layout of the tiles that follow.
class CStrctBegTileArr : public CStructPoint {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctBegTileArr(const SInfo& info);
  // Every parameter: directions, tiles and cells per tile in path and line
  // direction, cell sizes, image offsets, numbers of cells.
  CStrctBegTileArr(const SPoint& position, int pathDir, int lineDir, int tilesPath, int tilesLine, int cellsPath,
                   int cellsLine, double sizePath, double sizeLine, int offsetPath, int offsetLine, int numPath,
                   int numLine, SGlobalParams& state);
  // One tile of w x h cells over a by b; lineUp sets the line direction 1.
  CStrctBegTileArr(const SPoint& position, double a, double b, unsigned long w, unsigned long h, bool lineUp,
                   SGlobalParams& state);
  int iGetChildren() const { return miChildren; }
  void AddChild(CStructCGM* /*tile*/) { ++miChildren; }
  void PostConstructor() override;
  int iGetTilesPath() const { return miTilesPath; }
  int iGetTilesLine() const { return miTilesLine; }
  int iGetCellsPath() const { return miCellsPath; }
  int iGetCellsLine() const { return miCellsLine; }
  double dGetCellSizePath() const { return mdSizePath; }
  double dGetCellSizeLine() const { return mdSizeLine; }
  int iGetPathDir() const { return miPathDir; }
  int iGetLineDir() const { return miLineDir; }
  int iGetNumPath() const { return miNumPath; }
  int iGetNumLine() const { return miNumLine; }

  // Tile array accessors and extent.
  DWORD uGetTilesX() const { return static_cast<DWORD>(miTilesPath); }
  DWORD uGetTilesY() const { return static_cast<DWORD>(miTilesLine); }
  DWORD uGetTileWid() const { return static_cast<DWORD>(miCellsPath); }
  DWORD uGetTileHei() const { return static_cast<DWORD>(miCellsLine); }
  DWORD uGetWidth() const { return uGetTileWid(); }
  DWORD uGetHeight() const { return uGetTileHei(); }
  double dGetFactorX() const { return mdSizePath; }
  double dGetFactorY() const { return mdSizeLine; }
  DWORD uGetImgWidth() const { return static_cast<DWORD>(miNumPath); }
  DWORD uGetImgHeight() const { return static_cast<DWORD>(miNumLine); }
  bool oUpsideDown() const { return miLineDir != 0; }
  bool oIsValid() const;
  // Throws 38910 for other directions, image offsets or zero cell sizes.
  void GetExtent(SPoint* extent) override;

 private:
  void WriteParams();

  int miPathDir = 0, miLineDir = 0;
  int miTilesPath = 0, miTilesLine = 0, miCellsPath = 0, miCellsLine = 0;
  double mdSizePath = 0.0, mdSizeLine = 0.0;
  int miOffsetPath = 0, miOffsetLine = 0, miNumPath = 0, miNumLine = 0;
  int miChildren = 0;
};

// TILE and BITONAL TILE: attach to the enclosing BEGIN TILE ARRAY.
class CStrctBitonalTile : public CStructBaseTile {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctBitonalTile(const SInfo& info) : CStructBaseTile(info, true) {}
  // Every parameter; the record is copied, the bitmap written as given.
  CStrctBitonalTile(int compression, int rowPadding, int background, int foreground, const CSDR* record,
                    const char* bitmap, DWORD length, SGlobalParams& state);
  // A T6 bitmap, black on white, row padding 16.
  CStrctBitonalTile(const char* bitmap, DWORD length, SGlobalParams& state);
  // Set by the value constructors, 0 otherwise.
  int iGetBackground() const { return miBackground; }
  int iGetForeground() const { return miForeground; }
  void PostConstructor() override;

 private:
  int miBackground = 0;
  int miForeground = 0;
};

class CStrctTile : public CStructBaseTile {
 public:
  // Listing text.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  explicit CStrctTile(const SInfo& info) : CStructBaseTile(info, false) {}
  // Uncompressed cells, three bytes each, cell colour precision 8.
  CStrctTile(unsigned long countPath, unsigned long countLine, const unsigned char* cells, SGlobalParams& state);
  // A compressed image; without a record JPG gets the items 5 and 0, PNG its
  // first 25 bytes as a bit stream (the rest is the bitmap).
  CStrctTile(const char* image, DWORD length, eCompression compression, SGlobalParams& state, int rowPadding,
             int cellColorPrec, const CSDR* record);
  void PostConstructor() override;
};
