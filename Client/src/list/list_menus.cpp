// The pop-ups of the document lists' context menu and their trimming.
#include "quillon/list/list_menus.h"

#include <algorithm>

#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/base/menu_layout.h"
#include "quillon/base/message_ids.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/operations/docum.h"

namespace {

using C = eCommand;
using M = eMenu;

// A pop-up: its commands and, at their places, the pop-ups it holds.
SMenuEntry Popup(const wchar_t* english, const wchar_t* german, eMenu menu,
                 const std::vector<SPlacedPopup>& popups = {}) {
  return MenuPopup(english, german, MenuEntriesOf(menu, popups));
}

std::vector<SMenuEntry> BuildMenus() {
  const SMenuEntry readWith = Popup(L"Read With", L"Lesen mit", M::kListReadWith);
  const SMenuEntry editWith = Popup(L"Edit With", L"Bearbeiten mit", M::kListEditWith);
  const SMenuEntry note = Popup(L"&Note", L"&Notiz", M::kListNote);
  const SMenuEntry workflow = Popup(L"&Workflow", L"&Workflow", M::kListWorkflow);
  const SMenuEntry languages = Popup(L"&Languages", L"S&prachen", M::kListLanguages);
  const SMenuEntry toolsToc = Popup(L"T&OC", L"T&OC", M::kListToolsToc);
  const auto mainList = [&](const wchar_t* name, eMenu menu, eMenu tools, eMenu s1000d) {
    const std::vector<SMenuEntry> toolsItems = MenuEntriesOf(tools, {{{M::kListDocTools, 1, 1}, toolsToc}});
    return Popup(name, name, menu,
                 {{{menu, 0, 2}, readWith},
                  {{menu, 0, 3}, editWith},
                  {{menu, 2, 0}, note},
                  {{menu, 2, 2}, workflow},
                  {{menu, 2, 3}, languages},
                  {{menu, 2, 4}, MenuPopup(L"Tool&s", L"Werkzeu&ge", toolsItems)},
                  {{menu, 2, 5}, Popup(L"S1000D", L"S1000D", s1000d)}});
  };
  std::vector<SMenuEntry> menus;
  menus.push_back(mainList(L"Doc", M::kListDoc, M::kListDocTools, M::kListDocS1000D));
  menus.push_back(mainList(L"Img", M::kListImg, M::kListImgTools, M::kListImgS1000D));
  menus.push_back(Popup(L"Vers", L"Vers", M::kListVers, {{{M::kListVers, 0, 1}, readWith}}));
  menus.push_back(Popup(
      L"Refs", L"Refs", M::kListRefs,
      {{{M::kListRefs, 0, 1}, readWith}, {{M::kListRefs, 3, 0}, Popup(L"S1000D", L"S1000D", M::kListRefsS1000D)}}));
  menus.push_back(Popup(L"FindCO", L"FindCO", M::kListFindCO, {{{M::kListFindCO, 0, 1}, editWith}}));
  menus.push_back(Popup(L"React", L"React", M::kListReact, {{{M::kListReact, 0, 1}, readWith}}));
  menus.push_back(Popup(L"Header", L"Header", M::kListHeader, {}));
  return menus;
}

void RemoveAt(SMenuEntry& menu, std::initializer_list<std::size_t> positions) {
  // Highest position first, so every position is that of the resource.
  std::vector<std::size_t> sorted(positions);
  std::sort(sorted.rbegin(), sorted.rend());
  for (std::size_t position : sorted)
    if (position < menu.mvItems.size())
      menu.mvItems.erase(menu.mvItems.begin() + static_cast<std::ptrdiff_t>(position));
}

}  // namespace

const SMenuEntry& rGetListMenu(eListMenu menu) {
  static const std::vector<SMenuEntry> menus = BuildMenus();
  return menus[static_cast<std::size_t>(menu)];
}

eListMenu eListMenuOfKind(eDocListKind kind) {
  switch (kind) {
    case eDocListGraphics:
      return kMenuImg;
    case eDocListVersions:
      return kMenuVers;
    case eDocListReferences:
    case eDocListUnreferenced:
    case eDocListReferencedDocs:
    case eDocListReferencingDocs:
    case eDocListOldGraphicRefs:
      return kMenuRefs;
    case eDocListCheckedOut:
      return kMenuFindCO;
    case eDocListDeactivated:
      return kMenuReact;
    default:
      return kMenuDoc;
  }
}

SReadEditWith ReadEditWithOf(eListMenu menu, const std::vector<CDocum*>& marked, std::int32_t sessionUser,
                             bool readFlag, bool editFlag, bool labelView) {
  SReadEditWith result;
  if (marked.size() > 20) return result;
  const bool mine = std::any_of(marked.begin(), marked.end(), [&](const CDocum* r) {
    return r->miCheckedOut != 0 && r->miCheckOutUser == sessionUser;
  });
  const bool other = std::any_of(marked.begin(), marked.end(), [&](const CDocum* r) {
    return r->miCheckedOut != 0 && r->miCheckOutUser != sessionUser;
  });
  result.mbRead = !mine && menu != kMenuFindCO && readFlag;
  result.mbEdit = !other && (menu == kMenuDoc || menu == kMenuImg || menu == kMenuFindCO) && editFlag && !labelView;
  std::wstring extension;
  if ((result.mbRead || result.mbEdit) && !oSameExtension(marked, extension)) result = {};
  return result;
}

