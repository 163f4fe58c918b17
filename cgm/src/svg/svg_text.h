// Pieces of SVG text shared by the element conversions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "fundel/numbers.h"
#include "metafold/svg_written_path.h"

namespace metafold_svg {

// Appends ";name:value", or nothing for an empty value.
inline void AppendPiece(std::string& out, std::string_view name, std::string_view value) {
  if (value.empty()) return;
  out += ';';
  out += name;
  out += ':';
  out += value;
}

// ";name:value", or nothing for an empty value.
inline std::string sPiece(const char* name, const std::string& value) {
  std::string text;
  AppendPiece(text, name, value);
  return text;
}

// A path element with its data and the style joined of the pieces given.
inline void AppendPath(std::string& out, std::string_view data, std::initializer_list<std::string_view> style) {
  std::size_t size = data.size() + 23;
  for (std::string_view piece : style) size += piece.size();
  out.reserve(out.size() + size);
  out += "<path d=\"";
  out += data;
  out += "\" style=\"";
  for (std::string_view piece : style) out += piece;
  out += "\"/>\r\n";
}

// Notes the path written from begin in the plain form (metafold/svg_written_path.h),
// its data ending at dataEnd, its style at styleEnd and the text at end,
// where the optimiser may take it as it stands.
inline void NoteWrittenPath(std::vector<SSvgWrittenPath>* written, std::size_t begin, std::size_t dataEnd,
                            std::size_t styleEnd, std::size_t end) {
  if (written && dataEnd - (begin + SSvgWrittenPath::kDataOffset) <= kSvgWrittenValueMax &&
      styleEnd - (dataEnd + SSvgWrittenPath::kStyleOffset) <= kSvgWrittenValueMax && end <= kSvgWrittenTextMax)
    written->push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(dataEnd),
                        static_cast<std::uint32_t>(styleEnd)});
}

inline std::string sPath(const std::string& data, const std::string& style) {
  std::string text;
  AppendPath(text, data, {style});
  return text;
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
