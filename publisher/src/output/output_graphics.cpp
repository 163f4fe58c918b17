// State, size, scale and output file of a module's graphics, symbols and
// multimedia objects in its module XML.
#include "output/annot_graphics.h"

#include "dataset/data_set.h"
#include "fundel/numbers.h"
#include "fundel/text_tests.h"
#include "fundel/xml_dom.h"
#include "input/graph.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "output/annot_common.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"

namespace pressel_output_graphics {

using pressel_annot::rsVX;

std::wstring sSize(double value) { return sGetStrDblW(value, L"%.2lf"); }

// The smallest edge of a parsable symbol: 64 alone in a table entry, else 16.
double dSymbolMinimum(const CXmlNode& picture, const CFileHead* head) {
  // All child nodes count, not just elements: a text node or comment beside the symbol already
  // makes the minimum 16 instead of 64.
  const CXmlNode parent = picture.parentNode();
  const bool alone = parent && parent.eType() == eXmlElement &&
                     parent.sBaseName() == pressel_annot::rsName(head, 215) && parent.childNodes().length() == 1;
  return alone ? 64.0 : 16.0;
}

// Enlarges a symbol below the minimum, keeping its proportions; message
// 36849 when it did.
void ScaleSymbol(const CGraph& graphic, double minimum, double& x, double& y) {
  // The edges are handled one after the other, the second test using the height the first step may
  // have enlarged. With a minimum of 16, a symbol of 8 by 4 becomes 16 by 8, then 32 by 16. Both
  // edges must be above zero because they are divisors; WriteSize checks this before calling. The
  // original values are kept for the message.
  const double x0 = x, y0 = y;
  bool scaled = false;
  if (minimum > x) {
    const double factor = minimum / x;
    x *= factor;
    y *= factor;
    scaled = true;
  }
  if (minimum > y) {
    const double factor = minimum / y;
    x *= factor;
    y *= factor;
    scaled = true;
  }
  if (!scaled) return;
  rCGetMsgInst().Write(MSG_CORRECTION, pressel_msg::kSymbolUpscalingFrom, graphic.rsGetFile(), sGetStrDblCompW(x0) + L"x" + sGetStrDblCompW(y0),
                       sGetStrDblCompW(x) + L"x" + sGetStrDblCompW(y));
}

void WriteOutputFile(CXmlNode& picture, const CGraph& graphic, bool symbol, bool previewHtml) {
  const std::wstring& ext = graphic.rsGetFileExt();
  // The symbol cases return even when they wrote nothing: a CGM symbol without an SVG file, or one
  // of these raster symbols without a PNG file, gets no output file and does not fall back to its
  // source file.
  if (symbol && oCompEqualNoCase(ext, std::wstring(L"cgm"))) {
    if (graphic.oIsParsable() && !graphic.rsGetSVGFile().empty()) picture.SetAttribute(rsVX(4), graphic.rsGetSVGFile());
    return;
  }
  if (symbol && (oCompEqualNoCase(ext, std::wstring(L"tif")) || oCompEqualNoCase(ext, std::wstring(L"tiff")) ||
                 oCompEqualNoCase(ext, std::wstring(L"j2k")) || oCompEqualNoCase(ext, std::wstring(L"jp2")))) {
    if (!graphic.rsGetPNGFile().empty()) picture.SetAttribute(rsVX(4), graphic.rsGetPNGFile());
    return;
  }
  using pressel_annot::sForwardSlashes;
  // Only this case writes two attributes, the graphic's own file and its destination file. The
  // later cases try SVG, then PNG, then the graphic's own file, so a picture that gets this far
  // always receives a file name.
  if (previewHtml && !graphic.rsGetDstFile().empty()) {
    picture.SetAttribute(rsVX(4), sForwardSlashes(graphic.rsGetFile()));
    picture.SetAttribute(rsVX(6), sForwardSlashes(graphic.rsGetDstFile()));
  } else if (graphic.oIsParsable() && !graphic.rsGetSVGFile().empty()) {
    picture.SetAttribute(rsVX(4), sForwardSlashes(graphic.rsGetSVGFile()));
  } else if (!graphic.rsGetPNGFile().empty()) {
    picture.SetAttribute(rsVX(4), sForwardSlashes(graphic.rsGetPNGFile()));
  } else {
    picture.SetAttribute(rsVX(4), sForwardSlashes(graphic.rsGetFile()));
  }
}

void WriteSize(CXmlNode& picture, const CGraph& graphic, const std::wstring& icn, bool symbol, const CFileHead* head,
               DWORD symScale, bool previewHtml) {
  double x = graphic.dGetSizeX();
  double y = graphic.dGetSizeY();
  // Written as negated comparisons so that a NaN is rejected along with zero and negative sizes.
  // Such a picture gets neither size nor scale.
  if (!(x > 0.0) || !(y > 0.0)) return;
  if (graphic.oIsParsable()) {
    // Only the local copies grow; the graphic keeps its size for its other uses in the module.
    if (symbol) ScaleSymbol(graphic, dSymbolMinimum(picture, head), x, y);
    picture.SetAttribute(rsVX(1), sSize(x));
    picture.SetAttribute(rsVX(2), sSize(y));
    if (graphic.oContainsICN(icn)) picture.SetAttribute(rsVX(7), L"true");
    // The enlargement is already contained in the written size, so the scale stays at 1.00 and the
    // run's symbol scale is not applied to parsable graphics.
    picture.SetAttribute(rsVX(3), L"1.00");
    return;
  }
  picture.SetAttribute(rsVX(1), sSize(x));
  picture.SetAttribute(rsVX(2), sSize(y));
  if (symbol) {
    // The scale is a percentage: 75 is written as "0.75", while 100 writes no attribute. Dividing
    // by 100.0 keeps the fraction that an integer division would drop.
    if (symScale != 100) picture.SetAttribute(rsVX(3), sSize(symScale / 100.0));
  } else if (previewHtml) {
    picture.SetAttribute(rsVX(3), sSize(1.0));
  }
}

}  // namespace pressel_output_graphics

