// A clean process-wide state of the installer for each test: no variable
// store, no frame, no queued reports, no verbose log, no exit code.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "entry/command_line.h"
#include "entry/entry.h"
#include "entry/verbose_log.h"
#include "fenestra/messages.h"
#include "messages/messages.h"
#include "vars/vars.h"

inline void ResetSetupState() {
  SetSetupFrame(nullptr);
  SetErrorQueueing(false);
  FlushErrorQueue();
  CloseVerboseLog();
  FreeSetupVarStore();
  ResetExitCode();
  SetSilent(false);
  SetExitCodeFile("");
}

class SetupStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSetupState(); }
  void TearDown() override { ResetSetupState(); }
};

// A frame that records the messages it receives; `onMessage` runs inside
// the handling, as a frame's message box would.
class CRecordingFrame : public ISetupFrame {
 public:
  struct SMessage {
    UINT uMessage;
    DWORD uId;
    std::string sText;
    bool operator==(const SMessage&) const = default;
  };
  void SendFrameMessage(UINT message, DWORD id, const std::string& text) override {
    mvMessages.push_back({message, id, text});
    if (mOnMessage) mOnMessage();
  }
  std::vector<SMessage> mvMessages;
  std::function<void()> mOnMessage;
};

// Records the message boxes shown while it lives instead of showing them.
class CBoxRecorder {
 public:
  CBoxRecorder() : mpPrevious(SetMessageBoxFunction(Record)) {}
  ~CBoxRecorder() { SetMessageBoxFunction(mpPrevious); }
  static inline std::wstring gsText, gsCaption;
  static inline UINT guStyle = 0;

 private:
  static int Record(const wchar_t* text, const wchar_t* caption, UINT style, LANGID) {
    gsText = text, gsCaption = caption, guStyle = style;
    return 1;
  }
  PFN_MessageBoxExW mpPrevious;
};
