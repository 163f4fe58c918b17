// SVG drawing through DrawImageSVG: the operator lines of elements, groups,
// patterns, images and text on a box of scale 1 and height 100.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "folivo/objects.h"
#include "fonts/font_file.h"
#include "folivo_test_logger.h"
#include "fundel/base64.h"
#include "fundel/exception.h"
#include "svg/svg_draw.h"
#include "temp_dir.h"

namespace folivo_svg_draw_test {

// The background is filled and made the clipping area in one line (re W f), then both colours go
// to black. From that state an element filled black writes no rg, as the circle tests show, while
// the first black stroke still writes its RG.
const char* const kProlog =
    "q % Begin SVG Image\r\n1.00 1.00 1.00 rg\r\n0.00 0.00 100.00 100.00 re W f\r\n0 0 0 RG\r\n0 0 0 rg\r\n";
const char* const kEnd = "Q % End SVG Image\r\n";
// A 1 x 1 PNG.
const char* const kPng = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

// A document with a source on this thread, so registries and colours work.
class CSvgDrawScene {
 public:
  CSvgDrawScene() {
    mCDoc.SetLogging(&mCLogger, "T");
    mCDoc.AddThread(mCDoc.pCAddSource("a.xml"));
  }
  // Runs while the document is still alive, since members are destroyed after the destructor body.
  // It takes the thread's source off again, so the next scene on this thread can attach its own.
  ~CSvgDrawScene() { mCDoc.DeleteThread(); }
  CSvgDrawScene(const CSvgDrawScene&) = delete;
  CSvgDrawScene& operator=(const CSvgDrawScene&) = delete;

  // The image stream of the SVG text or file drawn into the box.
  std::string sDraw(const std::string& svg, double x = 0, double width = 100) {
    // A new content object for each call means that no colour, width or font setting carries over
    // from an earlier drawing, though patterns registered in the document do. The box height stays
    // at 100, so x and width are the two values that change position and horizontal scale.
    CPDFObjContent content(2);
    content.DrawImageSVG(x, 0, width, 100, svg, 0);
    return content.rsGetStreamImg();
  }
  // The operators between the prologue and the end line of a 100 x 100 pt
  // graphic with the content.
  std::string sBody(const std::string& content, const std::string& rootAttributes = "") {
    // A frame that differs from the expected one is returned whole behind the word unframed, so
    // the caller's comparison fails and prints it.
    const std::string out = sDraw(sSvg(content, rootAttributes));
    // The length is tested before the tail is compared, because out.size() minus the length of
    // kEnd would wrap round for short output and make compare throw.
    if (out.compare(0, std::string(kProlog).size(), kProlog) != 0 || out.size() < std::string(kEnd).size() ||
        out.compare(out.size() - std::string(kEnd).size(), std::string::npos, kEnd) != 0)
      return "unframed: " + out;
    return out.substr(std::string(kProlog).size(),
                      out.size() - std::string(kProlog).size() - std::string(kEnd).size());
  }
  // A 100pt graphic in a 100 point box gives scale 1, and plain numbers are pixels, so 10 in the
  // content shows up as 7.50. Page y is 100 minus the converted y.
  static std::string sSvg(const std::string& content, const std::string& rootAttributes = "") {
    return "<?xml version='1.0'?><svg xmlns='http://www.w3.org/2000/svg' "
           "xmlns:xlink='http://www.w3.org/1999/xlink' width='100pt' height='100pt' " +
           rootAttributes + ">" + content + "</svg>";
  }

