// "Filter Data": the column filters of a document or graphic list in a
// property grid, general and metadata columns apart, and whether the filter
// runs over all files of the project.
#pragma once

#include <vector>

#include "fenestra/dialogs.h"
#include "quillon/dialogs/meta_filter_core.h"

class CPropGridEx;
class QCheckBox;

class CDlgFileMetaFilter : public CDialogVX {
  Q_OBJECT
 public:
  // listKind 0 documents, 1 graphics.
  CDlgFileMetaFilter(int listKind, bool allFiles, CWnd* parent = nullptr);
  // The columns' filter values in column order, the metadata columns last.
  void SetColumn(int metaCount, int columnCount, const std::vector<CFiltVal*>& columns) {
    mCore.SetColumn(metaCount, columnCount, columns);
  }
  // "Filter data from all project files" after IDOK.
  bool oAllFiles() const { return mCore.oAllFiles(); }

  void OnOK() override;
  void OnReset();
  CPropGridEx* pGrid() const { return mpGrid; }
  QCheckBox* pAllFiles() const { return mpAllFiles; }

 protected:
  BOOL OnInitDialog() override;

 private:
  CMetaFilterCore mCore;
  int miListKind;
  CPropGridEx* mpGrid = nullptr;
  QCheckBox* mpAllFiles = nullptr;
};
