// Sorting the list: the typed comparison, the key chain, pins and clicks.
//
// Texts compare with the user's locale, case-sensitive. A sort turns each
// key's texts into sort keys (collation keys, numbers) once, so that the
// comparisons themselves touch no text.
#include <QCollator>
#include <QCollatorSortKey>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cwchar>
#include <numeric>
#include <optional>

#include "fenestra/lists.h"
#include "fundel/versions.h"
#include "startup/qt_text.h"

namespace fenestra_sort {

// Orders the list's rows by a chain of typed keys, with pinned rows on top. Sort() and the click
// handler set the first key, SetMultiColumnSort() the ones behind it, and SortRows() does the
// work. It prepares one value per row and key, sorts row numbers instead of rows, then moves the
// rows and reports a reset. The chain ends at the first key with a negative index, and a key
// beyond the existing texts is skipped. Text comparison goes through one collator per thread,
// built on first use.
QCollator& rUserCollator() {
  thread_local QCollator collator = [] {
    QCollator made{QLocale()};
    made.setCaseSensitivity(Qt::CaseSensitive);
    return made;
  }();
  return collator;
}

// What _wtoi reads from the start of a text: blanks, a sign, digits; 0 for none.
int iLeadingInt(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) ++i;
  bool negative = false;
  // The digits must follow the sign directly: "-5" gives -5, but "- 5" gives 0.
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    // Holding the value at 2147483648 keeps long digit runs from overflowing. It is one above
    // INT_MAX so that -2147483648 still comes out exactly; "99999999999" ends as 2147483647 after
    // the clamp.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Reads the number at the start and ignores the rest: "12.5 MB" gives 12.5, and a text without a
// number gives 0. The decimal sign follows the C locale, not the QLocale of the collator.
double dLeadingDouble(const std::wstring& text) { return std::wcstod(text.c_str(), nullptr); }

// Empty texts count as larger than any filled one, so "" comes after "0" although both read as 0.
// The callers turn the outcome round for a descending key, which puts the empty texts first.
template <class T>
int iCompareFilled(bool emptyA, bool emptyB, T a, T b) {
  if (emptyA && emptyB) return 0;
  if (emptyB) return -1;
  if (emptyA) return 1;
  return a > b ? 1 : (a < b ? -1 : 0);
}

// Reduces a result to -1, 0 or 1, so that negating it for a descending key cannot overflow.
int iSign(int value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

// Compares two texts directly, for CompareFunction(). An unknown type counts as equal and leaves
// the decision to the next key.
int iCompareTexts(eSortType type, const std::wstring& x, const std::wstring& y) {
  switch (type) {
    case eSortText:
      return rUserCollator().compare(qsFromW(x), qsFromW(y));
    case eSortInt:
      return iCompareFilled(x.empty(), y.empty(), iLeadingInt(x), iLeadingInt(y));
    case eSortDouble:
      return iCompareFilled(x.empty(), y.empty(), dLeadingDouble(x), dLeadingDouble(y));
    case eSortVersion:
      return iSign(iVersionCompare(x, y));
    default:
      return 0;
  }
}

// One key's values for every row, made before a sort.
struct SPreparedKey {
  SSortKey key;
  // Only the vector that belongs to the key's type is filled, with one entry per row in the order
  // before the sort.
  std::vector<QCollatorSortKey> vText;
  // The flag says that the text was empty, which the number alone cannot show.
  std::vector<std::pair<bool, int>> vInt;
  std::vector<std::pair<bool, double>> vDouble;
  // Points at the texts inside the rows, or at the shared empty text, so the texts must not change
  // while the sort compares.
  std::vector<const std::wstring*> vVersion;

  // a and b are row numbers from before the sort. The rules are those of iCompareTexts(), applied
  // to the prepared values.
  int iCompare(std::size_t a, std::size_t b) const {
    switch (key.eType) {
      case eSortText:
        return vText[a].compare(vText[b]);
      case eSortInt:
        return iCompareFilled(vInt[a].first, vInt[b].first, vInt[a].second, vInt[b].second);
      case eSortDouble:
        return iCompareFilled(vDouble[a].first, vDouble[b].first, vDouble[a].second, vDouble[b].second);
      case eSortVersion:
        return iSign(iVersionCompare(*vVersion[a], *vVersion[b]));
      default:
        return 0;
    }
  }
};

}  // namespace fenestra_sort

int CSortListCtrl::CompareFunction(const SSortListRow* a, const SSortListRow* b, const CSortListCtrl* list) {
  if (!list->msTop.empty()) {
    if (list->msTop.count(a)) return -1;
    if (list->msTop.count(b)) return 1;
  }
  std::size_t total = list->mvColumns.size() + list->muHidden;
  for (const SSortKey& key : list->mvKeys) {
    // Ends the whole chain, not just this key: any keys behind it are not looked at.
    if (key.iIndex < 0) return 0;
    auto index = static_cast<std::size_t>(key.iIndex);
    if (index >= total) continue;
    static const std::wstring kEmpty;
    // A row may hold fewer texts than the key asks for; the missing ones compare as empty.
    const std::wstring& x = index < a->vTexts.size() ? a->vTexts[index] : kEmpty;
    const std::wstring& y = index < b->vTexts.size() ? b->vTexts[index] : kEmpty;
    int outcome = fenestra_sort::iCompareTexts(key.eType, x, y);
    if (outcome != 0) return key.oAscending ? outcome : -outcome;
  }
  return 0;
}

// With no usable key the stable sort only lifts the pinned rows and leaves the others in their
// order.
void CSortListCtrl::SortRows() {
  using fenestra_sort::SPreparedKey;
  const std::size_t n = mvRows.size();
  const std::size_t total = mvColumns.size() + muHidden;
  std::vector<SPreparedKey> keys;
  for (const SSortKey& key : mvKeys) {
    if (key.iIndex < 0) break;
    auto index = static_cast<std::size_t>(key.iIndex);
    if (index >= total) continue;
    SPreparedKey& prepared = keys.emplace_back();
    prepared.key = key;
    static const std::wstring kEmpty;
    auto text = [&](std::size_t row) -> const std::wstring& {
      const auto& texts = mvRows[row]->vTexts;
      return index < texts.size() ? texts[index] : kEmpty;
    };
    switch (key.eType) {
      case eSortText: {
        QCollator& collator = fenestra_sort::rUserCollator();
        prepared.vText.reserve(n);
        // Building a collation key is costly, so it is done once per row rather than in each
        // comparison.
        for (std::size_t r = 0; r < n; ++r) prepared.vText.push_back(collator.sortKey(qsFromW(text(r))));
        break;
      }
      case eSortInt:
        prepared.vInt.reserve(n);
        for (std::size_t r = 0; r < n; ++r) prepared.vInt.emplace_back(text(r).empty(), fenestra_sort::iLeadingInt(text(r)));
        break;
      case eSortDouble:
        prepared.vDouble.reserve(n);
        for (std::size_t r = 0; r < n; ++r)
          prepared.vDouble.emplace_back(text(r).empty(), fenestra_sort::dLeadingDouble(text(r)));
        break;
      case eSortVersion:
        prepared.vVersion.reserve(n);
        for (std::size_t r = 0; r < n; ++r) prepared.vVersion.push_back(&text(r));
        break;
      default:
        break;
    }
  }
  std::vector<char> pinned(n, 0);
  if (!msTop.empty())
    for (std::size_t r = 0; r < n; ++r) pinned[r] = msTop.count(mvRows[r].get()) ? 1 : 0;
  std::vector<std::uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    // Pins come before any key and ignore its direction, so they stay on top in a descending sort
    // too.
    if (pinned[a] != pinned[b]) return pinned[a] > pinned[b];
    // Both rows are pinned here. Calling them equal keeps their present order.
    if (pinned[a]) return false;
    for (const SPreparedKey& key : keys) {
      int outcome = key.iCompare(a, b);
      // A descending key swaps the test instead of reversing the finished order, so equal rows
      // keep their order in both directions.
      if (outcome != 0) return key.key.oAscending ? outcome < 0 : outcome > 0;
    }
    return false;
  });
  // Row numbers change in the sort but the row objects stay where they are, so the focus is
  // remembered by address. If old row 2 comes first, miFocused goes from 2 to 0.
  const SSortListRow* focused = oValidRow(miFocused) ? mvRows[static_cast<std::size_t>(miFocused)].get() : nullptr;
  std::vector<std::unique_ptr<SSortListRow>> sorted;
  sorted.reserve(n);
  for (std::uint32_t r : order) sorted.push_back(std::move(mvRows[r]));
  mvRows = std::move(sorted);
  if (focused)
    for (std::size_t r = 0; r < n; ++r)
      if (mvRows[r].get() == focused) miFocused = static_cast<int>(r);
  Notify(eListChange::Reset);
}

