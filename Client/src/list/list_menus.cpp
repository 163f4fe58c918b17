// The pop-ups of the document lists' context menu and their trimming.
#include "quillon/list/list_menus.h"

#include <algorithm>
#include <iterator>

#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/base/commands.h"
#include "quillon/base/menu_layout.h"
#include "quillon/base/message_ids.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/operations/docum.h"

namespace {

using M = eMenu;

// The texts of the lists' pop-ups: the menus themselves and those they hold.
constexpr SPopupText kPopupTexts[] = {
    {M::kListDoc, L"Doc", L"Doc"},
    {M::kListImg, L"Img", L"Img"},
    {M::kListVers, L"Vers", L"Vers"},
    {M::kListRefs, L"Refs", L"Refs"},
    {M::kListFindCO, L"FindCO", L"FindCO"},
    {M::kListReact, L"React", L"React"},
    {M::kListHeader, L"Header", L"Header"},
    {M::kListReadWith, L"Read With", L"Lesen mit"},
    {M::kListEditWith, L"Edit With", L"Bearbeiten mit"},
    {M::kListNote, L"&Note", L"&Notiz"},
    {M::kListWorkflow, L"&Workflow", L"&Workflow"},
    {M::kListLanguages, L"&Languages", L"S&prachen"},
    {M::kListDocTools, L"Tool&s", L"Werkzeu&ge"},
    {M::kListImgTools, L"Tool&s", L"Werkzeu&ge"},
    {M::kListToolsToc, L"T&OC", L"T&OC"},
    {M::kListDocS1000D, L"S1000D", L"S1000D"},
    {M::kListImgS1000D, L"S1000D", L"S1000D"},
    {M::kListRefsS1000D, L"S1000D", L"S1000D"},
};
// The menu of each eListMenu, in its order.
constexpr eMenu kListMenus[] = {M::kListDoc,    M::kListImg,   M::kListVers,  M::kListRefs,
                                M::kListFindCO, M::kListReact, M::kListHeader};

// Whether the project, the list and the marked rows meet what an entry needs.
bool oMeets(eMenuNeed need, const SMenuTrim& trim) {
  // Most needs come down to one option bit or one flag of the trim; the S1000D bit is read up
  // front because two needs use it, one of them together with the kind of list.
  const bool s1000d = (trim.miProjectFlags & 0x10000) != 0;
  switch (need) {
    case eMenuNeed::kNone: return true;
    case eMenuNeed::kReadWith: return trim.mReadEdit.mbRead;
    case eMenuNeed::kEditWith: return trim.mReadEdit.mbEdit;
    case eMenuNeed::kAttachments: return (trim.miOptions2 & 1) != 0;
    case eMenuNeed::kWorkflow: return (trim.miOptions1 & 16) != 0;
    case eMenuNeed::kLanguages: return (trim.miOptions1 & 4) != 0;
    case eMenuNeed::kDocumentSlaves: return (trim.miOptions2 & 2) != 0;
    case eMenuNeed::kGraphicSlaves: return (trim.miOptions2 & 4) != 0;
    case eMenuNeed::kS1000D: return s1000d;
    case eMenuNeed::kOldGraphicRefsS1000D: return s1000d && trim.meKind == eDocListOldGraphicRefs;
    // The TOC tree's needs; no list's entry has them.
    case eMenuNeed::kDocumentEntry:
    case eMenuNeed::kSubTocRef: return true;
  }
  return true;
}

// Sets the texts of the entries whose rows say they follow the clicked
// column or the marked row's note.
void SetListTexts(SMenuEntry& menu, const SMenuTrim& trim) {
  // Being static, these strings keep the characters behind c_str() alive for the whole run, so
  // entries may go on pointing at them after the function returns.
  static const std::wstring noteEnglish = sGetErrorTextW(eLangEnglish, quillon_msg::kEditCtrlN);
  static const std::wstring noteGerman = sGetErrorTextW(eLangGerman, quillon_msg::kEditCtrlN);
  for (SMenuEntry& item : menu.mvItems) {
    // Nested pop-ups are done first, before the tests below can skip the entry that holds them;
    // such an entry may have id 0 and thus no command row.
    SetListTexts(item, trim);
    const SCommandDescriptor* row = item.muId != 0 ? pFindCommand(item.muId) : nullptr;
    if (row == nullptr) continue;
    // Here c_str() points into the caller's trim, so it is valid only as long as that string lives
    // unchanged. An empty text leaves the entry's own wording.
    if (row->meListText == eListText::kFilterColumn && !trim.msFilterItemText.empty())
      item.mpcEnglish = item.mpcGerman = trim.msFilterItemText.c_str();
    if (row->meListText == eListText::kRowNote && trim.mbOneMarkedWithNote) {
      item.mpcEnglish = noteEnglish.c_str();
      item.mpcGerman = noteGerman.c_str();
    }
  }
}

}  // namespace

