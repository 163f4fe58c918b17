// The data filter dialog without widgets: the list's column filters as
// property-grid items in the groups "General" and "Metadata" (a documents
// list's "File" column as a name and a contained text), "Reset filters",
// and OK writing the filter texts back into the columns.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fenestra/filters.h"
#include "fenestra/prop_grid.h"

// The text limit of every filter item.
inline constexpr DWORD kFilterTextLimit = 250;

class CMetaFilterCore {
 public:
  // listKind 0 documents, 1 graphics.
  CMetaFilterCore(int listKind, bool allFiles) : miListKind(listKind), mbAllFiles(allFiles) {}

  // The columns' filter values in column order, the metadata columns last.
  void SetColumn(int metaCount, int columnCount, const std::vector<CFiltVal*>& columns);
  // Builds the two groups; the core owns them until the grid takes them.
  void Build();
  CMFCPropertyGridProperty* pGeneral() const { return mpGeneral; }
  CMFCPropertyGridProperty* pMetadata() const { return mpMetadata; }
  std::unique_ptr<CMFCPropertyGridProperty> TakeGeneral() { return std::move(mpOwnedGeneral); }
  std::unique_ptr<CMFCPropertyGridProperty> TakeMetadata() { return std::move(mpOwnedMetadata); }
  // "Reset filters": every property back to its start and then "*"; a file
  // group's name "*" and its contained text empty.
  void Reset();
  // OK: each column's filter text (and a combo column's choices).
  void Apply();
  bool oAllFiles() const { return mbAllFiles; }
  void SetAllFiles(bool allFiles) { mbAllFiles = allFiles; }

 private:
  CMFCPropertyGridProperty* pItem(int column);
  void ForEachItem(const std::function<void(CMFCPropertyGridProperty&)>& visit) const;

  int miListKind;
  bool mbAllFiles;
  int miMetaCount = 0;
  int miColumnCount = 0;
  std::vector<CFiltVal*> mvColumns;
  std::unique_ptr<CMFCPropertyGridProperty> mpOwnedGeneral, mpOwnedMetadata;
  CMFCPropertyGridProperty* mpGeneral = nullptr;
  CMFCPropertyGridProperty* mpMetadata = nullptr;
};
