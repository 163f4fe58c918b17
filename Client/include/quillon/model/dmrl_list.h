// The model of a DMRL import: the entries a reader produced from one
// workbook, shown in the import list, and the skeleton files of the chosen
// entries written through a data module writer.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "quillon/model/data_module.h"
#include "quillon/model/data_module_file.h"
#include "quillon/model/dmrl_file.h"

class CSortListCtrl;
class QWidget;

namespace quillon {

class CDMRLList {
 public:
  // Takes both.
  CDMRLList(IDMRLFile* reader, IDataModuleFile* writer);
  ~CDMRLList();
  CDMRLList(const CDMRLList&) = delete;
  CDMRLList& operator=(const CDMRLList&) = delete;

  // The reader's result; its entries replace the current ones.
  bool oRead(const std::wstring& path);
  // Appends the entry and takes it; false (entry stays with the caller) when
  // an entry of an equal code is already there.
  bool oAdd(CDataModule* entry);
  void Clear();
  // The reader's columns, one hidden selection column, one row per entry
  // with its index as item data.
  void FillList(CSortListCtrl& list) const;
  void SetWriterContext(const SDmWriteContext& context);
  // Writes the entries of the indexes into folder, step by step in the
  // progress window; true when at least one was written and the user did
  // not cancel.
  bool oCreateModules(const std::vector<std::int32_t>& indexes, const std::wstring& folder, bool withPrefix,
                      bool sgmlExtension, QWidget* owner);

  const std::vector<CDataModule*>& rvGetEntries() const { return mvpEntries; }
  IDMRLFile* pGetReader() const { return mpReader; }

 private:
  IDMRLFile* mpReader;
  IDataModuleFile* mpWriter;
  std::vector<CDataModule*> mvpEntries;
  // The entries by code text, so that a long DMRL is not compared pairwise.
  std::unordered_multimap<std::wstring, const CDataModule*> mByCode;
};

}  // namespace quillon
