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

// The events but the progress ones, each as its type, id and text, with
// the folder in the text written "<folder>/" (a test's folder has a name of
// its own in each run).
inline std::vector<std::wstring> vEventLines(const std::vector<SMsgEvent>& events, const std::wstring& folder) {
  std::vector<std::wstring> lines;
  for (const SMsgEvent& e : events) {
    if (e.eType == MSG_POOL_PROGRESS) continue;
    std::wstring text = e.sText;
    for (std::size_t at = text.find(folder); at != std::wstring::npos; at = text.find(folder, at))
      text.replace(at, folder.size(), L"<folder>/");
    lines.push_back(std::to_wstring(e.eType) + L" " + std::to_wstring(e.uId) + L" " + text);
  }
  return lines;
}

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
