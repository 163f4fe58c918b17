// The path element: path data, its command handlers and elliptical arcs as
// cubic Bezier curves.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "folivo/formats.h"
#include "folivo/objects.h"
#include "fundel/numbers.h"
#include "helper/attribute_text.h"
#include "svg/svg_draw.h"

namespace folivo_svg_path {

constexpr double kPi = 3.141592653589793;
constexpr CSvgCharSet kCommands("aAcChHmMlLqQsStTvVzZ");
// More segments than any drawable arc needs; bounds degenerate radii.
constexpr double kMaxArcSegments = 4096;

// The flag character where the scan for the next number stops.
bool oScanFlag(std::string_view d, std::size_t& pos) {
  const std::size_t at = kSvgNumberRun.uFindIn(d, pos);
  if (at == std::string::npos) {
    pos = d.size();
    return false;
  }
  pos = kSvgSeparators.uFindNotIn(d, at + 1);
  if (pos == std::string::npos) pos = d.size();
  return d[at] != '0';
}

// A rotation by one angle whose cosine and sine are taken once: the points
// SPoint::SRotateAngle and SRotateWithCenter give for that angle, and for
// its negative (the cosine is even and the sine odd to the bit, and a
// negated product adds as the product subtracts).
struct SFixedRotation {
  explicit SFixedRotation(double angle) : dCos(std::cos(angle)), dSin(std::sin(angle)) {}
  SPoint SRotate(const SPoint& p) const { return {p.x * dCos - p.y * dSin, p.y * dCos + p.x * dSin}; }
  SPoint SRotateBack(const SPoint& p) const { return {p.x * dCos + p.y * dSin, p.y * dCos - p.x * dSin}; }
  SPoint SRotateAround(const SPoint& p, const SPoint& centre) const { return SRotate(p - centre) + centre; }
  double dCos, dSin;
};

}  // namespace folivo_svg_path

// The operator text of one path's data, gathered on the stack and appended
// to the stream a few kilobytes at a time (a figure's paths write a great
// many short pieces).
class CSvgPathText {
 public:
  explicit CSvgPathText(std::string& out) : mrOut(out) {}
  CSvgPathText(const CSvgPathText&) = delete;
  CSvgPathText& operator=(const CSvgPathText&) = delete;
  ~CSvgPathText() { Flush(); }

  // "x y" as AppendSvgPoint writes it.
  void Point(double x, double y) {
    if (sizeof maText - mUsed < kCopied) Flush();
    char pair[CPDFObjBaseStream::kFormatPairRoom + kCopied];
    char* const end = pair + CPDFObjBaseStream::kFormatPairRoom;
    const char* first =
        CPDFObjBaseStream::pcFormatPairBefore(std::isfinite(x) ? x : 0.0, std::isfinite(y) ? y : 0.0, end);
    if (first == nullptr) {
      Flush();
      AppendSvgPoint(x, y, mrOut);
      return;
    }
    // The longest pair's length copied: the bytes after the text are
    // overwritten by what follows or never appended.
    std::memcpy(maText + mUsed, first, kCopied);
    mUsed += static_cast<std::size_t>(end - first);
  }
  // An operator or a blank.
  template <std::size_t size>
  void Text(const char (&text)[size]) {
    if (sizeof maText - mUsed < size) Flush();
    std::memcpy(maText + mUsed, text, size - 1);
    mUsed += size - 1;
  }
  void Flush() {
    mrOut.append(maText, mUsed);
    mUsed = 0;
  }

 private:
  // Two numbers and a blank: no longer than this.
  static constexpr std::size_t kCopied = 2 * kFixedTextRoom;
  std::string& mrOut;
  std::size_t mUsed = 0;
  char maText[4096];
};

