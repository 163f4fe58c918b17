/*
 * Keeps the order, widths and filters of list columns in the user's registry, keyed by header
 * text. Several header texts can lead to one column id, so a column keeps its settings when the
 * language changes. Load brings back order and widths, uAddColumn then joins each shown column
 * with its stored state and creates its filter, and Save writes everything back. mvOrder also
 * holds columns not shown at present, while mmapShown records which ones were added and in what
 * sequence.
 */
#include "quillon/list/column_layout.h"

#include <algorithm>
#include <cwctype>

#include "fundel/registry.h"
#include "fundel/strings.h"
#include "junctor/names.h"

namespace {

std::wstring sFullKey(const std::wstring& key) { return sGetRegKeyClient() + L"\\" + key; }

}  // namespace

// Headers that differ only in case count as the same key.
bool SHeaderTextLess::operator()(const std::wstring& a, const std::wstring& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
    return std::towlower(static_cast<wint_t>(x)) < std::towlower(static_cast<wint_t>(y));
  });
}

CColumnLayout::CColumnLayout(const CColumnLayout& other) { *this = other; }

CColumnLayout& CColumnLayout::operator=(const CColumnLayout& other) {
  // Without this test, a self-assignment would clear the very columns it is about to copy.
  if (this == &other) return *this;
  msKey = other.msKey;
  miHighestID = other.miHighestID;
  mvOrder = other.mvOrder;
  mmapShown = other.mmapShown;
  mmapHeaderIDs = other.mmapHeaderIDs;
  mmapColumns.clear();
  for (const auto& [id, state] : other.mmapColumns) {
    auto copy = std::make_unique<SColumnState>();
    copy->muID = state->muID;
    copy->muWidth = state->muWidth;
    // Each layout owns its filters, so a copy gets clones and later changes stay separate.
    if (state->mpFilter) copy->mpFilter.reset(state->mpFilter->pCGetClone());
    mmapColumns.emplace(id, std::move(copy));
  }
  return *this;
}

void CColumnLayout::Load() {
  const std::wstring full = sFullKey(msKey);
  if (!oRegKeyExists(HKEY_CURRENT_USER, full.c_str())) return;
  std::wstring order;
  oGetRegValue(HKEY_CURRENT_USER, full.c_str(), L"Order", order);
  std::vector<DWORD> ids;
  if (!order.empty()) SplitString(ids, order, L',');
  mvOrder.assign(ids.begin(), ids.end());
  // New ids continue after the highest one in the order: "3,1,2" gives 3, so the next new column
  // gets 4.
  if (!mvOrder.empty()) miHighestID = static_cast<std::int32_t>(*std::max_element(mvOrder.begin(), mvOrder.end()));
  std::vector<std::wstring> names;
  oRegEnumKeys(HKEY_CURRENT_USER, full.c_str(), names);
  for (const std::wstring& name : names) {
    const std::wstring sub = full + L"\\" + name;
    DWORD id = 0, width = 0;
    // A subkey without both values is no usable column and is skipped.
    if (!oGetRegValue(HKEY_CURRENT_USER, sub.c_str(), L"ID", id) ||
        !oGetRegValue(HKEY_CURRENT_USER, sub.c_str(), L"Width", width))
      continue;
    mmapHeaderIDs[name] = id;
    // A column written under its header texts in several languages is one column.
    std::unique_ptr<SColumnState>& state = mmapColumns[id];
    // The header was already entered above, so this text still finds the column; the width read
    // first stays.
    if (state) continue;
    state = std::make_unique<SColumnState>();
    state->muID = id;
    state->muWidth = width;
  }
}

void CColumnLayout::Save() const {
  const std::wstring full = sFullKey(msKey);
  if (!mvOrder.empty()) {
    std::wstring order;
    for (std::uint32_t id : mvOrder) order += (order.empty() ? L"" : L",") + std::to_wstring(id);
    oCreateRegKey(HKEY_CURRENT_USER, full.c_str());
    oSetRegValue(HKEY_CURRENT_USER, full.c_str(), L"Order", order);
  }
  // One subkey is written per header text, so a column known in two languages is stored twice with
  // the same id and width.
  for (const auto& [header, id] : mmapHeaderIDs) {
    const SColumnState& state = *mmapColumns.at(id);
    const std::wstring sub = full + L"\\" + header;
    oCreateRegKey(HKEY_CURRENT_USER, sub.c_str());
    oSetRegValue(HKEY_CURRENT_USER, sub.c_str(), L"ID", static_cast<DWORD>(state.muID));
    oSetRegValue(HKEY_CURRENT_USER, sub.c_str(), L"Width", static_cast<DWORD>(state.muWidth));
  }
  for (const auto& [id, state] : mmapColumns)
    if (state->mpFilter) state->mpFilter->Save();
}

SColumnState* CColumnLayout::pFind(const std::wstring& header) const {
  const auto id = mmapHeaderIDs.find(header);
  if (id == mmapHeaderIDs.end()) return nullptr;
  const auto state = mmapColumns.find(id->second);
  return state == mmapColumns.end() ? nullptr : state->second.get();
}

