// Images of activity colours in an image list, drawn on first use and kept:
// one colour (the workflow dialogs) or a set of colours side by side (the
// document lists).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fenestra/image_list.h"

class CColorImageList {
 public:
  explicit CColorImageList(CImageList& images) : mrImages(images) {}
  // The index of the image of the colour 0x00RRGGBB.
  unsigned uGetImage(std::uint32_t color);
  // The index of the image of the colour texts ("#rrggbb", a colour name or
  // "r,g,b") drawn as stripes; -1 for no colours.
  int uGetImage(const std::vector<std::wstring>& colors);

 private:
  CImageList& mrImages;
  std::map<std::uint32_t, unsigned> mmapImages;
  std::map<std::vector<std::wstring>, int> mmapSets;
};
