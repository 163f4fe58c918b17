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

std::vector<SMenuEntry> MenuEntriesOf(eMenu menu, const std::vector<SPlacedPopup>& popups, const FnKeepPlace& keep) {
  const auto kept = [menu, &keep](const SMenuPlace& place) { return place.meMenu == menu && (!keep || keep(place)); };
  std::vector<SPlacedEntry> placed;
  for (const SCommandDescriptor& row : CommandDescriptors())
    for (const SMenuPlace& place : row.mvMenus)
      if (kept(place)) placed.push_back({place, nullptr, uCommandId(row.meId)});
  for (const SPlacedPopup& popup : popups)
    if (kept(popup.mPlace)) placed.push_back({popup.mPlace, &popup.mPopup, 0});
  std::stable_sort(placed.begin(), placed.end(), oBefore);
  std::vector<SMenuEntry> entries;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (i > 0 && placed[i].mPlace.muGroup != placed[i - 1].mPlace.muGroup) entries.push_back(MenuSeparator());
    entries.push_back(placed[i].mpPopup != nullptr ? *placed[i].mpPopup : MenuItem(placed[i].muId));
  }
  return entries;
}

SMenuEntry ContextPopup(eMenu menu, std::span<const SPopupText> texts, const FnKeepPlace& keep) {
  std::vector<SPlacedPopup> popups;
  for (const SPopupPlace& popup : kContextPopups)
    if (popup.mPlace.meMenu == menu) popups.push_back({popup.mPlace, ContextPopup(popup.meOpens, texts, keep)});
  const auto text = std::find_if(texts.begin(), texts.end(),
                                 [menu](const SPopupText& candidate) { return candidate.meMenu == menu; });
  const bool named = text != texts.end();
  SMenuEntry entry = MenuPopup(named ? text->mpcEnglish : nullptr, named ? text->mpcGerman : nullptr,
                               MenuEntriesOf(menu, popups, keep));
  entry.meMenu = menu;
  return entry;
}
