// The pop-ups of the document lists' context menu and their trimming.
#include "quillon/list/list_menus.h"

#include <algorithm>

#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/base/message_ids.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/operations/docum.h"

namespace {

using C = eCommand;
constexpr eCommand kSep = kMenuSeparator;

SMenuEntry ReadWith() { return MenuPopup(L"Read With", L"Lesen mit", MenuItems({C::kReadWith})); }
SMenuEntry EditWith() { return MenuPopup(L"Edit With", L"Bearbeiten mit", MenuItems({C::kEditWith})); }
SMenuEntry S1000D(std::initializer_list<eCommand> ids) { return MenuPopup(L"S1000D", L"S1000D", MenuItems(ids)); }

SMenuEntry DocTools(bool documents) {
  if (!documents)
    return MenuPopup(
        L"Tool&s", L"Werkzeu&ge",
        MenuItems({C::kExport, C::kCreateListOfFiles, C::kPublish, C::kDocChecks, kSep, C::kMarkReferencingDocuments,
                   kSep, C::kCompareFileVersions, C::kWriteCache, C::kCreateZeranLink, C::kNotificationAtCheckIn, kSep,
                   C::kLock, C::kUnlock, kSep, C::kUpdateSlaves, kSep, C::kCreateLabel, C::kPurge}));
  std::vector<SMenuEntry> items =
      MenuItems({C::kExport, C::kCreateListOfFiles, C::kPublish, C::kDocChecks, kSep, C::kDataModuleView});
  items.push_back(MenuPopup(
      L"T&OC", L"T&OC", MenuItems({C::kTOCReferenceList, C::kMarkDocumentAttachment, C::kRemoveDocumentAttachment})));
  for (SMenuEntry& item : MenuItems({C::kMarkReferencedGraphics, kSep, C::kCompareFileVersions, C::kWriteCache,
                                     C::kCreateZeranLink, C::kNotificationAtCheckIn, kSep, C::kLock, C::kUnlock, kSep,
                                     C::kUpdateSlaves, kSep, C::kCreateLabel, C::kPurge}))
    items.push_back(std::move(item));
  return MenuPopup(L"Tool&s", L"Werkzeu&ge", std::move(items));
}

SMenuEntry MainListMenu(bool documents) {
  std::vector<SMenuEntry> items = MenuItems({C::kRead, C::kEdit});
  items.push_back(ReadWith());
  items.push_back(EditWith());
  for (SMenuEntry& item : MenuItems({kSep, C::kCheckOut, C::kCheckIn, C::kTempCheckIn, C::kUndoCheckout, kSep}))
    items.push_back(std::move(item));
  items.push_back(MenuPopup(L"&Note", L"&Notiz", MenuItems({C::kEditNote, C::kExportNotes})));
  items.push_back(MenuItem(C::kAttachments));
  items.push_back(MenuPopup(L"&Workflow", L"&Workflow",
                            MenuItems({C::kAcceptActivity, C::kFinishActivityAndPassOn, C::kAbortActivityAndPassOn,
                                       kSep, C::kStart, C::kOpenActivities, C::kHistory, C::kCancel})));
  items.push_back(MenuPopup(L"&Languages", L"S&prachen", MenuItems({C::kAnalyseLanguages, C::kTranslate})));
  items.push_back(DocTools(documents));
  items.push_back(
      documents
          ? S1000D({C::kWriteDMRL, kSep, C::kCreateNextIssue, C::kChangeISSDATE, C::kChangeISSNO, C::kChangeINWORK,
                    C::kChangeISSTYPE, C::kChangeQA, C::kChangeRFU, C::kChangeREMARKS, C::kFillREFS, kSep,
                    C::kMissingReferencedDataModules, kSep, C::kChangeStatus})
          : S1000D({C::kCreateNextIssue, C::kStackVersions, C::kUnstackVersions, kSep, C::kCreateNewGraphicWithICN}));
  for (SMenuEntry& item : MenuItems({kSep, C::kDeleteAsked, kSep, C::kCopyValues, C::kApplyValueAsFilter,
                                     C::kOpenContainingFolder, kSep, C::kMetadata, C::kProperties}))
    items.push_back(std::move(item));
  return MenuPopup(documents ? L"Doc" : L"Img", documents ? L"Doc" : L"Img", std::move(items));
}

// A pop-up whose second item is "Read With" (positions 0 and 1), then the ids.
SMenuEntry ReadFirstMenu(const wchar_t* name, std::initializer_list<eCommand> rest) {
  std::vector<SMenuEntry> items = MenuItems({C::kRead});
  items.push_back(ReadWith());
  for (SMenuEntry& item : MenuItems(rest)) items.push_back(std::move(item));
  return MenuPopup(name, name, std::move(items));
}

std::vector<SMenuEntry> BuildMenus() {
  std::vector<SMenuEntry> menus;
  menus.push_back(MainListMenu(true));
  menus.push_back(MainListMenu(false));
  menus.push_back(
      ReadFirstMenu(L"Vers", {kSep, C::kAttachments, C::kExport, C::kCreateListOfFiles, kSep, C::kDelete, kSep,
                              C::kUnlock, kSep, C::kLoadTemporaryVersion, C::kCompareFileVersions,
                              C::kSynchronizeLanguages, kSep, C::kApplyValueAsFilter, C::kMetadata, C::kProperties}));
  SMenuEntry refs =
      ReadFirstMenu(L"Refs", {kSep, C::kAttachments, C::kCreateListOfFiles, kSep, C::kMarkDocumentsGraphics, kSep});
  refs.mvItems.push_back(S1000D({C::kUpdateReferencedGraphics}));
  for (SMenuEntry& item : MenuItems({kSep, C::kCopyFilenameToClipboard, C::kMetadata, C::kProperties}))
    refs.mvItems.push_back(std::move(item));
  menus.push_back(std::move(refs));
  std::vector<SMenuEntry> findItems = MenuItems({C::kEdit});
  findItems.push_back(EditWith());
  for (SMenuEntry& item :
       MenuItems({kSep, C::kCheckIn, C::kTempCheckIn, C::kUndoCheckout, kSep, C::kCheckInTempServerVersion, kSep,
                  C::kCreateListOfFiles, kSep, C::kMarkDocumentsGraphics, C::kCompareFileVersions, kSep, C::kMetadata,
                  C::kProperties}))
    findItems.push_back(std::move(item));
  menus.push_back(MenuPopup(L"FindCO", L"FindCO", std::move(findItems)));
  menus.push_back(ReadFirstMenu(L"React", {kSep, C::kAttachments, C::kReactivate, kSep, C::kCreateListOfFiles, kSep,
                                           C::kMetadata, C::kProperties}));
  menus.push_back(
      MenuPopup(L"Header", L"Header",
                MenuItems({C::kSortAccordingToCheckout, C::kSortAccordingToSelection, C::kSortAccordingToNotes,
                           C::kSortAccordingToExtension, C::kSortAccordingToGenerated, C::kSortAccordingToLocked, kSep,
                           C::kInvertSelection, kSep, C::kFilterData, C::kResetFilters, kSep, C::kSearch,
                           C::kSearchForward, C::kSearchBackward, kSep, C::kShowAllColumns})));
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
