// Table objects: the content object that files a table's output by row
// group, and the table operator that writes it whole or split over pages.
#include <algorithm>
#include <memory>

#include "folivo/document.h"
#include "layout/oper_lists.h"
#include "layout/operators.h"
#include "layout/tables.h"
#include "library/messages.h"

// Sorts a table's recorded operations into before, header, footer and after lists or, while the
// target is null, into one new list per body row. OutToParent moves header, rows and footer into
// one CPDFOperTable and passes it to the parent between the before and after operations. The
// operator then writes itself whole through OutTo or over pages through pCOutSplit, which calls
// pCOutRowSplit for a row group too tall for the next page. Row heights keep one order throughout:
// header, footer, then the body rows. SetTarget has to run before the output it files.
CPDFObjTable::CPDFObjTable(CPDFObjBase* parent) : CPDFObjOperList(parent) {
  for (CPDFObjOperList* list : {&mCBefore, &mCAfter, &mCHead, &mCFoot}) {
    list->SetParent(parent);
    list->SetRender(pCGetRender());
  }
  mpCTarget = &mCBefore;
}

CPDFObjTable::~CPDFObjTable() {
  for (CPDFObjOperList* row : mvBody) delete row;
}

void CPDFObjTable::SetTarget(eTarget target) {
  switch (target) {
    case eTargetBefore:
      mpCTarget = &mCBefore;
      break;
    case eTargetHead:
      mpCTarget = &mCHead;
      break;
    case eTargetBody:
      mpCTarget = nullptr;
      break;
    case eTargetFoot:
      mpCTarget = &mCFoot;
      break;
    case eTargetAfter:
      mpCTarget = &mCAfter;
      break;
  }
}

// A null target means body rows: each call makes exactly one new list, so a row has to arrive in a
// single call or its operations would count as several rows. The null result tells the caller that
// the operations were taken over.
CPDFObjBase* CPDFObjTable::pCOutOps(std::vector<CPDFOper*>& ops, CPDFOperTable* table) {
  if (mpCTarget) return mpCTarget->pCOutOps(ops, table);
  auto row = std::make_unique<CPDFObjOperList>(pCGetParent());
  row->SetRender(pCGetParent() ? pCGetParent()->pCGetRender() : pCGetRender());
  row->pCOutOps(ops, nullptr);
  mvBody.push_back(row.release());
  return nullptr;
}

void CPDFObjTable::AddRowHeight(double height, std::uint64_t keepCount) {
  // Body row i ends up at height index i + 2 and keep count index i, because the first two heights
  // are the running sums of header and footer.
  if (mpCTarget == &mCHead) {
    mvRowHeights[0] += height;
  } else if (mpCTarget) {
    mvRowHeights[1] += height;
  } else {
    mvRowHeights.push_back(height);
    mvKeepCounts.push_back(keepCount);
  }
}

void CPDFObjTable::OutToParent() {
  auto op = std::make_unique<CPDFOperTable>();
  // The layout comes first because it creates the empty body lists that the loop below indexes by
  // row.
  op->SetLayout(mdTotal, mdTopEdge, mvBody.size(), mvRowHeights, mvKeepCounts);
  mCHead.SetParent(&op->rCGetHead());
  mCHead.OutToParent();
  for (std::size_t i = 0; i < mvBody.size(); ++i) {
    mvBody[i]->SetParent(op->rvGetBodyRows()[i]);
    mvBody[i]->OutToParent();
  }
  mCFoot.SetParent(&op->rCGetFoot());
  mCFoot.OutToParent();
  CPDFObjBase* parent = pCGetParent();
  // Without a parent the operator is destroyed on return, together with what its lists have
  // received by then.
  if (!parent) return;
  std::vector<CPDFOper*> all = mCBefore.vGetOps();
  all.push_back(op.get());
  const std::vector<CPDFOper*> after = mCAfter.vGetOps();
  all.insert(all.end(), after.begin(), after.end());
  CPDFObjBase* ended = parent->pCOutOps(all, nullptr);
  if (!ended) {
    // The parent list owns them now.
    op.release();
    mCBefore.ReleaseOps();
    mCAfter.ReleaseOps();
    return;
  }
  // A non-null result means that the operations were written, not taken over: the operator is
  // freed here, the before and after lists keep theirs, and later output goes to the stream the
  // table ended on.
  SetParent(ended);
}

