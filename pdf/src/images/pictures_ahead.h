// Pictures made beside the layout: while the sources are laid out, threads
// of their own analyse the pictures the sources name, those of the sources
// handed out last first, and make the bodies of the pictures the layout
// entered, so that no layout worker waits for a picture's encoding and a
// source laid out late finds its picture analysed.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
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

// A picture analysed outside the document lock. A raster picture stays
// decoded for its body where the document's budget of bodies made ahead had
// room for its bound (uReserved holds it; else the body is left for its
// writing). What the analysis threw is kept for the thread
// that enters the picture, which reports it as for its own analysis.
struct SFolivoPictureMade {
  std::unique_ptr<CPDFObjImage> pImage;
  bool oAnalysed = false;
  std::exception_ptr pFailure;
  std::uint64_t uReserved = 0;
};
SFolivoPictureMade SFolivoAnalysePicture(CPDFMain& doc, const std::string& file, const std::string* data);
// Makes the body of a picture so analysed and gives back what the body holds
// less than the bytes reserved.
void FolivoMakeBody(CPDFMain& doc, CPDFObjImage& image, std::uint64_t reserved);
// A picture so analysed that is not entered: the decoding goes and the
// bytes reserved are given back.
void FolivoDropReserve(CPDFMain& doc, CPDFObjImage& image, std::uint64_t reserved);

class CFolivoPicturesAhead {
 public:
  // Starts the threads on the names (as the sources write them), analysed
  // in the order given; the files are resolved as the layout resolves them.
  CFolivoPicturesAhead(CPDFMain& doc, std::vector<std::string> names, std::size_t threads);
  // Stops: waits for the pictures in hand, leaves the bodies not begun to be
  // made when they are written, and drops the pictures no one took.
  ~CFolivoPicturesAhead();
  CFolivoPicturesAhead(const CFolivoPicturesAhead&) = delete;
  CFolivoPicturesAhead& operator=(const CFolivoPicturesAhead&) = delete;

  // The analysed picture of the name, once: waits while a thread analyses
  // it. Nothing for a name not given, taken before, or not begun (it is then
  // no longer analysed here: the caller does it). At most eight analysed
  // pictures wait to be taken: the threads analyse no further meanwhile.
  std::optional<SFolivoPictureMade> Take(const std::string& name);
  // Makes the body of the entered picture (owned by the document, as
  // analysed with ahead) on a thread, before any name still to analyse;
  // false when no thread runs or as many bodies wait as threads run (the
  // caller makes it).
  bool oMakeBody(CPDFObjImage& image, std::uint64_t reserved);
  // Waits until the threads have nothing left to do: every body given
  // made, and every name analysed or taken, or eight waiting to be taken
  // (at once when no thread could be started).
  void WaitUntilIdle();

 private:
  enum class eState { eWaiting, eMaking, eMade, eTaken };
  struct SEntry {
    std::string sName;
    eState eStateOf = eState::eWaiting;
    SFolivoPictureMade made;
  };
  struct SBody {
    CPDFObjImage* pImage = nullptr;
    std::uint64_t uReserved = 0;
  };
  void Work();
  bool oIdle() const;

  CPDFMain& mrDoc;
  std::vector<SEntry> mvEntries;
  std::unordered_map<std::string, std::size_t> mByName;
  std::deque<SBody> mvBodies;
  std::size_t muBodiesMaking = 0;
  // Names being analysed or analysed, not taken.
  std::size_t muUntaken = 0;
  std::mutex mLock;
  // A picture analysed or a body made; work given or the stop.
  std::condition_variable mMade;
  std::condition_variable mWork;
  std::size_t muNext = 0;
  bool moStop = false;
  std::vector<std::thread> mvThreads;
};
