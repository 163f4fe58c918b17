// Programs the interoperability tests run: Python with openpyxl and python-docx,
// and LibreOffice without a display, each with a private home and profile and a
// time limit.
#pragma once

#include <string>
#include <vector>

struct SToolRun {
  int iExit = -1;  // -1 when it could not start or ran out of time
  std::string sOutput;  // standard output
};

// Starts the programs (argument vectors) side by side and waits for all, at
// most limitSeconds. env entries ("NAME=value") override the environment.
std::vector<SToolRun> vRunTools(const std::vector<std::vector<std::string>>& commands,
                                const std::vector<std::vector<std::string>>& envs, const std::string& scratch,
                                int limitSeconds = 240);
SToolRun RunTool(const std::vector<std::string>& command, const std::vector<std::string>& env,
                 const std::string& scratch, int limitSeconds = 240);

// The command line of a LibreOffice conversion with its own profile under scratch.
std::vector<std::string> vOfficeConvert(const std::string& scratch, const std::string& profile,
                                        const std::string& target, const std::string& input,
                                        const std::string& infilter = std::string());

// Whether the tools are installed (the tests are skipped otherwise).
bool oHavePython();
bool oHaveOffice();
