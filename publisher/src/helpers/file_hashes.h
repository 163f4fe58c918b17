// The MD5 hashes of output files (lower-case hexadecimal) by relative output
// path, as the publication database keeps them for each version: computed
// once per run, or ahead on a thread of their own.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using TFileHashMap = std::map<std::wstring, std::wstring>;

// The earlier versions' hashes (first) and this run's (second), by
// relative output path. The hashes of a draft run (oDraft, marked by the
// fill and the PDF edition's step) stay empty: a draft keeps none.
struct TFileHashPair : std::pair<TFileHashMap, TFileHashMap> {
  using std::pair<TFileHashMap, TFileHashMap>::pair;
  bool oDraft = false;
};

// The relative path of an output file: the folder with "\" for "/" and a
// final "\" (nothing for no folder), the name with "\" for "/", then "." and
// the extension when there is one.
std::wstring sMakeFileHashPath(const std::wstring& folder, const std::wstring& name, const std::wstring& ext);
// The file's MD5 (lower-case hexadecimal), computed once per run and
// relative path and kept in the pair's second map; empty for the hashes of
// a draft run or when the file cannot be read.
std::wstring sGetFileHashMD5(const std::wstring& fullPath, const std::wstring& folder, const std::wstring& name,
                             const std::wstring& ext, TFileHashPair& hashes);

// The file's MD5 (lower-case hexadecimal; empty when it cannot be read),
// hashed once for the same file: the same path, size, modification and
// change times and file number. One who asks while another hashes the file
// waits for that hash; a file that changed is hashed again.
std::wstring sFileMD5Once(const std::wstring& fullPath);

// The MD5 of a file hashed on a thread of its own while its writer writes
// it, for a writer that writes the file front to back, once, and has opened
// it already: the thread hashes what is in the file so far. Once the writer
// has closed the file, Finish has the rest hashed and the hash kept with
// the file's state for sFileMD5Once (which waits for it while it is being
// made); without Finish (the writer failed) no hash is kept.
class CFileMD5AsWritten {
 public:
  explicit CFileMD5AsWritten(const std::wstring& fullPath);
  ~CFileMD5AsWritten();  // waits for the thread
  CFileMD5AsWritten(const CFileMD5AsWritten&) = delete;
  CFileMD5AsWritten& operator=(const CFileMD5AsWritten&) = delete;
  void Finish();

 private:
  struct SShared;
  std::unique_ptr<SShared> mpShared;
  std::thread mThread;
};

// The MD5s of files that later steps of the fill hash, computed one after
// the other on a thread of its own while the steps before them run (no
// thread for no files: a draft run, which keeps no hashes, gives none). The
// files must stay as they are until Take.
class CFileHashAhead {
 public:
  explicit CFileHashAhead(const std::vector<std::wstring>& fullPaths);
  ~CFileHashAhead();  // waits for the thread when a hash was not taken
  CFileHashAhead(const CFileHashAhead&) = delete;
  CFileHashAhead& operator=(const CFileHashAhead&) = delete;
  // Keeps the hash of the file at fullPath, when it is one of the list, in
  // the pair's second map as sGetFileHashMD5 keeps it (an earlier one stays;
  // none for a file that could not be read, nor for one not listed, nor into
  // the hashes of a draft run), so that its call for the file finds it there.
  void Take(const std::wstring& fullPath, const std::wstring& folder, const std::wstring& name,
            const std::wstring& ext, TFileHashPair& hashes);

 private:
  std::vector<std::wstring> mvPaths;
  std::vector<std::promise<std::wstring>> mvPromises;
  std::vector<std::future<std::wstring>> mvHashes;
  std::thread mThread;
};
