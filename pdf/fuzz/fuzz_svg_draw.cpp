// SVG text of any bytes drawn into a content object.
#include <cstdint>
#include <string>

#include "folivo/objects.h"
#include "fundel/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Always taken as text: a path would read files.
  const std::string svg = "<?xml" + std::string(reinterpret_cast<const char*>(data), size);
  CPDFObjContent content(2);
  try {
    content.DrawImageSVG(10, 10, 200, 100, svg, 0);
  } catch (const CVXExceptionA&) {
  } catch (const CVXExceptionW&) {
  }
  return 0;
}
