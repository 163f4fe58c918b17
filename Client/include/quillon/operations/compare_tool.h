// Starts the external compare tool of the settings on two files of the
// project, fetched into the local cache first.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

// One side of a comparison.
struct SCompareSide {
  // On entry the file's name as the cache knows it; then its local path.
  std::wstring msPath;
  // The caption the tool shows for this side.
  std::wstring msTitle;
  DWORD muFileID = 0;
  DWORD muLang = 0;
  bool moDocument = true;
  // The user's checked-out working copy: nothing is fetched for it.
  bool moWorkingCopy = false;
};

// What the comparison needs of the server and the local cache.
class ICompareFiles {
 public:
  virtual ~ICompareFiles() = default;
  // Fetches the files of the ids (documents or graphics) into the cache;
  // false when a step failed (its message was shown).
  virtual bool oFetch(bool documents, const std::vector<int>& ids) = 0;
  // The local path of a side's file (working copy or version copy).
  virtual std::wstring sLocalPath(const SCompareSide& side) = 0;
};
// The client's own: the export references of the server, then the open
// project's cache fetches the versions; the paths are the cache's copies.
ICompareFiles& rGetClientCompareFiles();

// The server ids to fetch: each side that is not a working copy, left first.
std::vector<int> vCompareFileIds(const SCompareSide& left, const SCompareSide& right);
// The tool's arguments after its path, by type: 1 the two paths; 2 the paths
// and the two titles; 3 the switches, the titles and the paths; any other
// type none. Each item is one argument: nothing is quoted or split.
std::vector<std::wstring> vCompareArguments(int type, const SCompareSide& left, const SCompareSide& right);

// Fetches both files and starts the tool detached (no shell); no result.
// 50247 without a tool, 50135 for type 2 with names beyond 8 bits, 39001
// when the tool cannot be started.
void CompareWithTool(SCompareSide& left, SCompareSide& right, ICompareFiles& files = rGetClientCompareFiles());
