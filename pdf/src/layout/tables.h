// Tables: the table block (column widths, rows and cells with their spans
// and vertical alignment), its cell blocks and the table's content object,
// which files the output by row group for the table operator.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/oper_lists.h"
#include "layout/render.h"

// The content object of a table: an operation list whose recording calls go
// to the current target: the list before the rows, the header rows, none
// (each handed-on body row becomes a list of its own), the footer rows, the
// list after the rows. Handed on, it passes its parent the
// before-operations, one table operator and the after-operations.
class CPDFObjTable : public CPDFObjOperList {
 public:
  enum eTarget { eTargetBefore, eTargetHead, eTargetBody, eTargetFoot, eTargetAfter };

  explicit CPDFObjTable(CPDFObjBase* parent);
  ~CPDFObjTable() override;

  void SetTarget(eTarget target);
  // The header rows add to element 0, the footer rows to element 1, each
  // body row appends its height and keep count.
  void AddRowHeight(double height, std::uint64_t keepCount);
  void SetTotal(double total, double topEdge) {
    mdTotal = total;
    mdTopEdge = topEdge;
  }
  const std::vector<double>& rvGetRowHeights() const { return mvRowHeights; }
  const std::vector<std::uint64_t>& rvGetKeepCounts() const { return mvKeepCounts; }
  std::size_t uGetBodyRowCount() const { return mvBody.size(); }

  void SetLastLineHeight(double) override {}
  void OutToParent() override;
  CPDFObjBase* pCOutOps(std::vector<CPDFOper*>& ops, CPDFOperTable* table) override;
  // Recorded with a break after, whatever the caller asks.
  void AddHexText(const std::string& hex, bool) override { CPDFObjOperList::AddHexText(hex, true); }
  void AddText(const std::string& text, bool) override { CPDFObjOperList::AddText(text, true); }
  // Not recorded: cell information is kept by the cells' own lists.
  void AddCellInfo(eCellInfo) override {}

 protected:
  CPDFObjOperList* pCRecordingList() override { return mpCTarget; }

 private:
  double mdTotal = 0;
  double mdTopEdge = 0;
  CPDFObjOperList mCBefore;
  CPDFObjOperList mCAfter;
  CPDFObjOperList mCHead;
  CPDFObjOperList mCFoot;
  std::vector<CPDFObjOperList*> mvBody;  // owned
  std::vector<double> mvRowHeights = {0, 0};
  std::vector<std::uint64_t> mvKeepCounts;
  CPDFObjOperList* mpCTarget;
};

// A table cell's block, with the list that takes the frames which are to
// reach over the full row height.
class CPDFRenderBlockCell : public CPDFRenderBlock {
 public:
  // output: the cell's list (not owned).
  CPDFRenderBlockCell(int kind, CPDFRenderBlock& parent, CPDFObjBase* output);
  CPDFObjBase* pCGetFrameList() override { return &mCFrames; }
  CPDFObjOperList& rCGetFrames() { return mCFrames; }

 private:
  CPDFObjOperList mCFrames;
};

struct STableCell {
  std::unique_ptr<CPDFObjOperListShift> pCList;
  std::unique_ptr<CPDFRenderBlockCell> pCBlock;
  std::unique_ptr<double> pdY;
  double dWidth = 0;
  double dReturnHeight = 0;
  double dContentHeight = 0;
  double dAvailHeight = 0;
  std::uint64_t uColspan = 1;
  std::uint64_t uRowspan = 1;
  std::uint64_t uStartRow = 0;
  // The text move and shift the cell's list gets when handed on.
  double dMoveX = 0, dMoveY = 0, dShiftX = 0, dShiftY = 0;
};

struct STableRow {
  std::vector<std::unique_ptr<STableCell>> vCells;
  std::vector<STableCell*> vOccupancy;  // per column, not owned
  std::unique_ptr<CPDFObjOperListShift> pCList;
  std::unique_ptr<CPDFRenderBlock> pCBlock;
  double dY = 0;
  double dHeight = 0;
  std::uint64_t uIndex = 0;
  std::uint64_t uKeep = 0;
};

// The block of a table element, writing into its CPDFObjTable.
class CPDFTable : public CPDFRenderBlock {
 public:
  // A table object under the parent's output; a running position of its
  // own, starting at the parent's.
  CPDFTable(CPDFRenderBlock& parent, int kind);
  void Build(const CXmlNode& element) override;
  // The height of all rows.
  double dGetUsedHeight() const override { return mdRowsHeight; }
  const std::vector<double>& rvGetColumnWidths() const { return mvColumns; }

 private:
  void SetColumnWidths(const CXmlNode& element);
  void LayoutRows(const CXmlNodeList& rows);
  void LayoutCells(const CXmlNode& element, STableRow& row);
  void FinishRow(STableRow& row);
  CPDFObjTable& rCGetTable() { return *static_cast<CPDFObjTable*>(mpCOutput); }

  std::unique_ptr<double> mpdOwnY;
  std::vector<double> mvColumns;
  std::vector<STableCell*> mvSpanning;
  double mdRowsHeight = 0;
};

// An img element, or text other than blanks, tabs and line ends, at any
// depth.
bool oHasVisibleContent(const CXmlNode& element);
// The innermost first element below the element gets one no-break space.
void FillEmptyCell(const CXmlNode& element);
// atoi's reading, saturating at the int range instead of overflowing.
long long lFolivoAtoi(const std::string& text);