// ---- the table operator ----

CPDFOperTable::CPDFOperTable() : mpCHead(new CPDFObjOperList()), mpCFoot(new CPDFObjOperList()) {}

CPDFOperTable::~CPDFOperTable() {
  mvPages.clear();
  for (CPDFObjOperList* row : mvBody) delete row;
  delete mpCHead;
  delete mpCFoot;
}

void CPDFOperTable::SetLayout(double total, double topEdge, std::uint64_t bodyRows,
                              const std::vector<double>& rowHeights, const std::vector<std::uint64_t>& keepCounts) {
  mdTotal = total;
  mdTopEdge = topEdge;
  mvRowHeights = rowHeights;
  mvKeepCounts = keepCounts;
  // Rows are appended, not replaced, so a second call would leave more lists than there are rows.
  for (std::uint64_t i = 0; i < bodyRows; ++i) mvBody.push_back(new CPDFObjOperList());
}

// Writes the operations without giving them up: pCOutOps gets a copy of the pointer vector, so a
// list can be written again, as the header and footer are on each page that repeats them.
void CPDFOperTable::ReplayList(CPDFObjOperList& list, CPDFObjBase& target) {
  std::vector<CPDFOper*> copy = list.vGetOps();
  target.pCOutOps(copy, nullptr);
}

void CPDFOperTable::OutTo(CPDFObjBase& target) {
  // A list would take the operations over that this table owns.
  if (!target.oIsBaseStream()) return;
  auto& stream = static_cast<CPDFObjBaseStream&>(target);
  // Page break mode 0 holds while the table is written whole; the mode found on entry returns
  // afterwards.
  const DWORD mode = stream.uGetPageBreakMode();
  stream.SetPageBreakMode(0);
  ReplayList(*mpCHead, target);
  for (CPDFObjOperList* row : mvBody) ReplayList(*row, target);
  ReplayList(*mpCFoot, target);
  stream.SetPageBreakMode(mode);
}

void CPDFOperTable::Shift(double dx, double dy) {
  ShiftOps(dx, dy, mpCHead->rvGetOps());
  for (CPDFObjOperList* row : mvBody) ShiftOps(dx, dy, row->rvGetOps());
  ShiftOps(dx, dy, mpCFoot->rvGetOps());
}

void CPDFOperTable::ShiftEach(std::span<const double> dys) {
  if (dys.empty()) return;
  // Only graphics and tables move (every other operation ignores a shift).
  auto each = [dys](const std::vector<CPDFOper*>& ops) {
    for (CPDFOper* op : ops)
      if (op->oIsGraphic() || (op->uGetKind() & eOperKindTable)) op->ShiftEach(dys);
  };
  each(mpCHead->rvGetOps());
  for (CPDFObjOperList* row : mvBody) each(row->rvGetOps());
  each(mpCFoot->rvGetOps());
}

void CPDFOperTable::ShiftBodyRows(std::size_t from, double dy) {
  for (std::size_t i = from; i < mvBody.size(); ++i) ShiftOps(0, dy, mvBody[i]->rvGetOps());
}

// Sums the used heights of the pages ahead of the given one. mvPages is filled only while
// pCOutRowSplit runs, so outside a row split the result is 0; a page that is not in the list gives
// the sum of all.
double CPDFOperTable::dGetHeightBefore(const CPDFObjBaseStream* page) const {
  double height = 0;
  for (const CPDFObjBaseStream* p : mvPages) {
    if (p == page) break;
    height += p->dGetUsedHeight();
  }
  return height;
}

