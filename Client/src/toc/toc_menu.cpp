// The tree's context menu (menu 132): the "&NoElement" and "&Element"
// popups in German and English, built from the places in the command
// descriptors, and the shaping of "&Element" by what the entry meets.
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

constexpr SPopupText kTreePopupTexts[] = {
    {M::kTreeNoElement, L"&NoElement", L"&NoElement"}, {M::kTreeElement, L"&Element", L"&Element"},
    {M::kTreeNewEntry, L"&New Entry", L"&Neuer Eintrag"}, {M::kTreeDocument, L"Do&cument", L"Do&kument"},
    {M::kTreeReadWith, L"Read With", L"Lesen mit"},       {M::kTreeEditWith, L"Edit With", L"Bearbeiten mit"},
};

// Whether the entry meets what an entry of its menu needs.
bool oMeets(eMenuNeed need, const STocMenuEntry& e) {
  switch (need) {
    case eMenuNeed::kReadWith: return e.moReadPrograms;
    case eMenuNeed::kEditWith: return e.moEditPrograms;
    case eMenuNeed::kDocumentEntry:
      return !e.moSubTocRef &&
             (e.muKind == eTocEntryDocument || e.muKind == eTocEntryTitlePage || e.muKind == eTocEntryAddFile);
    case eMenuNeed::kSubTocRef: return e.moSubTocRef;
    default: return true;  // none, or a list's need, which no entry of the tree has
  }
}

}  // namespace

STocMenuItem NoElementMenu(bool g) { return TreeItem(ContextPopup(M::kTreeNoElement, kTreePopupTexts), g); }

STocMenuItem ElementMenu(const STocMenuEntry& e, bool g) {
  return TreeItem(ContextPopup(M::kTreeElement, kTreePopupTexts,
                               [&e](const SMenuPlace& place) { return oMeets(place.meNeeds, e); }),
                  g);
}

}  // namespace quillon
