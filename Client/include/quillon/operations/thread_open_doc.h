// CThreadOpenDoc: opens one file of the cache in its program and, with
// "AutoCheckIn" on, watches the program: when it has ended and the file was
// opened for editing, the changed file is offered for check-in, checked in
// or its check-out given back. One worker thread per opened file.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fundel/threads.h"
#include "quillon/operations/docum.h"

class CThreadOpenDoc : public IRunnable, public CDocumAction {
 public:
  // A copy of the action without its cache; steps masked to 0x811.
  explicit CThreadOpenDoc(const CDocumAction& action);
  // Runs the remaining steps (the check-out given back unless a check-in
  // cleared them) and reports the list's updates.
  ~CThreadOpenDoc() override;
  // The whole life of the worker; it deletes itself before returning.
  DWORD uRun() override;

  // Read by the other workers under the registry lock.
  bool moRunning = true;
  std::int32_t miSerial = 0;
  std::wstring msProgram;
  // The desktop's program for the extension: its command line gives the arguments.
  bool mbDesktopProgram = false;
  pid_t miProcess = 0;

 private:
  // False when the worker is to end at once (its steps then run).
  bool oJoinOrRefuse();
  std::wstring sFileToOpen() const;
  void WaitForProgram();
  void DecideCheckIn(const std::wstring& path, std::int64_t startTime);
  bool oCheckInEdited(const std::wstring& path, bool temporary);
  void OfferCopy(const std::wstring& path);
  // The steps under the registry lock (the list actions change them too).
  std::uint32_t uGetSteps();
  void SetSteps(std::uint32_t steps);
  void ChangeSteps(std::uint32_t clear, std::uint32_t add);
  bool mbProgressOpened = false;
};

// The open step of a document action: the program (the action's own, else
// the desktop's for the extension), then the worker on its own thread.
// False, after an error box, when no program can be found or started.
bool oStartOpenDocWorker(const CDocumAction& action);
// How long the worker waits between its looks at the program and the file.
inline constexpr int kOpenDocPollMs = 200;