  CPDFMain mCDoc;
  CFolivoTestLogger mCLogger;
};

struct SSvgCase {
  const char* pcName;
  const char* pcContent;
  const char* pcWant;
};

void ExpectSvgBodies(const std::vector<SSvgCase>& cases) {
  for (const SSvgCase& c : cases) {
    // Each case gets its own document, so patterns and images registered by one case cannot change
    // names such as P1 in the next.
    CSvgDrawScene scene;
    EXPECT_EQ(scene.sBody(c.pcContent), c.pcWant) << c.pcName;
  }
}

// A circle is four cubic curves starting at the left end. For r='10' the radius is 7.5 and the
// control points lie 0.5523 * 7.5 = 4.14 away, so the first curve leaves (0, 92.50) towards y
// 96.64. Closed shapes end in f*, s or b* by what they paint, and an element that paints nothing
// writes nothing, not even its setters.
TEST(FolivoSvgDraw, CirclesEllipsesLines) {
  ExpectSvgBodies({
      {"circle", "<circle cx='10' cy='10' r='10'/>",
       "0.00 92.50 m 0.00 96.64 3.36 100.00 7.50 100.00 c 11.64 100.00 15.00 96.64 15.00 92.50 c "
       "15.00 88.36 11.64 85.00 7.50 85.00 c 3.36 85.00 0.00 88.36 0.00 92.50 c f*\r\n"},
      {"circle, neither fill nor stroke", "<circle cx='10' cy='10' r='10' style='fill:none'/>", ""},
      {"stroked circle", "<circle r='4' style='fill:none;stroke:#ff0000;stroke-width:2'/>",
       "1.50 w\r\n1.00 0.00 0.00 RG\r\n-3.00 100.00 m -3.00 101.66 -1.66 103.00 0.00 103.00 c "
       "1.66 103.00 3.00 101.66 3.00 100.00 c 3.00 98.34 1.66 97.00 0.00 97.00 c "
       "-1.66 97.00 -3.00 98.34 -3.00 100.00 c s\r\n"},
      {"ellipse turned 90 degrees about its centre", "<ellipse cx='40' cy='40' rx='20' ry='10' transform='rotate(90)'/>",
       "30.00 85.00 m 34.14 85.00 37.50 78.28 37.50 70.00 c 37.50 61.72 34.14 55.00 30.00 55.00 c "
       "25.86 55.00 22.50 61.72 22.50 70.00 c 22.50 78.28 25.86 85.00 30.00 85.00 c f*\r\n"},
      {"ellipse, translate not applied", "<ellipse cx='40' cy='40' rx='20' ry='10' transform='translate(10,0)'/>",
       "15.00 70.00 m 15.00 74.14 21.72 77.50 30.00 77.50 c 38.28 77.50 45.00 74.14 45.00 70.00 c "
       "45.00 65.86 38.28 62.50 30.00 62.50 c 21.72 62.50 15.00 65.86 15.00 70.00 c f*\r\n"},
      {"line", "<line x1='0' y1='0' x2='20' y2='40' style='stroke:blue'/>",
       "0.00 0.00 1.00 RG\r\n0.00 100.00 m 15.00 70.00 l S\r\n"},
      {"line without stroke", "<line x1='0' y1='0' x2='20' y2='40'/>", ""},
      {"line of width 0", "<line x2='20' style='stroke:blue;stroke-width:0'/>", ""},
  });
}

TEST(FolivoSvgDraw, EllipseRotationIgnoresCentreAndCircleScale) {
  CSvgDrawScene scene;
  EXPECT_EQ(scene.sBody("<ellipse cx='40' cy='40' rx='20' ry='10' transform='rotate(30)'/>"),
            scene.sBody("<ellipse cx='40' cy='40' rx='20' ry='10' transform='rotate(30 5 5)'/>"));
  // Turned clockwise on the page: the left end point moves up.
  const std::string turned = scene.sBody("<ellipse cx='40' cy='40' rx='20' ry='10' transform='rotate(30)'/>");
  // Centre (30, 30) and horizontal radius 15 in points: the left end turned by 30 degrees is (30 -
  // 12.99, 30 - 7.5) = (17.01, 22.5), and 100 - 22.5 gives 77.50.
  EXPECT_EQ(turned.substr(0, 14), "17.01 77.50 m ") << turned;
  // Horizontal scale 2, vertical 1: radius 15 both ways, centre 15 points in.
  const std::string out = scene.sDraw(CSvgDrawScene::sSvg("<circle cx='10' cy='10' r='10'/>"), 0, 200);
  // The radius takes the horizontal scale alone, 7.5 * 2 = 15, so the circle stays round: its top
  // is at 92.50 + 15 = 107.50 and its first control point at 92.50 + 8.28 = 100.78.
  EXPECT_NE(out.find("\r\n0.00 92.50 m 0.00 100.78 6.72 107.50 15.00 107.50 c "), std::string::npos) << out;
}

TEST(FolivoSvgDraw, PathData) {
  const std::string stroke = "0.00 0.00 0.00 RG\r\n";
  // Cases cover the path grammar and the state kept between commands. A repeated group of numbers
  // continues its command, except that pairs after M or m turn into lines. Q and T are raised to
  // cubic curves with controls two thirds of the way to the quadratic one: Q 10 0 20 0 from the
  // origin gives 5.00 and 10.00. A Z at the end closes through the painting operator, an inner one
  // writes h. A missing number counts 0, so L 8 ends at (6.00, 100.00).
  struct SPathCase {
    const char* pcName;
    const char* pcAttributes;
    std::string sWant;
  } cases[] = {
      {"compact", "d='M10,20L30,40'", stroke + "7.50 85.00 m 22.50 70.00 l S\r\n"},
      {"spaced", "d='M 10 20 L 30 40'", stroke + "7.50 85.00 m 22.50 70.00 l S\r\n"},
      {"Z last, filled and stroked", "d='M0 0 L10 0 L10 10 Z' style='fill:black;stroke:black'",
       stroke + "0.00 100.00 m 7.50 100.00 l 7.50 92.50 l b*\r\n"},
      {"Z inside, relative moveto from the subpath start", "d='M0 0 L10 0 Z m 5 5 l 1 0'",
       stroke + "0.00 100.00 m 7.50 100.00 l h 3.75 96.25 m 4.50 96.25 l s\r\n"},
      {"repeated C", "d='C 0 0 10 0 10 10 20 20 30 20 30 10'",
       stroke + "0.00 100.00 7.50 100.00 7.50 92.50 c 15.00 85.00 22.50 85.00 22.50 92.50 c S\r\n"},
      {"relative c repeats from each new point", "d='M10 10 c 10 0 10 10 0 10 10 0 10 10 0 10'",
       stroke + "7.50 92.50 m 15.00 92.50 15.00 85.00 7.50 85.00 c 15.00 85.00 15.00 77.50 7.50 77.50 c S\r\n"},
      {"L pairs after the first are lines too", "d='L 1 1 2 2'", stroke + "0.75 99.25 l 1.50 98.50 l S\r\n"},
      {"moveto pairs after the first are lines", "d='M 1 1 2 2 L 4 4'",
       stroke + "0.75 99.25 m 1.50 98.50 l 3.00 97.00 l S\r\n"},
      {"relative moveto pairs are relative lines", "d='m 1 1 2 2'", stroke + "0.75 99.25 m 2.25 97.75 l S\r\n"},
      {"h and v repeat", "d='M0 0h10 10v5'",
       stroke + "0.00 100.00 m 7.50 100.00 l 15.00 100.00 l 15.00 96.25 l S\r\n"},
      {"Q repeats", "d='M0 0Q0 0 0 0 4 0 4 0'",
       stroke + "0.00 100.00 m 0.00 100.00 0.00 100.00 0.00 100.00 c 2.00 100.00 3.00 100.00 3.00 100.00 c S\r\n"},
      {"numbers without separators: a sign or a second point begins the next", "d='M0,0c2,0,4-2,4-4L.4.4'",
       stroke + "0.00 100.00 m 1.50 100.00 3.00 101.50 3.00 103.00 c 0.30 99.70 l S\r\n"},
      {"H, V, h, v", "d='M0 0 H 10 V 10 h -10 v -10'",
       stroke + "0.00 100.00 m 7.50 100.00 l 7.50 92.50 l 0.00 92.50 l 0.00 100.00 l S\r\n"},
      {"Q then L", "d='Q 10 0 20 0 L 30 0'",
       stroke + "5.00 100.00 10.00 100.00 15.00 100.00 c 22.50 100.00 l S\r\n"},
      {"S after S", "d='M0 0 S 10 0 10 10 S 20 20 20 10'",
       stroke + "0.00 100.00 m 0.00 100.00 7.50 100.00 7.50 92.50 c 7.50 85.00 15.00 85.00 15.00 92.50 c S\r\n"},
      {"T reflects the quadratic control point", "d='M0 0 Q 10 0 10 10 T 10 30'",
       stroke + "0.00 100.00 m 5.00 100.00 7.50 97.50 7.50 92.50 c 7.50 87.50 7.50 82.50 7.50 77.50 c S\r\n"},
      {"rotation of every point", "d='M10 0 L20 0 C 20 0 20 0 20 0' transform='rotate(90 0 0)'",
       stroke + "0.00 92.50 m 0.00 85.00 l 0.00 85.00 0.00 85.00 0.00 85.00 c S\r\n"},
      {"10-5 is two numbers, 1e1 one", "d='M10-5L1e1 3'", stroke + "7.50 103.75 m 7.50 97.75 l S\r\n"},
      {"stray letters and missing numbers", "d='x M 4 e 4 L 8'", stroke + "3.00 97.00 m 6.00 100.00 l S\r\n"},
      {"empty data", "d=''", stroke + "S\r\n"},
      {"zero radius is a line", "d='M0 0 A 0 5 0 0 1 20 0'", stroke + "0.00 100.00 m 15.00 100.00 l S\r\n"},
  };
  for (const SPathCase& c : cases) {
    CSvgDrawScene scene;
    std::string got;
    try {
      const std::string attributes = c.pcAttributes;
      // The default style is added where the case has none of its own, because a second style
      // attribute would make the XML malformed.
      const char* style = attributes.find("style=") == std::string::npos ? "style='fill:none;stroke:black' " : "";
      got = scene.sBody(std::string("<path ") + style + attributes + "/>");
    } catch (const CVXExceptionA& e) {
      // A thrown error becomes part of the compared text, so one bad case is reported with its
      // number and parameter and the remaining cases still run.
      got = "exception " + std::to_string(e.uGetErrID()) + " " + e.rsGetParam1();
    }
    EXPECT_EQ(got, c.sWant) << c.pcName;
  }
}

// Long path data, turned and not: the text of each point mapped and written
// on its own, in order, whatever the length (many times the buffer the
// operators gather in), with numbers too large for the short form among the
// short ones.
TEST(FolivoSvgDraw, LongPathDataIsEachPointWrittenInTurn) {
  const struct {
    const char* pcTransform;
    double dAngle;
    SPoint centre;
  } cases[] = {{"", 0, {}}, {" transform='rotate(37 12 -5)'", 37.0 / 180 * 3.141592653589793, {9, -3.75}}};
  const char* const hugeNumbers[] = {"100000000000000000", "-300000000000000000", "45000000000000000"};
  for (const auto& c : cases) {
    std::mt19937 random(20261229);
    // Coordinates are drawn as whole numbers and divided by 100000, giving -2000 to 2000 with five
    // decimals. One number in 41 on average is replaced by a huge one.
    std::uniform_int_distribution<int> coordinate(-200000000, 200000000), huge(0, 40);
    std::string d;
    std::vector<SPoint> points;
    for (int i = 0; i < 3000; ++i) {
      d += i == 0 ? "M" : "L";
      double values[2];
      for (int k = 0; k < 2; ++k) {
        char text[32];
        if (huge(random) == 0)
          std::snprintf(text, sizeof text, "%s", hugeNumbers[random() % std::size(hugeNumbers)]);
        else
          std::snprintf(text, sizeof text, "%.5f", coordinate(random) / 100000.0);
        d += text;
        d += k == 0 ? "," : "";
        values[k] = std::strtod(text, nullptr);
      }
      points.emplace_back(values[0] * 0.75 + 0, values[1] * 0.75 + 0);
    }
    std::string want = "0.00 0.00 0.00 RG\r\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
      const SPoint p = c.dAngle != 0 ? points[i].SRotateWithCenter(c.dAngle, c.centre) : points[i];
      // Page mapping with scale 1 and height 100. The operator letter follows each point, m for
      // the first and l for the rest, and a single S ends the path.
      AppendSvgPoint(p.x * 1.0 + 0 + 0, 0 + 100.0 - p.y * 1.0 - 0, want);
      want += i == 0 ? " m " : " l ";
    }
    want += "S\r\n";
    CSvgDrawScene scene;
    EXPECT_EQ(scene.sBody("<path style='fill:none;stroke:black' d='" + d + "'" + c.pcTransform + "/>"), want)
        << c.pcTransform;
  }
}

