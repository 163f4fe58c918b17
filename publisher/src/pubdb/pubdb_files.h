// Services shared by the steps of the publication fill: the MD5 hashes of
// output files once per run, the grouping of modules and publication-module
// entries with the title suffixes of their groups, and the description of a
// PDF data file.
#pragma once

#include <future>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "publication/publication.h"

class CMod;
class CTocEntryTOC;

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

class CDBModList;
using TModGroupMap = std::map<std::wstring, CDBModList>;
class CDBTocList;
using TTocGroupMap = std::map<std::wstring, CDBTocList>;

// A list of modules of one TOC level.
class CDBModList : public std::vector<CMod*> {
 public:
  // Groups the modules by model, system difference, system and section
  // (sorted by DMC first) with the flag, else by assembly code ("-" + code).
  void GroupModsBySNS(bool bySystem, TModGroupMap& groups);
};

// A list of publication-module entries.
class CDBTocList : public std::vector<CTocEntryTOC*> {
 public:
  // Groups the entries by their codes with the third part's last two
  // characters as "xx" (sorted by code first with the flag); a code of
  // fewer than three parts is its own key.
  void GroupTocsByCode(bool sortFirst, TTocGroupMap& groups);
};

// " - " + the common start of the members' tech names (or titles): up to
// the first comma with the flag, else up to the first blank with " ...";
// empty when the members share none.
std::wstring sGetModGroupTitle(const std::vector<CMod*>& mods, bool comma);
std::wstring sGetTocGroupTitle(const std::vector<CTocEntryTOC*>& entries, bool comma);

// The date a PDF file is stored with: the first that is not 0 of its
// modification date, its creation date (both from its information
// dictionary) and the file's time.
double dGetPdfDbDate(double modified, double created, double fileTime);

// The title, ", " when both are given, "by " + the author when there is one.
std::string sGetPdfDescription(const std::string& title, const std::string& author);
