#include "quillon/toc/toc_model.h"

#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/base/globals.h"

#include <algorithm>

namespace quillon {

DWORD uDefaultNameId(std::uint32_t kind) {
  switch (kind) {
    case eTocEntryToc: return 50693;
    case eTocEntryFigures: return 50694;
    case eTocEntryTables: return 50698;
    case eTocEntryVersions: return 50699;
    case eTocEntryIndex: return 50647;
    case eTocEntryChapter: return 39068;
    case eTocEntryAppendix: return 39066;
    case eTocEntrySpareParts: return 39104;
    case eTocEntryAddChapter: return 37065;
    default: return 50536;
  }
}

std::wstring sDefaultLabel(std::uint32_t kind) {
  return L"<" + sGetErrorTextW(eGetUserLanguage(), MsgId{uDefaultNameId(kind)}) + L">";
}

int STocNode::iIndex() const {
  if (mpParent == nullptr) return -1;
  const auto& siblings = mpParent->mvChildren;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

STocNode* STocNode::pPrevSibling() const {
  const int index = iIndex();
  return index > 0 ? mpParent->mvChildren[static_cast<std::size_t>(index) - 1].get() : nullptr;
}

STocNode* STocNode::pNextSibling() const {
  const int index = iIndex();
  if (index < 0 || static_cast<std::size_t>(index) + 1 >= mpParent->mvChildren.size()) return nullptr;
  return mpParent->mvChildren[static_cast<std::size_t>(index) + 1].get();
}

bool STocNode::oIsInside(const STocNode* other) const {
  for (const STocNode* node = this; node != nullptr; node = node->mpParent)
    if (node == other) return true;
  return false;
}

void SetNodeImages(STocNode& node, bool isRoot, double stamp) {
  const STocItem& item = node.mItem;
  int image = 6, selected = -1;
  if (isRoot)
    image = stamp > 1.0 ? 1 : 0;
  else if (item.miSubTocId != 0)
    image = 5;
  else if (oIsListKind(static_cast<std::uint32_t>(item.meKind)))
    image = 2;
  else
    switch (static_cast<std::uint32_t>(item.meKind)) {
      case eTocEntryChapter: image = 3, selected = 4; break;
      case eTocEntryAppendix: image = 8, selected = 9; break;
      case eTocEntrySpareParts: image = 10, selected = 11; break;
      case eTocEntryAddChapter: image = 14, selected = 15; break;
      case eTocEntryTitlePage: image = item.moDocExists ? 7 : 13; break;
      case eTocEntryAddFile: image = item.moDocExists ? 16 : 17; break;
      default: image = item.moDocExists ? 6 : 12; break;
    }
  node.miImage = image;
  node.miSelectedImage = selected < 0 ? image : selected;
}

std::wstring sMakeLabel(const std::wstring& name, std::uint32_t kind, std::int32_t docNumber,
                        const std::wstring& docName) {
  std::wstring label = name.empty() ? sDefaultLabel(kind) : name;
  if (docNumber != 0) label += gsArrow + docName;
  return label;
}

std::wstring sEntryName(const STocNode& node) {
  if (node.mItem.miDocNumber == 0 || node.mpParent == nullptr) return node.msLabel;
  const std::wstring suffix = gsArrow + node.mItem.msDocName;
  if (node.msLabel.size() >= suffix.size() &&
      node.msLabel.compare(node.msLabel.size() - suffix.size(), suffix.size(), suffix) == 0)
    return node.msLabel.substr(0, node.msLabel.size() - suffix.size());
  const auto cut = node.msLabel.find(gsArrow);
  return cut == std::wstring::npos ? node.msLabel : node.msLabel.substr(0, cut);
}

STocExpansion RecordExpansion(const STocNode& node) {
  STocExpansion expansion;
  expansion.mbExpanded = node.mbExpanded;
  for (const auto& child : node.mvChildren) expansion.mvChildren.push_back(RecordExpansion(*child));
  return expansion;
}

void RestoreExpansion(STocNode& node, const STocExpansion& expansion) {
  node.mbExpanded = expansion.mbExpanded;
  const std::size_t count = std::min(node.mvChildren.size(), expansion.mvChildren.size());
  for (std::size_t i = 0; i < count; ++i) RestoreExpansion(*node.mvChildren[i], expansion.mvChildren[i]);
}

}  // namespace quillon
