// The pictures workers are making, each by one worker.
#include "images/pictures_in_making.h"

bool CFolivoPicturesInMaking::oBegin(const std::string& key) {
  std::unique_lock<std::mutex> lock(mLock);
  if (mKeys.insert(key).second) return true;
  mDone.wait(lock, [this, &key] { return mKeys.count(key) == 0; });
  return false;
}

void CFolivoPicturesInMaking::Done(const std::string& key) {
  {
    std::lock_guard<std::mutex> lock(mLock);
    mKeys.erase(key);
  }
  mDone.notify_all();
}
