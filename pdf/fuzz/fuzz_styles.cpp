// A style text of any bytes: parsed as a sheet and as a style attribute,
// applied to formats, and read as an SVG style attribute.
#include <cstdint>
#include <string>

#include "folivo/styles.h"
#include "fundel/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (bool attribute : {false, true}) {
    CPDFCSS css;
    try {
      css.Parse(text, attribute);
    } catch (const CVXExceptionA&) {
    }
    CPDFBlkFormat block;
    CPDFInlFormat inl;
    CPDFSvgFormat svg;
    if (!css.oIsEmpty()) {
      css.ChangeFormat(&block, &inl);
      css.ChangeFormat(&block, &svg);
    }
    CPDFCSS copy(css);
    copy.ChangeFormat(nullptr, &svg, "p", "");
  }
  CPDFSvgFormat svg;
  try {
    CPDFCSS::ChangeFormatSVG(&svg, text);
  } catch (const CVXExceptionA&) {
  }
  return 0;
}
