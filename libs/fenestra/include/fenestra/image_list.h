// CImageList: an ordered list of icons of one size, the image store of trees,
// lists and tool bars.
#pragma once

#include <QIcon>
#include <QSize>

#include <vector>

#include "win/types.h"

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

class CImageList {
 public:
  // Sets the image size and empties the list; the flags and counts are
  // accepted for the callers' sake (the list grows as needed).
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL DeleteImageList();
  bool oIsCreated() const { return mbCreated; }
  QSize GetImageSize() const { return mSize; }
  // Appends the icon; its index, -1 when the list was not created.
  int Add(const QIcon& icon);
  int GetImageCount() const { return static_cast<int>(mvIcons.size()); }
  // The image as an icon; null for an index out of range.
  QIcon ExtractIcon(int index) const;

 private:
  bool mbCreated = false;
  QSize mSize;
  std::vector<QIcon> mvIcons;
};
