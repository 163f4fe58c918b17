// A print job that a generator of tests/print writes, published once for a
// suite with the default configuration.
#pragma once

#include <regex>
#include <string>

#include "pressel_test_helpers.h"
#include "sample/release_installation.h"

namespace print_job_run {
// The text with every run of white space as one blank.
inline std::string sFlat(const std::string& text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

struct SPrintJobRun {
  sample_test::CReleaseInstallation* pTemp = nullptr;
  std::string sScratch, sScripts, sLog, sPdf;
  std::string sError;  // what kept the job from being published
  int iExit = -1;

  // Writes the job folder with the generator script and publishes it; the PDF
  // is that of the publication folder of PubOut.
  void Run(const std::string& script, const std::string& job, const std::string& publication) {
    pTemp = new sample_test::CReleaseInstallation(true, "PRNT");
    const sample_test::CReleaseInstallation& temp = *pTemp;
    sScratch = temp / "scratch.txt";
    sScripts = std::string(ZERAN_TEST_DATA) + "/../print/";
    if (sample_test::iRunProgram({"python3", sScripts + script, temp / job}, sScratch) != 0) {
      sError = "generator: " + GetFile(sScratch);
      return;
    }
    iExit = temp.iPublish(job);
    sLog = GetFile(temp / (job + "/Log.xml"));
    sPdf = temp / ("PubOut/" + publication + "/Release/PDF/Pub_en.pdf");
  }
  void Clear() {
    delete pTemp;
    pTemp = nullptr;
  }
};
}  // namespace print_job_run
