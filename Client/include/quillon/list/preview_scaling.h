// Where and how large the preview picture is drawn in its pane. No widgets.
#pragma once

struct SPreviewPlacement {
  bool mbDraw = false;  // false: a zero-sized picture or an empty pane
  int miX = 0;
  int miY = 0;
  int miWidth = 0;
  int miHeight = 0;
};

// A picture as wide or as tall as the pane or larger is fitted to the pane
// keeping its proportions (sizes truncated); a smaller one keeps its size.
// Either way it is centred.
SPreviewPlacement PlacePreview(int imageWidth, int imageHeight, int paneWidth, int paneHeight);
