// Running headers and footers: the block of a headfoot element, which turns
// its cells into a master content and page-number fields.
#pragma once

#include <memory>
#include <vector>

#include "layout/render.h"

// One placed cell of a header or footer line.
struct SHeadFootCell {
  std::unique_ptr<CPDFRenderBlock> pCBlock;
  double dWidth = 0;
  bool oShrunk = false;
  // A pagenum or pagecount element lies below the cell.
  bool oPageNum = false;
  // 0 left, 1 right, 2 centre.
  DWORD uPos = 0;
  bool oHeader = false;
  // Rules drawn with the line (on its first cell only).
  DWORD uRules = 0;
};

// The block of a headfoot element. From the next page on (the first page at
// once) every page gets the fixed cells as a master and one page-number
// content per cell with a page number. Throws 38310 for an unknown cell
// position.
class CPDFHeader : public CPDFRenderBlock {
 public:
  CPDFHeader(CPDFRenderBlock& parent, int kind, bool forceBreak);
  void Build(const CXmlNode& element) override;
  // Shortens the cells wider than the text width / cellCount, with an
  // ellipsis.
  void ShrinkCells(std::vector<SHeadFootCell*>& line, int cellCount);

 private:
  using Line = std::vector<std::unique_ptr<SHeadFootCell>>;
  void PlaceLine(Line& line, std::size_t index, DWORD headerLines, DWORD footerLines, bool& fixed);

  std::vector<Line> mvLines;
  bool moForceBreak;
  // The running positions of the left, right and centre cells.
  double madPos[3] = {0, 0, 0};
};