CPDFObjPage* CPDFOperTable::pCNextPage(double, const CPDFObjFont*, double) {
  if (mvPages.empty()) return nullptr;
  CPDFRender* render = mvPages.back()->pCGetRender();
  // Pages already opened by an earlier cell of the row are handed out again before a new one is
  // started, so side-by-side cells continue on the same pages.
  if (muNextPage >= mvPages.size() && render) {
    CPDFObjBaseStream* last = mvPages.back();
    // The table steps aside as page creator while the render starts a real page, so that this
    // request does not come back to this method.
    render->SetPageCreator(nullptr);
    CPDFObjPage* page = render->pCStartNewPage(last->dGetFontHeight(), last->pCGetFont(), last->dGetLineHeight(),
                                               last->dGetTextOffsetX(), nullptr);
    mvPages.push_back(page);
    render->SetPageCreator(this);
  }
  if (muNextPage >= mvPages.size()) return nullptr;
  CPDFObjBaseStream* page = mvPages[muNextPage++];
  return page->oIsPage() ? static_cast<CPDFObjPage*>(page) : nullptr;
}

namespace folivo_table_objects {

// One cell of a row written over pages: its operations, the used height it
// left on each page, its height and where its frame begins.
struct SSegment {
  std::vector<CPDFOper*> vOps;
  std::vector<double> vUsed;
  double dHeight = 0;
  std::size_t uFrame = 0;
};

bool oIsCellInfo(const CPDFOper* op, eCellInfo info) {
  const auto* cell = dynamic_cast<const CPDFOperCellInfo*>(op);
  return cell && cell->eGetInfo() == info;
}

const CPDFOperTextMove* pTextMove(const std::vector<CPDFOper*>& ops, std::size_t index) {
  return index < ops.size() ? dynamic_cast<const CPDFOperTextMove*>(ops[index]) : nullptr;
}

void ShiftRange(std::vector<CPDFOper*>& ops, std::size_t from, std::size_t to, double dy) {
  for (std::size_t i = from; i < to && i < ops.size(); ++i) ops[i]->Shift(0, dy);
}

}  // namespace folivo_table_objects