// The numbers of an operator line.
std::vector<double> vSvgLineNumbers(const std::string& line) {
  // Splits the line at blanks and keeps tokens that start with a digit or a minus, so operator
  // letters and names such as /F0 drop out. Runs of blanks give empty tokens, which are skipped; a
  // lone minus would make stod throw.
  std::vector<double> numbers;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t end = line.find(' ', pos);
    const std::string token = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!token.empty() && (std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-'))
      numbers.push_back(std::stod(token));
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return numbers;
}

// Checks the geometry independently of how many curves the drawing uses: the ends must match,
// sampled points must lie on the ellipse worked out here from the endpoint form, and the travelled
// angle must agree with both flags.
TEST(FolivoSvgDraw, ArcsEndAtTheirEndPointsAndLieOnTheirEllipse) {
  const double kPi = 3.141592653589793;
  struct SArc {
    double rx, ry, dx, dy;
  };
  std::vector<SArc> arcs;
  // 3 radii, 4 aspects and 4 chords make 48 arcs, each drawn with 4 flag pairs. Chords scale with
  // the vertical radius; (2.5, -2.5) is too long for the ellipse at each of the aspects, so its
  // arcs also test the growing of the radii.
  for (double r : {5.0, 12.0, 50.0})
    for (double aspect : {1.0, 1.5, 3.0, 8.0})
      for (const SPoint& chord : {SPoint(1.2, 0.3), SPoint(-0.4, 1.1), SPoint(-1.0, -1.0), SPoint(2.5, -2.5)})
        arcs.push_back({r * aspect, r, chord.x * r, chord.y * r});
  for (const SArc& arc : arcs)
    for (int flags = 0; flags < 4; ++flags) {
      const bool large = flags & 1, sweep = flags & 2;
      const double x0 = 60, y0 = 70;
      char d[200];
      std::snprintf(d, sizeof d, "M%g %g A %g %g 0 %d %d %g %g", x0, y0, arc.rx, arc.ry, large ? 1 : 0, sweep ? 1 : 0,
                    x0 + arc.dx, y0 + arc.dy);
      const std::string where = std::string(d);
      CSvgDrawScene scene;
      CPDFObjContent content(2);
      // A large box keeps two decimals far below the tolerances.
      content.DrawImageSVG(0, 0, 10000, 10000,
                           "<?xml version='1.0'?><svg xmlns='http://www.w3.org/2000/svg' width='100pt' "
                           "height='100pt'><path style='fill:none;stroke:black' d='" +
                               where + "'/></svg>",
                           0);
      const std::string& out = content.rsGetStreamImg();
      // The first moveto belongs to the path, and the search back to the line break leaves out the
      // colour line before it.
      const std::size_t begin = out.find(" m ");
      ASSERT_NE(begin, std::string::npos) << where;
      const std::size_t lineStart = out.rfind("\r\n", begin) + 2;
      std::vector<double> v = vSvgLineNumbers(out.substr(lineStart, out.find("\r\n", begin) - lineStart));
      // Back into SVG points: scale 100, y turned.
      std::vector<SPoint> p;
      // Undoes the page mapping: the start's y of 70 pixels is 52.5 points, written as 10000 -
      // 5250 = 4750.00, and comes back as 52.5. Two decimals at scale 100 mean steps of 0.0001
      // points.
      for (std::size_t i = 0; i + 1 < v.size(); i += 2) p.emplace_back(v[i] / 100, (10000 - v[i + 1]) / 100);
      ASSERT_GE(p.size(), 4u) << where;
      ASSERT_EQ((p.size() - 1) % 3, 0u) << where;
      const SPoint start(x0 * 0.75, y0 * 0.75), end((x0 + arc.dx) * 0.75, (y0 + arc.dy) * 0.75);
      EXPECT_TRUE(p.front().oNearlyEqual(start, 0.01)) << where;
      EXPECT_TRUE(p.back().oNearlyEqual(end, 0.01)) << where << " ends at " << p.back().x << "," << p.back().y;
      // The centre of the endpoint parameterisation, radii scaled to reach.
      double rx = arc.rx * 0.75, ry = arc.ry * 0.75;
      const double hx = (start.x - end.x) / 2, hy = (start.y - end.y) / 2;
      // A lambda above 1 means that the ellipse is too small to reach both ends. For radii 5 and
      // chord (12.5, -12.5) both terms are 4.6875^2 / 3.75^2 = 1.5625, so lambda is 3.125 and the
      // radii grow by its root, about 1.77, until the chord is a diameter.
      const double lambda = hx * hx / (rx * rx) + hy * hy / (ry * ry);
      if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
      }
      // After growing, the exact value is 0 and rounding can push it just below, which sqrt would
      // turn into NaN.
      const double num = std::max(0.0, rx * rx * ry * ry - rx * rx * hy * hy - ry * ry * hx * hx);
      // Two ellipses of these radii pass through both ends; differing flags choose the one centre
      // and equal flags the other.
      const double k = (large != sweep ? 1 : -1) * std::sqrt(num / (rx * rx * hy * hy + ry * ry * hx * hx));
      const SPoint centre(k * rx * hy / ry + (start.x + end.x) / 2, -k * ry * hx / rx + (start.y + end.y) / 2);
      // Angles are measured after dividing by the radii, so the full ellipse counts as 2 pi
      // whatever its aspect.
      double swept = 0, previous = std::atan2((start.y - centre.y) / ry, (start.x - centre.x) / rx);
      for (std::size_t s = 0; s + 3 < p.size(); s += 3)
        for (int step = 1; step <= 8; ++step) {
          const double t = step / 8.0, u = 1 - t;
          const SPoint q = p[s] * (u * u * u) + p[s + 1] * (3 * u * u * t) + p[s + 2] * (3 * u * t * t) +
                           p[s + 3] * (t * t * t);
          const double radial = std::hypot((q.x - centre.x) / rx, (q.y - centre.y) / ry);
          EXPECT_NEAR(radial, 1.0, 0.005) << where << " segment " << s / 3;
          const double angle = std::atan2((q.y - centre.y) / ry, (q.x - centre.x) / rx);
          // atan2 jumps by a full turn at pi. Correcting a step of more than half a turn by 2 pi
          // keeps the sum continuous, provided that neighbouring samples lie less than half a turn
          // apart.
          double turn = angle - previous;
          if (turn > kPi) turn -= 2 * kPi;
          if (turn < -kPi) turn += 2 * kPi;
          swept += turn;
          previous = angle;
        }
      // Sweep set runs towards growing angles (clockwise on the page);
      // the large arc spans more than half the ellipse.
      EXPECT_EQ(swept > 0, sweep) << where;
      // Close to lambda 1 both arcs are about half the ellipse, so the size flag can no longer be
      // read from the angle; at and above it there is one ellipse and the two arcs are exact
      // halves.
      if (lambda < 0.99) {
        EXPECT_EQ(std::fabs(swept) > kPi, large) << where << " swept " << swept;
      }
    }
}

