/*
 * Keeps icons under the index that Add returns, counted from 0. Add answers -1 until Create has
 * accepted a positive size, and Create and DeleteImageList both empty the list, so indexes handed
 * out earlier no longer hold.
 */
#include "fenestra/image_list.h"

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
  if (cx <= 0 || cy <= 0) return FALSE;
  mSize = QSize(cx, cy);
  mvIcons.clear();
  mbCreated = true;
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  bool was = mbCreated;
  mvIcons.clear();
  mbCreated = false;
  return was ? TRUE : FALSE;
}

int CImageList::Add(const QIcon& icon) {
  if (!mbCreated) return -1;
  mvIcons.push_back(icon);
  return static_cast<int>(mvIcons.size()) - 1;
}

QIcon CImageList::ExtractIcon(int index) const {
  if (index < 0 || index >= GetImageCount()) return {};
  return mvIcons[static_cast<std::size_t>(index)];
}