// The full menus, without trimming, are built once at the first call and then shared, so the
// reference stays valid for the whole run. They are filled in the order of kListMenus, which must
// match eListMenu, as the menu's number is the index.
const SMenuEntry& rGetListMenu(eListMenu menu) {
  static const std::vector<SMenuEntry> menus = [] {
    std::vector<SMenuEntry> built;
    for (const eMenu list : kListMenus) built.push_back(ContextPopup(list, kPopupTexts));
    return built;
  }();
  return menus[static_cast<std::size_t>(menu)];
}

// The five kinds of lists about references share one menu, and any kind not named here gets that
// of the documents.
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

// Decides whether "Read With" and "Edit With" are offered for the marked rows. One row checked out
// by the session's user rules out reading, one checked out by somebody else rules out editing, so
// a mix of both offers neither. More than 20 marked rows, 21 for example, offer neither as well.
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
  // Reading is open to all menus but that of the checked-out files, editing just to documents,
  // graphics and checked-out files, and never in a label view.
  result.mbRead = !mine && menu != kMenuFindCO && readFlag;
  result.mbEdit = !other && (menu == kMenuDoc || menu == kMenuImg || menu == kMenuFindCO) && editFlag && !labelView;
  std::wstring extension;
  // One program has to open all marked rows, so differing extensions withdraw both. The comparison
  // is skipped when nothing is left to withdraw.
  if ((result.mbRead || result.mbEdit) && !oSameExtension(marked, extension)) result = {};
  return result;
}

// Builds a new menu for each call, asking oMeets() about the places while it is put together.
// SetListTexts can therefore rewrite its entries without touching the shared menus of
// rGetListMenu.
SMenuEntry TrimmedListMenu(eListMenu menu, const SMenuTrim& trim) {
  SMenuEntry entry = ContextPopup(kListMenus[static_cast<std::size_t>(menu)], kPopupTexts,
                                  [&trim](const SMenuPlace& place) { return oMeets(place.meNeeds, trim); });
  SetListTexts(entry, trim);
  return entry;
}

// Headers of up to 10 characters stay whole; "Department" is kept, while "Description" with its 11
// becomes "Descriptio...".
std::wstring sFilterItemText(const std::wstring& header) {
  const std::wstring shown = header.size() > 10 ? header.substr(0, 10) + L"..." : header;
  return sGetErrorTextW(eGetUserLanguage(), quillon_msg::kApplyValueAsFilter, shown);
}

// Writes the sort and filter flags that depend on the kind of list and leaves the rest of the
// array alone. flags must reach as far as the highest uFlagIndex() used here.
void SetHeaderMenuFlags(eDocListKind kind, bool cleared, std::uint8_t* flags) {
  const bool main = kind == eDocListDocuments || kind == eDocListGraphics;
  using V = eViewFlag;
  // Returns a reference into the array, which is what lets the lines below assign through it.
  const auto at = [flags](V flag) -> std::uint8_t& { return flags[uFlagIndex(flag)]; };
  at(V::kSortByCheckOut) = 1;
  at(V::kSortBySelection) = 1;
  at(V::kSortByNotes) = at(V::kSortByGenerated) = at(V::kSortByLocked) = main ? 1 : 0;
  const bool fileList = kind == eDocListReferences || kind == eDocListUnreferenced || kind == eDocListReferencedDocs ||
                        kind == eDocListReferencingDocs || kind == eDocListOldGraphicRefs;
  at(V::kSortByExtension) = main || fileList ? 1 : 0;
  // The versions list can be filtered only while it isn't cleared; for the other kinds cleared
  // makes no difference.
  const bool filterable =
      main || kind == eDocListCheckedOut || kind == eDocListDeactivated || (kind == eDocListVersions && !cleared);
  at(V::kFilter) = filterable ? 1 : 0;
}

// Takes the first command whose miDoubleClick equals the setting, so the order of the descriptors
// decides if several match. 0 means that none does.
std::uint32_t uDefaultMenuItem(int doubleClickSetting) {
  // Any setting but the first counts as the second.
  const int setting = doubleClickSetting == 0 ? 0 : 1;
  for (const SCommandDescriptor& row : CommandDescriptors())
    if (row.miDoubleClick == setting) return uCommandId(row.meId);
  return 0;
}

// Searches depth first, testing an entry before what it holds, and the first match wins. The menu
// passed in isn't compared itself, and the pointer returned leads into it, so it is good only
// while that menu exists unchanged.
const SMenuEntry* pFindMenuItem(const SMenuEntry& menu, std::uint32_t id) {
  for (const SMenuEntry& item : menu.mvItems) {
    if (item.muId == id) return &item;
    if (const SMenuEntry* inner = pFindMenuItem(item, id)) return inner;
  }
  return nullptr;
}