TEST(FolivoSvgDraw, TurnedArcsAreTheirUnturnedPointsTurned) {
  // An arc of a turned path: the points of the unturned arc, each turned by
  // the geometry's rotation about the centre, to the bit (the written
  // numbers of figures depend on it); with no turn the centre plays no part,
  // a far one (where a point moved there and back is not the point) neither.
  const SPoint centres[] = {{31.5, -7.25}, {12345.678, -98765.4321}};
  // 0.0 and -0.0 both count as no turn, while 1e-9 has to go through the rotation; 100.0 goes
  // round many times.
  const double angles[] = {0.0, -0.0, 1e-9, 0.0066, -1.2139, 3.141592653589793, 100.0};
  // The arcs cover three situations: the first ellipse is too small for its chord (0.56 + 0.88 =
  // 1.44, above 1), the second fits exactly with a chord of 6 and a radius of 3, and the third has
  // room to spare.
  const struct {
    SPoint start, end;
    double rx, ry;
  } arcs[] = {{{10, 20}, {40, 5}, 20, 8}, {{-3, 0}, {3, 0}, 3, 3.3}, {{0, 0}, {0.5, 90}, 60, 50}};
  for (const SPoint& centre : centres)
    for (const auto& arc : arcs)
      for (int flags = 0; flags < 4; ++flags)
        for (double angle : angles) {
          const bool sweep = flags & 1, large = flags & 2;
          const auto flat = CPDFSvgPath::vArcToBezierEllipse(arc.start, arc.end, arc.rx, arc.ry, sweep, large, 0, {});
          const auto turned =
              CPDFSvgPath::vArcToBezierEllipse(arc.start, arc.end, arc.rx, arc.ry, sweep, large, angle, centre);
          ASSERT_EQ(turned.size(), flat.size());
          ASSERT_FALSE(flat.empty());
          for (std::size_t i = 0; i < flat.size(); ++i) {
            const SPoint want = angle == 0 ? flat[i] : flat[i].SRotateWithCenter(angle, centre);
            // Bytes are compared, so a difference in the last bit or a 0.0 against a -0.0 fails.
            EXPECT_EQ(std::memcmp(&turned[i], &want, sizeof want), 0)
                << "angle " << angle << ", point " << i << ": " << turned[i].x << " " << turned[i].y;
          }
        }
}

TEST(FolivoSvgDraw, ArcExamples) {
  CSvgDrawScene scene;
  // A half circle of radius 7.5 over a chord of 15, in two segments.
  const std::string half = scene.sBody("<path style='fill:none;stroke:black' d='M0 0 a 10 10 0 0 1 20 0'/>");
  // The chord of 20 is 15 points, so the arc peaks at (7.50, 107.50). It lies above the chord
  // because with the sweep flag set it runs clockwise on the page.
  EXPECT_EQ(half,
            "0.00 0.00 0.00 RG\r\n0.00 100.00 m 0.00 104.14 3.36 107.50 7.50 107.50 c "
            "11.64 107.50 15.00 104.14 15.00 100.00 c S\r\n");
  // The rotation number is read and not applied; flags may stand together.
  EXPECT_EQ(scene.sBody("<path style='fill:none;stroke:black' d='M0 0 a 10 10 30 0 1 20 0'/>"), half);
  // Each flag is a single digit, so 01 reads as 0 and 1, and the 20 after it is still the end's x.
  EXPECT_EQ(scene.sBody("<path style='fill:none;stroke:black' d='M0 0 a 10 10 0 01 20 0'/>"), half);
  // Radii 5 and chord 40: a half circle of radius 15.
  const std::string grown = scene.sBody("<path style='fill:none;stroke:black' d='M0 0 a 5 5 0 0 1 40 0'/>");
  // The chord of 40 is 30 points across, so the radii grow from 3.75 to 15 and the top lies at 100
  // + 15.
  EXPECT_NE(grown.find(" 15.00 115.00 c "), std::string::npos) << grown;
  // The same end point gives no segment.
  EXPECT_EQ(scene.sBody("<path style='fill:none;stroke:black' d='M5 5 A 8 4 0 0 0 5 5'/>"),
            "0.00 0.00 0.00 RG\r\n3.75 96.25 m S\r\n");
}

TEST(FolivoSvgDraw, PaintingSetters) {
  // A setter is written when its value differs from the state of the stream. A rect without fill
  // leaves the fill colour alone, so the fourth rect needs no rg. 2.005 becomes 1.50375, which is
  // 0.00375 from 1.50 and writes no w. A dash list of 4,2 becomes 3.00 1.50 and is undone by an
  // empty list at the next solid stroke.
  ExpectSvgBodies({
      {"one rg for two rects, none for a third without fill",
       "<rect width='1' height='1' style='fill:#ff0000'/><rect width='1' height='1' style='fill:#ff0000'/>"
       "<rect width='1' height='1' style='fill:none;stroke:#ff0000'/><rect width='1' height='1' "
       "style='fill:#ff0000'/>",
       "1.00 0.00 0.00 rg\r\n0.00 99.25 0.75 0.75 re f*\r\n0.00 99.25 0.75 0.75 re f*\r\n"
       "1.00 0.00 0.00 RG\r\n0.00 99.25 0.75 0.75 re s\r\n0.00 99.25 0.75 0.75 re f*\r\n"},
      {"width: 0 never, a change below 0.01 not",
       "<rect width='1' height='1' style='stroke:red;stroke-width:0'/>"
       "<rect width='1' height='1' style='stroke:red;stroke-width:2'/>"
       "<rect width='1' height='1' style='stroke:red;stroke-width:2.005'/>",
       "1.00 0.00 0.00 RG\r\n0.00 99.25 0.75 0.75 re f*\r\n1.50 w\r\n0.00 99.25 0.75 0.75 re b*\r\n"
       "0.00 99.25 0.75 0.75 re b*\r\n"},
      {"miter limit below 1, join, cap",
       "<path d='M0 0 L1 1' style='fill:none;stroke:red;stroke-miterlimit:0.5;stroke-linejoin:round;"
       "stroke-linecap:square'/>",
       "1.00 0.00 0.00 RG\r\n2 J\r\n1.00000 M\r\n1 j\r\n0.00 100.00 m 0.75 99.25 l S\r\n"},
      {"dash list, then none",
       "<path d='M0 0 L1 1' style='fill:none;stroke:red;stroke-dasharray:4,2'/>"
       "<path d='M0 0 L1 1' style='fill:none;stroke:red'/>",
       "[3.00 1.50] 0 d\r\n1.00 0.00 0.00 RG\r\n0.00 100.00 m 0.75 99.25 l S\r\n[] 0 d\r\n"
       "0.00 100.00 m 0.75 99.25 l S\r\n"},
      {"pattern fill",
       "<defs><pattern id='h' width='5' height='5'><g style='stroke:#000000'><path d='M0,0l5,0'/></g></pattern>"
       "</defs><rect width='4' height='4' style='fill:url(#h)'/>",
       "/Pattern cs\r\n/P1 scn\r\n0.00 97.00 3.00 3.00 re f*\r\n"},
      {"open, filled and stroked", "<polyline points='0,0 10,10' style='stroke:red'/>",
       "1.00 0.00 0.00 RG\r\n0.00 100.00 m 7.50 92.50 l B*\r\n"},
  });
}

