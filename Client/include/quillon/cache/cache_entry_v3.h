// Records of the oldest index layout, read only while it is converted.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "win/types.h"

class CIndexReader;

// The fields every old record shares after its old key and language.
struct SCacheEntryV3 {
  DWORD muFileId = 0;
  DWORD muIgnored = 0;
  DWORD muSize = 0;
  DWORD muFlags = 0;
  std::wstring msName;
  // False when the fields do not fit into the rest of the file.
  bool oRead(CIndexReader& in);
};

struct SCacheEntryDocV3 : SCacheEntryV3 {
  // (old graphic key, language of that graphic)
  std::vector<std::pair<DWORD, DWORD>> mvImageRefs;
  bool oRead(CIndexReader& in);
};

struct SCacheEntryImgV3 : SCacheEntryV3 {
  DWORD muRefCount = 0;
  std::set<DWORD> msetLanguages;
  bool oRead(CIndexReader& in);
};
