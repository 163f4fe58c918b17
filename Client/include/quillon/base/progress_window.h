// What a worker's progress window offers: the reports drive it, the tools'
// progress dialogs implement it.
#pragma once

#include <string>

#include "win/types.h"

// The members of the progress window that the reports drive.
class IProgressWindow {
 public:
  virtual ~IProgressWindow() = default;
  virtual void ResetProgress() = 0;
  virtual void NextStep() = 0;
  virtual void NextSubStep() = 0;
  virtual void SetStepHalfway() = 0;
  virtual void SetSteps(DWORD steps) = 0;
  virtual void SetSubSteps(DWORD steps) = 0;
  // Moves the bar; returns the window's cancel flag.
  virtual bool SetPosPerMille(int value) = 0;
  virtual bool oIsCancelled() = 0;
  virtual void SetText(const std::wstring& text) = 0;
  virtual void SetDetail(const std::wstring& text) = 0;
  virtual bool oHasLog() = 0;
  virtual void LogInfo(const std::wstring& text) = 0;
  virtual void LogWarning(const std::wstring& text) = 0;
  virtual void LogError(const std::wstring& text) = 0;
  // Ends the window; with keep-open (or a log with findings) it waits for the user.
  virtual void Finish(bool keepOpen) = 0;
};
