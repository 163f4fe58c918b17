// The drawing context, the element walk, groups, skewed rectangles and the
// style sheets an SVG document names.
#include <cmath>

#include "folivo/document.h"
#include "folivo/styles.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "helper/attribute_text.h"
#include "layout/operators.h"
#include "styles/css_values.h"
#include "svg/svg_draw.h"

namespace folivo_svg_walk {

// Walks an SVG element tree by recursion and writes PDF operators to one output string that the
// contexts share. Draw evaluates an element's style and picks its handler by name; the group
// handler builds a new context for each child element and calls Draw on it. The format carries the
// evaluated style, while the state remembers what the output last set, so the two are handed down
// differently. Style sheets named by processing instructions are parsed through a separate static
// entry that borrows a context for its path rule.
constexpr double kPi = 3.141592653589793;

// The first element child of the node, or null.
CXmlNode pFirstElement(const CXmlNode& node) {
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling())
    if (child.eType() == eXmlElement) return child;
  return {};
}

// The clipPath of the id under a defs child of the root, or null.
CXmlNode pFindClipPath(const CXmlNode& root, const std::string& id) {
  // Each defs child of the root is searched, but only its direct children; the first match in
  // document order wins.
  for (CXmlNode defs = root.firstChild(); defs; defs = defs.nextSibling()) {
    if (defs.eType() != eXmlElement || defs.sBaseNameUtf8() != "defs") continue;
    for (CXmlNode clip = defs.firstChild(); clip; clip = clip.nextSibling())
      if (clip.eType() == eXmlElement && clip.sBaseNameUtf8() == "clipPath" && folivo_attributes::sAttribText(clip, "id") == id)
        return clip;
  }
  return {};
}

}  // namespace folivo_svg_walk

// Only stores its arguments; the pointers stay the caller's and must outlive the context. x and y
// are the lower left corner of the box in PDF coordinates and h its height, so an SVG y becomes y
// + h minus the scaled value.
CPDFSvgDraw::CPDFSvgDraw(const CXmlNode& root, CPDFObjBaseStream* stream, CPDFCSS* css, CPDFSvgFormat* state,
                         CPDFSvgFormat* format, const CXmlNode& node, CPDFRender* render, const std::string* path,
                         std::string* out, double x, double y, double w, double h, double sx, double sy,
                         double tx, double ty)
    : mpRoot(root),
      mpStream(stream),
      mpCSS(css),
      mpState(state),
      mpFormat(format),
      mpNode(node),
      mpRender(render),
      mpsPath(path),
      mpsOut(out),
      mdX(x),
      mdY(y),
      mdW(w),
      mdH(h),
      mdSx(sx),
      mdSy(sy),
      mdTx(tx),
      mdTy(ty) {}

CPDFMain* CPDFSvgDraw::pCGetDoc() const {
  // Without a render the current document is taken; callers test the result for null.
  return mpRender ? &mpRender->rCGetPDFMain() : CPDFMain::pCGetCurrentDoc();
}

std::string CPDFSvgDraw::sAttrib(const char* name) const { return folivo_attributes::sAttribText(mpNode, name); }

std::string CPDFSvgDraw::sResolveHref(const std::string& href) const {
  // Refused here are an empty href, a leading separator and a colon as second character, as in
  // C:a.css.
  bool unsafe = href.empty() || href[0] == '/' || href[0] == '\\' || (href.size() > 1 && href[1] == ':');
  // Compares whole path parts, split at either separator: a/../b.css is refused, a..b.css is not.
  // The last pass sets begin to size + 1 and ends the loop, since compare throws for a start past
  // the end.
  for (std::size_t begin = 0; !unsafe && begin <= href.size();) {
    std::size_t end = href.find_first_of("/\\", begin);
    if (end == std::string::npos) end = href.size();
    unsafe = href.compare(begin, end - begin, "..") == 0;
    begin = end + 1;
  }
  if (unsafe) {
    if (CPDFMain* doc = pCGetDoc(); doc && !href.empty()) doc->LogIntern("SVG: '" + href + "' is not read");
    return {};
  }
  // Inline SVG text has no folder: its hrefs are taken as they stand.
  if (mpsPath->compare(0, 5, "<?xml") == 0) return href;
  std::string folder;
  SplitPath(*mpsPath, &folder);
  return folder.empty() ? href : folder + "/" + href;
}