TEST(FolivoSvgDraw, RootRectPolylineAndSkippedElements) {
  CSvgDrawScene scene;
  // The box is painted with background-color, not with fill, and both drawing colours still start
  // at black.
  EXPECT_EQ(scene.sDraw(CSvgDrawScene::sSvg("", "style='fill:red;background-color:#00ff00'")),
            "q % Begin SVG Image\r\n0.00 1.00 0.00 rg\r\n0.00 0.00 100.00 100.00 re W f\r\n0 0 0 RG\r\n0 0 0 rg\r\n"
            "Q % End SVG Image\r\n");
  EXPECT_EQ(scene.sDraw(CSvgDrawScene::sSvg("<rect width='1' height='1'/>", "visibility='hidden'")), "")
      << "a hidden root draws nothing";
  // The rect ignores rx and its transform: y is 100 - 15 - 30 = 55.00. In a points list numbers
  // are taken in pairs, a left-over one is dropped, and a single number leaves the painting
  // operator without a point. Skipped containers take their children with them.
  ExpectSvgBodies({
      {"rect", "<rect x='10' y='20' width='30' height='40' rx='5' transform='scale(2)'/>",
       "7.50 55.00 22.50 30.00 re f*\r\n"},
      {"polyline with a blank at the end", "<polyline points='0,0 10,10 ' style='fill:none;stroke:black'/>",
       "0.00 0.00 0.00 RG\r\n0.00 100.00 m 7.50 92.50 l S\r\n"},
      {"polyline of three numbers", "<polyline points='0,0 10' style='fill:none;stroke:black'/>",
       "0.00 0.00 0.00 RG\r\n0.00 100.00 m S\r\n"},
      {"polyline of one number", "<polyline points='5' style='fill:none;stroke:black'/>",
       "0.00 0.00 0.00 RG\r\nS\r\n"},
      {"skipped: nested svg, polygon, a, use, defs, unknown",
       "<svg><rect width='5' height='5'/></svg><polygon points='0,0 5,5 0,5'/><a><rect width='5' height='5'/></a>"
       "<use href='#r'/><defs><rect id='r' width='5' height='5'/></defs><foo><rect width='5' height='5'/></foo>",
       ""},
      {"hidden: noprint class, HIDDEN visibility, opacity 0; 0.01 drawn opaque",
       "<g class='left noprint'><rect width='5' height='5'/></g><rect class='x noprint' width='5' height='5'/>"
       "<rect visibility='HIDDEN' width='5' height='5'/><rect style='opacity:0' width='5' height='5'/>"
       "<rect style='opacity:0.01' width='4' height='4'/>",
       "0.00 97.00 3.00 3.00 re f*\r\n"},
  });
}

TEST(FolivoSvgDraw, Groups) {
  // Each ordinary group is wrapped in q and Q, so after Q the parent's state holds and the same
  // blue has to be written again. Translations add up through nesting: (10, 20) and then (10) give
  // 7.5 + 7.5 = 15.00 across and 15 + 7.5 = 22.5 down, hence 100 - 22.5 - 7.5 = 70.00. The skewed
  // group has no q and Q, so its blue stays in force until the next element writes black.
  ExpectSvgBodies({
      {"plain", "<g/>", "q\r\nQ\r\n"},
      {"id and name", "<g id='a' name='b'/>", "q % Group Id=a Name=b\r\nQ\r\n"},
      {"name only", "<g name='b'/>", "q % Group Name=b\r\nQ\r\n"},
      {"scale 2 is not applied", "<g transform='scale(2)'><rect width='4' height='4'/></g>",
       "q\r\n0.00 97.00 3.00 3.00 re f*\r\nQ\r\n"},
      {"clip and mirror on one line",
       "<defs><clipPath id='c1'><rect x='0' y='0' width='40' height='40'/></clipPath></defs>"
       "<g clip-path='url(#c1)' transform='scale(1,-1)'/>",
       "q\r\n0.00 70.00 30.00 30.00 re W n 1 0 0 -1 0 200 cm\r\nQ\r\n"},
      {"clip path without a box clips to nothing",
       "<defs><clipPath id='c1'><path d='M0 0'/></clipPath></defs><g clip-path='url(#c1)'/>",
       "q\r\n0.00 100.00 0.00 0.00 re W n\r\nQ\r\n"},
      {"missing clip path", "<g clip-path='url(#none)'/>", "q\r\nQ\r\n"},
      {"translate moves the children only",
       "<g transform='translate(10,20)'><rect width='10' height='10'/><g transform='translate(10)'>"
       "<rect width='10' height='10'/></g></g>",
       "q\r\n7.50 77.50 7.50 7.50 re f*\r\nq\r\n15.00 70.00 7.50 7.50 re f*\r\nQ\r\nQ\r\n"},
      {"children share the state, the parent's stays",
       "<g><rect width='4' height='4' style='fill:blue'/><rect width='4' height='4' style='fill:blue'/></g>"
       "<rect width='4' height='4' style='fill:blue'/>",
       "q\r\n0.00 0.00 1.00 rg\r\n0.00 97.00 3.00 3.00 re f*\r\n0.00 97.00 3.00 3.00 re f*\r\nQ\r\n"
       "0.00 0.00 1.00 rg\r\n0.00 97.00 3.00 3.00 re f*\r\n"},
      {"skewX(0) is an ordinary group", "<g transform='skewX(0)'><circle r='0' style='fill:none'/></g>",
       "q\r\nQ\r\n"},
      {"skewX(30): parallelograms, no fill: keeps the fill, then the next element's fill",
       "<g transform='skewX(30)'><rect x='0' y='0' width='10' height='10' style='fill:#0000ff'/>"
       "<circle r='5'/><rect x='0' y='10' width='10' height='10' style='stroke:red'/></g>"
       "<rect width='4' height='4'/>",
       "0.00 0.00 1.00 rg\r\n0.00 100.00 m 7.50 100.00 l 11.25 92.50 l 3.75 92.50 l 0.00 100.00 l f* \r\n"
       "3.75 92.50 m 11.25 92.50 l 15.00 85.00 l 7.50 85.00 l 3.75 92.50 l f* \r\n"
       "0.00 0.00 0.00 rg\r\n0.00 97.00 3.00 3.00 re f*\r\n"},
  });
  CSvgDrawScene scene;
  // The mirror runs about the box's left edge: x becomes 2 * 10 - x, hence the 20. The upright
  // mirror above uses the top edge in the same way, 2 * 100 = 200.
  EXPECT_NE(scene.sDraw(CSvgDrawScene::sSvg("<g transform='scale(-1,1)'/>"), 10).find("\r\n-1 0 0 1 20 0 cm\r\n"),
            std::string::npos);
}