namespace folivo_svg_path {

// The Bezier points of an arc of a circle, each given to add; as
// CPDFSvgPath::vArcToBezierCircle.
template <class TAdd>
void ArcToBezierCircle(SPoint start, SPoint end, double radius, bool sweep, bool large, double angle, SPoint centre,
                       TAdd&& add) {
  const SPoint mid = SPoint::SGetCenter(start, end);
  const double h = (start - mid).dNorm();
  if (!(h > 0) || !(radius > 0)) return;
  const double dist = std::sqrt(std::fabs(radius * radius - h * h));
  const SPoint normal = SPoint(start.y - mid.y, -(start.x - mid.x)) / h;
  const SPoint c = mid + normal * (dist * (sweep != large ? 1.0 : -1.0));
  const SPoint u0 = (start - c).SNormalise(), u1 = (end - c).SNormalise();
  const double a0 = u0.dGetWinkel(), a1 = u1.dGetWinkel();
  double delta = a1 - a0;
  if ((large && std::fabs(delta) < kPi) || (!large && std::fabs(delta) > kPi))
    delta = fsign(delta) * (2 * kPi - std::fabs(delta));
  if ((sweep && a1 >= a0) || (!sweep && a1 < a0)) delta = -delta;
  const double n = std::min(std::ceil(std::fabs(delta) / (kPi / 2)), kMaxArcSegments);
  if (!(n >= 1)) return;
  const double step = -delta / n;
  const int segments = static_cast<int>(n);
  const SFixedRotation turn(angle);
  // Each segment starts where the one before it ended.
  SPoint p = u0.SRotateAngle(0 * step);
  for (int i = 0; i < segments; ++i) {
    const bool last = i + 1 == segments;
    const SPoint q = last ? u1 : u0.SRotateAngle((i + 1) * step);
    const double a = (last ? a1 : q.dGetWinkel()) + delta / (2 * n);
    const SFixedRotation back(a);
    const SPoint local = back.SRotateBack(p);
    const double cosPhi = local.x, y0 = local.y;
    const double ky = (1 - cosPhi) * (3 - cosPhi) / (3 * y0);
    const SPoint c1 = back.SRotate(SPoint((4 - cosPhi) / 3, ky)) * radius + c;
    const SPoint c2 = back.SRotate(SPoint((4 - cosPhi) / 3, -ky)) * radius + c;
    const SPoint e = q * radius + c;
    for (const SPoint& point : {c1, c2, e}) add(turn.SRotateAround(point, centre));
    p = q;
  }
}

// The Bezier points of an arc of an ellipse, each given to add; as
// CPDFSvgPath::vArcToBezierEllipse.
template <class TAdd>
void ArcToBezierEllipse(SPoint start, SPoint end, double rx, double ry, bool sweep, bool large, double angle,
                        SPoint centre, TAdd&& add) {
  if (!(rx > 0) || !(ry > 0) || start == end) return;
  const std::vector<SPoint> centres = CEllipse(start, rx, ry, 0).vIntersect(CEllipse(end, rx, ry, 0), true);
  if (centres.empty()) return;
  SPoint c = centres[0];
  if (centres.size() > 1) {
    const SPoint chord = end - start;
    auto cross = [&](const SPoint& p) { return chord.x * (p.y - start.y) - chord.y * (p.x - start.x); };
    const bool positive = sweep != large;
    c = (cross(centres[0]) > 0) == positive ? centres[0] : centres[1];
  }
  const CEllipse ellipse(c, rx, ry, 0);
  double m = -ellipse.dGetPhi(start), o = -ellipse.dGetPhi(end);
  if (m < 0) m += 2 * kPi;
  if (o < 0) o += 2 * kPi;
  // In the mirrored frame a set sweep runs towards smaller angles; the span
  // is taken in that direction, so the last segment ends at the end point.
  double span = sweep ? m - o : o - m;
  if (span < 0) span += 2 * kPi;
  const double t = sweep ? -span : span;
  const double ratio = std::max(rx / ry, ry / rx);
  const double n = std::min(std::ceil(ratio * 8 * std::fabs(t) / (2 * kPi)), kMaxArcSegments);
  if (!(n >= 1)) return;
  // The turn's cosine and sine once for every segment; no turn at all for a
  // zero angle.
  const SFixedRotation turn(angle);
  for (int i = 0; i < static_cast<int>(n); ++i) {
    CEllipSegment segment(c, rx, ry, 0, m + t * i / n, m + t * (i + 1) / n);
    SBezier bezier = segment.SGetBezier();
    bezier.MirrorY(c.y);
    for (const SPoint& point : {bezier.mCtrl1, bezier.mCtrl2, bezier.mEnd})
      add(angle == 0.0 ? point : turn.SRotateAround(point, centre));
  }
}

}  // namespace folivo_svg_path

void CPDFSvgDraw::DrawPath() {
  std::string storage;
  const std::string_view d = folivo_attributes::svAttribView(mpNode, "d", storage);
  const bool closed = d.find('Z') != std::string_view::npos || d.find('z') != std::string_view::npos;
  const std::string op = sPaintPrologue(closed, true);
  if (op.empty()) return;
  CPDFSvgPath path(*this, SGetRotation());
  CPDFSvgPath::ParseSvgPathData(path, d);
  *mpsOut += op;
  *mpsOut += "\r\n";
}

void CPDFSvgPath::WriteMapped(const SPoint& p, CSvgPathText& text) const {
  text.Point(p.x * mdSx + mdX + mdTx, mdY + mdH - p.y * mdSy - mdTy);
}

