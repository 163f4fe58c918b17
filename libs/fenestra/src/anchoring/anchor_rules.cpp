// The anchoring arithmetic.
#include "fenestra/anchoring.h"

// Keeps a control aligned with the right and bottom client edges: AnchorControl stores its
// distances while the layout is known, and AnchorLayout turns them back into a rectangle for a new
// client size.
void AnchorControl(SAnchorRecord& record, DWORD bits, const SAnchorRect& client, const SAnchorRect& control) {
  if (bits & 3) {
    record.iRightDist = client.iRight - control.iLeft;
    record.iBottomDist = client.iBottom - control.iTop;
  }
  if (bits & 12) {
    record.iWidthDiff = client.iRight - control.iWidth();
    record.iHeightDiff = client.iBottom - control.iHeight();
  }
  record.uBits |= bits;
}

SAnchorRect AnchorLayout(const SAnchorRecord& record, const SAnchorRect& current, int w, int h, bool& move,
                         bool& size) {
  const DWORD bits = record.uBits;
  // With client width 400 and left edge 300, iRightDist is 100, so at width 500 x becomes 400.
  int x = (bits & 1) ? w - record.iRightDist : current.iLeft;
  int y = (bits & 2) ? h - record.iBottomDist : current.iTop;
  int cx = (bits & 4) ? w - record.iWidthDiff : current.iWidth();
  int cy = (bits & 8) ? h - record.iHeightDiff : current.iHeight();
  move = (bits & 3) != 0;
  size = (bits & 12) != 0;
  return {x, y, x + cx, y + cy};
}
