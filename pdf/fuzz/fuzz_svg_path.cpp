// Path data and polyline points of any bytes: no crash, no non-finite number
// in the operators.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "folivo/formats.h"
#include "fundel/convert.h"
#include "fundel/xml_dom.h"
#include "svg/svg_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CXmlDocument doc = pCXMLCreateInstanceW();
  if (!doc.loadXML(L"<svg><path transform='rotate(30 5 5)'/></svg>")) return 0;
  CXmlNode root = doc.documentElement();
  CXmlNode node = root.firstChild();
  std::wstring wide = sToWString(text);
  for (wchar_t& c : wide)
    if (c < 0x20 && c != L'\t' && c != L'\n' && c != L'\r') c = L' ';
  node.SetAttribute(L"d", wide);
  node.SetAttribute(L"points", wide);
  const std::string path = "f.svg";
  std::string out;
  CPDFSvgFormat state, format;
  format.muStrokeColor = 0;
  CPDFSvgDraw context(root, nullptr, nullptr, &state, &format, node, nullptr, &path, &out, 10, 10, 200, 100, 1.5,
                      0.5, 3, 4);
  CPDFSvgPath parser(context, context.SGetRotation());
  CPDFSvgPath::ParseSvgPathData(parser);
  context.DrawPolyline();
  if (out.find("nan") != std::string::npos || out.find("inf") != std::string::npos) std::abort();
  return 0;
}
