// Transform attributes of any bytes through the five readers and the compact
// number format: no crash, nothing non-finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fundel/convert.h"
#include "fundel/xml_dom.h"
#include "svg/svg_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CXmlDocument doc = pCXMLCreateInstanceW();
  if (!doc.loadXML(L"<svg><g/></svg>")) return 0;
  CXmlNode root = doc.documentElement();
  CXmlNode node = root.firstChild();
  std::wstring wide = sToWString(text);
  for (wchar_t& c : wide)
    if (c < 0x20 && c != L'\t' && c != L'\n' && c != L'\r') c = L' ';
  node.SetAttribute(L"transform", wide);
  const std::string path = "f.svg";
  const CPDFSvgDraw context(root, nullptr, nullptr, nullptr, nullptr, node, nullptr, &path, nullptr, 0, 0, 0, 0, 1,
                            1, 0, 0);
  const CPDFSvgDraw::SRotation rotation = context.SGetRotation();
  const SPoint scale = context.SGetScale(), shift = context.SGetTranslate();
  const CPDFSvgDraw::SSkew skew = context.SGetSkew();
  const double values[] = {rotation.dAngle, rotation.dX, rotation.dY, context.dGetRotation(), scale.x, scale.y,
                           shift.x,         shift.y,     skew.dX,     skew.dY};
  for (double value : values) {
    if (!std::isfinite(value)) std::abort();
    const std::string compact = CPDFSvgDraw::sFormatCompact(value);
    if (compact.find("nan") != std::string::npos || compact.find("inf") != std::string::npos) std::abort();
  }
  return 0;
}
