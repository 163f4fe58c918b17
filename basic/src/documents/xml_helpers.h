// Headers the XML and geometry sources share, and opening their input files.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "fundel/convert.h"
#include "fundel/encodings.h"
#include "fundel/find_replace.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "win/utf8.h"

// A regular file opened for binary reading, or null (folders and devices are refused).
inline std::FILE* pOpenRegularFile(const std::string& utf8Path) {
  struct stat st {};
  if (::stat(utf8Path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  return std::fopen(utf8Path.c_str(), "rb");
}
