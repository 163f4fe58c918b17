#include "quillon/base/menu_layout.h"

#include <algorithm>
#include <tuple>

namespace {

struct SPlacedEntry {
  SMenuPlace mPlace;
  const SMenuEntry* mpPopup;  // null for a command
  std::uint32_t muId;
};

bool oBefore(const SPlacedEntry& a, const SPlacedEntry& b) {
  return std::tie(a.mPlace.muGroup, a.mPlace.muOrder) < std::tie(b.mPlace.muGroup, b.mPlace.muOrder);
}

}  // namespace

std::vector<SMenuEntry> MenuEntriesOf(eMenu menu, const std::vector<SPlacedPopup>& popups) {
  std::vector<SPlacedEntry> placed;
  for (const SCommandDescriptor& row : CommandDescriptors())
    for (const SMenuPlace& place : row.mvMenus)
      if (place.meMenu == menu) placed.push_back({place, nullptr, uCommandId(row.meId)});
  for (const SPlacedPopup& popup : popups)
    if (popup.mPlace.meMenu == menu) placed.push_back({popup.mPlace, &popup.mPopup, 0});
  std::stable_sort(placed.begin(), placed.end(), oBefore);
  std::vector<SMenuEntry> entries;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (i > 0 && placed[i].mPlace.muGroup != placed[i - 1].mPlace.muGroup) entries.push_back(MenuSeparator());
    entries.push_back(placed[i].mpPopup != nullptr ? *placed[i].mpPopup : MenuItem(placed[i].muId));
  }
  return entries;
}
