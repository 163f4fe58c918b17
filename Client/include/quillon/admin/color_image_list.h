// Images of activity colours in an image list, drawn on first use and kept:
// a set of colour numbers as 16x16 stripes (one colour: the workflow
// dialogs), or colour texts side by side (the document lists).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fenestra/image_list.h"

// The pixels of a colour set, bottom row first, each colour number as the
// pixel's 32-bit value: up to 8 colours as vertical stripes of whole columns,
// more as runs of pixels taken column by column.
std::array<std::uint32_t, 256> aDrawColorStripes(const std::vector<std::uint32_t>& colors);

class CColorImageList {
 public:
  explicit CColorImageList(CImageList& images) : mrImages(images) {}
  // The index of the image of the colour set; an empty set draws black.
  unsigned uGetImage(const std::vector<std::uint32_t>& colors);
  // The index of the image of the colour 0x00RRGGBB.
  unsigned uGetImage(std::uint32_t color) { return uGetImage(std::vector<std::uint32_t>{color}); }
  // The index of the image of the colour texts ("#rrggbb", a colour name or
  // "r,g,b") drawn as stripes; -1 for no colours.
  int uGetImage(const std::vector<std::wstring>& colors);

 private:
  CImageList& mrImages;
  std::map<std::vector<std::uint32_t>, unsigned> mmapColorSets;
  std::map<std::vector<std::wstring>, int> mmapSets;
};
