// A documents list for the workers under test: it keeps the update bits the
// workers add and has no rows of its own.
#pragma once

#include <vector>

#include "quillon/operations/docum.h"

class CQuietDocList : public IDocActionList {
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