void CPDFSvgDraw::Draw(CPDFSvgStyleMemo* siblings) {
  if (!mpNode || mpNode.eType() != eXmlElement) return;
  // The names drawn are ASCII, so the UTF-8 name finds the table entry the
  // narrowed one finds.
  const std::string name = mpNode.sBaseNameUtf8();
  // Zero stands for a name with no handler; it returns before any style is evaluated.
  const DWORD kind = uGetSvgElementId(name);
  if (kind == 0) return;
  if (siblings)
    mpCSS->EvalSvgStyle(mpNode, mpFormat, mpRender, name, *siblings);
  else
    mpCSS->EvalStyle(mpNode, nullptr, mpFormat, mpRender, name, true);
  // For a group this return leaves out its whole subtree.
  if (!oIsVisible()) return;
  // The numbers must agree with those uGetSvgElementId returns.
  switch (kind) {
    case 1: DrawSvgRoot(); break;
    case 2: DrawCircle(); break;
    case 3: DrawEllipse(); break;
    case 4: DrawGroup(); break;
    case 5: DrawImageElement(); break;
    case 6: DrawLine(); break;
    case 7: DrawPath(); break;
    case 8: DrawPolyline(); break;
    case 9: DrawRect(); break;
    case 10: DrawText(); break;
    default: break;
  }
}

void CPDFSvgDraw::DrawGroup() {
  using namespace folivo_svg_walk;
  const SSkew skew = SGetSkew();
  // A group with skewX takes its own path: only its direct rect children are drawn, with no q and
  // Q around them.
  if (skew.dX != 0) {
    const SPoint shift = SGetTranslate();
    DrawSkewedRects(shift.x, shift.y, skew.dX / 180 * kPi);
    return;
  }
  std::string clip;
  const std::string clipRef = sAttrib("clip-path");
  // For url(#c1) the hash is at 4 and the bracket at 7, so the id is c1. Without a bracket the
  // rest of the text is the id.
  if (const std::size_t hash = clipRef.find('#'); hash != std::string::npos) {
    const std::size_t close = clipRef.find(')', hash);
    const std::string id = clipRef.substr(hash + 1, close == std::string::npos ? std::string::npos : close - hash - 1);
    if (CXmlNode path = id.empty() ? CXmlNode() : pFindClipPath(mpRoot, id)) {
      // The clip is a rectangle made from the x, y, width and height of the first element,
      // whatever its kind.
      if (CXmlNode shape = pFirstElement(path)) {
        const double x = dGetLengthAttrib(shape, "x"), y = dGetLengthAttrib(shape, "y");
        const double w = dGetLengthAttrib(shape, "width"), h = dGetLengthAttrib(shape, "height");
        AppendSvgNumber(x * mdSx + mdX, clip);
        clip += ' ';
        // The re operator wants the lower edge: with mdY 0, mdH 100, scale 1, y 10 and h 20 this
        // gives 70.
        AppendSvgNumber(mdY + mdH - y * mdSy - h * mdSy, clip);
        clip += ' ';
        AppendSvgNumber(w * mdSx, clip);
        clip += ' ';
        AppendSvgNumber(h * mdSy, clip);
        clip += " re W n";
      }
    }
  }
  std::string matrix;
  const SPoint scale = SGetScale();
  // Only mirroring is written as a matrix. The shift of 2 * mdX keeps the left edge of the box
  // fixed: with mdX 50, a point at 60 lands at 40. Vertically the top edge stays fixed.
  if (scale.x == -1 || scale.y == -1) {
    matrix = sFormatCompact(scale.x) + " 0 0 " + sFormatCompact(scale.y) + ' ' +
             sFormatCompact(scale.x == -1 ? 2 * mdX : 0) + ' ' +
             sFormatCompact(scale.y == -1 ? 2 * (mdY + mdH) : 0) + " cm";
  }
  std::string& out = *mpsOut;
  out += 'q';
  const std::string id = sAttrib("id"), name = sAttrib("name");
  // A PDF comment runs to the end of its line, so the line break must come before the next
  // operators.
  if (!id.empty() || !name.empty()) {
    out += " % Group";
    if (!id.empty()) out += " Id=" + id;
    if (!name.empty()) out += " Name=" + name;
  }
  out += "\r\n";
  if (!clip.empty() || !matrix.empty()) {
    out += clip;
    if (!clip.empty() && !matrix.empty()) out += ' ';
    out += matrix + "\r\n";
  }
  const SPoint shift = SGetTranslate();
  // The translation moves the box origin given to the children; y is subtracted because PDF y
  // grows upwards.
  const double x = shift.x != 0 ? mdX + shift.x * mdSx : mdX;
  const double y = shift.y != 0 ? mdY - shift.y * mdSy : mdY;
  // One copy serves all children, as operators set by one sibling still hold for the next. The
  // closing Q undoes them, and *mpState, left untouched, then matches the output again.
  CPDFSvgFormat state = *mpState;
  CPDFSvgStyleMemo siblings;
  for (CXmlNode child = mpNode.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() != eXmlElement) continue;
    // A fresh copy for each child, so that it starts from the group's style and not from its
    // sibling's.
    CPDFSvgFormat format = *mpFormat;
    CPDFSvgDraw(mpRoot, mpStream, mpCSS, &state, &format, child, mpRender, mpsPath, mpsOut, x, y, mdW, mdH, mdSx,
                mdSy, mdTx, mdTy)
        .Draw(&siblings);
  }
  out += "Q\r\n";
}