TEST(FolivoSvgDraw, StyleSheetsOfTheDocument) {
  CTempDir temp;
  temp.sWrite("blue.css", "rect { fill: #0000ff }");
  temp.sWrite("green.css", "rect { fill: #00ff00 }");
  temp.sWrite("bad.css", "}}}");
  // The folder exists, so sub/../blue.css would open if it were followed; a rect left black shows
  // that the path was refused.
  std::filesystem::create_directories(temp.sPath("sub"));
  const std::string body = "<svg xmlns='http://www.w3.org/2000/svg' width='100pt' height='100pt'>"
                           "<rect width='4' height='4'/></svg>";
  struct SSheetCase {
    const char* pcName;
    const char* pcInstructions;
    const char* pcFill;
    bool oLogged;
  } cases[] = {
      {"css", "<?xml-stylesheet type='text/css' href='blue.css'?>", "0.00 0.00 1.00 rg\r\n", false},
      {"two sheets in order", "<?xml-stylesheet type='text/css' href='blue.css'?>"
                              "<?xml-stylesheet type='text/css' href='green.css'?>",
       "0.00 1.00 0.00 rg\r\n", false},
      {"xsl ignored", "<?xml-stylesheet type='text/xsl' href='blue.css'?>", "", false},
      {"missing file", "<?xml-stylesheet type='text/css' href='none.css'?>", "", false},
      {"a sheet that does not parse adds nothing", "<?xml-stylesheet type='text/css' href='bad.css'?>", "", true},
      {"'..' not read", "<?xml-stylesheet type='text/css' href='sub/../blue.css'?>", "", true},
  };
  for (const SSheetCase& c : cases) {
    CSvgDrawScene scene;
    const std::string file = temp.sWrite("doc.svg", std::string("<?xml version='1.0'?>") + c.pcInstructions + body);
    const std::string out = scene.sDraw(file);
    // The cut ends before the painting operator, leaving the optional rg line and the rect. With
    // no sheet applied there is no rg, since the default fill is the black already set.
    EXPECT_EQ(out.substr(std::string(kProlog).size(), out.find(" re f*") - std::string(kProlog).size()),
              std::string(c.pcFill) + "0.00 97.00 3.00 3.00")
        << c.pcName;
    // An absent sheet passes silently, while an unparsable or refused one is logged.
    EXPECT_EQ(!scene.mCLogger.vGetLines().empty(), c.oLogged) << c.pcName;
  }
  // An absolute href is not read either, and the log names it.
  CSvgDrawScene scene;
  const std::string absolute = temp.sPath("blue.css");
  scene.sDraw(temp.sWrite("abs.svg", "<?xml version='1.0'?><?xml-stylesheet type='text/css' href='" + absolute +
                                         "'?>" + body));
  ASSERT_EQ(scene.mCLogger.vGetLines().size(), 1u);
  EXPECT_NE(scene.mCLogger.vGetLines()[0].find(absolute), std::string::npos);
  // Inside the root element the instruction is not a sheet of the document.
  const std::string inner = temp.sWrite(
      "inner.svg", "<?xml version='1.0'?><svg xmlns='http://www.w3.org/2000/svg' width='100pt' height='100pt'>"
                   "<?xml-stylesheet type='text/css' href='blue.css'?><rect width='4' height='4'/></svg>");
  EXPECT_EQ(scene.sDraw(inner).substr(std::string(kProlog).size()), "0.00 97.00 3.00 3.00 re f*\r\n" + std::string(kEnd));
}

TEST(FolivoSvgDraw, HatchPatterns) {
  CTempDir temp;
  const std::string defs = "<defs><pattern id='hatch1' width='5' height='5' patternTransform='rotate(45)'>"
                           "<g style='stroke:#000000;stroke-width:4'><path d='M0,0l5,0'/><path d='M1,2l3,4'/></g>"
                           "</pattern><pattern id='empty' width='5' height='5'/>"
                           "<pattern id='plain' width='2' height='2'><g><path d='M0,0l2,2'/></g></pattern></defs>";
  const std::string a = temp.sWrite("a.svg", CSvgDrawScene::sSvg(defs));
  const std::string b = temp.sWrite("b.svg", CSvgDrawScene::sSvg(defs));
  CSvgDrawScene scene;
  scene.sDraw(a);
  scene.sDraw(a);
  const std::vector<CPDFObjPattern*>& patterns = scene.mCDoc.rvGetPatterns();
  ASSERT_EQ(patterns.size(), 2u) << "hatch1 and plain of one file, once";
  // Both paths of the group join into one stream with a single S. The y axis is turned inside the
  // tile, whose height is 5 * 0.75 = 3.75: M1,2 becomes (0.75, 3.75 - 1.5 = 2.25), and l3,4 from
  // there ends at (3.00, 3.75 - 4.5 = -0.75).
  EXPECT_EQ(patterns[0]->rsGetStreamGrf(),
            "2.25 w\r\n0.00 0.00 0.00 RG\r\n0.00 3.75 m 3.75 3.75 l 0.75 2.25 m 3.00 -0.75 l S\r\n");
  // The sign flips because SVG angles run clockwise on the page and PDF ones counter-clockwise.
  EXPECT_DOUBLE_EQ(patterns[0]->dGetRotation(), -3.141592653589793 / 4);
  EXPECT_EQ(patterns[0]->rSGetBox2(), SPoint(3.75, 3.75));
  // Without a stroke colour the lines are white; no rotate( is 0.
  EXPECT_EQ(patterns[1]->rsGetStreamGrf(), "0.75 w\r\n1.00 1.00 1.00 RG\r\n0.00 1.50 m 1.50 0.00 l S\r\n");
  EXPECT_EQ(patterns[1]->dGetRotation(), 0.0);
  scene.sDraw(b);
  EXPECT_EQ(scene.mCDoc.rvGetPatterns().size(), 4u) << "another file's patterns are its own";
  // Registered names join the file path and the pattern's id with a colon, and indices count from
  // 1, so the first pattern of b follows the two of a.
  EXPECT_EQ(scene.mCDoc.uGetPatternIndex(b + ":hatch1"), 3u);
}