void CPDFSvgPath::WritePoint(double u, double v, CSvgPathText& text) const {
  SPoint p(u, v);
  // The rotation SPoint::RotateWithCenter makes, its cosine and sine taken once.
  if (mdRot != 0) {
    const double dx = p.x - mdRotX, dy = p.y - mdRotY;
    p = SPoint(dx * mdRotCos - dy * mdRotSin + mdRotX, dy * mdRotCos + dx * mdRotSin + mdRotY);
  }
  WriteMapped(p, text);
}

bool CPDFSvgPath::ParseSvgPathData(CPDFSvgPath& path) {
  return ParseSvgPathData(path, folivo_attributes::sAttribText(path.mpNode, "d"));
}

bool CPDFSvgPath::ParseSvgPathData(CPDFSvgPath& path, std::string_view d) {
  CSvgPathText text(*path.mpsOut);
  bool closed = false;
  std::size_t pos = 0;
  while (pos < d.size()) {
    const std::size_t at = folivo_svg_path::kCommands.uFindIn(d, pos);
    if (at == std::string::npos) break;
    char letter = d[at];
    if (letter == 'Z' || letter == 'z') {
      path.ClosePath(d, at, text);
      pos = at + 1;
      closed = true;
      continue;
    }
    // Sets of numbers follow one another as long as a number follows: each
    // is a segment of the same command, the pairs after a moveto's first
    // are lines.
    pos = at + 1;
    do {
      path.Segment(letter, d, pos, text);
      if (letter == 'M') letter = 'L';
      if (letter == 'm') letter = 'l';
    } while (pos < d.size() && kSvgNumberRun.oHas(d[pos]));
  }
  return closed;
}

void CPDFSvgPath::Segment(char letter, std::string_view d, std::size_t& pos, CSvgPathText& text) {
  const bool rel = letter >= 'a';
  switch (letter) {
    case 'M': case 'm': MoveTo(d, pos, rel, text); break;
    case 'L': case 'l': LineTo(d, pos, rel, text); break;
    case 'H': case 'h': HorLineTo(d, pos, rel, text); break;
    case 'V': case 'v': VertLineTo(d, pos, rel, text); break;
    case 'C': case 'c': CurveTo(d, pos, rel, text); break;
    case 'S': case 's': SmoothCurveTo(d, pos, rel, text); break;
    case 'Q': case 'q': QuadTo(d, pos, rel, text); break;
    case 'T': case 't': SmoothQuadTo(d, pos, rel, text); break;
    default: ArcTo(d, pos, rel, text); break;
  }
}

void CPDFSvgPath::ReadPoints(std::string_view d, std::size_t& pos, bool rel, double* values, int count) const {
  for (int i = 0; i < count; ++i) values[i] = dSvgScanNumber(d, pos) * 0.75 + (rel ? (i % 2 == 0 ? mdCurX : mdCurY) : 0);
}

void CPDFSvgPath::WriteLine(double x, double y, CSvgPathText& text) {
  WritePoint(x, y, text);
  text.Text(" l ");
  mdCurX = x;
  mdCurY = y;
}

void CPDFSvgPath::WriteQuad(const double* v, CSvgPathText& text) {
  const double k = 0.6666666666666666;
  const double x0 = mdCurX, y0 = mdCurY;
  WriteCurve(x0 + k * (v[0] - x0), y0 + k * (v[1] - y0), v[2] + k * (v[0] - v[2]), v[3] + k * (v[1] - v[3]), v[2],
             v[3], text);
  mdCtrlX = v[0];
  mdCtrlY = v[1];
}

void CPDFSvgPath::WriteCurve(double x1, double y1, double x2, double y2, double x, double y, CSvgPathText& text) {
  WritePoint(x1, y1, text);
  text.Text(" ");
  WritePoint(x2, y2, text);
  text.Text(" ");
  WritePoint(x, y, text);
  text.Text(" c ");
  mdCurX = x;
  mdCurY = y;
}

void CPDFSvgPath::MoveTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text) {
  double v[2];
  ReadPoints(d, pos, rel, v, 2);
  WritePoint(v[0], v[1], text);
  text.Text(" m ");
  mdCurX = mdStartX = v[0];
  mdCurY = mdStartY = v[1];
}

void CPDFSvgPath::LineTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text) {
  double v[2];
  ReadPoints(d, pos, rel, v, 2);
  WriteLine(v[0], v[1], text);
}

void CPDFSvgPath::HorLineTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text) {
  const double x = dSvgScanNumber(d, pos) * 0.75;
  WriteLine(rel ? mdCurX + x : x, mdCurY, text);
}

