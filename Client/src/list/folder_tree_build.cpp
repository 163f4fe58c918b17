// The folder tree from the server's depth-first records, and its expansion.
#include "quillon/list/folder_tree_build.h"

#include <algorithm>

#include "fundel/strings.h"

namespace {

SFolderNode* pAppendChild(SFolderNode& parent, const SFolder& record) {
  auto node = std::make_unique<SFolderNode>();
  node->msText = record.mpwName != nullptr ? record.mpwName : L"";
  node->miFolderId = record.miFolderId;
  node->mpParent = &parent;
  node->msSortKey = sToLower(node->msText);
  parent.mvChildren.push_back(std::move(node));
  return parent.mvChildren.back().get();
}

// Each item's children in the order of their keys, equal keys as they came.
void SortChildren(SFolderNode& node) {
  std::stable_sort(node.mvChildren.begin(), node.mvChildren.end(),
                   [](const std::unique_ptr<SFolderNode>& a, const std::unique_ptr<SFolderNode>& b) {
                     return a->msSortKey < b->msSortKey;
                   });
  for (const auto& child : node.mvChildren) SortChildren(*child);
}

void RecordInto(const SFolderNode& node, SExpansionShape& shape) {
  shape.mbExpanded = node.mbExpanded;
  shape.mvChildren.resize(node.mvChildren.size());
  for (std::size_t i = 0; i < node.mvChildren.size(); ++i) RecordInto(*node.mvChildren[i], shape.mvChildren[i]);
}

void ApplyFrom(const SExpansionShape& shape, SFolderNode& node) {
  node.mbExpanded = shape.mbExpanded;
  for (std::size_t i = 0; i < node.mvChildren.size() && i < shape.mvChildren.size(); ++i)
    ApplyFrom(shape.mvChildren[i], *node.mvChildren[i]);
}

SFolderNode* pFindBelow(SFolderNode& node, std::int32_t folderId) {
  if (node.miFolderId == folderId) return &node;
  for (const auto& child : node.mvChildren)
    if (SFolderNode* found = pFindBelow(*child, folderId)) return found;
  return nullptr;
}

}  // namespace

FolderRoots BuildFolderTree(const SFolderList& folders, int kind, const std::wstring& rootText) {
  FolderRoots roots;
  std::vector<SFolderNode*> stack;  // the last item of every depth
  for (std::int32_t i = 0; i < folders.miCount; ++i) {
    const SFolder& record = folders.pItems()[i];
    if (record.miLevel <= 0) {
      auto root = std::make_unique<SFolderNode>();
      root->msText = rootText;
      root->miFolderId = record.miFolderId;
      root->miImage = root->miSelectedImage = kind == 0 ? 2 : 3;
      root->mbBold = true;
      stack.assign(1, root.get());
      roots.push_back(std::move(root));
      continue;
    }
    if (stack.empty()) continue;  // folders before any root have no place
    // The deepest item has no children yet, so a folder deeper than it
    // becomes its first child; one of a known depth goes under the item one
    // level up. Every item's children are sorted once at the end, which puts
    // each where an insertion in sorted place would have.
    const auto level = std::min(static_cast<std::size_t>(record.miLevel), stack.size());
    stack.resize(level);
    stack.push_back(pAppendChild(*stack.back(), record));
  }
  for (const auto& root : roots) SortChildren(*root);
  return roots;
}

std::vector<SExpansionShape> RecordExpansion(const FolderRoots& roots) {
  std::vector<SExpansionShape> shape(roots.size());
  for (std::size_t i = 0; i < roots.size(); ++i) RecordInto(*roots[i], shape[i]);
  return shape;
}

void ApplyExpansion(const std::vector<SExpansionShape>& shape, FolderRoots& roots) {
  for (std::size_t i = 0; i < roots.size() && i < shape.size(); ++i) ApplyFrom(shape[i], *roots[i]);
}

SFolderNode* pFindFolder(const FolderRoots& roots, std::int32_t folderId) {
  for (const auto& root : roots)
    if (SFolderNode* found = pFindBelow(*root, folderId)) return found;
  return nullptr;
}

std::wstring sFolderRelativePath(const SFolderNode& node) {
  if (node.mpParent == nullptr) return {};
  std::wstring path = node.msText;
  for (const std::wstring& ancestor : FolderAncestorTexts(node)) path = ancestor + L"\\" + path;
  if (path.size() > 520) path.resize(520);
  return path;
}

std::vector<std::wstring> FolderAncestorTexts(const SFolderNode& node) {
  std::vector<std::wstring> texts;
  for (const SFolderNode* up = node.mpParent; up != nullptr && up->mpParent != nullptr; up = up->mpParent)
    texts.push_back(up->msText);
  return texts;
}
