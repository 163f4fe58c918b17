// Rectangles, borders, image placements and SVG graphics in content.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "folivo/document.h"
#include "folivo/message_ids.h"
#include "folivo/objects.h"
#include "folivo/styles.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/xml_dom.h"
#include "layout/operators.h"
#include "library/messages.h"
#include "styles/css_values.h"
#include "svg/svg_draw.h"
#include "xml/document.h"

namespace {

// Turns rectangles, border lines, image placements and SVG graphics into PDF operators. Paths go
// to msStreamGrf, images and SVG graphics to msStreamImg. Coordinates are in page space with y
// growing upward, so the rectangles extend down from their y. The path methods share the
// convention that black is the colour in force between calls: they put it back after using another
// one, and the frame and border methods write no colour operator for colour 0.
void AppendFolivoPoint(double x, double y, std::string& out) {
  CPDFObjBaseStream::AppendFormat(x, out);
  out += ' ';
  CPDFObjBaseStream::AppendFormat(y, out);
}

}  // namespace

// Adds only the path, starting at the top left corner; with y 100 and height 20 the bottom edge is
// at 80. The left side is not drawn, so the caller must append a painting operator that closes the
// path.
void CPDFObjBaseStream::Rect(double x, double y, double width, double height) {
  AppendFolivoPoint(x, y, msStreamGrf);
  msStreamGrf += " m ";
  AppendFolivoPoint(x + width, y, msStreamGrf);
  msStreamGrf += " l ";
  AppendFolivoPoint(x + width, y - height, msStreamGrf);
  msStreamGrf += " l ";
  AppendFolivoPoint(x, y - height, msStreamGrf);
  msStreamGrf += " l";
}

void CPDFObjBaseStream::RectFilled(double x, double y, double width, double height, DWORD colour) {
  SetColor(colour, true, msStreamGrf);
  Rect(x, y, width, height);
  msStreamGrf += " f\r\n0 0 0 rg\r\n";
}

void CPDFObjBaseStream::RectFrame(double x, double y, double width, double height, double lineWidth, DWORD colour) {
  if (colour != 0) SetColor(colour, false, msStreamGrf);
  AppendFormat(lineWidth, msStreamGrf);
  msStreamGrf += " w\r\n";
  Rect(x, y, width, height);
  // The lower-case s closes the path before stroking it, which draws the left side that Rect
  // leaves open; S would not.
  msStreamGrf += " s\r\n";
  if (colour != 0) SetColor(0, false, msStreamGrf);
}

void CPDFObjBaseStream::DrawLineTilt(double x, double y, double length, double width, DWORD colour, eStyleDir dir,
                                     bool mitreStart, bool mitreEnd, double widthBefore, double widthAfter) {
  // The ends reach half the neighbouring borders' widths beyond the given stretch, so that the
  // corners are filled. Going right from x 10 with length 100, widthBefore 2 and widthAfter 4, the
  // line runs from 9 to 112.
  double sx = x, sy = y, ex = x, ey = y;
  switch (dir) {
    case eStyleDirRight:
      sx = x - widthBefore / 2;
      ex = x + length + widthAfter / 2;
      break;
    case eStyleDirDown:
      sy = y + widthBefore / 2;
      ey = y - length - widthAfter / 2;
      break;
    case eStyleDirLeft:
      sx = x + widthBefore / 2;
      ex = x - length - widthAfter / 2;
      break;
    case eStyleDirUp:
      sy = y - widthBefore / 2;
      ey = y + length + widthAfter / 2;
      break;
    default:
      break;
  }
  std::string& out = msStreamGrf;
  // With square ends a stroked line is enough. A mitred end is slanted, which a stroke cannot
  // give, so that case fills a four-sided shape instead.
  if (!mitreStart && !mitreEnd) {
    if (colour != 0) SetColor(colour, false, out);
    AppendFormat(width, out);
    out += " w\r\n";
    AppendFolivoPoint(sx, sy, out);
    out += " m ";
    AppendFolivoPoint(ex, ey, out);
    out += " l S\r\n";
    if (colour != 0) SetColor(0, false, out);
    return;
  }
  // The outer side first, then the inner side (right of the direction),
  // whose corners are pulled in at a mitre.
  const double h = width / 2;
  SPoint p[4] = {SPoint(x, y), SPoint(x, y), SPoint(x, y), SPoint(x, y)};
  switch (dir) {
    case eStyleDirRight:
      p[0] = SPoint(sx, sy + h), p[1] = SPoint(ex, ey + h), p[2] = SPoint(ex, ey - h), p[3] = SPoint(sx, sy - h);
      // The whole neighbouring width is added because sx already lies half of it outside the
      // corner. With x 10, y 50, width 2 and widthBefore 2, the outer point is (9, 51) and the
      // inner one (11, 49), so the cut runs diagonally through the corner (10, 50). The other
      // directions do the same, turned.
      if (mitreStart) p[3].x += widthBefore;
      if (mitreEnd) p[2].x -= widthAfter;
      break;
    case eStyleDirDown:
      p[0] = SPoint(sx + h, sy), p[1] = SPoint(ex + h, ey), p[2] = SPoint(ex - h, ey), p[3] = SPoint(sx - h, sy);
      if (mitreStart) p[3].y -= widthBefore;
      if (mitreEnd) p[2].y += widthAfter;
      break;
    case eStyleDirLeft:
      p[0] = SPoint(sx, sy - h), p[1] = SPoint(ex, ey - h), p[2] = SPoint(ex, ey + h), p[3] = SPoint(sx, sy + h);
      if (mitreStart) p[3].x -= widthBefore;
      if (mitreEnd) p[2].x += widthAfter;
      break;
    case eStyleDirUp:
      p[0] = SPoint(sx - h, sy), p[1] = SPoint(ex - h, ey), p[2] = SPoint(ex + h, ey), p[3] = SPoint(sx + h, sy);
      if (mitreStart) p[3].y += widthBefore;
      if (mitreEnd) p[2].y -= widthAfter;
      break;
    default:
      break;
  }
  // The shape is filled, so the fill colour is set and reset here, unlike the stroke colour of the
  // unmitred line above.
  if (colour != 0) SetColor(colour, true, out);
  AppendFolivoPoint(p[0].x, p[0].y, out);
  out += " m ";
  AppendFolivoPoint(p[1].x, p[1].y, out);
  out += " l ";
  AppendFolivoPoint(p[2].x, p[2].y, out);
  out += " l ";
  AppendFolivoPoint(p[3].x, p[3].y, out);
  out += " l f\r\n";
  if (colour != 0) SetColor(0, true, out);
}

