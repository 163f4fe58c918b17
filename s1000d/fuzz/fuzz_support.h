// A temporary folder for the fuzz targets' input files, removed at exit.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "front/reader.h"

// Owns a temporary folder from construction to destruction, in which the fuzz targets place each
// input before parsing it by path. Writing a name again replaces the file, so a target with one
// fixed name keeps only its latest input. HandOutAll is meant to run after a parse and exercises
// the read-out of the results.
class CFuzzDir {
 public:
  CFuzzDir() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/tessaly-fuzz-XXXXXX";
    if (mkdtemp(pattern.data())) msPath = pattern;
  }
  ~CFuzzDir() {
    std::error_code ec;
    std::filesystem::remove_all(msPath, ec);
  }
  std::string Write(const std::string& name, const char* data, std::size_t size) const {
    const std::string path = msPath + "/" + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller gets the path. Size 0 leaves an empty file.
    std::ofstream(path, std::ios::binary).write(data, static_cast<std::streamsize>(size));
    return path;
  }
  const std::string& rsPath() const { return msPath; }

 private:
  std::string msPath;
};

// Hands out everything the front read (the results are dropped).
inline void HandOutAll(CQuirevoReadBase& front) {
  SModuleInfo info;
  std::vector<std::string> names, ids, supplyIds, keys;
  std::vector<SEntity> entities;
  std::vector<SXREFTarget> targets;
  std::vector<SSplySeqiSpre> supplies;
  std::vector<SCsnRef> refs;
  std::vector<SRefdm> refdms;
  std::vector<SXREF> xrefs;
  front.GetModuleInfo(info, names, entities, ids, targets, supplyIds, supplies, keys, refs, refdms, xrefs);
}