// Every cell starts on the stream at the row's top and continues on the
// same pages, which this operator hands out; frames and backgrounds are
// drawn again on each page the row covers.
CPDFObjBaseStream* CPDFOperTable::pCOutRowSplit(CPDFObjBaseStream* stream, CPDFObjPage* page, DWORD row,
                                                double& offset) {
  using namespace folivo_table_objects;
  CPDFRender* render = stream->pCGetRender();
  if (row >= mvBody.size() || !render) return stream;
  stream->SetPageBreakMode(3);
  render->SetPageCreator(this);
  // Index 0 is the stream the row starts on and index 1 the page to continue on; pCNextPage
  // appends further ones.
  mvPages = {stream, page};
  const std::vector<CPDFOper*> ops = mvBody[row]->vGetOps();
  // FinishRow closes each cell with this marker, so counting the markers tells which cell is the
  // last.
  const eCellInfo cellEnd = static_cast<eCellInfo>(2);
  std::size_t cellsLeft = 0;
  for (const CPDFOper* op : ops) cellsLeft += oIsCellInfo(op, cellEnd) ? 1 : 0;
  std::vector<double> maximum(2, 0), change(2, 0);
  std::vector<SSegment> segments;
  std::size_t tallest = 0;
  double tallestHeight = 0;
  SSegment current;
  std::size_t k = 0;
  for (; k < ops.size() && cellsLeft > 0; ++k) {
    if (!oIsCellInfo(ops[k], cellEnd)) {
      current.vOps.push_back(ops[k]);
      continue;
    }
    --cellsLeft;
    // Each cell takes its continuation pages from index 1 again.
    muNextPage = 1;
    change.resize(mvPages.size(), 0);
    maximum.resize(mvPages.size(), 0);
    // Starting from the negated used height leaves in change what this cell alone adds to each
    // page. Pages opened during the output start at 0.
    for (std::size_t i = 0; i < mvPages.size(); ++i) change[i] = -mvPages[i]->dGetUsedHeight();
    const double x0 = stream->dGetTextOffsetX();
    stream->pCOutOps(current.vOps, this);
    const double x1 = stream->dGetTextOffsetX();
    change.resize(mvPages.size(), 0);
    maximum.resize(mvPages.size(), 0);
    for (std::size_t i = 0; i < muNextPage && i < mvPages.size(); ++i) {
      current.vUsed.push_back(mvPages[i]->dGetUsedHeight());
      change[i] += mvPages[i]->dGetUsedHeight();
    }
    for (CPDFOper* op : current.vOps) {
      double h = 0;
      op->oGetHeight(h);
      current.dHeight += h;
    }
    // The next cell begins with a move up by this cell's full height, though only part of it lies
    // on the first page. With 600 of 900 used there, change is -300, and the 900 up then nets the
    // 600 needed to reach the row's top.
    change[0] -= current.dHeight;
    for (std::size_t i = 0; i < current.vUsed.size(); ++i) maximum[i] = std::max(maximum[i], current.vUsed[i]);
    const bool first = segments.empty();
    if (!first)
      if (const CPDFOperTextMove* move = pTextMove(current.vOps, 1)) current.dHeight += move->dGetY();
    // On equal heights the earlier cell stays the tallest. The test for no segments makes the
    // first cell count even at height 0.
    if (current.dHeight > tallestHeight || segments.empty()) {
      tallestHeight = std::max(tallestHeight, current.dHeight);
      tallest = segments.size();
    }
    current.uFrame = 0;
    // The cell's frames were appended after its content, so they are the graphics behind the last
    // operation that is not a graphic. Text, graphic, text, graphic gives index 2. The two parts
    // are shifted differently below.
    for (std::size_t i = current.vOps.size(); i-- > 0;)
      if (!current.vOps[i]->oIsGraphic()) {
        current.uFrame = i;
        break;
      }
    if (cellsLeft == 0) {
      CPDFObjBaseStream* last = mvPages.back();
      if (muNextPage != mvPages.size())
        last->AddTextMove(stream->dGetTextOffsetX() - last->dGetTextOffsetX(), 0, eTextMoveOnly);
      current.vUsed.resize(mvPages.size(), 0);
      for (std::size_t i = 0; i + 1 < mvPages.size(); ++i)
        last->AddTextMove(0, maximum[i] - current.vUsed[i], eTextMoveUsedHeight);
    } else {
      // A cell that ran on to the second page leaves the horizontal position of the first stream
      // unsettled, so it is brought back to where the next cell's own move expects it.
      if (current.vUsed.size() >= 2 && current.vUsed[1] != 0) {
        double dx = x0 - x1;
        if (!first)
          if (const CPDFOperTextMove* move = pTextMove(current.vOps, 1)) dx += move->dGetX();
        if (dx != 0) stream->AddTextMove(dx, 0, eTextMoveUsedHeight);
      }
      for (std::size_t i = 0; i < muNextPage && i < mvPages.size(); ++i)
        mvPages[i]->AddTextMove(0, change[i], eTextMoveUsedHeight);
    }
    segments.push_back(std::move(current));
    current = SSegment();
  }
  CPDFObjBaseStream* last = mvPages.back();
  // What follows the last cell, such as the row's closing text move, belongs on the page where the
  // row ends.
  std::vector<CPDFOper*> rest(ops.begin() + static_cast<std::ptrdiff_t>(k), ops.end());
  last->pCOutOps(rest, nullptr);
  maximum.resize(mvPages.size(), 0);
  for (SSegment& segment : segments) segment.vUsed.resize(mvPages.size(), 0);
  // Adds up by how much the tallest cell falls short of the fullest cell on each page. If it used
  // 690 and 200 where the maximums are 700 and 200, sum is -10: the row ends 10 lower than its
  // height says, and so does everything after it.
  double sum = 0;
  if (!segments.empty())
    for (std::size_t i = 0; i < mvPages.size(); ++i) sum += std::min(0.0, segments[tallest].vUsed[i] - maximum[i]);
  last->AddTextMove(0, sum, eTextMoveUsedHeight);
  offset += sum;
  if (mvPages.size() > 1)
    for (std::size_t i = 0; i + 1 < mvPages.size(); ++i) {
      offset += maximum[i];
      for (SSegment& segment : segments) {
        // Content graphics move up by what their own cell used on the page, frames by the page's
        // maximum. For 690 used and a maximum of 700, content gets -10 and then 700, which is 690.
        // The operations stay shifted, so each page builds on the one before.
        const double diff = segment.vUsed[i] - maximum[i];
        if (diff != 0) ShiftRange(segment.vOps, 0, segment.uFrame, diff);
        if (i == 0 && sum != 0) ShiftRange(segment.vOps, segment.uFrame, segment.vOps.size(), sum);
        ShiftRange(segment.vOps, 0, segment.vOps.size(), maximum[i]);
        mvPages[i + 1]->OutGraphics(segment.vOps);
      }
    }
  render->SetPageCreator(nullptr);
  // The pages are not owned, and the creator was reset above, so no later page request reaches
  // this table.
  mvPages.clear();
  return last;
}

