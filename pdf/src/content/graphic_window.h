// The graphics of a replay onto pages that can fall on the page being
// written. Every page break moves all graphics up by what the page left
// holds; the window records the breaks' offsets and moves a graphic only
// when it may be drawn (by each offset it missed, in turn, so that it ends
// where moving it at every break would have put it), so a break costs what
// the page holds rather than what the replay holds.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "layout/operators.h"

class CPDFGraphicWindow {
 public:
  // The graphics in their drawing order, at their positions now; the
  // window does not own them.
  explicit CPDFGraphicWindow(const std::vector<CPDFOperGraphic*>& graphics);

  // Every graphic moves up by dy.
  void Shift(double dy);
  // Moves another operation by the offsets recorded since the count of
  // them it has (which it then has).
  void Settle(CPDFOper& op, std::size_t& applied) const;

  // The graphics whose span reaches the text area from bottom to top (page
  // space), in drawing order, moved to where they are now. The others
  // cannot be visible there.
  const std::vector<CPDFOperGraphic*>& rvGetNear(double bottom, double top);
  // Every graphic, moved to where it is now.
  const std::vector<CPDFOperGraphic*>& rvGetAll();

 private:
  void Settle(std::size_t index);
  void Restart();

  const std::vector<CPDFOperGraphic*>& mrvGraphics;
  std::vector<double> mvLow, mvHigh;  // the spans before any offset
  std::vector<double> mvShifts;       // the offsets of the breaks, in turn
  std::vector<std::size_t> mvApplied; // the count of them each graphic has
  std::vector<std::size_t> mvByHigh;  // indices, highest span first
  std::size_t muReached = 0;          // mvByHigh's entries that reached a text area
  std::vector<std::size_t> mvActive;  // reached and not passed, ascending
  std::vector<CPDFOperGraphic*> mvResult;
  double mdOffset = 0;  // their sum, for the spans' tests
  // The text area of the last question; the graphics passed are dropped
  // for good only while it and the offset do not go back.
  double mdBottom = 0, mdTop = 0;
  bool moAsked = false;
};
