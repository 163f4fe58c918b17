// Path data and polyline points of any bytes: no crash, no non-finite number
// in the operators.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "folivo/formats.h"
#include "svg/svg_draw.h"
#include "svg_fuzz_node.h"

// Sets the input as both the d and the points attribute of one path element, then runs the path
// parser and the polyline drawing over it, with one string shared for the output.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CXmlDocument doc;
  CXmlNode node;
  if (!oSvgFuzzNode(data, size, L"<svg><path transform='rotate(30 5 5)'/></svg>", {L"d", L"points"}, doc, node)) return 0;
  const CXmlNode root = doc.documentElement();
  const std::string path = "f.svg";
  std::string out;
  CPDFSvgFormat state, format;
  format.muStrokeColor = 0;
  CPDFSvgDraw context(root, nullptr, nullptr, &state, &format, node, nullptr, &path, &out, 10, 10, 200, 100, 1.5,
                      0.5, 3, 4);
  CPDFSvgPath parser(context, context.SGetRotation());
  CPDFSvgPath::ParseSvgPathData(parser);
  context.DrawPolyline();
  // A non-finite double prints as nan or inf, so one text search covers both drawing calls.
  if (out.find("nan") != std::string::npos || out.find("inf") != std::string::npos) std::abort();
  return 0;
}
