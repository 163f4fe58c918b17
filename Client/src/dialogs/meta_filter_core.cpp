/*
 * Turns filter columns into property grid items and writes the edited values back. SetColumn
 * supplies the columns, Build creates an item for each usable one in two groups, and Apply carries
 * the items' texts into the columns. Each item stores its column index as data, which is the only
 * link Apply has back to its column. Reset changes the items alone, so the columns keep their old
 * filter until Apply runs.
 */
#include "quillon/dialogs/meta_filter_core.h"

#include <algorithm>

#include "fenestra/prop_grid_items.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/tool_texts.h"

namespace {

const std::wstring kAny = L"*";

// Tells a file group from a plain item by its two sub-items; pItem must go on adding exactly two.
bool oIsFileGroup(const CMFCPropertyGridProperty& item) { return item.IsGroup() && item.GetSubItemsCount() == 2; }

}  // namespace

// Only the pointers are kept, so the filter values must outlive the calls to Build and Apply.
void CMetaFilterCore::SetColumn(int metaCount, int columnCount, const std::vector<CFiltVal*>& columns) {
  miMetaCount = metaCount;
  miColumnCount = columnCount;
  mvColumns = columns;
}

CMFCPropertyGridProperty* CMetaFilterCore::pItem(int column) {
  CFiltVal& value = *mvColumns[static_cast<std::size_t>(column)];
  const std::wstring text = value.sGetText();
  if (miListKind == 0 && value.rsGetTitle() == sToolText(quillon_msg::kFile)) {
    auto* group = new CPropertyGridFileGroupEx(value.rsGetTitle(), kFilterTextLimit);
    // The text is split at the first bar: plan*|valve gives plan* for the name and valve for the
    // contained text. Without a bar the whole text is the name.
    const std::size_t bar = text.find(L'|');
    group->AddSubItem(new CPropertyGridFileItemEx(sToolText(quillon_msg::kName50716), text.substr(0, bar), kFilterTextLimit));
    group->AddSubItem(new CPropertyGridFileItemEx(
        sToolText(quillon_msg::kContainedText), bar == std::wstring::npos ? std::wstring() : text.substr(bar + 1), kFilterTextLimit));
    group->SetData(static_cast<DWORD_PTR>(column));
    return group;
  }
  auto* item = new CPropertyGridPropertyEx(value.rsGetTitle(), text, kFilterTextLimit, value.oIsDate());
  item->SetData(static_cast<DWORD_PTR>(column));
  // Must stay the first option, because Apply drops the first one when it hands the values back.
  item->AddOption(kAny);
  std::vector<std::wstring> options;
  value.GetValues(options);
  for (const std::wstring& option : options) item->AddOption(option);
  item->AllowEdit(value.eGetType() == eFilterCombo);
  return item;
}

void CMetaFilterCore::Build() {
  mpOwnedGeneral = std::make_unique<CMFCPropertyGridProperty>(sToolText(quillon_msg::kGeneral));
  mpOwnedMetadata = std::make_unique<CMFCPropertyGridProperty>(sToolText(quillon_msg::kMetadata));
  mpGeneral = mpOwnedGeneral.get();
  mpMetadata = mpOwnedMetadata.get();
  // The last miMetaCount columns go to the metadata group: of 10 columns with 3 for metadata, 0 to
  // 6 are general and 7 to 9 metadata. Columns of type eFilterNone get no item.
  const int count = std::min(miColumnCount, static_cast<int>(mvColumns.size()));
  for (int column = 0; column < count; ++column) {
    if (mvColumns[static_cast<std::size_t>(column)]->eGetType() == eFilterNone) continue;
    (column < miColumnCount - miMetaCount ? mpGeneral : mpMetadata)->AddSubItem(pItem(column));
  }
}

// Before Build both groups are null and nothing is visited.
void CMetaFilterCore::ForEachItem(const std::function<void(CMFCPropertyGridProperty&)>& visit) const {
  for (CMFCPropertyGridProperty* group : {mpGeneral, mpMetadata})
    for (int n = 0; group != nullptr && n < group->GetSubItemsCount(); ++n) visit(*group->GetSubItem(n));
}

void CMetaFilterCore::Reset() {
  ForEachItem([](CMFCPropertyGridProperty& item) {
    if (oIsFileGroup(item)) {
      item.GetSubItem(0)->ResetOriginalValue();
      item.GetSubItem(0)->SetValue(kAny);
      item.GetSubItem(1)->ResetOriginalValue();
      item.GetSubItem(1)->SetValue(std::wstring());
      return;
    }
    item.ResetOriginalValue();
    item.SetValue(kAny);
  });
}

void CMetaFilterCore::Apply() {
  ForEachItem([this](CMFCPropertyGridProperty& item) {
    CFiltVal& column = *mvColumns[static_cast<std::size_t>(item.GetData())];
    if (oIsFileGroup(item)) {
      const std::wstring& text = item.GetSubItem(1)->GetValue();
      // Reverses the split in pItem. With no contained text the bar is left out, so the name
      // stands alone.
      column.SetText(item.GetSubItem(0)->GetValue() + (text.empty() ? std::wstring() : L"|" + text));
      return;
    }
    if (column.eGetType() == eFilterCombo) {
      const std::vector<std::wstring>& options = item.rvGetOptions();
      // Skips the leading star; the min keeps the start within range if there are no options.
      column.SetValues(std::vector<std::wstring>(options.begin() + std::min<std::size_t>(1, options.size()), options.end()));
    }
    column.SetText(item.GetValue());
  });
}