// The least height the table needs to begin on a page: top edge, header, footer, first body row
// and the rows kept with it. Heights 20, 10, 30, 40, 50 with a keep count of 1 give 20 + 10 + 30 +
// 40 = 100 without a top edge.
double CPDFOperTable::dGetFirstRowHeight() const {
  double height = mdTopEdge;
  for (std::size_t i = 0; i < mvRowHeights.size() && i < 2; ++i) height += mvRowHeights[i];
  const std::uint64_t kept = mvKeepCounts.empty() ? 0 : mvKeepCounts[0];
  for (std::size_t i = 2; i < mvRowHeights.size() && i <= 2 + kept; ++i) height += mvRowHeights[i];
  return height;
}

CPDFObjBaseStream* CPDFOperTable::pCOutSplit(CPDFObjBaseStream* stream, CPDFObjPage* page, double& offset,
                                             const CPDFOperTable* outer) {
  CPDFRender* render = stream->pCGetRender();
  const double L = render ? render->rCGetSource().rSGetDimParam().dBodyHeight : 0;
  const double H = mvRowHeights.size() > 0 ? mvRowHeights[0] : 0;
  const double F = mvRowHeights.size() > 1 ? mvRowHeights[1] : 0;
  const std::size_t n = mvBody.size();
  auto h = [this](std::size_t i) { return i + 2 < mvRowHeights.size() ? mvRowHeights[i + 2] : 0.0; };
  CPDFObjBaseStream* const S0 = stream;
  const double U0 = S0->dGetUsedHeight();
  bool oversize = false;
  // Header and footer together may take nine tenths of the body height, 630 of 700. Beyond that
  // they are left out of every page, though their heights still reduce the room for rows.
  if (H + F > 0.9 * L) {
    if (render) render->rCGetPDFMain().LogIntern("thead plus tfoot height is bigger than page height");
    oversize = true;
  }
  offset = mdTotal;
  // With no body rows there is nothing to divide, so header and footer go to the next page
  // together, moved up by the height already used on this one.
  if (n == 0) {
    Shift(0, U0);
    OutTo(*page);
    return page;
  }
  S0->SetPageBreakMode(0);
  double bodySum = 0;
  for (std::size_t i = 0; i < n; ++i) bodySum += h(i);
  // The footer is brought up to directly below the header, as if there were no rows. Each page
  // then lowers it by the rows standing above it and raises it again after writing.
  ShiftOps(0, bodySum, mpCFoot->rvGetOps());
  std::vector<std::uint64_t> keep = mvKeepCounts;
  keep.resize(n, 0);
  // Runs backwards so that chains join: counts 1, 2, 0, 0 become 3, 2, 0, 0, as row 0 must stay
  // with row 1 and row 1 with rows 2 and 3. The start value keeps keep[i + 1] in range and skips
  // the loop for a single row.
  for (std::size_t i = n >= 2 ? n - 1 : 0; i-- > 0;)
    if (keep[i] != 0 && keep[i] < keep[i + 1] + 1) keep[i] = keep[i + 1] + 1;
  auto group = [&](std::size_t i) {
    double g = 0;
    for (std::size_t k = i; k <= std::min<std::size_t>(n - 1, i + keep[i]); ++k) g += h(k);
    return g;
  };
  // A group that ends with the last row fits only with what is kept after
  // the table; where even a fresh page cannot take both, it is not kept.
  double kept = mdKeptAfter;
  auto fits = [&](std::size_t i, double room) { return group(i) + (i + keep[i] + 1 >= n ? kept : 0) <= room; };
  CPDFObjBaseStream* S = S0;
  // The room for body rows alone; header and footer are set aside on every page before any row is
  // placed.
  double w = L - H - F - U0 - mdTopEdge;
  bool headerPending = true;
  double v = 0;
  std::size_t u = 0;
  double e = 0;
  while (u < n) {
    e = v;
    if (fits(u, w)) {
      e = H + F + v;
      if (headerPending && !oversize) ReplayList(*mpCHead, *S);
      headerPending = false;
      while (u < n && fits(u, w)) {
        ReplayList(*mvBody[u], *S);
        w -= h(u);
        v += h(u);
        e += h(u);
        ++u;
      }
      // The rows left over move up by the heights placed here, to start right below the header of
      // the next page. A group too tall for any page keeps its position, since pCOutRowSplit
      // starts it on the current stream.
      if (u < n && group(u) <= L - H - F) ShiftBodyRows(u, v);
      if (!oversize) {
        ShiftOps(0, -v, mpCFoot->rvGetOps());
        ReplayList(*mpCFoot, *S);
        ShiftOps(0, v, mpCFoot->rvGetOps());
      }
      if (S == S0) offset -= e;
      v = 0;
      continue;
    }
    CPDFObjBaseStream* P = page;
    if (S != S0 && render) P = render->pCStartNewPage(S->dGetFontHeight(), S->pCGetFont(), S->dGetLineHeight(),
                                                      S->dGetTextOffsetX(), nullptr);
    P->SetPageBreakMode(0);
    w = L - H - F - P->dGetUsedHeight();
    // The group does not fit on the next page either, so its first row is divided between the
    // current stream and that page.
    if (group(u) > w) {
      const bool wasPending = headerPending;
      if (headerPending && !oversize) ReplayList(*mpCHead, *S);
      double local = 0;
      CPDFObjBaseStream* next = pCOutRowSplit(S, static_cast<CPDFObjPage*>(P), static_cast<DWORD>(u), local);
      offset += -group(u) - S0->dGetUsedHeight() + local;
      v = next->dGetUsedHeight();
      w = L - H - F - v;
      ++u;
      if (wasPending && !oversize) {
        if (u < n && group(u) > w && group(u) <= L - H - F) local -= H;
      } else {
        v -= H;
      }
      ShiftBodyRows(u, local);
      headerPending = false;
      S = next;
      continue;
    }
    // The loop relies on this: the group now passes the same test on the new page, so the next
    // turn places at least one row instead of opening page after page.
    if (!fits(u, w)) kept = 0;
    if (v != 0) {
      ShiftBodyRows(u, v);
      v = 0;
    }
    // Leaving the first page, everything still to be written moves up by the height used above the
    // table. S does not return to S0, so this happens at most once.
    if (S == S0) Shift(0, U0 + (outer ? outer->dGetHeightBefore(S0) : 0));
    headerPending = true;
    S = P;
  }
  offset -= e;
  S->SetPageBreakMode(1);
  return S;
}