void CPDFSvgPath::VertLineTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text) {
  const double y = dSvgScanNumber(d, pos) * 0.75;
  WriteLine(mdCurX, rel ? mdCurY + y : y, text);
}

void CPDFSvgPath::CurveTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text) {
  double v[6];
  ReadPoints(d, pos, rel, v, 6);
  WriteCurve(v[0], v[1], v[2], v[3], v[4], v[5], text);
  mdCtrlX = v[2];
  mdCtrlY = v[3];
}

void CPDFSvgPath::SmoothCurveTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text) {
  double v[4];
  ReadPoints(d, pos, rel, v, 4);
  const double x1 = 2 * mdCurX - mdCtrlX, y1 = 2 * mdCurY - mdCtrlY;
  WriteCurve(x1, y1, v[0], v[1], v[2], v[3], text);
  mdCtrlX = v[0];
  mdCtrlY = v[1];
}

void CPDFSvgPath::QuadTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text) {
  double v[4];
  ReadPoints(d, pos, rel, v, 4);
  WriteQuad(v, text);
}

void CPDFSvgPath::SmoothQuadTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text) {
  double v[4] = {2 * mdCurX - mdCtrlX, 2 * mdCurY - mdCtrlY, 0, 0};
  ReadPoints(d, pos, rel, v + 2, 2);
  WriteQuad(v, text);
}

void CPDFSvgPath::ClosePath(std::string_view d, std::size_t at, CSvgPathText& text) {
  if (at + 1 < d.size()) text.Text("h ");
  mdCurX = mdStartX;
  mdCurY = mdStartY;
}

void CPDFSvgPath::ArcTo(std::string_view d, std::size_t& pos, bool rel, CSvgPathText& text) {
  double rx = std::fabs(dSvgScanNumber(d, pos)) * 0.75;
  double ry = std::fabs(dSvgScanNumber(d, pos)) * 0.75;
  dSvgScanNumber(d, pos);  // the x-axis rotation is not applied
  const bool large = folivo_svg_path::oScanFlag(d, pos);
  const bool sweep = folivo_svg_path::oScanFlag(d, pos);
  const double x = dSvgScanNumber(d, pos) * 0.75, y = dSvgScanNumber(d, pos) * 0.75;
  const SPoint p0(mdCurX, mdCurY);
  const SPoint p1 = rel ? p0 + SPoint(x, y) : SPoint(x, y);
  if (p1 == p0) return;
  // A zero radius is a straight line; radii too short for the chord grow
  // by the common factor that lets them reach.
  if (!(rx > 0) || !(ry > 0)) {
    WriteLine(p1.x, p1.y, text);
    return;
  }
  const double hx = (p0.x - p1.x) / 2, hy = (p0.y - p1.y) / 2;
  const double lambda = (hx / rx) * (hx / rx) + (hy / ry) * (hy / ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  // The points are written as they come, turned already: control, control,
  // end of each segment.
  int written = 0;
  auto write = [&](const SPoint& point) {
    WriteMapped(point, text);
    if (++written % 3 != 0)
      text.Text(" ");
    else
      text.Text(" c ");
  };
  const SPoint centre(mdRotX, mdRotY);
  if (std::fabs(rx / ry - 1) <= 0.001) {
    const double chord = (p1 - p0).dNorm();
    folivo_svg_path::ArcToBezierCircle(p0, p1, chord > 2 * ry ? chord / 2 : rx, sweep, large, mdRot, centre, write);
  } else {
    folivo_svg_path::ArcToBezierEllipse(p0, p1, rx, ry, sweep, large, mdRot, centre, write);
  }
  mdCurX = p1.x;
  mdCurY = p1.y;
}

std::vector<SPoint> CPDFSvgPath::vArcToBezierCircle(SPoint start, SPoint end, double radius, bool sweep, bool large,
                                                    double angle, SPoint centre) {
  std::vector<SPoint> points;
  folivo_svg_path::ArcToBezierCircle(start, end, radius, sweep, large, angle, centre,
                                     [&points](const SPoint& point) { points.push_back(point); });
  return points;
}

std::vector<SPoint> CPDFSvgPath::vArcToBezierEllipse(SPoint start, SPoint end, double rx, double ry, bool sweep,
                                                     bool large, double angle, SPoint centre) {
  std::vector<SPoint> points;
  folivo_svg_path::ArcToBezierEllipse(start, end, rx, ry, sweep, large, angle, centre,
                                      [&points](const SPoint& point) { points.push_back(point); });
  return points;
}
