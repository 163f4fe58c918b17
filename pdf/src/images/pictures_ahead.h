// Pictures made before the layout asks for them: while the sources are laid
// out, threads of their own analyse the pictures the sources name and make
// their bodies, so that a source laid out late finds its picture made and no
// worker ends the layout decoding one alone.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "images/image.h"

class CPDFMain;

// A picture analysed outside the document lock, and, with ahead, a raster
// picture's body made from the same decoding where the document's budget of
// bodies made ahead has room (else the body is left for its writing). What
// the analysis threw is kept for the thread that enters the picture, which
// reports it as it would have reported its own analysis.
struct SFolivoPictureMade {
  std::unique_ptr<CPDFObjImage> pImage;
  bool oAnalysed = false;
  std::exception_ptr pFailure;
};
SFolivoPictureMade SFolivoMakePicture(CPDFMain& doc, const std::string& file, const std::string* data, bool ahead);

class CFolivoPicturesAhead {
 public:
  // Starts the threads on the names (as the sources write them), made in
  // the order given; the files are resolved as the layout resolves them.
  CFolivoPicturesAhead(CPDFMain& doc, std::vector<std::string> names, std::size_t threads);
  // Stops the making, waits for the threads, and gives the budget back for
  // the bodies no one took.
  ~CFolivoPicturesAhead();
  CFolivoPicturesAhead(const CFolivoPicturesAhead&) = delete;
  CFolivoPicturesAhead& operator=(const CFolivoPicturesAhead&) = delete;

  // The picture of the name, once: waits while a thread makes it. Nothing
  // for a name not given, taken before, or not started yet (it is then no
  // longer made here: the caller makes it).
  std::optional<SFolivoPictureMade> Take(const std::string& name);
  // Waits until every name given is made or taken (at once when no thread
  // could be started).
  void WaitUntilAllMade();

 private:
  enum class eState { eWaiting, eMaking, eMade, eTaken };
  struct SEntry {
    std::string sName;
    eState eStateOf = eState::eWaiting;
    SFolivoPictureMade made;
  };
  void Work();

  CPDFMain& mrDoc;
  std::vector<SEntry> mvEntries;
  std::unordered_map<std::string, std::size_t> mByName;
  std::mutex mLock;
  std::condition_variable mMade;
  std::size_t muNext = 0;
  bool moStop = false;
  std::vector<std::thread> mvThreads;
};
