// The sortable list's columns and rows.
#include <algorithm>
#include <cstdarg>

#include "fenestra/lists.h"

// Keeps the sortable list's columns, rows and header state, and tells one observer about changes.
// Each column has parallel entries in several vectors, while mvOrder holds the order on screen as
// column numbers. A row's texts follow the columns, with muHidden extra texts behind them that can
// serve for sorting. Adding or deleting a column therefore has to update the vectors, the sort
// keys and the rows before the observer is called. Methods that remove or replace a row also drop
// its pin, since pins are row addresses.
void CSortHeaderCtrl::SetSortArrow(int column, bool ascending) {
  miSortColumn = column;
  miAscending = ascending ? 1 : 0;
  if (mpList) mpList->Notify(eListChange::Header);
}

CSortListCtrl::CSortListCtrl() : CSortListCtrl(std::make_unique<CSortHeaderCtrl>()) {}

// The header gets a pointer back to the list so that SetSortArrow() can notify. Two empty keys are
// set up because Sort() writes to mvKeys[0] without a check, so the chain must never be without a
// first key.
CSortListCtrl::CSortListCtrl(std::unique_ptr<CSortHeaderCtrl> header) : mpHeader(std::move(header)) {
  mpHeader->mpList = this;
  mvKeys = {SSortKey{-1, eSortText, true}, SSortKey{-1, eSortText, true}};
  OnSysColorChange();
}

CSortListCtrl::~CSortListCtrl() = default;

// The observer runs within the call and reads the list at once, so callers finish their changes
// first. Without an observer nothing happens.
void CSortListCtrl::Notify(eListChange change, int row) const {
  if (mfnObserver) mfnObserver(change, row);
}

void CSortListCtrl::ModifyStyle(DWORD remove, DWORD add) {
  // Bits are removed before others are added, so a bit in both arguments ends up set: 5 with
  // remove 4 and add 2 gives 3.
  muStyle = (muStyle & ~remove) | add;
  Notify(eListChange::Layout);
}

void CSortListCtrl::SetExtendedStyle(DWORD style) {
  // Replaces the whole value; unlike ModifyStyle() it does not merge with the old one.
  muExStyle = style;
  Notify(eListChange::Layout);
}

void CSortListCtrl::SetFocusState(bool focused) {
  moFocused = focused;
  // Sent as a selection change because that makes the view repaint its rows.
  Notify(eListChange::Selection);
}

// --- Columns ------------------------------------------------------------------

int CSortListCtrl::iAddColumn(const std::wstring& title, DWORD width, eSortType type, int format, int sortPos) {
  // A width stored under this title wins over the argument; 0xFFFFFFFF means that none was stored.
  DWORD stored = uGetColWidthFromReg(title);
  int index = static_cast<int>(mvColumns.size());
  mvColumns.push_back(SColumn{title, static_cast<int>(stored != 0xFFFFFFFFu ? stored : width), format});
  mvOrder.push_back(index);
  mveSortTypes.push_back(type);
  // Without a sort position the column sorts by its own text.
  mvSortPos.push_back(sortPos < 0 ? static_cast<DWORD>(index) : static_cast<DWORD>(sortPos));
  mpHeader->OnItemInserted(index);
  // Rows added before keep their hidden texts behind the new cell.
  for (auto& row : mvRows) {
    // With two columns and one hidden text, {a,b,h} becomes {a,b,"",h}. The limit is for rows with
    // fewer texts, where the new cell goes to the end.
    std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(index), row->vTexts.size());
    row->vTexts.insert(row->vTexts.begin() + static_cast<std::ptrdiff_t>(at), std::wstring());
    // An empty list means the row has no cell colours of its own, and it stays empty.
    if (!row->vCellColors.empty()) row->vCellColors.push_back(CLR_LIST_NONE);
  }
  Notify(eListChange::Columns);
  return index;
}

