// The graphics of a replay that can fall on the page being written.
#include "content/graphic_window.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace {

// Spans and the text area are compared in page space that differs from the
// graphics' own tests by rounding only: a point of slack keeps every graphic
// those tests could accept.
constexpr double kFolivoSpanSlack = 1.0;

}  // namespace

CPDFGraphicWindow::CPDFGraphicWindow(const std::vector<CPDFOperGraphic*>& graphics)
    : mrvGraphics(graphics),
      mvLow(graphics.size()),
      mvHigh(graphics.size()),
      mvApplied(graphics.size(), 0),
      mvByHigh(graphics.size()) {
  for (std::size_t i = 0; i < graphics.size(); ++i) graphics[i]->GetSpan(mvLow[i], mvHigh[i]);
  std::iota(mvByHigh.begin(), mvByHigh.end(), std::size_t{0});
  std::stable_sort(mvByHigh.begin(), mvByHigh.end(),
                   [this](std::size_t a, std::size_t b) { return mvHigh[a] > mvHigh[b]; });
}

void CPDFGraphicWindow::Shift(double dy) {
  // Moved back down (or by no number): the graphics passed may come back.
  if (!(dy >= 0)) Restart();
  mvShifts.push_back(dy);
  mdOffset += dy;
}

void CPDFGraphicWindow::Settle(CPDFOper& op, std::size_t& applied) const {
  if (applied >= mvShifts.size()) return;
  op.ShiftEach(std::span<const double>(mvShifts).subspan(applied));
  applied = mvShifts.size();
}

void CPDFGraphicWindow::Restart() {
  muReached = 0;
  mvActive.clear();
}

void CPDFGraphicWindow::Settle(std::size_t index) { Settle(*mrvGraphics[index], mvApplied[index]); }

const std::vector<CPDFOperGraphic*>& CPDFGraphicWindow::rvGetNear(double bottom, double top) {
  if (moAsked && (bottom != mdBottom || top != mdTop)) Restart();
  moAsked = true;
  mdBottom = bottom;
  mdTop = top;
  // Those that reach up into the area now, in drawing order, join the ones
  // reached before; those whose lowest point is above the area are passed.
  const std::size_t before = mvActive.size();
  for (; muReached < mvByHigh.size() && mvHigh[mvByHigh[muReached]] + mdOffset > bottom - kFolivoSpanSlack;
       ++muReached)
    mvActive.push_back(mvByHigh[muReached]);
  const auto fresh = mvActive.begin() + static_cast<std::ptrdiff_t>(before);
  std::sort(fresh, mvActive.end());
  std::inplace_merge(mvActive.begin(), fresh, mvActive.end());
  std::erase_if(mvActive, [&](std::size_t i) { return mvLow[i] + mdOffset > top + kFolivoSpanSlack; });
  mvResult.clear();
  for (std::size_t i : mvActive) {
    Settle(i);
    mvResult.push_back(mrvGraphics[i]);
  }
  return mvResult;
}

const std::vector<CPDFOperGraphic*>& CPDFGraphicWindow::rvGetAll() {
  for (std::size_t i = 0; i < mrvGraphics.size(); ++i) Settle(i);
  return mrvGraphics;
}