// Changes only the first key; further keys stay as they were. A visible column sorts by the text
// that mvSortPos names, which may be a hidden one, while the arrow stays on the column itself.
void CSortListCtrl::Sort(DWORD column, int ascending) {
  muSortCol = column;
  mvKeys[0].oAscending = ascending != 0;
  if (column < mvColumns.size()) {
    mvKeys[0].iIndex = static_cast<int>(mvSortPos[column]);
    mvKeys[0].eType = mveSortTypes[column];
    mpHeader->SetSortArrow(static_cast<int>(column), ascending != 0);
  } else {
    // Past the visible columns the number is taken as the index of a hidden text, compared as text
    // and shown without an arrow.
    mvKeys[0].iIndex = static_cast<int>(column);
    mvKeys[0].eType = eSortText;
    mpHeader->SetSortArrow(-1, ascending != 0);
  }
  SortRows();
}

// Repeats the last sort, for instance after rows were added. The arguments count only when no
// valid sort column is remembered.
void CSortListCtrl::SortAgain(DWORD column, bool ascending) {
  if (muSortCol == 0xFFFFFFFFu || muSortCol >= mvColumns.size() + muHidden)
    Sort(column, ascending ? 1 : 0);
  else
    Sort(muSortCol, mvKeys[0].oAscending ? 1 : 0);
}

