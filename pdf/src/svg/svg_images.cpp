// Hatch patterns under defs as tiling patterns, and image elements.
#include <cmath>

#include "folivo/document.h"
#include "folivo/styles.h"
#include "fundel/base64.h"
#include "helper/attribute_text.h"
#include "images/image.h"
#include "styles/css_values.h"
#include "svg/svg_draw.h"

namespace folivo_svg_images {

// The number after the first marker from pos in the text; 0 without one.
double dNumberAfter(const std::string& text, char marker, std::size_t from, std::size_t* at) {
  const std::size_t found = text.find(marker, from);
  // The place of the marker goes back even when it is npos, so a caller can tell a missing marker
  // from a number that is 0.
  if (at) *at = found;
  if (found == std::string::npos) return 0;
  std::size_t pos = found + 1;
  // The number must start right here (blanks allowed).
  const std::size_t start = text.find_first_not_of(" \t\r\n", pos);
  if (start == std::string::npos) return 0;
  // The cut to 64 characters keeps the copy short when long path data follows the number.
  return dCssNumber(text.substr(start, 64));
}

// Writes no blank at the end; the caller adds the separator or the operator.
void AppendPoint(double x, double y, std::string& out) {
  AppendSvgNumber(x, out);
  out += ' ';
  AppendSvgNumber(y, out);
}

}  // namespace folivo_svg_images

// Looks only at defs elements directly under root and at their direct pattern children. Each
// pattern becomes stroke operators in a string, which are then handed to a pattern object
// registered under path and id.
void CPDFSvgDraw::ReadSvgPatterns(const CXmlNode& root, CPDFMain* doc, double sx, const std::string& path) {
  using namespace folivo_svg_images;
  if (!doc) return;
  // One factor for every length of the tile: with sx = 2 a width of 8 becomes 8 * 1.5 = 12.
  const double f = sx * 0.75;
  for (CXmlNode defs = root.firstChild(); defs; defs = defs.nextSibling()) {
    if (defs.eType() != eXmlElement || defs.sBaseNameUtf8() != "defs") continue;
    for (CXmlNode pattern = defs.firstChild(); pattern; pattern = pattern.nextSibling()) {
      if (pattern.eType() != eXmlElement || pattern.sBaseNameUtf8() != "pattern") continue;
      const std::string id = folivo_attributes::sAttribText(pattern, "id");
      const std::string transform = folivo_attributes::sAttribText(pattern, "patternTransform");
      double angle = 0;
      // The number starts 7 characters on, right after "rotate(". For "rotate(45)" the angle is 45
      // / 180 * pi, about 0.785 radians.
      if (const std::size_t at = transform.size() >= 7 ? transform.find("rotate(") : std::string::npos;
          at != std::string::npos)
        angle = dCssNumber(transform.substr(at + 7, 64)) / 180 * 3.141592653589793;
      CXmlNode first;
      // Stops at the first element child: its style gives width and colour for the whole pattern,
      // and its own children are the lines.
      for (CXmlNode child = pattern.firstChild(); child && !first; child = child.nextSibling())
        if (child.eType() == eXmlElement) first = child;
      if (!first) continue;
      CPDFCSS sheet;
      CPDFBlkFormat block;
      CPDFSvgFormat format;
      sheet.EvalStyle(first, &block, &format, nullptr, "g", true);
      std::string content;
      AppendSvgNumber(format.mdStrokeWidth * 0.75, content);
      content += " w\r\n";
      // A pattern without a stroke colour is drawn in white.
      CPDFObjBaseStream::SetColor(format.muStrokeColor == guColorNone ? 0xFFFFFFu : format.muStrokeColor, false,
                                  content);
      const double w = dCssNumber(folivo_attributes::sAttribText(pattern, "width"));
      const double h = dCssNumber(folivo_attributes::sAttribText(pattern, "height"));
      for (CXmlNode line = first.firstChild(); line; line = line.nextSibling()) {
        if (line.eType() != eXmlElement) continue;
        // Expects one relative line for each child. With h = 8 and f = 0.75, "M0,8 l8,-8" gives x
        // = 0, y = 8, dx = 8, dy = -8, which is a line from (0, 0) to (6, 6).
        const std::string d = folivo_attributes::sAttribText(line, "d");
        const double x = d.size() > 1 ? dCssNumber(d.substr(1, 64)) : 0;
        const double y = dNumberAfter(d, ',', 0, nullptr);
        std::size_t l = std::string::npos;
        const double dx = dNumberAfter(d, 'l', 0, &l);
        // The search starts at the l, as the first comma of the data belongs to the start point.
        const double dy = l == std::string::npos ? 0 : dNumberAfter(d, ',', l, nullptr);
        // SVG counts y downwards and the tile upwards, so y is taken from the height; for the same
        // reason dy is subtracted below.
        const double x1 = x * f, y1 = (h - y) * f;
        AppendPoint(x1, y1, content);
        content += " m ";
        AppendPoint((x + dx) * f, y1 - dy * f, content);
        content += " l ";
      }
      // A single S strokes the lines gathered so far, as they are all subpaths of one path.
      content += "S\r\n";
      bool created = false;
      CPDFObjPattern* object = doc->pCAddPattern(path + ":" + id, created);
      // Content, rotation and box are set only on a newly created object; on a known key a second
      // run would append the same lines again.
      if (!created) continue;
      // The sign changes along with the direction of the y axis.
      object->SetRotation(-angle);
      object->AppendStrm(content);
      object->SetBox(SPoint(0, 0), SPoint(w * f, h * f));
    }
  }
}

