// What the server-call tests share: a recorder of the boxes the frame's
// stand-in shows, and a sample development server per test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "dev_server_fixture.h"
#include "loopback_binding.h"
#include "quillon/server/binding.h"
#include "fenestra/messages.h"
#include "quillon/base/globals.h"

namespace server_test {

struct SShownBox {
  std::wstring sText;
  UINT uStyle = 0;
};

// Records the boxes shown while it lives; sets the session and the process
// to the language given. A box may be shown on another thread (a worker
// shows its own box where there is no application object): vWaitShown waits
// for it, and rvShown read after that is ordered after every box recorded.
class CShownBoxes {
 public:
  explicit CShownBoxes(eLanguage language = eLangEnglish) : mPrevious(SetMessageBoxFunction(&Record)) {
    {
      std::lock_guard<std::mutex> lock(rSRecord().mLock);
      rSRecord().vBoxes.clear();
    }
    ClearServerConnectionLost();  // a loss an earlier case left is not said again
    gSession.miLanguage = language;
    SetUserLanguage(language, false);
  }
  ~CShownBoxes() { SetMessageBoxFunction(mPrevious); }
  CShownBoxes(const CShownBoxes&) = delete;
  CShownBoxes& operator=(const CShownBoxes&) = delete;
  const std::vector<SShownBox>& rvShown() const { return rSRecord().vBoxes; }
  // The boxes shown once there are count of them, or when the time is up.
  std::vector<SShownBox> vWaitShown(std::size_t count, std::chrono::milliseconds limit) const {
    SRecord& record = rSRecord();
    std::unique_lock<std::mutex> lock(record.mLock);
    record.cvShown.wait_for(lock, limit, [&] { return record.vBoxes.size() >= count; });
    return record.vBoxes;
  }

 private:
  struct SRecord {
    std::mutex mLock;
    std::condition_variable cvShown;
    std::vector<SShownBox> vBoxes;
  };
  static SRecord& rSRecord() {
    static SRecord record;
    return record;
  }
  static int Record(const wchar_t* text, const wchar_t*, UINT style, LANGID) {
    SRecord& record = rSRecord();
    {
      std::lock_guard<std::mutex> lock(record.mLock);
      record.vBoxes.push_back({text ? text : L"", style});
    }
    record.cvShown.notify_all();
    return 1;
  }
  PFN_MessageBoxExW mPrevious;
};

// A port on which nothing listens.
std::string sClosedPort();

}  // namespace server_test
