// A ruled grid as PDF path operators: horizontal and vertical lines, each
// with its own position and width, running between the outermost lines of
// the other set. A plain value: copies are independent.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CPDFPageGrid {
 public:
  CPDFPageGrid() = default;

  // Position and width in points.
  void AddHorizPT(double position, double width) { mvHoriz.emplace_back(position, width); }
  void AddVertiPT(double position, double width) { mvVerti.emplace_back(position, width); }
  // Position in millimetres, width in points.
  void AddHorizMM(double position, double width) { AddHorizPT(position / 0.3527, width); }
  void AddVertiMM(double position, double width) { AddVertiPT(position / 0.3527, width); }
  void Reset() {
    mvHoriz.clear();
    mvVerti.clear();
  }
  // One stroked path per line, horizontal lines first; empty while either
  // set has fewer than two lines.
  std::string sGetStream() const;

 private:
  std::vector<std::pair<double, double>> mvHoriz;
  std::vector<std::pair<double, double>> mvVerti;
};
