// File helpers of the tests: reading bytes, running the PDF tools and
// comparing with the committed golden files (ZERAN_FOLIVO_REGOLD=1 writes
// them instead).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline std::string sFolivoReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline bool oFolivoHaveTools() {
  return std::system("command -v qpdf >/dev/null && command -v pdftotext >/dev/null") == 0;
}

// The exit status of the command and what it wrote to standard output.
inline int iFolivoRun(const std::string& command, std::string* output = nullptr) {
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
  const int status = pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string sFolivoGoldenPath(const std::string& name) {
  return std::string(ZERAN_FOLIVO_SOURCE) + "/tests/data/" + name;
}

// Compares the bytes with the golden file of that name.
inline void ExpectFolivoGolden(const std::string& bytes, const std::string& name) {
  const std::string path = sFolivoGoldenPath(name);
  if (std::getenv("ZERAN_FOLIVO_REGOLD")) {
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  const std::string golden = sFolivoReadBytes(path);
  ASSERT_FALSE(golden.empty()) << "no golden file " << name;
  if (golden == bytes) return;
  std::size_t at = 0;
  while (at < golden.size() && at < bytes.size() && golden[at] == bytes[at]) ++at;
  ADD_FAILURE() << name << ": differs from byte " << at << " (golden " << golden.size() << " bytes, got "
                << bytes.size() << "): ..." << bytes.substr(at > 40 ? at - 40 : 0, 80);
}