TEST(FolivoSvgDraw, Images) {
  CTempDir temp;
  const std::string png = sDecodeBase64(kPng);
  std::filesystem::create_directories(temp.sPath("images"));
  temp.sWrite("images/a.png", png);
  // Crossed grey box drawn where no image is read, 48 points on a side when the element gives no
  // size, so its lower edge is at 100 - 48 = 52. The last line puts the fill back to black.
  const std::string placeholder48 =
      "0.50 0.50 0.50 rg 1.00 1.00 1.00 RG 1.0 w\r\n0.00 52.00 48.00 48.00 re 0.00 52.00 m 48.00 100.00 l "
      "0.00 100.00 m 48.00 52.00 l b*\r\n0.00 0.00 0.00 rg 1.00 1.00 1.00 RG 1.00 w\r\n";
  struct SImageCase {
    const char* pcName;
    std::string sElement;
    std::string sWant;
    const char* pcLogged;
  } cases[] = {
      {"data URI png", "<image width='8' height='4' href='data:image/png;base64," + std::string(kPng) + "'/>",
       "q 6.00 0 0 3.00 0.00 97.00 cm /I0 Do Q\r\n", nullptr},
      {"data URI jpeg: a JPEG name, then analysed by its bytes",
       "<image width='8' height='4' xlink:href='data:image/jpeg;base64," + std::string(kPng) + "'/>",
       "q 6.00 0 0 3.00 0.00 97.00 cm /I0 Do Q\r\n", nullptr},
      {"data URI without base64,", "<image href='data:image/png," + std::string(kPng) + "'/>", placeholder48,
       nullptr},
      {"relative href", "<image width='8' height='4' xlink:href='images/a.png'/>",
       "q 6.00 0 0 3.00 0.00 97.00 cm /I0 Do Q\r\n", nullptr},
      {"missing file, no size", "<image href='images/none.png'/>", placeholder48, "none.png"},
      {"'..' is not read", "<image href='images/../images/a.png'/>", placeholder48, "images/../images/a.png"},
      {"absolute href is not read", "<image href='" + temp.sPath("images/a.png") + "'/>", placeholder48,
       "images/a.png"},
      {"vertical mirror", "<image width='8' height='4' href='images/a.png' transform='scale(1,-1)'/>",
       "q 6.00 0 0 -3.00 0.00 103.00 cm /I0 Do Q\r\n", nullptr},
      {"scale(-2,1) mirrors nothing", "<image width='8' height='4' href='images/a.png' transform='scale(-2,1)'/>",
       "q 6.00 0 0 3.00 0.00 97.00 cm /I0 Do Q\r\n", nullptr},
      {"translate replaces x and y",
       "<image x='100' y='100' width='8' height='4' href='images/a.png' transform='translate(10,20)'/>",
       "q 6.00 0 0 3.00 7.50 82.00 cm /I0 Do Q\r\n", nullptr},
  };
  // An image is placed by a matrix of its size and lower left corner: 8 by 4 gives 6.00 and 3.00
  // with the corner at 97.00. The upright mirror has height -3.00 measured from 103.00, so the
  // image fills 100 to 103, and the translation puts the corner at 100 - 15 - 3 = 82.00.
  for (const SImageCase& c : cases) {
    CSvgDrawScene scene;
    const std::string file = temp.sWrite("b.svg", CSvgDrawScene::sSvg(c.sElement));
    const std::string out = scene.sDraw(file);
    EXPECT_EQ(out.substr(std::string(kProlog).size(), out.size() - std::string(kProlog).size() - std::string(kEnd).size()),
              c.sWant)
        << c.pcName;
    const std::vector<std::string> lines = scene.mCLogger.vGetLines();
    if (c.pcLogged) {
      // ASSERT stops the test here, before lines[0] would be read from an empty list.
      ASSERT_EQ(lines.size(), 1u) << c.pcName;
      EXPECT_NE(lines[0].find(c.pcLogged), std::string::npos) << c.pcName << ": " << lines[0];
    } else {
      EXPECT_TRUE(lines.empty()) << c.pcName << ": " << lines[0];
    }
  }
}

// A context on the element of the transform attribute.
struct SSvgTransformProbe {
  explicit SSvgTransformProbe(const std::string& transform) {
    doc = pCXMLCreateInstanceW();
    doc.loadXML(L"<svg><g/></svg>");
    node = doc.documentElement().firstChild();
    node.SetAttribute(L"transform", sToWString(transform));
  }
  CPDFSvgDraw Context() const {
    return CPDFSvgDraw(doc.documentElement(), nullptr, nullptr, nullptr, nullptr, node, nullptr, &path, nullptr, 0, 0,
                       0, 0, 1, 1, 0, 0);
  }
  CXmlDocument doc;
  CXmlNode node;
  std::string path = "x.svg";
};

TEST(FolivoSvgDraw, TransformReaders) {
  const double kPi = 3.141592653589793;
  // Angles come back in radians and centres in points: (40, 20) is (30, 15). A centre needs both
  // numbers, so the lone 10 is dropped, and the numbers of a following translate are not taken for
  // one. Unreadable or overflowing text gives no turn.
  struct SRotationCase {
    const char* pcTransform;
    double dAngle, dX, dY;
  } rotations[] = {
      {"rotate(-90)", -kPi / 2, 0, 0},         {"rotate(90 40 20)", kPi / 2, 30, 15},
      {"rotate(30) translate(10 20)", kPi / 6, 0, 0}, {"rotate(30 10)", kPi / 6, 0, 0},
      {"rotate()", 0, 0, 0},                   {"rot(30)", 0, 0, 0},
      {"", 0, 0, 0},                           {"rotate(1e999)", 0, 0, 0},
  };
  for (const SRotationCase& c : rotations) {
    const CPDFSvgDraw::SRotation r = SSvgTransformProbe(c.pcTransform).Context().SGetRotation();
    EXPECT_NEAR(r.dAngle, c.dAngle, 1e-12) << c.pcTransform;
    EXPECT_EQ(SPoint(r.dX, r.dY), SPoint(c.dX, c.dY)) << c.pcTransform;
  }
  // A single number serves both axes in scale and translate. Translations are converted to points,
  // 5 * 0.75 = 3.75, scales are plain factors, and skews stay in degrees. A matrix is not read, so
  // it leaves the neutral values.
  struct SPairCase {
    const char* pcTransform;
    SPoint sScale, sTranslate;
    double dSkewX, dSkewY;
  } pairs[] = {
      {"scale(2)", {2, 2}, {0, 0}, 0, 0},
      {"scale(2,3)", {2, 3}, {0, 0}, 0, 0},
      {"scale(2 3)", {2, 3}, {0, 0}, 0, 0},
      {"scale(2 )", {2, 2}, {0, 0}, 0, 0},
      {"translate(10 20)", {1, 1}, {7.5, 15}, 0, 0},
      {"translate(5)", {1, 1}, {3.75, 3.75}, 0, 0},
      {"skewX(30)", {1, 1}, {0, 0}, 30, 0},
      {"skewY(-15)", {1, 1}, {0, 0}, 0, -15},
      {"skewX", {1, 1}, {0, 0}, 0, 0},
      {"matrix(1 0 0 1 5 5)", {1, 1}, {0, 0}, 0, 0},
  };
  for (const SPairCase& c : pairs) {
    const CPDFSvgDraw context = SSvgTransformProbe(c.pcTransform).Context();
    EXPECT_EQ(context.SGetScale(), c.sScale) << c.pcTransform;
    EXPECT_EQ(context.SGetTranslate(), c.sTranslate) << c.pcTransform;
    EXPECT_EQ(context.SGetSkew().dX, c.dSkewX) << c.pcTransform;
    EXPECT_EQ(context.SGetSkew().dY, c.dSkewY) << c.pcTransform;
  }
  // Two decimals at most, with trailing zeros cut: 0.004 rounds to 0, -0.0 loses its sign and
  // infinity (1e300 * 1e300) becomes 0.
  const std::pair<double, const char*> compact[] = {{0.07, "0.07"}, {12.3, "12.3"}, {0, "0"},    {-0.0, "0"},
                                                    {0.004, "0"},   {1.5, "1.5"},   {1.05, "1.05"}, {2.0, "2"},
                                                    {-0.25, "-0.25"}, {-1, "-1"},   {1e300 * 1e300, "0"}};
  for (const auto& c : compact) EXPECT_EQ(CPDFSvgDraw::sFormatCompact(c.first), c.second) << c.first;
}

