// The progress window of the workers: steps and sub-steps on one bar, a main
// and a detail text, Cancel, and (in its log form) the report lines.
#pragma once

#include <QDialog>

#include "quillon/shell/frame_reports.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

class CDlgProgress : public QDialog, public IProgressWindow {
  Q_OBJECT
 public:
  CDlgProgress(QWidget* parent, bool cancelAllowed, bool withLog);

  void ResetProgress() override;
  void NextStep() override;
  void NextSubStep() override;
  void SetStepHalfway() override;
  void SetSteps(DWORD steps) override;
  void SetSubSteps(DWORD steps) override;
  bool SetPosPerMille(int value) override;
  bool oIsCancelled() override { return mbCancelled; }
  void SetText(const std::wstring& text) override;
  void SetDetail(const std::wstring& text) override;
  bool oHasLog() override { return mpLog != nullptr; }
  void LogInfo(const std::wstring& text) override;
  void LogWarning(const std::wstring& text) override;
  void LogError(const std::wstring& text) override;
  void Finish(bool keepOpen) override;

 private:
  void ShowPosition();
  void AddLine(const QString& colour, const std::wstring& text);

  QLabel* mpText = nullptr;
  QLabel* mpDetail = nullptr;
  QProgressBar* mpBar = nullptr;
  QPushButton* mpCancel = nullptr;
  QTextEdit* mpLog = nullptr;
  DWORD muSteps = 0, muStep = 0, muSubSteps = 0, muSubStep = 0;
  bool mbHalfway = false;
  bool mbCancelled = false;
  bool mbWarnings = false, mbErrors = false;
};
