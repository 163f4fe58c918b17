// The labels of a project: list rows, requests, label view entries.
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/label_core.h"

#include <algorithm>

#include "fenestra/messages.h"
#include "fundel/numbers.h"
#include "fundel/date_formats.h"
#include "fundel/strings.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/server/call_context.h"
#include "quillon/server/project_calls.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/main_view.h"
#include "quillon/base/globals.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/free.h"
#include "rpcmain/free_value.h"

namespace quillon {

namespace {

class CShellLabelViews : public ILabelViews {
 public:
  void RefreshProjectViews(bool full) override {
    if (IMainView* view = pMainView()) view->RefreshProjectViews(full);
  }
  void RefillVersionList() override {
    if (CDocumListCtrl* versions = rGetListPanes().pVersionsList()) versions->oFill(false, true);
  }
  void UpdateTitle() override { rFrameServices().UpdateFrameTitle(); }
};

ILabelViews* gpLabelViews = nullptr;

SLabelItem Item(const SLabel& label) {
  return {label.miId, rpcmain::sTextOf(label.mpwName), rpcmain::sTextOf(label.mpwText2), label.mdTime,
          label.miNumber};
}

}  // namespace

std::wstring sLabelListText(std::int32_t type) {
  switch (type) {
    case 0: return sToolText(quillon_msg::kProject50737);
    case 1: return sToolText(quillon_msg::kDocuments);
    case 2: return sToolText(quillon_msg::kGraphics50651);
    case 4: return sToolText(quillon_msg::kTOCs);
    default: return {};
  }
}

std::wstring sLabelViewHeading(std::int32_t type) {
  switch (type) {
    case 0: return sToolText(quillon_msg::kProject50737);
    case 1: return sToolText(quillon_msg::kDocument);
    case 2: return sToolText(quillon_msg::kGraphic);
    case 4: return sToolText(quillon_msg::kTOC50809);
    default: return sToolText(quillon_msg::kEmpty);
  }
}

COLORREF uLabelColor(std::int32_t type) {
  switch (type) {
    case 0: return 0xEAEAAF;
    case 1:
    case 2: return 0x99EFEF;
    case 4: return 0xAFEAAF;
    default: return CLR_LIST_NONE;
  }
}

int iLabelRank(std::int32_t type) {
  switch (type) {
    case 0: return 1;
    case 4: return 2;
    case 1: return 3;
    case 2: return 4;
    default: return 100;
  }
}

ILabelViews& rGetLabelViews() {
  static CShellLabelViews shell;
  return gpLabelViews != nullptr ? *gpLabelViews : shell;
}

void SetLabelViews(ILabelViews* views) { gpLabelViews = views; }

bool oFetchLabels(std::vector<SLabelItem>& labels, const SLabelInput* request) {
  SLabelList* list = nullptr;
  bool ok = oRpcLabelList(rSession(), request, list);
  if (!ok && request != nullptr) {
    RpcFreeValue(list);
    list = nullptr;
    ok = oRpcLabelList(rSession(), nullptr, list);
  }
  labels.clear();
  if (ok && list != nullptr)
    for (std::int32_t i = 0; i < list->miCount; ++i) labels.push_back(Item(list->pItems()[i]));
  RpcFreeValue(list);
  return ok;
}

CLabelAdminCore::CLabelAdminCore() {
  mList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
  mList.SetHiddenCols(3);
  mList.iAddColumn(sToolText(quillon_msg::kName50716), 90, eSortText);
  mList.iAddColumn(sToolText(quillon_msg::kDate), 90, eSortDouble, LVCFMT_LEFT, eColDateKey);
  mList.iAddColumn(sToolText(quillon_msg::kDescription), 225, eSortText);
  mList.iAddColumn(sToolText(quillon_msg::kType), 70, eSortText);
  for (int hidden = 0; hidden < 3; ++hidden) mList.iAddColumn(L"", 0, eSortText);
}

bool CLabelAdminCore::oOpen() {
  if (!oFetchLabels(mvLabels)) return false;
  Fill();
  SelectId(gActiveLabel.miId);
  return true;
}

void CLabelAdminCore::Fill() {
  mList.DeleteAllItems();
  const int present = mList.AddItem({L"", L"", sToolText(quillon_msg::kPresentVersions), L"", L"0", L"", L""});
  mList.SetRowColor(present, kPresentColor);
  mList.SetRowStyle(present, LIST_ROW_BOLD | LIST_ROW_ITALIC);
  mList.SetTopItem(1);
  for (const SLabelItem& label : mvLabels) {
    std::wstring description = label.msDescription;
    if (description.find_first_of(L"\r\n\t") != std::wstring::npos) description = sReplCRLF(description, true);
    const int row = mList.AddItem({label.msName, sGetDateLocW(label.mdDate, 2), description,
                                   sLabelListText(label.miType), sGetStrW(static_cast<DWORD>(label.miId)),
                                   sGetStrDblW(label.mdDate), sGetStrW(static_cast<DWORD>(label.miType))});
    if (uLabelColor(label.miType) != CLR_LIST_NONE) mList.SetCellColor(row, eColType, uLabelColor(label.miType));
  }
  if (mList.uGetSortCol() == 0xFFFFFFFFu)
    mList.Sort(eColDate, 0);
  else
    mList.SortAgain(mList.uGetSortCol(), mList.oGetSortAscending());
  mList.UnmarkAll();
}

void CLabelAdminCore::SelectId(std::int32_t id) {
  mList.UnmarkAll();
  const DWORD row = mList.uSelectListEntry(static_cast<DWORD>(id), eColId);
  if (row == static_cast<DWORD>(-1) && mList.GetItemCount() > 0) mList.SelectItem(0);
}

std::int32_t CLabelAdminCore::iSelectedId() const {
  if (mList.uGetSelectedCount() == 0) return -1;
  return static_cast<std::int32_t>(std::wcstol(mList.GetItemText(static_cast<int>(mList.uGetSelectedItem()), eColId).c_str(),
                                               nullptr, 10));
}

const SLabelItem* CLabelAdminCore::pFind(std::int32_t id) const {
  for (const SLabelItem& label : mvLabels)
    if (label.miId == id) return &label;
  return nullptr;
}

CLabelAdminCore::SButtons CLabelAdminCore::Buttons() const {
  const std::int32_t id = iSelectedId();
  if (id < 0) return {};
  return {id != 0, id != 0, id != gActiveLabel.miId};
}

bool CLabelAdminCore::oNameFree(const std::wstring& name) const {
  const std::int32_t selected = iSelectedId();
  for (const SLabelItem& label : mvLabels)
    if (label.miId != selected && oCompEqualNoCase(label.msName, name)) {
      oErrorMsg(kMsgNameTaken, name);
      return false;
    }
  return true;
}

bool CLabelAdminCore::oCreate(std::int32_t type, const std::vector<std::int32_t>& fileIds, const std::wstring& name,
                              const std::wstring& description, bool lock) {
  std::vector<int> ids(fileIds.begin(), fileIds.end());
  CRpcIntArray array(ids);
  SLabelInput request{0, const_cast<wchar_t*>(name.c_str()), const_cast<wchar_t*>(description.c_str()), type,
                      type != 0 ? const_cast<SIntList*>(array.pList()) : nullptr, lock};
  if (mbWindow) mList.DeleteAllItems();
  if (!oFetchLabels(mvLabels, &request)) return false;
  if (lock)
    rGetLabelViews().RefreshProjectViews(false);
  else
    rGetLabelViews().RefillVersionList();
  if (mbWindow) {
    Fill();
    mList.UnmarkAll();
    mList.uSelectListEntry(name, eColName);
  }
  return true;
}

bool CLabelAdminCore::oChange(std::int32_t id, const std::wstring& name, const std::wstring& description) {
  SLabelInput request{id, const_cast<wchar_t*>(name.c_str()), const_cast<wchar_t*>(description.c_str()), 0, nullptr,
                      false};
  if (!oFetchLabels(mvLabels, &request)) return false;
  Fill();
  SelectId(id);
  rGetLabelViews().RefillVersionList();
  if (gActiveLabel.miId == id) {
    if (const SLabelItem* label = pFind(id)) gActiveLabel.msName = label->msName;
    rGetLabelViews().UpdateTitle();
  }
  return true;
}

bool CLabelAdminCore::oDelete(std::int32_t id) {
  SLabelInput request{id, nullptr, nullptr, 0, nullptr, false};
  if (!oFetchLabels(mvLabels, &request)) return false;
  Fill();
  rGetLabelViews().RefillVersionList();
  if (gActiveLabel.miId == id) {
    gActiveLabel = {};
    rGetLabelViews().RefreshProjectViews(true);
  }
  return true;
}

bool CLabelAdminCore::oShow() {
  const std::int32_t id = iSelectedId();
  if (id < 0) return false;
  const SLabelItem* label = pFind(id);
  gActiveLabel = label != nullptr ? SActiveLabel{id, label->msName, label->miType} : SActiveLabel{};
  rGetLabelViews().RefreshProjectViews(true);
  return true;
}

SLabelNewLook LabelNewLook(std::int32_t type) {
  switch (type) {
    case 1: return {151, 50498, 50682, 1048};
    case 2: return {152, 50499, 50683, 1049};
    case 4: return {150, 50501, 50684, 1050};
    default: return {62, 50500, 50680, 1078};
  }
}

bool CLabelViewCore::oOpen() {
  std::vector<SLabelItem> labels;
  if (!oFetchLabels(labels)) return false;
  SetLabels(std::move(labels));
  return true;
}

void CLabelViewCore::SetLabels(std::vector<SLabelItem> labels) {
  mvLabels = std::move(labels);
  mvDisplay.clear();
  for (const SLabelItem& label : mvLabels) mvDisplay.push_back(&label);
}

std::vector<SLabelViewEntry> CLabelViewCore::Entries(int selectedLabel, bool initial, int& selectable) {
  const SLabelItem* remembered =
      selectedLabel >= 0 && static_cast<std::size_t>(selectedLabel) < mvDisplay.size() ? mvDisplay[selectedLabel] : nullptr;
  if (mbGroupByType)
    std::stable_sort(mvDisplay.begin(), mvDisplay.end(), [](const SLabelItem* a, const SLabelItem* b) {
      if (iLabelRank(a->miType) != iLabelRank(b->miType)) return iLabelRank(a->miType) < iLabelRank(b->miType);
      return a->msName < b->msName;
    });
  else
    std::stable_sort(mvDisplay.begin(), mvDisplay.end(),
                     [](const SLabelItem* a, const SLabelItem* b) { return a->mdDate > b->mdDate; });
  std::vector<SLabelViewEntry> entries;
  entries.push_back({sToolText(quillon_msg::kPresentVersions), false, CLR_LIST_NONE, kPresentStyle, -1});
  selectable = -1;
  int count = 0;
  for (std::size_t i = 0; i < mvDisplay.size(); ++i) {
    const SLabelItem& label = *mvDisplay[i];
    if (mbGroupByType && (i == 0 || mvDisplay[i - 1]->miType != label.miType))
      entries.push_back({sLabelViewHeading(label.miType), true, uLabelColor(label.miType), 0, -1});
    std::wstring text = L"\U0001F3F7 ";
    if (!mbGroupByType) text += sLabelViewHeading(label.miType) + L": ";
    text += label.msName + L"   (" + sGetDateLocW(label.mdDate, 4) + L")";
    entries.push_back({text, false, CLR_LIST_NONE, 0, static_cast<int>(i)});
    ++count;
    if (&label == remembered || (initial && label.miId == gActiveLabel.miId && gActiveLabel.miId != 0))
      selectable = count;
  }
  if (selectedLabel == -1 && !initial) selectable = 0;
  return entries;
}

void CLabelViewCore::Choose(int selectable) {
  if (selectable <= 0 || static_cast<std::size_t>(selectable) > mvDisplay.size()) {
    gActiveLabel = {};
  } else {
    const SLabelItem& label = *mvDisplay[static_cast<std::size_t>(selectable - 1)];
    gActiveLabel = {label.miId, label.msName, label.miType};
  }
  rGetLabelViews().RefreshProjectViews(true);
}

}  // namespace quillon