// The glyph array of the UTF-8 text in the regular sans serif face (glyph
// 0 where it has none), as the text operator shows it.
std::string sShow(const std::string& utf8) {
  const fonts::CFontFile* face = fonts::CFontFile::pCFindFamily("Liberation Sans", false, false);
  std::string out = "[<";
  char hex[8];
  // The loop has no step of its own; cDecodeUtf8 moves pos past each character.
  for (std::size_t pos = 0; pos < utf8.size();) {
    // Four hexadecimal digits for each glyph, looked up in the installed face, so the expected
    // text follows that font's own glyph numbers.
    std::snprintf(hex, sizeof hex, "%04X", face ? face->uGetGlyph(fonts::cDecodeUtf8(utf8, pos)) : 0u);
    out += hex;
  }
  return out + ">] TJ";
}

TEST(FolivoSvgDraw, Text) {
  if (!fonts::CFontFile::pCFindFamily("Liberation Sans", false, false)) GTEST_SKIP() << "fonts-liberation2";
  CSvgDrawScene scene;
  const std::string hi = scene.sBody("<text x='10' y='20'>Hi</text>");
  EXPECT_EQ(hi, "BT 1 0 0 1 7.50 85.00 Tm /F0 10.00 Tf " + sShow("Hi") + " ET\r\n");
  // From x 7.50 the middle anchor moves back half of 9.44 to 2.78, and the end anchor all of it to
  // -1.94. textLength 25.1733 is 18.88 points, twice the width, so the matrix starts with 2. A
  // letter spacing is undone once by 0.00 Tc in the next text and not repeated after that. The
  // rotation's own centre (100, 100) plays no part.
  struct STextCase {
    const char* pcName;
    const char* pcContent;
    std::string sWant;
  } cases[] = {
      // "Hi" is 944 thousandths wide: 9.44 points at size 10.
      {"middle", "<text x='10' y='20' style='text-anchor:middle'>Hi</text>",
       "BT 1 0 0 1 2.78 85.00 Tm /F0 10.00 Tf " + sShow("Hi") + " ET\r\n"},
      {"end, top", "<text x='10' y='20' style='text-anchor:end;dominant-baseline:hanging'>Hi</text>",
       "BT 1 0 0 1 -1.94 77.50 Tm /F0 10.00 Tf " + sShow("Hi") + " ET\r\n"},
      {"fill and baseline middle", "<text x='10' y='20' style='fill:red;dominant-baseline:middle'>Hi</text>",
       "1.00 0.00 0.00 rg\r\nBT 1 0 0 1 7.50 81.25 Tm /F0 10.00 Tf " + sShow("Hi") + " ET\r\n"},
      {"textLength twice the width", "<text x='10' y='20' textLength='25.1733'>Hi</text>",
       "BT 2 0 0 1 7.50 85.00 Tm /F0 10.00 Tf 0.00 Tc " + sShow("Hi") + " ET\r\n"},
      {"letter spacing, then the reset",
       "<text style='letter-spacing:2pt'>a</text><text>b</text><text>c</text>",
       "BT 1 0 0 1 0.00 100.00 Tm /F0 10.00 Tf 2.00 Tc " + sShow("a") + " ET\r\n"
       "BT 1 0 0 1 0.00 100.00 Tm /F0 10.00 Tf 0.00 Tc " + sShow("b") +
           " ET\r\nBT 1 0 0 1 0.00 100.00 Tm /F0 10.00 Tf " + sShow("c") + " ET\r\n"},
      {"vertical", "<text rotate='-90'>AB</text>",
       "BT 0 1 -1 0 0.00 100.00 Tm /F0 10.00 Tf 0.00 Tc T* " + sShow("A") + " 0 -10.00 Td " + sShow("B") +
           " ET\r\n"},
      {"parentheses and backslash as glyphs", "<text>a(b)\\</text>",
       "BT 1 0 0 1 0.00 100.00 Tm /F0 10.00 Tf " + sShow("a(b)\\") + " ET\r\n"},
      // Every character as itself.
      {"beyond the code page", "<text>&#x20AC;&#x2013;&#x2019;&#xE4;</text>",
       "BT 1 0 0 1 0.00 100.00 Tm /F0 10.00 Tf " + sShow("\xE2\x82\xAC\xE2\x80\x93\xE2\x80\x99\xC3\xA4") +
           " ET\r\n"},
      {"rotation about the text position", "<text x='10' y='20' transform='rotate(30 100 100)'>Hi</text>",
       "BT 0.87 -0.5 0.5 0.87 7.50 85.00 Tm /F0 10.00 Tf " + sShow("Hi") + " ET\r\n"},
      {"empty text", "<text x='10'></text>", ""},
  };
  for (const STextCase& c : cases) {
    CSvgDrawScene one;
    EXPECT_EQ(one.sBody(c.pcContent), c.sWant) << c.pcName;
  }
  // Three tspans anchored at the end finish at x; their own x is not read.
  CSvgDrawScene spans;
  const std::string out = spans.sBody(
      "<text x='100' y='20' style='text-anchor:end'><tspan>Hi</tspan>between<tspan x='3' "
      "style='font-size:20pt'>Hi</tspan><tspan>i</tspan></text>");
  std::vector<double> positions;
  // The text matrix is six numbers with the position last, so index 4 is the x where each piece
  // starts.
  for (std::size_t at = out.find("BT "); at != std::string::npos; at = out.find("BT ", at + 1))
    positions.push_back(vSvgLineNumbers(out.substr(at, out.find(" Tm", at) - at))[4]);
  // Three pieces, one for each tspan: the text between them makes none.
  ASSERT_EQ(positions.size(), 3u) << out;
  // Each position is rounded to two decimals, so the difference of two may be off by 0.01.
  EXPECT_NEAR(positions[1] - positions[0], 9.44, 0.011) << out;
  EXPECT_NEAR(positions[2] - positions[1], 18.88, 0.011) << out;
  EXPECT_NEAR(75 - positions[2], 4.44, 0.011) << "ends at x: " << out;
  EXPECT_EQ(out.find("between"), std::string::npos);
}

TEST(FolivoSvgDraw, TextTakesTheFallbackFacesOfBodyText) {
  if (!fonts::CFontFile::pCFindFamily("Liberation Sans", false, false) ||
      !fonts::CFontFile::pCFindFor(U'\u4E2D', false, false))
    GTEST_SKIP() << "fonts-liberation2 or a CJK face missing";
  // Latin, then characters the style's face lacks (CJK, Hangul), then Latin
  // again, across and inside one text element; vertical text likewise.
  const char* const kTexts[] = {
      "<text>Ab&#x4E2D;&#x6587;cd</text>",
      "<text>&#xD55C;&#xAD6D; x</text>",
      "<text rotate='-90'>A&#x4E2D;B</text>",
  };
  for (const char* text : kTexts) {
    CSvgDrawScene scene;
    const std::string out = scene.sBody(text);
    // The missing glyph (0) is never shown; the fonts change where the
    // characters' faces do, and back.
    EXPECT_EQ(out.find("<0000"), std::string::npos) << text << "\n" << out;
    // Together with the check before it this looks at the first and last glyph of an array. A
    // plain search for 0000 could match across two glyphs, as in 0100 followed by 0024.
    EXPECT_EQ(out.find("0000>"), std::string::npos) << text << "\n" << out;
    std::size_t changes = 0;
    for (std::size_t at = out.find(" Tf "); at != std::string::npos; at = out.find(" Tf ", at + 1)) ++changes;
    // One Tf selects the first face, so two or more mean at least one change of face within the
    // element.
    EXPECT_GE(changes, 2u) << text << "\n" << out;
  }
}

}  // namespace folivo_svg_draw_test
