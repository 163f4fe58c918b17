// Pictures analysed and their bodies made ahead of the layout.
#include "images/pictures_ahead.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "folivo/document.h"
#include "fundel/machine.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "run/source_cost.h"

SFolivoPictureMade SFolivoMakePicture(CPDFMain& doc, const std::string& file, const std::string* data, bool ahead) {
  SFolivoPictureMade made;
  made.pImage = std::make_unique<CPDFObjImage>(file, 0, data);
  try {
    made.oAnalysed = made.pImage->oAnalyse(ahead);
  } catch (...) {
    made.pFailure = std::current_exception();
    return made;
  }
  if (!made.oAnalysed) return made;
  CPDFObjImage& image = *made.pImage;
  if (const std::uint64_t bound = image.uGetBodyBound(); ahead && image.oIsRaster() && doc.oReserveBodyAhead(bound)) {
    image.MakeBodyAhead();
    doc.ReleaseBodyAhead(bound - std::min(bound, image.uGetBodyAheadSize()));
  } else {
    image.ForgetDecoded();
  }
  return made;
}

CFolivoPicturesAhead::CFolivoPicturesAhead(CPDFMain& doc, std::vector<std::string> names, std::size_t threads)
    : mrDoc(doc) {
  mvEntries.reserve(names.size());
  for (std::string& name : names)
    if (mByName.emplace(name, mvEntries.size()).second) mvEntries.push_back({std::move(name), eState::eWaiting, {}});
  threads = std::min(threads, mvEntries.size());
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
  for (std::thread& thread : mvThreads) thread.join();
  for (SEntry& entry : mvEntries)
    if (entry.eStateOf == eState::eMade && entry.made.pImage && entry.made.pImage->oHasBodyAhead())
      mrDoc.ReleaseBodyAhead(entry.made.pImage->uGetBodyAheadSize());
}

void CFolivoPicturesAhead::Work() {
  for (;;) {
    std::size_t index = 0;
    {
      std::lock_guard<std::mutex> lock(mLock);
      while (muNext < mvEntries.size() && mvEntries[muNext].eStateOf != eState::eWaiting) ++muNext;
      if (moStop || muNext == mvEntries.size()) return;
      index = muNext++;
      mvEntries[index].eStateOf = eState::eMaking;
    }
    // The entry is this thread's until it is made: no one else touches it.
    SFolivoPictureMade made = SFolivoMakePicture(mrDoc, mrDoc.sGetFullImageName(mvEntries[index].sName, ""), nullptr, true);
    {
      std::lock_guard<std::mutex> lock(mLock);
      mvEntries[index].made = std::move(made);
      mvEntries[index].eStateOf = eState::eMade;
    }
    mMade.notify_all();
  }
}

std::optional<SFolivoPictureMade> CFolivoPicturesAhead::Take(const std::string& name) {
  std::unique_lock<std::mutex> lock(mLock);
  const auto found = mByName.find(name);
  if (found == mByName.end()) return std::nullopt;
  SEntry& entry = mvEntries[found->second];
  mMade.wait(lock, [&entry] { return entry.eStateOf != eState::eMaking; });
  const eState was = std::exchange(entry.eStateOf, eState::eTaken);
  if (was != eState::eMade) return std::nullopt;
  return std::move(entry.made);
}

void CFolivoPicturesAhead::WaitUntilAllMade() {
  if (mvThreads.empty()) return;
  std::unique_lock<std::mutex> lock(mLock);
  mMade.wait(lock, [this] {
    return std::none_of(mvEntries.begin(), mvEntries.end(), [](const SEntry& entry) {
      return entry.eStateOf == eState::eWaiting || entry.eStateOf == eState::eMaking;
    });
  });
}

void CPDFMain::StartPicturesAhead(const std::vector<CPDFSource*>& sources, const std::vector<DWORD>& order) {
  std::vector<std::string> names;
  for (auto at = order.rbegin(); at != order.rend(); ++at) {
    if (*at >= sources.size()) continue;
    const std::vector<std::string> named = vFolivoImageSources(sources[*at]->rsGetText());
    names.insert(names.end(), named.rbegin(), named.rend());
  }
  // Vector pictures are drawn, not decoded: the layout reads those itself.
  std::erase_if(names, [](const std::string& name) {
    std::string ext;
    SplitPath(name, nullptr, nullptr, &ext);
    ext = sToLower(ext);
    return ext == "svg" || ext == "cgm" || ext == "pdf";
  });
  if (names.empty()) return;
  // One thread beside a few workers, two beside more.
  const DWORD workers = std::min<DWORD>(muUsedCores, uGetNumberOfProcessors());
  mpPicturesAhead = std::make_unique<CFolivoPicturesAhead>(*this, std::move(names), workers > 4 ? 2 : 1);
}

void CPDFMain::EndPicturesAhead() { mpPicturesAhead.reset(); }
