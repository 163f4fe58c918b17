// Small functions that several commands and workers of the client share:
// whether the changed versions of checked-out files are to be used, the
// refusal of executable files, the end of a TOC's review, the local
// documentation viewer (its data folder and HTTP port) and the settings of
// the external compare tool.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win/types.h"

// Whether the local cache holds the file checked out (document or graphic).
using FnIsCheckedOut = std::function<bool(DWORD fileId, bool document)>;
// The cache's answer; the cache's query is not there yet (warns, answers no).
bool oIsCheckedOutInCache(DWORD fileId, bool document);

// Asks the question (message id) with Yes, No and Cancel when a document or
// graphic of the lists is checked out, after raising the main window; false
// only for Cancel. useChanged is true for Yes; false for No and when nothing
// is checked out (then nothing is asked).
bool oAskUseCheckedOut(DWORD messageId, const std::vector<DWORD>& documents, const std::vector<DWORD>& graphics,
                       bool& useChanged, const FnIsCheckedOut& isCheckedOut = oIsCheckedOutInCache);

// True for an executable file by its extension; with tellUser it also shows
// message 50275.
bool oIsExecutableFile(const std::wstring& path, bool tellUser);

// What the end of a review needs from the TOC pane, the server and the lists.
class IReviewEnd {
 public:
  virtual ~IReviewEnd() = default;
  // The TOC selection (mode 3); false unless a TOC was chosen.
  virtual bool oChooseToc(std::int32_t& tocId) = 0;
  virtual bool oSetTocStatus(std::int32_t tocId, std::uint32_t status) = 0;
  // Refills the folder panes' lists and the versions list, filters and marks kept.
  virtual void RefillLists() = 0;
};
// The client's own (toc/client_review_end.cpp): the TOC selection dialog,
// the server's status call and the folder panes' lists.
IReviewEnd& rGetClientReviewEnd();

inline constexpr std::uint32_t kStatusEndReview = 0x80000004u;
// Asks 50104, lets the user choose a TOC and takes its review status away on
// the server (0x80000004); true when the review was ended.
bool oEndReview(IReviewEnd& review = rGetClientReviewEnd());

// The data folder of the local viewer: in developer mode from the developer
// file first, then "Leafscope" and "Leafscope EmptyPub" in both registry
// views; the product key found is kept for the rest of the run.
bool oFindViewerDataPath(std::wstring& dataPath);
bool oIsViewerInstalled();
// The viewer's HTTP port ("8080" in developer mode).
bool oGetPortHTTP(std::wstring& port);
std::wstring sGetPortHTTP();
// Forgets the product key found, so that the next call looks again.
void ForgetViewerProductKey();
// The developer file: "dev/leafscope.cfg" below the folder ZERAN_DEV_TREE names.
std::wstring sGetViewerDeveloperFile();
// The data path of a developer file's content: the text after "PubBasePath"
// up to the line end, trimmed, naming an existing folder, without a trailing
// "\PubBase"; empty when there is none.
std::wstring sViewerPathFromDeveloperFile(const std::string& content);

// The external compare tool of the settings "CompareToolPath" and
// "CompareToolType": 0 none, 1 another program, 2 and 3 the two known ones.
struct SCompareTool {
  std::wstring msPath;
  int miType = 0;
  // True when a type and a path are set.
  bool oLoad();
  // Writes the path as a text and the type as a number.
  void Save() const;
};
