// Icons drawn from sets of colours (an activity's colours), added to a list's
// status images on first use and cached per colour set.
#pragma once

#include <map>
#include <string>
#include <vector>

class CImageList;

class CColorImageList {
 public:
  // The image list that receives the icons; it must outlive this object.
  void SetImageList(CImageList* images) { mpImages = images; }
  // The index of the icon for the colours ("#rrggbb", a colour name or
  // "r,g,b"), drawn as stripes side by side; -1 without an image list or
  // colours.
  int uGetImage(const std::vector<std::wstring>& colors);

 private:
  CImageList* mpImages = nullptr;
  std::map<std::vector<std::wstring>, int> mmapIcons;
};
