// How far the old versions of the marked files are purged: up to the
// current version or up to a label, and whether the check-in comments of
// the purged versions are summarised.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "quillon/dialogs/label_core.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quillon {

// The dialog's choices without its window.
struct SPurgeChoice {
  std::vector<SLabelItem> mvLabels;
  std::vector<std::wstring> mvEntries;
  int miSelected = -1;  // the entry of the label view
  bool mbLabelRadio = true, mbCombo = true, mbSummarize = true, mbSummarizeChecked = false;
  // From the label call (its success and list) and the metadata-field call (its success and ids).
  void Build(bool labelsRead, std::vector<SLabelItem> labels, bool fieldsRead, const std::vector<std::int32_t>& fieldIds);
};

class CDlgFilePurge : public CDialogVX {
  Q_OBJECT
 public:
  explicit CDlgFilePurge(bool documents, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  // After IDOK: the label id (0: up to the current version) and the summarize flag.
  std::int32_t iGetLabelId() const { return miLabelId; }
  bool oGetSummarize() const { return mbSummarize; }
  QRadioButton* pGetCurrent() const { return mpCurrent; }
  QRadioButton* pGetLabel() const { return mpLabel; }
  QComboBox* pGetCombo() const { return mpCombo; }
  QCheckBox* pGetSummarize() const { return mpSummarize; }
  QPushButton* pGetOk() const { return mpOk; }
  QLabel* pGetKindIcon() const { return mpKindIcon; }

 private:
  bool mbDocuments;
  SPurgeChoice mChoice;
  std::int32_t miLabelId = 0;
  bool mbSummarize = false;
  QRadioButton *mpCurrent = nullptr, *mpLabel = nullptr;
  QComboBox* mpCombo = nullptr;
  QCheckBox* mpSummarize = nullptr;
  QLabel* mpKindIcon = nullptr;
  QPushButton* mpOk = nullptr;
};

}  // namespace quillon