// Finds the column under its own header or one of the other texts, merges duplicates and creates a
// new column only if nothing matches. If the header leads to id 2 and another text to id 5, the
// texts of 5 are moved to 2 and column 5 is deleted with its filter, so pointers to either must
// not be kept.
SColumnState& CColumnLayout::rJoin(const std::wstring& header, const std::vector<std::wstring>& otherHeaders,
                                   std::uint32_t defaultWidth) {
  SColumnState* state = pFind(header);
  for (const std::wstring& other : otherHeaders) {
    SColumnState* known = pFind(other);
    if (known == nullptr || known == state) continue;
    if (state == nullptr) {
      state = known;
      continue;
    }
    // The column was stored a second time under another id: that id goes.
    const std::uint32_t merged = known->muID;
    for (auto& [text, id] : mmapHeaderIDs)
      if (id == merged) id = state->muID;
    mvOrder.erase(std::remove(mvOrder.begin(), mvOrder.end(), merged), mvOrder.end());
    mmapColumns.erase(merged);
  }
  if (state == nullptr) {
    auto fresh = std::make_unique<SColumnState>();
    fresh->muID = static_cast<std::uint32_t>(++miHighestID);
    fresh->muWidth = defaultWidth;
    mvOrder.push_back(fresh->muID);
    state = mmapColumns.emplace(fresh->muID, std::move(fresh)).first->second.get();
  }
  mmapHeaderIDs[header] = state->muID;
  return *state;
}

std::uint32_t CColumnLayout::uAddColumn(const std::wstring& header, const std::wstring& filterName,
                                        std::uint32_t defaultWidth, int filterType, bool isDate,
                                        const std::vector<std::wstring>& otherHeaders) {
  SColumnState& state = rJoin(header, otherHeaders, defaultWidth);
  // Load creates no filters, so a column read from the registry gets its filter here, when its
  // type is known.
  if (!state.mpFilter) {
    switch (filterType) {
      case eFilterSelect:
        state.mpFilter = std::make_unique<CFiltValSelect>(header);
        state.mpFilter->SetName(filterName);
        break;
      case eFilterCombo:
        state.mpFilter = std::make_unique<CFiltValCombo>(header, msKey + L"\\" + header + L"\\FilterValues", isDate);
        state.mpFilter->Load();
        state.mpFilter->SetName(filterName);
        break;
      default:
        state.mpFilter = std::make_unique<CFiltVal>(header);
        break;
    }
  } else {
    // Made in another language: the filter shows the header of this one.
    state.mpFilter->SetTitle(header);
    if (filterType != eFilterNone) state.mpFilter->SetName(filterName);
  }
  // The size is taken before the new entry is inserted, so the first column gets 0 and the next 1.
  // Adding a column again keeps its number.
  if (!mmapShown.count(state.muID)) mmapShown[state.muID] = static_cast<std::int32_t>(mmapShown.size());
  // For a known column this is the stored width, not the default.
  return state.muWidth;
}

void CColumnLayout::MoveColumn(const std::wstring& header, int position) {
  const SColumnState* found = pFind(header);
  if (found == nullptr) return;
  std::size_t target = 0;
  if (position > 0) {
    int count = 0;
    for (std::size_t i = 0; i < mvOrder.size(); ++i) {
      // The position counts shown columns only, but the target is an index into the full order.
      // With order 4,7,5,6 and 7 hidden, position 1 is index 2; moving 4 there gives 7,5,4,6.
      if (!mmapShown.count(mvOrder[i])) continue;
      if (count++ == position) {
        target = i;
        break;
      }
    }
  }
  // The target is taken before the removal: a move to the right lands
  // behind the column that held the position.
  auto it = std::find(mvOrder.begin(), mvOrder.end(), found->muID);
  if (it == mvOrder.end()) return;
  mvOrder.erase(it);
  mvOrder.insert(mvOrder.begin() + static_cast<std::ptrdiff_t>(std::min(target, mvOrder.size())), found->muID);
}

void CColumnLayout::SetColumnWidth(const std::wstring& header, std::uint32_t width) {
  if (SColumnState* found = pFind(header)) found->muWidth = width;
}

CFiltVal* CColumnLayout::pCGetFilter(const std::wstring& header) const {
  const SColumnState* found = pFind(header);
  return found == nullptr ? nullptr : found->mpFilter.get();
}

// Only looks up, in contrast to rJoin: nothing is merged or created.
const SColumnState* CColumnLayout::pGetState(const std::wstring& header,
                                             const std::vector<std::wstring>& otherHeaders) const {
  if (const SColumnState* found = pFind(header)) return found;
  for (const std::wstring& other : otherHeaders)
    if (const SColumnState* found = pFind(other)) return found;
  return nullptr;
}

// Appends the numbers given by uAddColumn in display order. With order 3,1,2 and columns 1 and 3
// added in that sequence, the result is 1,0; the caller's vector is not cleared first.
void CColumnLayout::GetShownOrder(std::vector<int>& order) const {
  for (std::uint32_t id : mvOrder)
    if (auto shown = mmapShown.find(id); shown != mmapShown.end()) order.push_back(shown->second);
}