int CSortListCtrl::DeleteColumn(int column) {
  if (column < 0 || column >= static_cast<int>(mvColumns.size())) return 0;
  // Saved first, while the column still exists.
  SaveColWidth(column);
  // Closes the gap in stored indexes: after deleting column 1, index 3 becomes 2 and index 0
  // stays.
  auto shift = [column](DWORD index) { return index > static_cast<DWORD>(column) ? index - 1 : index; };
  mvColumns.erase(mvColumns.begin() + column);
  mpHeader->OnItemDeleted(column);
  mveSortTypes.erase(mveSortTypes.begin() + column);
  mvSortPos.erase(mvSortPos.begin() + column);
  for (DWORD& pos : mvSortPos) pos = shift(pos);
  if (column < static_cast<int>(mvColColors.size())) mvColColors.erase(mvColColors.begin() + column);
  // Drops the column from the screen order and renumbers the rest: {2,0,1} without column 0
  // becomes {1,0}.
  std::vector<int> order;
  for (int c : mvOrder)
    if (c != column) order.push_back(c > column ? c - 1 : c);
  mvOrder = order;
  // A key on the removed text ends the chain there; the others move with their texts.
  for (std::size_t k = 0; k < mvKeys.size(); ++k) {
    SSortKey& key = mvKeys[k];
    if (key.iIndex < 0) {
      // The first key keeps its place even when empty, and the keys behind it still have to be
      // renumbered.
      if (k == 0) continue;
      break;
    }
    if (key.iIndex == column) {
      if (k == 0) {
        key.iIndex = -1;
        continue;
      }
      // Cuts off this key and all behind it, then closes the chain with a default key.
      mvKeys.resize(k);
      mvKeys.push_back(SSortKey{});
      break;
    }
    key.iIndex = static_cast<int>(shift(static_cast<DWORD>(key.iIndex)));
  }
  if (muSortCol != 0xFFFFFFFFu) {
    if (muSortCol == static_cast<DWORD>(column)) {
      muSortCol = 0xFFFFFFFFu;
      // Set directly instead of through SetSortArrow(), which would notify while the rows still
      // have the old columns. The column notice at the end covers the header too.
      mpHeader->miSortColumn = -1;
    } else {
      muSortCol = shift(muSortCol);
      if (mpHeader->miSortColumn > column) --mpHeader->miSortColumn;
    }
  }
  for (auto& row : mvRows) {
    // Texts, colours and images may each be shorter than the column count, so each is checked on
    // its own.
    if (static_cast<std::size_t>(column) < row->vTexts.size())
      row->vTexts.erase(row->vTexts.begin() + column);
    if (static_cast<std::size_t>(column) < row->vCellColors.size())
      row->vCellColors.erase(row->vCellColors.begin() + column);
    if (static_cast<std::size_t>(column) < row->vImages.size()) row->vImages.erase(row->vImages.begin() + column);
  }
  Notify(eListChange::Columns);
  return 1;
}

// Widths and order are saved before anything is cleared, as they could not be read afterwards.
void CSortListCtrl::DeleteAllColumns() {
  SaveColWidths();
  SaveColOrder();
  DeleteAllItems();
  // Goes from the last column to the first, so that the numbers of the remaining ones stay valid.
  for (int c = static_cast<int>(mvColumns.size()) - 1; c >= 0; --c) mpHeader->OnItemDeleted(c);
  mvColumns.clear();
  mvOrder.clear();
  muHidden = 0;
  mveSortTypes.clear();
  mvSortPos.clear();
  mvColColors.clear();
  Notify(eListChange::Columns);
}

// Lets a column sort by another text, such as a hidden one. A sort copies the position into its
// key, so the change takes effect at the next Sort().
void CSortListCtrl::SetSortPos(DWORD column, int textIndex) {
  if (column < mvSortPos.size()) mvSortPos[column] = static_cast<DWORD>(textIndex);
}

std::wstring CSortListCtrl::sGetColumnText(int column) const {
  if (column < 0 || column >= static_cast<int>(mvColumns.size())) return {};
  // Titles are handed out with at most 255 characters; the stored title stays whole.
  return mvColumns[static_cast<std::size_t>(column)].sTitle.substr(0, 255);
}

int CSortListCtrl::iGetColumnFormat(int column) const {
  if (column < 0 || column >= static_cast<int>(mvColumns.size())) return LVCFMT_LEFT;
  return mvColumns[static_cast<std::size_t>(column)].iFormat;
}

int CSortListCtrl::iGetColumnWidth(int column) const {
  if (column < 0 || column >= static_cast<int>(mvColumns.size())) return 0;
  return mvColumns[static_cast<std::size_t>(column)].iWidth;
}

void CSortListCtrl::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= static_cast<int>(mvColumns.size())) return;
  // A negative width is stored as 0. The second argument of the notice is a column here, not a
  // row.
  mvColumns[static_cast<std::size_t>(column)].iWidth = std::max(0, width);
  Notify(eListChange::Layout, column);
}

// Appends to both vectors without clearing them, so callers pass empty ones.
void CSortListCtrl::GetColumnWidths(std::vector<int>& widths, std::vector<int>& order) const {
  for (const SColumn& column : mvColumns) widths.push_back(column.iWidth);
  order.insert(order.end(), mvOrder.begin(), mvOrder.end());
}

// Accepts only an order that names each column once; otherwise the old one stays untouched. Places
// beyond the given list take their own number: {1,0} with three columns becomes {1,0,2}, but {1}
// with two columns would repeat column 1 and is refused.
void CSortListCtrl::SetColumnOrder(const std::vector<int>& order) {
  std::vector<int> next(mvColumns.size());
  std::vector<bool> seen(mvColumns.size(), false);
  for (std::size_t i = 0; i < next.size(); ++i) {
    int c = i < order.size() ? order[i] : static_cast<int>(i);
    if (c < 0 || c >= static_cast<int>(next.size()) || seen[static_cast<std::size_t>(c)]) return;
    seen[static_cast<std::size_t>(c)] = true;
    next[i] = c;
  }
  mvOrder = next;
  Notify(eListChange::Columns);
}

