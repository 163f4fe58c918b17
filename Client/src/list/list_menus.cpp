// The pop-ups of the document lists' context menu and their trimming.
#include "quillon/list/list_menus.h"

#include <algorithm>

#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/operations/docum.h"

namespace {

SMenuEntry Cmd(std::uint32_t id) { return SMenuEntry{id, nullptr, nullptr, {}}; }
SMenuEntry Sep() { return SMenuEntry{}; }
SMenuEntry Popup(const wchar_t* english, const wchar_t* german, std::vector<SMenuEntry> items) {
  return SMenuEntry{0, english, german, std::move(items)};
}
std::vector<SMenuEntry> Cmds(std::initializer_list<std::uint32_t> ids) {
  std::vector<SMenuEntry> items;
  for (std::uint32_t id : ids) items.push_back(id == 0 ? Sep() : Cmd(id));
  return items;
}

SMenuEntry ReadWith() { return Popup(L"Read With", L"Lesen mit", Cmds({32828})); }
SMenuEntry EditWith() { return Popup(L"Edit With", L"Bearbeiten mit", Cmds({32800})); }
SMenuEntry S1000D(std::initializer_list<std::uint32_t> ids) { return Popup(L"S1000D", L"S1000D", Cmds(ids)); }

SMenuEntry DocTools(bool documents) {
  if (!documents)
    return Popup(L"Tool&s", L"Werkzeu&ge",
                 Cmds({32802, 32803, 32822, 32786, 0, 32928, 0, 32792, 32835, 32954, 32955, 0, 32814, 32833, 0,
                       32829, 0, 32810, 32823}));
  std::vector<SMenuEntry> items = Cmds({32802, 32803, 32822, 32786, 0, 32837});
  items.push_back(Popup(L"T&OC", L"T&OC", Cmds({32808, 32947, 32948})));
  for (SMenuEntry& item : Cmds({32927, 0, 32792, 32835, 32954, 32955, 0, 32814, 32833, 0, 32829, 0, 32810, 32823}))
    items.push_back(std::move(item));
  return Popup(L"Tool&s", L"Werkzeu&ge", std::move(items));
}

SMenuEntry MainListMenu(bool documents) {
  std::vector<SMenuEntry> items = Cmds({32827, 32799});
  items.push_back(ReadWith());
  items.push_back(EditWith());
  for (SMenuEntry& item : Cmds({0, 32791, 32787, 32788, 32832, 0})) items.push_back(std::move(item));
  items.push_back(Popup(L"&Note", L"&Notiz", Cmds({32820, 32804})));
  items.push_back(Cmd(32933));
  items.push_back(Popup(L"&Workflow", L"&Workflow", Cmds({32839, 32841, 32838, 0, 32842, 32843, 32932, 32840})));
  items.push_back(Popup(L"&Languages", L"S&prachen", Cmds({32813, 32831})));
  items.push_back(DocTools(documents));
  items.push_back(documents ? S1000D({32796, 0, 32801, 32809, 32952, 32969, 32962, 32824, 32953, 32961, 32960, 0,
                                      32797, 0, 32940})
                            : S1000D({32801, 32830, 32834, 0, 32818}));
  for (SMenuEntry& item : Cmds({0, 32794, 0, 34221, 32805, 32946, 0, 32816, 32821})) items.push_back(std::move(item));
  return Popup(documents ? L"Doc" : L"Img", documents ? L"Doc" : L"Img", std::move(items));
}

// A pop-up whose second item is "Read With" (positions 0 and 1), then the ids.
SMenuEntry ReadFirstMenu(const wchar_t* name, std::initializer_list<std::uint32_t> rest) {
  std::vector<SMenuEntry> items = Cmds({32827});
  items.push_back(ReadWith());
  for (SMenuEntry& item : Cmds(rest)) items.push_back(std::move(item));
  return Popup(name, name, std::move(items));
}

std::vector<SMenuEntry> BuildMenus() {
  std::vector<SMenuEntry> menus;
  menus.push_back(MainListMenu(true));
  menus.push_back(MainListMenu(false));
  menus.push_back(ReadFirstMenu(L"Vers", {0, 32933, 32802, 32803, 0, 32795, 0, 32833, 0, 32790, 32792, 32836, 0, 32805,
                                          32816, 32821}));
  SMenuEntry refs = ReadFirstMenu(L"Refs", {0, 32933, 32803, 0, 32815, 0});
  refs.mvItems.push_back(S1000D({32798}));
  for (SMenuEntry& item : Cmds({0, 32793, 32816, 32821})) refs.mvItems.push_back(std::move(item));
  menus.push_back(std::move(refs));
  std::vector<SMenuEntry> findItems = Cmds({32799});
  findItems.push_back(EditWith());
  for (SMenuEntry& item : Cmds({0, 32787, 32788, 32832, 0, 32789, 0, 32803, 0, 32815, 32792, 0, 32816, 32821}))
    findItems.push_back(std::move(item));
  menus.push_back(Popup(L"FindCO", L"FindCO", std::move(findItems)));
  menus.push_back(ReadFirstMenu(L"React", {0, 32933, 32825, 0, 32803, 0, 32816, 32821}));
  menus.push_back(Popup(L"Header", L"Header",
                        Cmds({32855, 32858, 32860, 32856, 32859, 32857, 0, 32949, 0, 32853, 32854, 0, 32956, 32957,
                              32958, 0, 32852})));
  return menus;
}

void RemoveAt(SMenuEntry& menu, std::initializer_list<std::size_t> positions) {
  // Highest position first, so every position is that of the resource.
  std::vector<std::size_t> sorted(positions);
  std::sort(sorted.rbegin(), sorted.rend());
  for (std::size_t position : sorted)
    if (position < menu.mvItems.size()) menu.mvItems.erase(menu.mvItems.begin() + static_cast<std::ptrdiff_t>(position));
}

}  // namespace

