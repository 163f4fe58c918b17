#include "rules/node_list.h"

CNodeList::~CNodeList() {
  // Iteratively, so that a long list does not recurse.
  CNode* node = mpFirst;
  while (node != nullptr) {
    CNode* next = node->mpNext;
    delete node;
    node = next;
  }
}

void CNodeList::Append(std::unique_ptr<CNode> node) {
  if (!node) return;
  CNode* raw = node.release();
  if (mpLast == nullptr)
    mpFirst = raw;
  else
    mpLast->mpNext = raw;
  mpLast = raw;
  ++miCount;
}

CNode* CNodeList::pGet(int position) const {
  if (position < 0 || position >= miCount) return nullptr;
  CNode* node = mpFirst;
  for (int i = 0; i < position; ++i) node = node->mpNext;
  return node;
}
