// A logger that keeps the lines written to it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "fundel/convert.h"
#include "fundel/logging.h"

// Turns wide text into narrow strings and appends each line to one list under a mutex, so threads
// may log at the same time. Reading takes the same lock and hands back a copy, which later writes
// leave unchanged.
class CFolivoTestLogger : public CLoggingBase {
 public:
  void WriteLine(const std::wstring& text) override { Add(sToString(text)); }
  void WriteLine(const std::string& text) override { Add(text); }
  void WriteLine(const wchar_t* text) override { Add(sToString(std::wstring(text))); }
  void WriteLine(const char* text) override { Add(text); }
  std::vector<std::string> vGetLines() {
    std::lock_guard<std::mutex> lock(mGuard);
    return mvLines;
  }

 private:
  void Add(const std::string& line) {
    std::lock_guard<std::mutex> lock(mGuard);
    mvLines.push_back(line);
  }
  std::mutex mGuard;
  std::vector<std::string> mvLines;
};
