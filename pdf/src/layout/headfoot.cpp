// Headers and footers: cells laid out without line breaks, shortened when
// a line overflows, placed on the header or footer baselines, and handed to
// a master or to page-number fields.
#include "layout/headfoot.h"

#include <cstdlib>

#include "folivo/document.h"
#include "folivo/message_ids.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/text_tests.h"
#include "helper/attribute_text.h"
#include "layout/oper_lists.h"
#include "layout/operators.h"
#include "library/globals.h"

// Lays out each cell as a block of its own on one unbroken line, shortens the cells of an overfull
// line, and places the lines once all of them are known, since their heights depend on the line
// counts. Cells with page numbers are handed to the renderer one by one; the others gather in this
// block's output, which then moves into a new master. Build drives all of this and may end with a
// page break that the parent block has to follow.
CPDFHeader::CPDFHeader(CPDFRenderBlock& parent, int kind, bool forceBreak)
    : CPDFRenderBlock(kind, parent, nullptr), moForceBreak(forceBreak) {
  mdFontSize = 7;
  mdLineHeight = 8.05;
}

void CPDFHeader::ShrinkCells(std::vector<SHeadFootCell*>& line, int cellCount) {
  // Each cell is entitled to an equal part of the body width: 480 with three cells gives 160.
  const double share = mrCRender.rCGetSource().rSGetDimParam().dBodyWidth / cellCount;
  double sum = 0, total = 0;
  for (SHeadFootCell* cell : line)
    if (cell->dWidth > share) {
      cell->oShrunk = true;
      sum += cell->dWidth;
      total += share;
    }
  // No cell is too wide, and the division below needs a sum above zero.
  if (sum <= 0) return;
  for (SHeadFootCell* cell : line)
    if (cell->oShrunk) {
      // The wide cells divide their joint share by width, less 5 percent: with a share of 160,
      // widths 200 and 300 get 320 x 200 / 500 x 0.95 = 121.6 and 182.4.
      cell->pCBlock->TruncateToWidth(total * cell->dWidth / sum * 0.95);
      // Measured again, because placement needs the width after the cut.
      cell->dWidth = cell->pCBlock->dGetContentWidth();
    }
}

void CPDFHeader::Build(const CXmlNode& element) {
  CPDFMain& doc = rCGetDoc();
  CPDFSource& source = mrCRender.rCGetSource();
  const SDimParam& dims = source.rSGetDimParam();
  // Read before anything changes, as SetHasHeader below would hide whether an earlier element had
  // set headers.
  const bool hadHeaders = mrCRender.oHasHeaders();
  mrCRender.ClearAllMasters();
  DWORD headerLines = 0, footerLines = 0, underline = 0, overline = 0;
  const auto& positions = rSGetFolivoGlobals().mHeaderAligns;
  // XPath returns the union in document order, and the lines are numbered through in that order.
  for (const CXmlNode& part : element.selectNodes(L"header|footer")) {
    const bool header = part.sNodeName() == L"header";
    const CXmlNodeList lines = part.selectNodes(L"line");
    const std::string rule = folivo_attributes::sAttribText(part, header ? "underline" : "overline");
    (header ? headerLines : footerLines) = static_cast<DWORD>(lines.length());
    if (oIsNumber(rule)) (header ? underline : overline) = static_cast<DWORD>(std::atoi(rule.c_str()));
    for (LONG index = 0; index < lines.length(); ++index) {
      const CXmlNodeList cells = lines.item(index).selectNodes(L"cell");
      const int count = static_cast<int>(cells.length());
      // Protects the division by count and the access to the line's first cell.
      if (count == 0) continue;
      // One slot per position: a second cell at the same position replaces the first.
      std::unique_ptr<SHeadFootCell> slots[3];
      bool overflow = false;
      for (const CXmlNode& cellElement : cells) {
        const std::string pos = folivo_attributes::sAttribText(cellElement, "pos");
        const auto found = positions.find(pos);
        if (found == positions.end()) throw CVXExceptionA(folivo_msg::kUnknownHeaderFooterPosition, pos);
        auto cell = std::make_unique<SHeadFootCell>();
        cell->oHeader = header;
        cell->uPos = found->second;
        cell->oPageNum = static_cast<bool>(cellElement.selectSingleNode(L".//pagenum|.//pagecount"));
        cell->pCBlock = std::make_unique<CPDFRenderBlock>(eHtmlBody, *this, nullptr);
        CPDFRenderBlock& block = *cell->pCBlock;
        // Cells at the same position share one running height across the lines.
        block.mpdY = &madPos[cell->uPos];
        // Practically unlimited, so the cell's text does not wrap.
        block.mdWidth = 2147483647.0;
        // The cell's place gives its alignment: its lines start at its left
        // edge in either direction.
        block.rCGetBlkFormat().moTextAlignGiven = true;
        block.mdFontSize = dims.dHeaderFontSize;
        block.mdLineHeight = dims.dHeaderFontSize * 1.15;
        block.meFont = CPDFObjFont::eHelvetica;
        block.Build(cellElement);
        block.LayoutLines();
        cell->dWidth = block.dGetContentWidth();
        if (cell->dWidth > dims.dBodyWidth / count) overflow = true;
        slots[cell->uPos] = std::move(cell);
      }
      Line line;
      // Left, centre, right: PlaceLine looks at the neighbours of the centre cell and needs this
      // order.
      for (DWORD pos : {0u, 2u, 1u})
        if (slots[pos]) line.push_back(std::move(slots[pos]));
      if (overflow) {
        std::vector<SHeadFootCell*> cellsOfLine;
        for (auto& cell : line) cellsOfLine.push_back(cell.get());
        ShrinkCells(cellsOfLine, count);
      }
      if (!header && index == 0 && overline != 0) line.front()->uRules = overline;
      if (header && index == lines.length() - 1 && underline != 0) line.front()->uRules = underline;
      mvLines.push_back(std::move(line));
    }
  }
  bool fixed = false;
  // Waits until both parts are read, because a footer line's height depends on the total number of
  // lines.
  for (std::size_t i = 0; i < mvLines.size(); ++i) PlaceLine(mvLines[i], i, headerLines, footerLines, fixed);

  // Without a fixed cell there is nothing to repeat, so no master is made.
  if (fixed) {
    CPDFObjContent* master = doc.pCAddMaster();
    master->SetIsMaster(true);
    master->StartText(dims.dHeaderFontSize, doc.pCAddFont(CPDFObjFont::eHelvetica), dims.dHeaderFontSize * 1.15);
    master->SetRender(&mrCRender);
    mrCRender.AddMaster(master);
    mrCRender.SetHasHeader();
    // The first header of a document still on its first page applies to that page at once.
    if (!hadHeaders && source.rvGetPages().size() == 1 && mrCRender.pCGetCurrPage())
      mrCRender.pCGetCurrPage()->AddMasterContent(master);
    mpCOutput->SetParent(master);
    mpCOutput->OutToParent();
  }
  // No break is needed when the first page has just received its first header.
  if (moForceBreak && (hadHeaders || source.rvGetPages().size() != 1) && mpCParent) {
    mpCOutput->SetParent(mpCParent->mpCOutput);
    mpCOutput->StartNewPage(false);
    mpCOutput->OutToParent();
    // The break may have moved the output to another parent; the parent block then continues there
    // with its height set anew.
    CPDFObjBase* ended = mpCOutput->pCGetParent();
    if (ended && ended != mpCParent->mpCOutput) {
      mpCParent->SetOutput(ended);
      *mpdY = ended->oIsBaseStream() ? -static_cast<CPDFObjBaseStream*>(ended)->dGetUsedHeight() : 0;
    }
  }
  // What the layout still records for this block goes nowhere.
  mpCOutput->SetParent(nullptr);
}

