// Pictures analysed and their bodies made beside the layout.
#include "images/pictures_ahead.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "folivo/document.h"

namespace {
// The analysed pictures kept for the layout at most (each may hold its
// decoding): the threads analyse no further until the layout takes one.
constexpr std::size_t kFolivoMostUntaken = 8;
}  // namespace

// Ends in one of three ways: an exception is stored in pFailure, a PDF file leaves oAnalysed false
// without a failure, or the picture is analysed. uReserved stays 0 unless the budget agreed, so it
// can be handed to FolivoDropReserve later and gives back exactly what was taken.
SFolivoPictureMade SFolivoAnalysePicture(CPDFMain& doc, const std::string& file, const std::string* data) {
  SFolivoPictureMade made;
  made.pImage = std::make_unique<CPDFObjImage>(file, 0, data);
  try {
    made.oAnalysed = made.pImage->oAnalyse(true);
  } catch (...) {
    made.pFailure = std::current_exception();
    return made;
  }
  if (!made.oAnalysed) return made;
  if (const std::uint64_t bound = made.pImage->uGetBodyBound();
      made.pImage->oIsRaster() && doc.oReserveBodyAhead(bound))
    made.uReserved = bound;
  else
    made.pImage->ForgetDecoded();
  return made;
}

void FolivoMakeBody(CPDFMain& doc, CPDFObjImage& image, std::uint64_t reserved) {
  image.MakeBodyAhead();
  // With 1000 bytes reserved and a body of 300, 700 are given back and 300 stay counted. The min
  // keeps the unsigned subtraction from wrapping when the body is larger than its reservation.
  doc.ReleaseBodyAhead(reserved - std::min(reserved, image.uGetBodyAheadSize()));
}

void FolivoDropReserve(CPDFMain& doc, CPDFObjImage& image, std::uint64_t reserved) {
  image.ForgetDecoded();
  doc.ReleaseBodyAhead(reserved);
}

CFolivoPicturesAhead::CFolivoPicturesAhead(CPDFMain& doc, std::vector<std::string> names, std::size_t threads)
    : mrDoc(doc) {
  // The entries are complete before the first thread starts and the vector does not grow
  // afterwards, so Work and Take may keep a reference to an entry while the lock is released. A
  // repeated name gets no second entry.
  mvEntries.reserve(names.size());
  for (std::string& name : names)
    if (mByName.emplace(name, mvEntries.size()).second) mvEntries.push_back({std::move(name), eState::eWaiting, {}});
  mvThreads.reserve(threads);
  try {
    for (std::size_t i = 0; i < threads; ++i) mvThreads.emplace_back(&CFolivoPicturesAhead::Work, this);
  } catch (const std::system_error&) {
    // Fewer threads (or none: the layout then makes every picture itself).
  }
}

CFolivoPicturesAhead::~CFolivoPicturesAhead() {
  {
    std::lock_guard<std::mutex> lock(mLock);
    moStop = true;
  }
  mWork.notify_all();
  // Once the threads are joined, nothing else in this object works on the queue or the entries, so
  // what follows needs no lock.
  for (std::thread& thread : mvThreads) thread.join();
  for (SBody& body : mvBodies) FolivoDropReserve(mrDoc, *body.pImage, body.uReserved);
  for (SEntry& entry : mvEntries)
    if (entry.eStateOf == eState::eMade && entry.made.pImage)
      FolivoDropReserve(mrDoc, *entry.made.pImage, entry.made.uReserved);
}

void CFolivoPicturesAhead::Work() {
  std::unique_lock<std::mutex> lock(mLock);
  for (;;) {
    while (muNext < mvEntries.size() && mvEntries[muNext].eStateOf != eState::eWaiting) ++muNext;
    if (moStop) return;
    if (!mvBodies.empty()) {
      const SBody body = mvBodies.front();
      mvBodies.pop_front();
      // The body has left the queue but is not made yet; without this count oIdle would report the
      // work as finished.
      ++muBodiesMaking;
      lock.unlock();
      FolivoMakeBody(mrDoc, *body.pImage, body.uReserved);
      lock.lock();
      --muBodiesMaking;
      mMade.notify_all();
    } else if (muNext < mvEntries.size() && muUntaken < kFolivoMostUntaken) {
      SEntry& entry = mvEntries[muNext++];
      entry.eStateOf = eState::eMaking;
      // Counted before the analysis begins, so pictures in hand count towards the limit too and
      // several threads cannot pass the test together.
      ++muUntaken;
      lock.unlock();
      // The entry is this thread's until it is made: no one else touches it.
      SFolivoPictureMade made = SFolivoAnalysePicture(mrDoc, mrDoc.sGetFullImageName(entry.sName, ""), nullptr);
      lock.lock();
      entry.made = std::move(made);
      entry.eStateOf = eState::eMade;
      mMade.notify_all();
    } else {
      mWork.wait(lock);
    }
  }
}

std::optional<SFolivoPictureMade> CFolivoPicturesAhead::Take(const std::string& name) {
  std::unique_lock<std::mutex> lock(mLock);
  const auto found = mByName.find(name);
  if (found == mByName.end()) return std::nullopt;
  SEntry& entry = mvEntries[found->second];
  mMade.wait(lock, [&entry] { return entry.eStateOf != eState::eMaking; });
  // Marking a waiting entry as taken makes Work skip it, so the caller can analyse the picture
  // without it being done twice.
  const eState was = std::exchange(entry.eStateOf, eState::eTaken);
  if (was != eState::eMade) return std::nullopt;
  --muUntaken;
  SFolivoPictureMade made = std::move(entry.made);
  lock.unlock();
  mWork.notify_one();
  return made;
}

bool CFolivoPicturesAhead::oMakeBody(CPDFObjImage& image, std::uint64_t reserved) {
  {
    std::lock_guard<std::mutex> lock(mLock);
    // Without threads this compares 0 with 0 and refuses. Bodies already being made have left the
    // queue and do not count.
    if (mvBodies.size() >= mvThreads.size()) return false;
    mvBodies.push_back({&image, reserved});
  }
  mWork.notify_one();
  return true;
}

// The caller must hold mLock. Waiting names are no work while the limit of untaken pictures is
// reached, since Work would not begin them.
bool CFolivoPicturesAhead::oIdle() const {
  const auto in = [this](eState state) {
    return std::any_of(mvEntries.begin(), mvEntries.end(), [state](const SEntry& entry) { return entry.eStateOf == state; });
  };
  return mvBodies.empty() && muBodiesMaking == 0 && !in(eState::eMaking) &&
         (muUntaken >= kFolivoMostUntaken || !in(eState::eWaiting));
}

void CFolivoPicturesAhead::WaitUntilIdle() {
  // With no thread to change their state, waiting names would keep the wait from ending.
  if (mvThreads.empty()) return;
  std::unique_lock<std::mutex> lock(mLock);
  mMade.wait(lock, [this] { return oIdle(); });
}