void CPDFObjBaseStream::DrawImage(double x, double y, double width, double height, std::uint64_t imageIndex, DWORD,
                                  bool mirrorH, bool mirrorV) {
  const double w = mirrorH ? -width : width;
  const double h = mirrorV ? -height : height;
  const double top = mirrorV ? y + 2 * height : y;
  // An image occupies the unit square, so the matrix scales it to its size and places it. The pair
  // q and Q confines that matrix to this image.
  msStreamImg += "q ";
  AppendFormat(w, msStreamImg);
  msStreamImg += " 0 0 ";
  AppendFormat(h, msStreamImg);
  msStreamImg += ' ';
  AppendFolivoPoint(x, top, msStreamImg);
  msStreamImg += " cm /I" + std::to_string(imageIndex) + " Do Q\r\n";
}

// The graphic is loaded, measured and drawn by the SVG drawer into the image
// stream between "q % Begin SVG Image" and "Q % End SVG Image".
void CPDFObjBaseStream::DrawImageSVG(double x, double y, double width, double height, const std::string& svg, DWORD) {
  CXmlDocument doc = pCXMLCreateInstanceW();
  doc.SetValidateOnParse(false);
  doc.SetProhibitDTD(false);
  doc.SetResolveExternals(false);
  // The converter's drawings are read without the parser (the same tree).
  doc.SetPlainReading(true);
  // The parameter svg holds either the XML text itself, recognised by its first five characters,
  // or the name of a file to load.
  const bool loaded = svg.compare(0, 5, "<?xml") == 0 ? doc.loadXML(sToWString(svg)) : doc.load(sToWString(svg));
  if (!loaded) {
    // The error quotes at most 256 characters of the input, with line ends removed. The search
    // goes on from the same index because erase moves the following text there.
    std::string context = svg.size() <= 256 ? svg : svg.substr(0, 256) + " ...";
    for (std::size_t at = context.find("\r\n"); at != std::string::npos; at = context.find("\r\n", at))
      context.erase(at, 2);
    XMLThrowParserErrorA(doc, context);
  }
  CXmlNode root = doc.documentElement();
  std::wstring ns;
  // The declaration with an empty prefix is the default namespace. Selections need a prefix to
  // match elements in it, so it is bound to svgNS.
  for (const auto& declaration : root.vGetNamespaceDeclarations())
    if (declaration.first.empty()) ns = declaration.second;
  if (!ns.empty()) doc.SetSelectionNamespaces(L"xmlns:svgNS='" + ns + L"'");
  // viewBox: four runs of "0123456789.-", pixels to points.
  double box[4] = {0, 0, width, height};
  const std::string viewBox = sToString(root.sGetAttribute(L"viewBox"));
  if (!viewBox.empty()) {
    std::size_t at = 0;
    for (double& value : box) {
      // Whatever stands between the numbers counts as a separator. "0 0 400 200" gives 0, 0, 300
      // and 150 points; fewer than four numbers throw, and further ones are ignored.
      const std::size_t begin = viewBox.find_first_of("0123456789.-", at);
      if (begin == std::string::npos) throw CVXExceptionA(folivo_msg::kInvalidViewBox, viewBox);
      // With no separator after the last number the search returns npos, which min turns into the
      // end of the text.
      const std::size_t end = std::min(viewBox.find_first_not_of("0123456789.-", begin), viewBox.size());
      value = std::atof(viewBox.substr(begin, end - begin).c_str()) * 0.75;
      at = end;
    }
  }
  // Size in points; without one the viewBox's extent.
  double w = dGetLengthAttrib(root, "width");
  double h = dGetLengthAttrib(root, "height");
  if (w == 0) w = std::fabs(box[2] - box[0]);
  if (h == 0) h = std::fabs(box[3] - box[1]);
  // A size of 0 gives a scale of 0 instead of a division by zero.
  double sx = w != 0 ? width / w : 0, sy = h != 0 ? height / h : 0, tx = 0, ty = 0;
  if (!viewBox.empty() && box[2] != 0) {
    // Converts from viewBox units to the graphic's own size. With w 150, a viewBox width of 300
    // and a target width of 150, sx is first 1, m is 0.5, and sx ends as 0.5. The offsets bring
    // the viewBox's origin to zero.
    const double m = w / box[2];
    sx *= m;
    sy *= m;
    tx = -box[0] * m;
    ty = -box[1] * m;
  }
  // The source knows the graphic while it is drawn.
  CPDFMain* writer = CPDFMain::pCGetCurrentDoc();
  CPDFSource* source = writer ? writer->pCGetSource() : nullptr;
  // The destructor clears the source's pointer however the method is left, by the early return or
  // by an exception. Without it the source would keep pointing at the caller's string after the
  // call.
  struct SFolivoCurrSvg {
    CPDFSource* pCSource;
    ~SFolivoCurrSvg() {
      if (pCSource) pCSource->SetCurrSvg(nullptr);
    }
  } current{source};
  if (source) source->SetCurrSvg(&svg);
  // The SVG's own sheets when they hold a rule, else the document's.
  CPDFCSS own;
  CPDFSvgDraw::ReadSvgStyleSheets(svg, doc, own);
  CPDFCSS* css = &own;
  if (own.oIsEmpty()) {
    // The render's document comes first and the current document is the fallback. With neither,
    // css stays on the empty sheet and is still not null.
    CPDFRender* render = pCGetRender();
    if (CPDFMain* main = render ? &render->rCGetPDFMain() : writer) css = &main->rCGetCSS();
  }
  CPDFSvgFormat state, rootFormat;
  const std::size_t before = msStreamImg.size();
  // Room for the drawing's operators at once, about as many bytes as its
  // text (else the stream doubles while it is drawn, copying what it holds
  // each time), up to a bound (a large text may be mostly an embedded
  // picture); at least double, so that many drawings still grow it by
  // doubling.
  constexpr std::int64_t kMostRoomAhead = std::int64_t{32} << 20;
  const std::int64_t textSize = svg.compare(0, 5, "<?xml") == 0 ? static_cast<std::int64_t>(svg.size())
                                                               : iGetFileSize(svg.c_str());
  // The clamp turns a negative file size into 0 before the conversion to an unsigned type, where
  // it would become a huge request.
  const std::size_t room = static_cast<std::size_t>(std::clamp<std::int64_t>(textSize, 0, kMostRoomAhead));
  if (before + room > msStreamImg.capacity())
    msStreamImg.reserve(std::max(before + room, 2 * msStreamImg.capacity()));
  // The root is drawn first because its Draw works on rootFormat, from which the children below
  // start.
  CPDFSvgDraw(root, this, css, &state, &rootFormat, root, pCGetRender(), &svg, &msStreamImg, x, y, width, height, sx,
              sy, tx, ty)
      .Draw();
  // A hidden root hides the whole graphic.
  if (msStreamImg.size() == before) return;
  CPDFSvgStyleMemo siblings;
  for (CXmlNode child = root.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() != eXmlElement) continue;
    // A fresh copy for each child, so that what one element changes in its format does not reach
    // its siblings.
    CPDFSvgFormat format = rootFormat;
    CPDFSvgDraw(root, this, css, &state, &format, child, pCGetRender(), &svg, &msStreamImg, x, y, width, height, sx,
                sy, tx, ty)
        .Draw(&siblings);
  }
  // Balances the q written with the root; without it the graphic's state would carry over into
  // whatever follows in the image stream.
  msStreamImg += "Q % End SVG Image\r\n";
}
