// Pieces of SVG text shared by the element conversions.
#pragma once

#include <initializer_list>
#include <string>

#include "fundel/numbers.h"

namespace metafold_svg {

// ";name:value", or nothing for an empty value.
inline std::string sPiece(const char* name, const std::string& value) {
  if (value.empty()) return {};
  return std::string(";") + name + ":" + value;
}

inline std::string sPath(const std::string& data, const std::string& style) {
  return "<path d=\"" + data + "\" style=\"" + style + "\"/>\r\n";
}

// The pieces joined by ";", the empty ones left out.
inline std::string sJoinStyle(std::initializer_list<std::string> pieces) {
  std::string style;
  for (const std::string& piece : pieces) {
    if (piece.empty()) continue;
    if (!style.empty()) style += ';';
    style += piece;
  }
  return style;
}

// " style=\"...\"", or nothing for an empty style.
inline std::string sStyleAttr(const std::string& style) {
  return style.empty() ? std::string() : " style=\"" + style + "\"";
}

inline std::string sComp(double value) { return sGetStrDblCompA(value); }

}  // namespace metafold_svg
