// The tree's context menu (menu 132): the "&NoElement" and "&Element"
// popups in German and English, built from the places in the command
// descriptors, and the shaping of "&Element" by entry.
#include "quillon/base/menu_layout.h"
#include "quillon/toc/toc_editor.h"
#include "quillon/toc/toc_model.h"
#include "quillon/toc/toc_rules.h"

namespace quillon {

namespace {

using M = eMenu;

// The entries in the tree's form: a command with its tree text in the language.
STocMenuItem TreeItem(const SMenuEntry& entry, bool german) {
  if (entry.muId != 0) {
    const SCommandDescriptor* command = pFindCommand(entry.muId);
    return {entry.muId, german ? command->mpcTreeGerman : command->mpcTreeEnglish, {}};
  }
  STocMenuItem item{0, entry.mpcEnglish == nullptr ? L"" : german ? entry.mpcGerman : entry.mpcEnglish, {}};
  for (const SMenuEntry& inner : entry.mvItems) item.mvItems.push_back(TreeItem(inner, german));
  return item;
}

STocMenuItem Popup(const wchar_t* english, const wchar_t* german, eMenu menu, bool g,
                   const std::vector<SPlacedPopup>& popups = {}) {
  return TreeItem(MenuPopup(english, german, MenuEntriesOf(menu, popups)), g);
}

SMenuEntry NewEntryPopup() { return MenuPopup(L"&New Entry", L"&Neuer Eintrag", MenuEntriesOf(M::kTreeNewEntry)); }

SMenuEntry DocumentPopup() {
  const SMenuEntry readWith = MenuPopup(L"Read With", L"Lesen mit", MenuEntriesOf(M::kTreeReadWith));
  const SMenuEntry editWith = MenuPopup(L"Edit With", L"Bearbeiten mit", MenuEntriesOf(M::kTreeEditWith));
  return MenuPopup(
      L"Do&cument", L"Do&kument",
      MenuEntriesOf(M::kTreeDocument, {{{M::kTreeDocument, 0, 2}, readWith}, {{M::kTreeDocument, 0, 3}, editWith}}));
}

constexpr std::size_t kElementDocument = 4, kElementShowSubToc = 5;
constexpr std::size_t kDocumentReadWith = 2, kDocumentEditWith = 3;

}  // namespace

STocMenuItem NoElementMenu(bool g) {
  return Popup(L"&NoElement", L"&NoElement", M::kTreeNoElement, g, {{{M::kTreeNoElement, 2, 0}, NewEntryPopup()}});
}

STocMenuItem ElementMenu(const STocMenuEntry& e, bool g) {
  STocMenuItem menu = Popup(L"&Element", L"&Element", M::kTreeElement, g,
                            {{{M::kTreeElement, 0, 0}, NewEntryPopup()}, {{M::kTreeElement, 1, 0}, DocumentPopup()}});
  auto& items = menu.mvItems;
  const std::uint32_t kind = e.muKind;
  if (e.moSubTocRef) {
    items.erase(items.begin() + kElementDocument);
  } else if (kind == eTocEntryDocument || kind == eTocEntryTitlePage || kind == eTocEntryAddFile) {
    auto& doc = items[kElementDocument].mvItems;
    if (!e.moEditPrograms) doc.erase(doc.begin() + kDocumentEditWith);
    if (!e.moReadPrograms) doc.erase(doc.begin() + kDocumentReadWith);
    items.erase(items.begin() + kElementShowSubToc);
  } else {
    items.erase(items.begin() + kElementShowSubToc + 1);
    items.erase(items.begin() + kElementShowSubToc);
    items.erase(items.begin() + kElementDocument);
  }
  return menu;
}

}  // namespace quillon
