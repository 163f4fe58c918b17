// The two pages of the checks dialog: the server's internal checks of
// documents, graphics or a TOC, and the pre-check of a TOC through a
// publishing run. Both list their checks with check boxes; the start
// button is open while at least one row is ticked.
#pragma once

#include <cstdint>
#include <vector>

#include "fenestra/dialogs.h"
#include "quillon/tools/check_rows.h"

class QListWidget;
class QToolButton;
class QPushButton;

class CPPChecksBase : public CDialogEmbedded {
  Q_OBJECT
 public:
  CPPChecksBase(UINT templateId, std::int32_t kind, const std::vector<int>* ids, CWnd* parent);

  void MarkAll();
  void UnmarkAll();
  // The ticked rows' bits combined.
  std::int32_t iCheckedBits() const;
  QListWidget* pGetList() const { return mpList; }
  QPushButton* pGetStart() const { return mpStart; }
  void SetRowChecked(int row, bool checked);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void AddRow(const SCheckRow& row);
  virtual void OnStart() = 0;

  std::int32_t miKind;
  const std::vector<int>* mpIds;
  QListWidget* mpList = nullptr;
  QToolButton* mpMarkAll = nullptr;
  QToolButton* mpUnmark = nullptr;
  QPushButton* mpStart = nullptr;

 private:
  void UpdateStart();
};

class CPPChecksIntern : public CPPChecksBase {
  Q_OBJECT
 public:
  CPPChecksIntern(std::int32_t kind, const std::vector<int>* ids, const SCheckProject& project, CWnd* parent = nullptr);
  // Opens the log window (Cancel off, owner the checks dialog) and starts
  // the worker without waiting.
  void OnStart() override;
};

class CPPChecksExtern : public CPPChecksBase {
  Q_OBJECT
 public:
  CPPChecksExtern(std::int32_t kind, const std::vector<int>* ids, CWnd* parent = nullptr);
  // Starts the TOC publishing worker on the open TOC for the check page.
  void OnStart() override;
};
