// The placement of the preview picture in its pane.
#include "quillon/list/preview_scaling.h"

SPreviewPlacement PlacePreview(int imageWidth, int imageHeight, int paneWidth, int paneHeight) {
  SPreviewPlacement placement;
  if (imageWidth <= 0 || imageHeight <= 0 || paneWidth <= 0 || paneHeight <= 0) return placement;
  int width = imageWidth;
  int height = imageHeight;
  if (imageWidth >= paneWidth || imageHeight >= paneHeight) {
    const double imageRatio = static_cast<double>(imageHeight) / imageWidth;
    if (static_cast<double>(paneHeight) / paneWidth > imageRatio) {
      width = paneWidth;
      height = static_cast<int>(paneWidth * imageRatio);
    } else {
      width = static_cast<int>(static_cast<double>(imageWidth) / imageHeight * paneHeight);
      height = paneHeight;
    }
  }
  placement.mbDraw = true;
  placement.miWidth = width;
  placement.miHeight = height;
  placement.miX = (paneWidth - width) / 2;
  placement.miY = (paneHeight - height) / 2;
  return placement;
}
