// Transform attributes of any bytes through the five readers and the compact
// number format: no crash, nothing non-finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "svg/svg_draw.h"
#include "svg_fuzz_node.h"

// Sets the input as the transform attribute of a g element and reads it through one drawing
// context, gathering ten numbers from the five readers. A value that is not finite, or whose
// compact text shows nan or inf, aborts the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CXmlDocument doc;
  CXmlNode node;
  if (!oSvgFuzzNode(data, size, L"<svg><g/></svg>", {L"transform"}, doc, node)) return 0;
  const CXmlNode root = doc.documentElement();
  const std::string path = "f.svg";
  const CPDFSvgDraw context(root, nullptr, nullptr, nullptr, nullptr, node, nullptr, &path, nullptr, 0, 0, 0, 0, 1,
                            1, 0, 0);
  const CPDFSvgDraw::SRotation rotation = context.SGetRotation();
  const SPoint scale = context.SGetScale(), shift = context.SGetTranslate();
  const CPDFSvgDraw::SSkew skew = context.SGetSkew();
  const double values[] = {rotation.dAngle, rotation.dX, rotation.dY, context.dGetRotation(), scale.x, scale.y,
                           shift.x,         shift.y,     skew.dX,     skew.dY};
  for (double value : values) {
    // Tested before formatting, so the text search below can only fail on something the formatter
    // made of a finite value.
    if (!std::isfinite(value)) std::abort();
    const std::string compact = CPDFSvgDraw::sFormatCompact(value);
    if (compact.find("nan") != std::string::npos || compact.find("inf") != std::string::npos) std::abort();
  }
  return 0;
}