// Looks for a picture first and works out the box afterwards, because the box may depend on
// whether one was found. A null image stands for every failure and leads to the placeholder.
void CPDFSvgDraw::DrawImageElement() {
  double x = dGetLengthAttrib(mpNode, "x"), y = dGetLengthAttrib(mpNode, "y");
  double width = dGetLengthAttrib(mpNode, "width"), height = dGetLengthAttrib(mpNode, "height");
  const std::string source = sXMLGetAttribFirst(mpNode, std::vector<std::string>{"href", "xlink:href"});
  CPDFMain* doc = pCGetDoc();
  const CPDFObjImage* image = nullptr;
  if (doc && source.compare(0, 11, "data:image/") == 0) {
    // Without "base64," the payload is undefined: the placeholder is drawn.
    const std::size_t payload = source.find("base64,");
    if (payload != std::string::npos) {
      // At most three letters up to the first ; or comma: "data:image/png;base64," has its
      // semicolon at 14, so 14 - 11 = 3 letters remain. The comma of "base64," guarantees that the
      // search finds something.
      std::string type = source.substr(11, std::min<std::size_t>(3, source.find_first_of(";,", 11) - 11));
      // "jpe" is no extension the picture analysis knows.
      if (type == "jpe") type = "jpeg";
      // The payload begins 7 characters after the start of "base64,". The decoded bytes go out as
      // a raw pointer that this method neither keeps nor deletes.
      image = doc->pCAddImage("." + type, "", mpRender, new std::string(sDecodeBase64(source.substr(payload + 7))));
    }
  } else if (doc && !source.empty()) {
    const std::string file = sResolveHref(source);
    if (!file.empty()) image = doc->pCAddImage(file, "", mpRender, nullptr);
  }
  if (!image) {
    // Only the placeholder gets a default size, so that it stays visible without width or height;
    // a found image keeps its zero.
    if (width == 0) width = 48;
    if (height == 0) height = 48;
  }
  const SPoint scale = SGetScale();
  const SPoint shift = SGetTranslate();
  if (shift.x != 0 || shift.y != 0) {
    x = shift.x;
    y = shift.y;
  }
  const double left = x * mdSx + mdX + mdTx;
  // PDF places the box by its lower edge. With mdY = 0, mdH = 100, y = 10, height = 20, scale 1
  // and no shift, bottom is 100 - 30 = 70.
  const double bottom = mdY + mdH - (y + height) * mdSy - mdTy;
  const double w = width * mdSx, h = height * mdSy;
  if (image)
    mpStream->DrawImage(left, bottom, w, h, image->uGetIndex(), 0, scale.x == -1, scale.y == -1);
  else
    DrawMissingImage(left, bottom, w, h);
}

void CPDFSvgDraw::DrawMissingImage(double x, double y, double w, double h) {
  using folivo_svg_images::AppendPoint;
  std::string& out = *mpsOut;
  // These operators bypass mpState, which still holds the colours set before; that is why the
  // colours are written again at the end.
  out += "0.50 0.50 0.50 rg 1.00 1.00 1.00 RG 1.0 w\r\n";
  AppendPoint(x, y, out);
  out += ' ';
  AppendPoint(w, h, out);
  out += " re ";
  // The two diagonals join the rectangle in one path, so the single b* fills and strokes box and
  // cross together.
  AppendPoint(x, y, out);
  out += " m ";
  AppendPoint(x + w, y + h, out);
  out += " l ";
  AppendPoint(x, y + h, out);
  out += " m ";
  AppendPoint(x + w, y, out);
  out += " l b*\r\n";
  std::string fill, stroke;
  CPDFObjBaseStream::SetColor(mpState->muFillColor, true, fill);
  CPDFObjBaseStream::SetColor(mpState->muStrokeColor, false, stroke);
  // The last two characters of each colour text, its line end, are cut off to keep the operators
  // on one line.
  out += fill.substr(0, fill.size() - 2) + ' ' + stroke.substr(0, stroke.size() - 2) + ' ';
  AppendSvgNumber(mpState->mdStrokeWidth, out);
  out += " w\r\n";
}