void CSortListCtrl::SetColWidthAndResetOrder(const std::vector<int>& widths, int defaultWidth) {
  SetColWidthAndResetOrder(widths.data(), static_cast<int>(widths.size()), defaultWidth);
}

void CSortListCtrl::SetColWidthAndResetOrder(const int* widths, int count, int defaultWidth) {
  for (std::size_t i = 0; i < mvColumns.size(); ++i) {
    mvOrder[i] = static_cast<int>(i);
    int width = static_cast<int>(i) < count ? widths[i] : defaultWidth;
    // Only the low 16 bits of the width are kept, so 65636 becomes 100.
    mvColumns[i].iWidth = width & 0xFFFF;
  }
  Notify(eListChange::Columns);
}

// Turns a column number into its position on screen, or -1 for a column that does not exist.
int CSortListCtrl::iIndexToOrder(int column) const {
  auto it = std::find(mvOrder.begin(), mvOrder.end(), column);
  return it == mvOrder.end() ? -1 : static_cast<int>(it - mvOrder.begin());
}

// --- Rows ---------------------------------------------------------------------

std::vector<std::wstring> CSortListCtrl::vComplete(std::vector<std::wstring> texts) const {
  // Pads or cuts to the visible and hidden texts together. With two columns and one hidden text,
  // {"a"} gets two empty texts, and a fourth text would be dropped.
  texts.resize(mvColumns.size() + muHidden);
  return texts;
}

// Appends at the end and does not sort; SortAgain() puts new rows in their place.
int CSortListCtrl::AddItem(const std::vector<std::wstring>& texts) {
  auto row = std::make_unique<SSortListRow>();
  row->vTexts = vComplete(texts);
  mvRows.push_back(std::move(row));
  int index = GetItemCount() - 1;
  Notify(eListChange::Inserted, index);
  return index;
}

int CSortListCtrl::AddItem(const std::vector<std::wstring>& texts, const std::vector<int>& images) {
  int index = AddItem(texts);
  SSortListRow& row = *mvRows.back();
  // The first image is kept twice: as the row's image and as that of column 0. For three columns,
  // {4} gives {4,-1,-1}, where -1 means no image.
  row.iImage = images.empty() ? -1 : images[0];
  row.vImages.assign(mvColumns.size(), -1);
  for (std::size_t i = 0; i < row.vImages.size() && i < images.size(); ++i) row.vImages[i] = images[i];
  return index;
}

// The caller must pass one const wchar_t* for each visible and hidden text, as the count comes
// from the list and not from the call. Too few arguments are undefined behaviour; a null pointer
// gives an empty text.
int CSortListCtrl::AddItem(const wchar_t* first, ...) {
  std::vector<std::wstring> texts{first ? first : L""};
  std::size_t total = mvColumns.size() + muHidden;
  va_list args;
  va_start(args, first);
  for (std::size_t i = 1; i < total; ++i) {
    const wchar_t* text = va_arg(args, const wchar_t*);
    texts.emplace_back(text ? text : L"");
  }
  va_end(args);
  return AddItem(texts);
}

// Takes pointers because std::wstring objects cannot portably be passed through variable
// arguments. The count rule of AddItem() applies here too.
int CSortListCtrl::AddItemP(const std::wstring* first, ...) {
  std::vector<std::wstring> texts{first ? *first : std::wstring()};
  std::size_t total = mvColumns.size() + muHidden;
  va_list args;
  va_start(args, first);
  for (std::size_t i = 1; i < total; ++i) {
    const std::wstring* text = va_arg(args, const std::wstring*);
    texts.push_back(text ? *text : std::wstring());
  }
  va_end(args);
  return AddItem(texts);
}

// The row must be valid; callers check it. The pin is removed before the old record is freed, or
// msTop would keep a dead address. Only the selection is carried over, so a caller copies anything
// else it keeps into the new record first.
void CSortListCtrl::ReplaceRecord(int row, std::unique_ptr<SSortListRow> record) {
  auto& slot = mvRows[static_cast<std::size_t>(row)];
  msTop.erase(slot.get());
  record->oSelected = slot->oSelected;
  slot = std::move(record);
}

