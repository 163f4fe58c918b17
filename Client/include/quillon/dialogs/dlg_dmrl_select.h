// The two small dialogs of the DMRL import: the S1000D issue the skeletons
// are written in, and the worksheet of a workbook with several DMRLs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "quillon/dialogs/dmrl_import_core.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quillon {

class CDMRLList;

class CDlgDMRLSelS1000DVers : public CDialogVX {
  Q_OBJECT
 public:
  CDlgDMRLSelS1000DVers(CDMRLList& list, const std::vector<std::int32_t>& selected, std::uint32_t projectFlags,
                        CWnd* parent = nullptr);
  // The chosen issue code after IDOK.
  std::uint32_t uGetIssueCode() const { return muChosen; }
  void OnOK() override;
  QComboBox* pGetIssues() const { return mpIssues; }
  QPushButton* pGetOk() const { return mpOk; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void Choose(int index);

  std::vector<const CDataModule*> mvSelected;
  std::uint32_t muProjectFlags;
  std::uint32_t muChosen = 0;
  bool moChosen = false;
  QLineEdit* mpDtd = nullptr;
  QComboBox* mpIssues = nullptr;
  QPushButton* mpOk = nullptr;
};

class CDlgDMRLSelSheets : public CDialogVX {
  Q_OBJECT
 public:
  CDlgDMRLSelSheets(const std::wstring& fileName, const std::vector<SDMRLSheet*>& sheets, CWnd* parent = nullptr);
  // The chosen sheet number after IDOK.
  std::int32_t uGetSheet() const { return miSheet; }
  QComboBox* pGetSheets() const { return mpSheets; }

 protected:
  BOOL OnInitDialog() override;

 private:
  std::wstring msFileName;
  SDmrlSheetChoice mChoice;
  std::int32_t miSheet = -1;
  QLineEdit* mpFile = nullptr;
  QComboBox* mpSheets = nullptr;
};

// The reader's sheet chooser through CDlgDMRLSelSheets over the parent.
bool oChooseDmrlSheet(const std::wstring& fileName, const std::vector<SDMRLSheet*>& sheets, std::size_t& chosen,
                      CWnd* parent = nullptr);

}  // namespace quillon
