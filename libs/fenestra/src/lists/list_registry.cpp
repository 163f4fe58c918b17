// Column widths ("ColWidth") and order ("ColOrder") under the application key.
#include <map>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "fundel/registry.h"
#include "fundel/strings.h"

void CSortListCtrl::SetRegKey(const std::wstring& key) {
  msRegKey = key;
  // The header drag style must be set before this call. Otherwise msOrderName is not set here, and
  // while it is empty the column order is neither saved nor restored.
  if (muExStyle & LVS_EX_HEADERDRAGDROP) msOrderName = L"ColOrder";
}

std::wstring CSortListCtrl::sGetFullRegKey() const { return sGetProfileKey(msRegKey); }

// The width is stored under the column's title, so it survives a change of the column numbers.
// 0xFFFFFFFF means that no width is stored or that the list has no key.
DWORD CSortListCtrl::uGetColWidthFromReg(const std::wstring& title) const {
  if (msRegKey.empty()) return 0xFFFFFFFFu;
  DWORD width = 0;
  std::wstring key = sGetFullRegKey() + L"\\ColWidth";
  if (!oGetRegValue(HKEY_CURRENT_USER, key.c_str(), title.c_str(), width)) return 0xFFFFFFFFu;
  return width;
}

void CSortListCtrl::SaveColWidth(int column) {
  if (msRegKey.empty() || column < 0 || column >= static_cast<int>(mvColumns.size())) return;
  std::wstring key = sGetFullRegKey() + L"\\ColWidth";
  const SColumn& c = mvColumns[static_cast<std::size_t>(column)];
  oSetRegValue(HKEY_CURRENT_USER, key.c_str(), c.sTitle.c_str(), static_cast<DWORD>(c.iWidth));
}

void CSortListCtrl::SaveColWidths() {
  if (msRegKey.empty()) return;
  std::wstring key = sGetFullRegKey() + L"\\ColWidth";
  if (!oCreateRegKey(HKEY_CURRENT_USER, key.c_str())) return;
  for (const SColumn& c : mvColumns)
    oSetRegValue(HKEY_CURRENT_USER, key.c_str(), c.sTitle.c_str(), static_cast<DWORD>(c.iWidth));
}

// Writes the titles in display order with tabs between them. Titles and not numbers are stored, so
// that RestoreColOrder can recognise the columns again.
void CSortListCtrl::SaveColOrder() {
  if (msRegKey.empty() || msOrderName.empty()) return;
  std::wstring value;
  for (std::size_t i = 0; i < mvOrder.size(); ++i) {
    if (i) value += L'\t';
    value += mvColumns[static_cast<std::size_t>(mvOrder[i])].sTitle;
  }
  oSetRegValue(HKEY_CURRENT_USER, sGetFullRegKey().c_str(), msOrderName.c_str(), value);
}

// Takes over the stored order completely or not at all; mvOrder is not touched until every check
// has passed.
void CSortListCtrl::RestoreColOrder() {
  if (msRegKey.empty() || msOrderName.empty()) return;
  std::wstring value;
  if (!oGetRegValue(HKEY_CURRENT_USER, sGetFullRegKey().c_str(), msOrderName.c_str(), value)) return;
  // The reader's buffer held 1024 bytes: 511 units and the terminator.
  if (value.size() > 511) return;
  std::map<std::wstring, int> byTitle;
  // Equal titles share one entry. A list with such columns can never fill the order below and
  // keeps its present one.
  for (std::size_t c = 0; c < mvColumns.size(); ++c) byTitle[mvColumns[c].sTitle] = static_cast<int>(c);
  std::vector<std::wstring> names;
  SplitString(names, value, L'\t');
  std::vector<int> order;
  std::vector<bool> seen(mvColumns.size(), false);
  for (const std::wstring& name : names) {
    if (order.size() >= mvColumns.size()) break;
    auto it = byTitle.find(name);
    // Names of columns that no longer exist are skipped, and the rest may still form a full order.
    if (it == byTitle.end()) continue;
    // A title named twice makes the stored order useless.
    if (seen[static_cast<std::size_t>(it->second)]) return;
    seen[static_cast<std::size_t>(it->second)] = true;
    order.push_back(it->second);
  }
  // With columns A, B, C the names C, X, A, B give the order 2, 0, 1, while C, A alone changes
  // nothing because B has no place.
  if (order.size() != mvColumns.size()) return;
  mvOrder = order;
  Notify(eListChange::Columns);
}

// Widths and order are written here at the latest, while the columns still exist.
void CSortListCtrl::OnDestroy() {
  SaveColWidths();
  SaveColOrder();
}
