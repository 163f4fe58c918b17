#include "quillon/list/doc_list_columns.h"

#include <algorithm>

#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"

std::wstring sListMessage(DWORD id) { return sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), MsgId{id}); }

namespace {

class CColumnBuilder {
 public:
  CColumnBuilder(const SColumnContext& context, std::vector<SDocListColumnSpec>& specs)
      : mrContext(context), mrSpecs(specs) {}
  int Add(DWORD header, const wchar_t* name, std::uint32_t width, eFilterType filter, eSortType sort,
          int format = LVCFMT_LEFT) {
    const int column = Add(sListMessage(header), name, width, filter, sort, format);
    SDocListColumnSpec& spec = mrSpecs[static_cast<std::size_t>(column)];
    for (const eLanguage language : {eLangGerman, eLangEnglish}) {
      std::wstring text;
      if (oGetErrorText(language, text, MsgId{header}) && text != spec.msHeader) spec.mvOtherHeaders.push_back(std::move(text));
    }
    return column;
  }
  int Add(const std::wstring& header, const wchar_t* name, std::uint32_t width, eFilterType filter, eSortType sort,
          int format = LVCFMT_LEFT) {
    SDocListColumnSpec spec;
    spec.msHeader = header;
    spec.msName = name;
    spec.muWidth = width;
    spec.meFilter = mrContext.mbFiltersEnabled ? filter : eFilterNone;
    spec.meSort = sort;
    spec.miFormat = format;
    if (mrContext.mbLabelView) spec.muColor = kLabelViewColor;
    mrSpecs.push_back(std::move(spec));
    return static_cast<int>(mrSpecs.size()) - 1;
  }
  void Colour(int column, COLORREF color) {
    if (!mrContext.mbLabelView) mrSpecs[static_cast<std::size_t>(column)].muColor = color;
  }

 private:
  const SColumnContext& mrContext;
  std::vector<SDocListColumnSpec>& mrSpecs;
};

}  // namespace

std::vector<SDocListColumnSpec> vDocListColumns(const SColumnContext& context, SDocListColumns& columns) {
  std::vector<SDocListColumnSpec> specs;
  CColumnBuilder add(context, specs);
  columns = SDocListColumns{};
  const eDocListKind kind = context.meKind;
  if (kind == eDocListVersions) {
    columns.miVersion = add.Add(50834, L"", 50, eFilterNone, eSortInt, LVCFMT_RIGHT);
    columns.miState = add.Add(50869, L"", 80, eFilterNone, eSortText);
    if (context.mbAttachments) columns.miAttachment = add.Add(50450, L"", 40, eFilterNone, eSortInt);
    columns.miLabels = add.Add(50675, L"", 80, eFilterNone, eSortText);
    add.Colour(columns.miLabels, kLabelsColumnColor);
    columns.miFile = add.Add(50551, L"", 180, eFilterNone, eSortText);
  } else {
    columns.miFile = add.Add(50551, L"File", 180, eFilterCombo, eSortText);
    if (!context.mbFolderList) columns.miFolder = add.Add(50658, L"", 65, eFilterNone, eSortText);
    if (kind != eDocListCheckedOut && context.mbAttachments)
      columns.miAttachment = add.Add(50450, L"", 40, eFilterNone, eSortInt);
    if (context.muQueryFlags & 16) columns.miActivity = add.Add(50445, L"", 65, eFilterNone, eSortText);
    columns.miVersion = add.Add(50834, L"", 50, eFilterNone, eSortInt, LVCFMT_RIGHT);
    if (kind == eDocListDocuments || kind == eDocListGraphics)
      columns.miState = add.Add(50869, L"", 80, eFilterNone, eSortText);
  }
  columns.miSize = add.Add(50791, L"", 60, eFilterNone, eSortInt, LVCFMT_RIGHT);
  columns.miDate = add.Add(50489, L"Date", 90, eFilterCombo, eSortDouble);
  specs[static_cast<std::size_t>(columns.miDate)].mbDate = true;
  columns.miUser = add.Add(kind == eDocListCheckedOut ? 50534 : 50828, L"User", 80, eFilterSelect, eSortText);
  columns.miLang = add.Add(50687, L"Lang", 80, eFilterSelect, eSortText);
  if (context.muQueryFlags & 1) columns.miProject = add.Add(50737, L"", 80, eFilterNone, eSortText);
  columns.miMetaCount = static_cast<int>(context.mvMeta.size());
  for (const SMetaColumn& meta : context.mvMeta) {
    const std::wstring name = L"Meta" + std::to_wstring(meta.miID);
    const int column = add.Add(meta.msCaption, name.c_str(), 80, eFilterCombo, eSortText);
    add.Colour(column, meta.mbFlag ? kMetaFlagColor : kMetaColor);
  }
  columns.miVisible = static_cast<int>(specs.size());
  columns.miDocID = columns.miVisible;
  columns.miDocListID = columns.miVisible + 1;
  columns.miDateNumber = columns.miVisible + 2;
  columns.miStatusNumber = columns.miVisible + 3;
  columns.miCheckOutOrder = columns.miVisible + 4;
  columns.miScratch = columns.miVisible + 5;
  specs[static_cast<std::size_t>(columns.miDate)].miSortColumn = columns.miDateNumber;
  return specs;
}

std::vector<int> vDefaultColumnWidths(eDocListKind kind, int columns) {
  std::vector<int> widths;
  if (kind != eDocListVersions) {
    widths.push_back(180);
    if (kind == eDocListCheckedOut || kind == eDocListDeactivated) widths.push_back(65);
    if (kind != eDocListDeactivated) widths.push_back(65);
  }
  widths.push_back(50);
  if (kind == eDocListVersions) widths.insert(widths.end(), {80, 180});
  widths.insert(widths.end(), {60, 90});
  widths.resize(static_cast<std::size_t>(std::max(columns, 0)), 80);
  return widths;
}
