// A documents list for the operations to report to that holds nothing and
// keeps only the update bits and ids handed to it.
#pragma once

#include <vector>

#include "quillon/operations/doc_action_list.h"
#include "quillon/operations/docum.h"

namespace optest {

class CQuietActionList : public IDocActionList {
 public:
  std::int32_t iGetListKind() const override { return eDocListDocuments; }
  CListUpdates& rUpdates() override { return mUpdates; }
  bool oGetSelectedActions(std::vector<CDocumAction>&) override { return false; }
  bool oGetShownFolder(std::int32_t&) const override { return false; }
  void SetFolderID(std::int32_t) override {}
  void RemoveRow(const CDocumAction&) override {}
  void SetRowReactions(bool) override {}
  CListUpdates mUpdates;
};

}  // namespace optest
