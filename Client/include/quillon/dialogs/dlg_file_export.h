// The export dialog of one kind (documents or graphics): the target folder,
// sub-folders by extension, the server's prefix and suffix, and the
// master/slave pairs that bring related files along.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "quillon/dialogs/file_export_core.h"

class CEditDrop;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class CDlgFileExport : public CDialogVX {
  Q_OBJECT
 public:
  // The pair list is the request's; OK cuts it to the ticked pairs.
  CDlgFileExport(bool documents, const std::wstring& folder, bool documentsToo, bool sortStart,
                 std::vector<std::wstring>& pairs, CWnd* parent = nullptr);
  // After OK: the folder, the option bits ORed in, the sort flag.
  void GetResult(std::wstring& folder, std::int32_t& options, bool& sort) const {
    mChoice.GetResult(folder, options, sort);
  }
  void OnOK() override;

  CEditDrop* pGetFolder() const { return mpFolder; }
  QCheckBox* pGetPrefix() const { return mpUsePrefix; }
  QCheckBox* pGetSuffix() const { return mpUseSuffix; }
  QListWidget* pGetPairs() const { return mpPairs; }
  const CFileExportChoice& rGetChoice() const { return mChoice; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void ChooseFolder();
  void TickAll(bool ticked);

  CFileExportChoice mChoice;
  CEditDrop* mpFolder = nullptr;
  QPushButton* mpBrowse = nullptr;
  QCheckBox* mpSort = nullptr;
  QCheckBox* mpUsePrefix = nullptr;
  QCheckBox* mpUseSuffix = nullptr;
  QLabel* mpPrefix = nullptr;
  QLabel* mpSuffix = nullptr;
  QLabel* mpPairsLabel = nullptr;
  QListWidget* mpPairs = nullptr;
  QPushButton* mpTickAll = nullptr;
  QPushButton* mpUntickAll = nullptr;
};

// The export request's question for one kind through CDlgFileExport.
bool oAskExportKind(bool documents, std::wstring& folder, bool documentsToo, bool sortStart,
                    std::vector<std::wstring>& pairs, std::int32_t& nameOptions, bool& sort);