void CPDFHeader::PlaceLine(Line& line, std::size_t index, DWORD headerLines, DWORD footerLines, bool& fixed) {
  const SDimParam& dims = mrCRender.rCGetSource().rSGetDimParam();
  const double width = dims.dBodyWidth;
  for (std::size_t k = 0; k < line.size(); ++k) {
    SHeadFootCell& cell = *line[k];
    double x = 0;
    if (cell.uPos == 1) {
      x = width - cell.dWidth;
    } else if (cell.uPos == 2) {
      // A shortened centre cell starts where a shortened left one ends, or at a third of the width
      // if its right neighbour was shortened. Otherwise it is centred: 100 in 480 starts at 190.
      if (k > 0 && line[k - 1]->oShrunk && cell.oShrunk)
        x = line[k - 1]->dWidth;
      else if (k + 1 < line.size() && line[k + 1]->oShrunk && cell.oShrunk)
        x = width / 3;
      else
        x = (width - cell.dWidth) * 0.5;
    }
    const double i = static_cast<double>(index);
    // Lines are 8 apart. Two header lines stand at dHeaderY + 5 and - 3; with one header and two
    // footer lines, the footers stand at dFooterY + 1 and - 7.
    const double y = cell.oHeader ? dims.dHeaderY + (headerLines >= 2 ? 5 : 0) - 8 * i
                                  : dims.dFooterY - (footerLines >= 2 ? 7 : 0) +
                                        8 * (static_cast<double>(headerLines + footerLines) - i - 1);
    CPDFRenderBlock& block = *cell.pCBlock;
    block.mpCOutput->SetTextPosAbs(x + dims.dLeftMargin, y);
    for (DWORD r = 1; r <= cell.uRules; ++r) {
      // Rules go below a header line and above a footer line, 1.4 apart.
      const double ruleY = cell.oHeader ? y - 7 - 1.4 * r : y + 1.4 * r;
      block.mpCOutput->DrawLineHorizontal(dims.dLeftMargin, ruleY, width, 0x606060u);
    }
    block.FlushCommands();
    mdUsedHeight += block.dGetUsedHeight();
    if (cell.oPageNum) {
      // Its number differs from page to page, so the cell stays out of the master.
      mrCRender.AddPageNum(block.mpCOutput, cell.uPos);
    } else {
      block.mpCOutput->OutToParent();
      fixed = true;
    }
  }
}
