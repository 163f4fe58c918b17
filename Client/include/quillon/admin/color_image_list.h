// One-colour images of activity colours in an image list, drawn on first
// use and kept. Only what the workflow dialogs use.
#pragma once

#include <cstdint>
#include <map>

#include "fenestra/image_list.h"

class CColorImageList {
 public:
  explicit CColorImageList(CImageList& images) : mrImages(images) {}
  // The index of the image of the colour 0x00RRGGBB.
  unsigned uGetImage(std::uint32_t color);

 private:
  CImageList& mrImages;
  std::map<std::uint32_t, unsigned> mmapImages;
};