// Only remembers the choice and moves no rows. After SetSortColumn(2, false), a SortAgain(0, true)
// sorts column 2 descending.
void CSortListCtrl::SetSortColumn(DWORD column, bool ascending) {
  muSortCol = column;
  mvKeys[0].oAscending = ascending;
}

void CSortListCtrl::ResetSortColumn() {
  muSortCol = 0xFFFFFFFFu;
  // A negative first key closes the chain, so the keys behind it rest as well.
  mvKeys[0].iIndex = -1;
}

// Keeps the first key and replaces the ones after it; the rows move at the next sort. A missing
// direction means ascending: columns {2,1} with directions {false} give column 2 descending, then
// column 1 ascending.
void CSortListCtrl::SetMultiColumnSort(const std::vector<DWORD>& columns, const std::vector<bool>& ascending) {
  std::vector<SSortKey> keys{mvKeys[0]};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    DWORD k = columns[i];
    SSortKey key;
    bool visible = k < mvColumns.size();
    key.iIndex = static_cast<int>(visible ? mvSortPos[k] : k);
    key.eType = visible ? mveSortTypes[k] : eSortText;
    key.oAscending = i < ascending.size() ? static_cast<bool>(ascending[i]) : true;
    keys.push_back(key);
  }
  keys.push_back(SSortKey{});
  mvKeys = std::move(keys);
}

// Expects exactly count pairs of a DWORD column and a direction. The direction is read as int
// because a bool is promoted when passed this way.
void CSortListCtrl::SetMultiColumnSort(DWORD count, ...) {
  std::vector<DWORD> columns;
  std::vector<bool> ascending;
  va_list args;
  va_start(args, count);
  for (DWORD i = 0; i < count; ++i) {
    columns.push_back(va_arg(args, DWORD));
    ascending.push_back(va_arg(args, int) != 0);
  }
  va_end(args);
  SetMultiColumnSort(columns, ascending);
}

// Pins the rows that are first at this moment, by address, so they stay pinned wherever a sort
// moves them. A count of 0 removes the pins.
void CSortListCtrl::SetTopItem(DWORD count) {
  msTop.clear();
  for (DWORD i = 0; i < count && i < mvRows.size(); ++i) msTop.insert(mvRows[i].get());
}

void CSortListCtrl::OnColumnClick(int column) {
  if (column < 0) return;
  // A new column starts ascending; another click on the same one turns the direction round.
  bool ascending = static_cast<DWORD>(column) != muSortCol || !mvKeys[0].oAscending;
  Sort(static_cast<DWORD>(column), ascending ? 1 : 0);
}