namespace pressel_annot {

// Both functions hold the plain data set pointer, so the lookup must not be used after the data
// set is gone. Without a run or data set they find nothing, and the writers then mark each object
// as unavailable.
SFileLookup GetRunFileLookup(CPubMainBase* run) {
  CPubDataSet* set = run != nullptr ? run->pCGetDataSet() : nullptr;
  SFileLookup lookup;
  lookup.mFindGraphic = [set](const std::wstring& file) { return set != nullptr ? set->pCFindGraphic(file) : nullptr; };
  lookup.mFindMedia = [set](const std::wstring& file) { return set != nullptr ? set->pCFindMedia(file) : nullptr; };
  return lookup;
}

// Goes from the picture's identifier through the module's entity to a file name and from there to
// the graphic. Each picture ends up with a state, a size or neither, and the file name is written
// independently of that.
void WriteAttImg(const CMod& module, const CXmlNode& body, const SFileLookup& files, DWORD symScale,
                 bool previewHtml) {
  using namespace pressel_output_graphics;
  const CFileHead* head = module.pGetFileHead();
  const std::wstring& pictures = CTag::rsGet(CTag::eName(162), head);
  if (pictures.empty()) return;
  const std::wstring& icnName = rsName(head, 14);
  const std::wstring& symbolName = rsName(head, 163);
  const std::wstring& barCodeName = rsName(head, 164);
  for (CXmlNode picture : body.selectNodes(pictures)) {
    const std::wstring icn = sXMLGetAttrib(picture, icnName);
    const std::wstring& file = module.rsGetEntiFile(icn);
    const CGraph* graphic = file.empty() ? nullptr : files.mFindGraphic(file);
    // With no graphic there is no file name to write either, so the picture gets the state alone.
    // A known graphic that is missing on disk or defective still reaches WriteOutputFile below,
    // but gets no size.
    if (graphic == nullptr) {
      picture.SetAttribute(rsVX(8), L"unavail");
      continue;
    }
    const std::wstring name = picture.sBaseName();
    // The bar code name can be empty for a schema; it is tested first so that an empty name is not
    // taken as a match.
    const bool symbol = name == symbolName || (!barCodeName.empty() && name == barCodeName);
    if (!graphic->oExists())
      picture.SetAttribute(rsVX(8), L"unavail");
    else if (graphic->oIsDefect())
      picture.SetAttribute(rsVX(8), L"defect");
    else
      WriteSize(picture, *graphic, icn, symbol, head, symScale, previewHtml);
    WriteOutputFile(picture, *graphic, symbol, previewHtml);
  }
}

void WriteAttMedia(const CMod& module, const CXmlNode& node, const SFileLookup& files) {
  const CFileHead* head = module.pGetFileHead();
  const std::wstring& media = rsName(head, 177);
  const std::wstring& object = rsName(head, 178);
  // Both names go into the path expression below, which would be malformed if either were empty.
  if (media.empty() || object.empty()) {
    (void)node.eType();
    return;
  }
  const std::wstring& entityName = rsName(head, 14);
  for (CXmlNode element : node.selectNodes(L".//" + media + L"/" + object)) {
    const std::wstring& file = module.rsGetEntiFile(sXMLGetAttrib(element, entityName));
    const CMedia* medium = file.empty() ? nullptr : files.mFindMedia(file);
    if (medium == nullptr) {
      element.SetAttribute(rsVX(8), L"unavail");
      continue;
    }
    // The MP4 file takes precedence over the object's own file. Its name is written before the
    // state is tested, so missing and defective objects carry it as well.
    const std::wstring& shipped = medium->rsGetMP4File().empty() ? medium->rsGetFile() : medium->rsGetMP4File();
    element.SetAttribute(rsVX(4), sForwardSlashes(shipped));
    if (!medium->oExists())
      element.SetAttribute(rsVX(8), L"unavail");
    else if (medium->oIsDefect())
      element.SetAttribute(rsVX(8), L"defect");
  }
}

}  // namespace pressel_annot

void CMod::Write_attimg(const CXmlNode& body) {
  // Without a run the lookup finds no graphic, so the scale of 100 merely fills the argument and
  // does not reach the XML.
  pressel_annot::WriteAttImg(*this, body, pressel_annot::GetRunFileLookup(mpRun),
                              mpRun != nullptr ? mpRun->uGetSymScale() : 100, pressel_annot::oIsRunPrvwHTML(mpRun));
}

void CMod::Write_attmedia(const CXmlNode& node) {
  pressel_annot::WriteAttMedia(*this, node, pressel_annot::GetRunFileLookup(mpRun));
}