SMenuEntry TrimmedListMenu(eListMenu menu, const SMenuTrim& trim) {
  SMenuEntry entry = rGetListMenu(menu);
  const bool attachments = (trim.miOptions2 & 1) != 0;
  const bool s1000d = (trim.miProjectFlags & 0x10000) != 0;
  if (!trim.msFilterItemText.empty())
    for (SMenuEntry& item : entry.mvItems)
      if (item.muId == uCommandId(C::kApplyValueAsFilter))
        item.mpcEnglish = item.mpcGerman = trim.msFilterItemText.c_str();
  switch (menu) {
    case kMenuDoc:
    case kMenuImg: {
      const bool documents = menu == kMenuDoc;
      SMenuEntry& tools = entry.mvItems[14];
      if ((trim.miOptions2 & (documents ? 2 : 4)) == 0) {
        if (documents)
          RemoveAt(tools, {17, 18});
        else
          RemoveAt(tools, {15, 16});
      }
      if (trim.mbOneMarkedWithNote) {
        static const std::wstring english = sGetErrorTextW(eLangEnglish, quillon_msg::kEditCtrlN);
        static const std::wstring german = sGetErrorTextW(eLangGerman, quillon_msg::kEditCtrlN);
        entry.mvItems[10].mvItems[0].mpcEnglish = english.c_str();
        entry.mvItems[10].mvItems[0].mpcGerman = german.c_str();
      }
      std::vector<std::size_t> removed;
      if (!s1000d) removed.push_back(15);
      if ((trim.miOptions1 & 4) == 0) removed.push_back(13);
      if ((trim.miOptions1 & 16) == 0) removed.push_back(12);
      if (!attachments) removed.push_back(11);
      if (!trim.mReadEdit.mbEdit) removed.push_back(3);
      if (!trim.mReadEdit.mbRead) removed.push_back(2);
      for (std::size_t position : removed) RemoveAt(entry, {position});
      break;
    }
    case kMenuRefs:
      if (!(trim.meKind == eDocListOldGraphicRefs && s1000d)) RemoveAt(entry, {7, 8});
      if (!attachments) RemoveAt(entry, {3});
      if (!trim.mReadEdit.mbRead) RemoveAt(entry, {1});
      break;
    case kMenuVers:
    case kMenuReact:
      if (!attachments) RemoveAt(entry, {3});
      if (!trim.mReadEdit.mbRead) RemoveAt(entry, {1});
      break;
    case kMenuFindCO:
      if (!trim.mReadEdit.mbEdit) RemoveAt(entry, {1});
      break;
    case kMenuHeader:
      break;
  }
  return entry;
}

std::wstring sFilterItemText(const std::wstring& header) {
  const std::wstring shown = header.size() > 10 ? header.substr(0, 10) + L"..." : header;
  return sGetErrorTextW(eGetUserLanguage(), quillon_msg::kApplyValueAsFilter, shown);
}

void SetHeaderMenuFlags(eDocListKind kind, bool cleared, std::uint8_t* flags) {
  const bool main = kind == eDocListDocuments || kind == eDocListGraphics;
  using V = eViewFlag;
  const auto at = [flags](V flag) -> std::uint8_t& { return flags[uFlagIndex(flag)]; };
  at(V::kSortByCheckOut) = 1;
  at(V::kSortBySelection) = 1;
  at(V::kSortByNotes) = at(V::kSortByGenerated) = at(V::kSortByLocked) = main ? 1 : 0;
  const bool fileList = kind == eDocListReferences || kind == eDocListUnreferenced || kind == eDocListReferencedDocs ||
                        kind == eDocListReferencingDocs || kind == eDocListOldGraphicRefs;
  at(V::kSortByExtension) = main || fileList ? 1 : 0;
  const bool filterable =
      main || kind == eDocListCheckedOut || kind == eDocListDeactivated || (kind == eDocListVersions && !cleared);
  at(V::kFilter) = filterable ? 1 : 0;
}

std::uint32_t uDefaultMenuItem(int doubleClickSetting) {
  return uCommandId(doubleClickSetting == 0 ? C::kRead : C::kEdit);
}

const SMenuEntry* pFindMenuItem(const SMenuEntry& menu, std::uint32_t id) {
  for (const SMenuEntry& item : menu.mvItems) {
    if (item.muId == id) return &item;
    if (const SMenuEntry* inner = pFindMenuItem(item, id)) return inner;
  }
  return nullptr;
}
