// Shared helpers of the library's tests.
#pragma once

#include <string>
#include <vector>

#include "pressel/messages.h"
#include "pressel/run.h"

// Records every event it receives; registers itself for its lifetime.
class CRecordingListener : public CMessageListener {
 public:
  CRecordingListener() { rCGetMsgInst().AddListener(this); }
  ~CRecordingListener() override { rCGetMsgInst().RemoveListener(this); }
  void Listen(const SMsgEvent* event) override { mvEvents.push_back(*event); }
  void EndBlock() override { mvEvents.push_back(SMsgEvent {MSG_FINISHED, 0xFFFFFFFFu, L"<end of block>"}); }
  bool oHas(eMessageType type, DWORD id) const {
    for (const SMsgEvent& e : mvEvents)
      if (e.eType == type && e.uId == id) return true;
    return false;
  }
  std::vector<SMsgEvent> mvEvents;
};

// Puts the hub back into a known state for one test and again afterwards.
class CHubReset {
 public:
  CHubReset() { Reset(); }
  ~CHubReset() { Reset(); }
  static void Reset() {
    CMessage& hub = rCGetMsgInst();
    hub.CleanUp();
    hub.Init();
    hub.SetDebug(false);
    hub.SetMsgLang(eLangEnglish);
    SetPubDllLanguage(eLangEnglish);
  }
};