void CPDFSvgDraw::DrawSkewedRects(double tx, double ty, double skew) {
  const double s = std::sin(-skew);
  // Colours are written only on a change. With no Q to restore the old one, mpState must follow
  // each change.
  DWORD current = mpState->muFillColor;
  std::string& out = *mpsOut;
  for (CXmlNode child = mpNode.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() != eXmlElement || child.sBaseNameUtf8() != "rect") continue;
    const std::string style = folivo_attributes::sAttribText(child, "style");
    // Without a "fill:" the fill in force stays.
    if (const std::size_t fill = style.find("fill:"); fill != std::string::npos) {
      // In fill:red;stroke:none the value starts at 5 and ends at 8, which gives red.
      const std::size_t end = style.find(';', fill + 5);
      const DWORD colour =
          uGetColorFromTextA(style.substr(fill + 5, end == std::string::npos ? std::string::npos : end - fill - 5));
      if (colour != current) {
        CPDFObjBaseStream::SetColor(colour, true, out);
        current = colour;
        mpState->muFillColor = colour;
      }
    }
    const double x = dCssNumber(folivo_attributes::sAttribText(child, "x")), y = dCssNumber(folivo_attributes::sAttribText(child, "y"));
    const double width = dCssNumber(folivo_attributes::sAttribText(child, "width"));
    const double height = dCssNumber(folivo_attributes::sAttribText(child, "height"));
    // Pixels to points, so a width of 100 becomes 75; tx and ty already are points.
    const double w = 0.75 * width, h = 0.75 * height;
    const double e = ty + 0.75 * y;
    // The test for zero height avoids a division by zero.
    const double x1 = tx + 0.75 * x - (height != 0 ? y / height : 0) * w * s;
    // The fifth corner repeats the first to close the outline.
    const SPoint corners[5] = {{x1, e}, {x1 + w, e}, {x1 + w - w * s, e + h}, {x1 - w * s, e + h}, {x1, e}};
    for (int i = 0; i < 5; ++i) {
      AppendSvgNumber(corners[i].x * mdSx + mdX + mdTx, out);
      out += ' ';
      AppendSvgNumber(mdY + mdH - corners[i].y * mdSy - mdTy, out);
      out += i == 0 ? " m " : " l ";
    }
    out += "f* \r\n";
  }
}

void CPDFSvgDraw::ReadSvgStyleSheets(const std::string& path, const CXmlDocument& doc, CPDFCSS& css) {
  // Looks at top-level nodes only and parses the sheets in document order; a refused, unreadable
  // or empty one is skipped.
  for (CXmlNode node = doc.asNode().firstChild(); node; node = node.nextSibling()) {
    if (node.eType() != eXmlPI || node.sNodeName() != L"xml-stylesheet") continue;
    if (sXMLGetAttribPI(node, "type") != "text/css") continue;
    // A context only for the href rule and the log.
    CPDFSvgDraw context(CXmlNode(), nullptr, &css, nullptr, nullptr, CXmlNode(), nullptr, &path, nullptr, 0, 0, 0, 0,
                        0, 0, 0, 0);
    const std::string file = context.sResolveHref(sXMLGetAttribPI(node, "href"));
    if (file.empty()) continue;
    const std::string text = sReadFile(file.c_str());
    if (text.empty()) continue;
    // Catching inside the loop lets the sheets that follow still be read.
    try {
      css.Parse(text, false);
    } catch (const CVXExceptionA& e) {
      // What was read before the error stays.
      if (CPDFMain* owner = context.pCGetDoc()) owner->LogIntern(e.sGetMsg(static_cast<DWORD>(eLangGerman)));
    }
  }
}