void CSortListCtrl::SetItem(int row, const std::vector<std::wstring>& texts) {
  if (!oValidRow(row)) return;
  auto record = std::make_unique<SSortListRow>();
  record->vTexts = vComplete(texts);
  // Images are read from the old record, so this has to happen before ReplaceRecord() frees it.
  record->iImage = mvRows[static_cast<std::size_t>(row)]->iImage;
  record->vImages = mvRows[static_cast<std::size_t>(row)]->vImages;
  ReplaceRecord(row, std::move(record));
  Notify(eListChange::Rows, row);
}

void CSortListCtrl::SetItem(int row, const std::vector<std::wstring>& texts, const std::vector<int>& images) {
  SetItem(row, texts);
  // The call above ignores a bad row without a result, so the row is tested again before it is
  // used. The record is looked up only now because that call replaced it.
  if (!oValidRow(row)) return;
  SSortListRow& record = *mvRows[static_cast<std::size_t>(row)];
  record.iImage = images.empty() ? -1 : images[0];
  record.vImages.assign(mvColumns.size(), -1);
  for (std::size_t i = 0; i < record.vImages.size() && i < images.size(); ++i) record.vImages[i] = images[i];
}

int CSortListCtrl::SetItemText(int row, int index, const std::wstring& text) {
  if (!oValidRow(row) || index < 0) return 0;
  auto& texts = mvRows[static_cast<std::size_t>(row)]->vTexts;
  // The index may reach a hidden text or lie beyond the row's texts; the row then grows, with
  // empty texts in the gap.
  if (static_cast<std::size_t>(index) >= texts.size()) texts.resize(static_cast<std::size_t>(index) + 1);
  texts[static_cast<std::size_t>(index)] = text;
  Notify(eListChange::Rows, row);
  return 1;
}

std::wstring CSortListCtrl::GetItemText(int row, int index) const {
  if (!oValidRow(row) || index < 0) return {};
  const auto& texts = mvRows[static_cast<std::size_t>(row)]->vTexts;
  // A missing text reads as empty, the same way the sort treats it.
  return static_cast<std::size_t>(index) < texts.size() ? texts[static_cast<std::size_t>(index)] : std::wstring();
}

int CSortListCtrl::SetItemData(int row, std::uint64_t data) {
  if (!oValidRow(row)) return 0;
  // The value belongs to the row object and travels with it in a sort, unlike the row number.
  mvRows[static_cast<std::size_t>(row)]->uData = data;
  return 1;
}

std::uint64_t CSortListCtrl::GetItemData(int row) const {
  // A bad row also gives 0, which cannot be told from a stored 0.
  return oValidRow(row) ? mvRows[static_cast<std::size_t>(row)]->uData : 0;
}

int CSortListCtrl::SetItemImage(int row, int column, int image) {
  if (!oValidRow(row) || column < 0 || column >= static_cast<int>(mvColumns.size())) return 1;
  SSortListRow& record = *mvRows[static_cast<std::size_t>(row)];
  // Column 0 also updates the row's own image, which iGetItemImage() falls back on.
  if (column == 0) record.iImage = image;
  // Cells that had no entry get -1, so they do not show image 0.
  if (record.vImages.size() < mvColumns.size()) record.vImages.resize(mvColumns.size(), -1);
  record.vImages[static_cast<std::size_t>(column)] = image;
  Notify(eListChange::Rows, row);
  return 1;
}

int CSortListCtrl::iGetItemImage(int row, int column) const {
  if (!oValidRow(row) || column < 0) return -1;
  const SSortListRow& record = *mvRows[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(column) < record.vImages.size()) return record.vImages[static_cast<std::size_t>(column)];
  // Reached when the row has no entry for this column; only column 0 has a substitute.
  return column == 0 ? record.iImage : -1;
}

int CSortListCtrl::DeleteItem(int row) {
  if (!oValidRow(row)) return 0;
  // Must come before the erase, which frees the record the pin points at.
  msTop.erase(mvRows[static_cast<std::size_t>(row)].get());
  mvRows.erase(mvRows.begin() + row);
  // The focus stays on its row: with row 5 focused, deleting row 2 makes it 4, and deleting row 5
  // itself leaves no focus.
  if (miFocused == row) miFocused = -1;
  else if (miFocused > row) --miFocused;
  Notify(eListChange::Reset);
  return 1;
}

int CSortListCtrl::DeleteAllItems() {
  mvRows.clear();
  // Takes the arrow away but keeps its direction.
  mpHeader->SetSortArrow(-1, mpHeader->oGetAscending());
  mvRowColors.clear();
  mvRowStyles.clear();
  // The rows are gone, so their addresses must not stay behind as pins.
  msTop.clear();
  miFocused = -1;
  Notify(eListChange::Reset);
  return 1;
}

// The pointer survives a sort, which moves only ownership, but ends when the row is deleted or
// SetItem() replaces its record.
const SSortListRow* CSortListCtrl::pGetRow(int row) const {
  return oValidRow(row) ? mvRows[static_cast<std::size_t>(row)].get() : nullptr;
}
