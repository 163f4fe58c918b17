// The input file list of a run. Built by the input-analysis issue; until then
// an empty class that the run object owns.
#pragma once

class CFileList {
 public:
  CFileList() = default;
  CFileList(const CFileList&) = delete;
  CFileList& operator=(const CFileList&) = delete;
};
