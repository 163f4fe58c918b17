// A message writer that keeps what it is given, with the writing thread,
// and counts writes that overlap.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fundel/message_writer.h"

// Worker threads call Write, which stores each message as one line under a mutex; the test reads
// copies through vGet and vAll, in the order stored.
struct SFolivoRunLine {
  eMessageType eType;
  DWORD uId;
  std::wstring s1, s2, s3;
  std::thread::id thread;
};

class CFolivoRunRecorder : public IMessageWriter {
 public:
  DWORD Write(eMessageType type, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3,
              const wchar_t*) override {
    // The counter is raised before the recorder's own lock is taken, since that lock would hide
    // callers arriving together. The yield widens the time in which a second caller can be seen.
    if (miInside.fetch_add(1) != 0) ++miOverlaps;
    std::this_thread::yield();
    {
      std::lock_guard<std::mutex> lock(mGuard);
      // The texts are copied into strings, so none of the three may be null.
      mvLines.push_back({type, id, p1, p2, p3, std::this_thread::get_id()});
    }
    miInside.fetch_sub(1);
    return 0;
  }
  std::vector<SFolivoRunLine> vGet(DWORD id) {
    std::lock_guard<std::mutex> lock(mGuard);
    std::vector<SFolivoRunLine> out;
    for (const SFolivoRunLine& line : mvLines)
      if (line.uId == id) out.push_back(line);
    return out;
  }
  std::vector<SFolivoRunLine> vAll() {
    std::lock_guard<std::mutex> lock(mGuard);
    return mvLines;
  }
  int iOverlaps() const { return miOverlaps.load(); }

 private:
  std::mutex mGuard;
  std::vector<SFolivoRunLine> mvLines;
  std::atomic<int> miInside{0};
  std::atomic<int> miOverlaps{0};
};
