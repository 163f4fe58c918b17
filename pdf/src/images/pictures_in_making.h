// The pictures workers are making: a worker that wants a picture another is
// making waits for it rather than decoding and encoding it a second time.
#pragma once

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

class CFolivoPicturesInMaking {
 public:
  // True: the caller makes the picture of the key and calls Done once it
  // is entered or failed. False: another worker was making it; it is done
  // now (entered, or failed: then the caller may ask again and make it).
  bool oBegin(const std::string& key);
  void Done(const std::string& key);

 private:
  std::mutex mLock;
  std::condition_variable mDone;
  std::set<std::string> mKeys;
};