const SMenuEntry& rGetListMenu(eListMenu menu) {
  static const std::vector<SMenuEntry> menus = BuildMenus();
  return menus[static_cast<std::size_t>(menu)];
}

eListMenu eListMenuOfKind(eDocListKind kind) {
  switch (kind) {
    case eDocListGraphics: return kMenuImg;
    case eDocListVersions: return kMenuVers;
    case eDocListReferences:
    case eDocListUnreferenced:
    case eDocListReferencedDocs:
    case eDocListReferencingDocs:
    case eDocListOldGraphicRefs: return kMenuRefs;
    case eDocListCheckedOut: return kMenuFindCO;
    case eDocListDeactivated: return kMenuReact;
    default: return kMenuDoc;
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
      if (item.muId == 32805) item.mpcEnglish = item.mpcGerman = trim.msFilterItemText.c_str();
  switch (menu) {
    case kMenuDoc:
    case kMenuImg: {
      const bool documents = menu == kMenuDoc;
      SMenuEntry& tools = entry.mvItems[14];
      if ((trim.miOptions2 & (documents ? 2 : 4)) == 0) {
        if (documents) RemoveAt(tools, {17, 18});
        else RemoveAt(tools, {15, 16});
      }
      if (trim.mbOneMarkedWithNote) {
        static const std::wstring english = sGetErrorTextW(eLangEnglish, 50790);
        static const std::wstring german = sGetErrorTextW(eLangGerman, 50790);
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
    case kMenuHeader: break;
  }
  return entry;
}

std::wstring sFilterItemText(const std::wstring& header) {
  const std::wstring shown = header.size() > 10 ? header.substr(0, 10) + L"..." : header;
  return sGetErrorTextW(eGetUserLanguage(), 50485, shown);
}

void SetHeaderMenuFlags(eDocListKind kind, bool cleared, std::uint8_t* flags) {
  const bool main = kind == eDocListDocuments || kind == eDocListGraphics;
  flags[70] = 1;
  flags[71] = 1;
  flags[73] = flags[74] = flags[75] = main ? 1 : 0;
  flags[76] = main || kind == eDocListReferences || kind == eDocListUnreferenced || kind == eDocListReferencedDocs ||
                      kind == eDocListReferencingDocs || kind == eDocListOldGraphicRefs
                  ? 1
                  : 0;
  flags[72] = main || kind == eDocListCheckedOut || kind == eDocListDeactivated || (kind == eDocListVersions && !cleared)
                  ? 1
                  : 0;
}

std::uint32_t uDefaultMenuItem(int doubleClickSetting) { return doubleClickSetting == 0 ? 32827 : 32799; }

const SMenuEntry* pFindMenuItem(const SMenuEntry& menu, std::uint32_t id) {
  for (const SMenuEntry& item : menu.mvItems) {
    if (item.muId == id) return &item;
    if (const SMenuEntry* inner = pFindMenuItem(item, id)) return inner;
  }
  return nullptr;
}
