// Runs a Python script on a file for the export tests; its output.
#pragma once

#include <cstdio>
#include <string>

#include "temp_folder.h"

inline std::string sRunPythonScript(const std::string& script, const std::string& path) {
  CTempFolder scripts;
  PutFile(scripts / "check.py", script);
  std::string command = "/usr/bin/python3 " + scripts / "check.py" + " '" + path + "' 2>&1";
  std::string out;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}
