// A release installation in a temporary folder for pressel-run: the default
// configuration, the sample's jobs, a registry of its own, a loopback viewer
// and the SQLite publication database with the model the viewer keeps.
#pragma once

#include <string>
#include <vector>

#include "system/loopback_server.h"
#include "temp_folder.h"

namespace sample_test {
// Runs the program with the arguments and the extra environment entries;
// stdout and stderr go to the file (stderr alone to errors when given).
int iRunProgram(const std::vector<std::string>& args, const std::string& output,
                const std::vector<std::string>& extraEnv = {}, const std::string& errors = "");
bool oHasProgram(const std::string& name, const std::string& scratch);

struct SLogEntry {
  std::string sType, sId, sText;
};
std::vector<SLogEntry> vLogEntries(const std::string& log);

// The entry names of the zip as Python's zipfile reads them ("\" as "/"),
// each entry unpacked below folder with the package password; one a line.
std::vector<std::string> vUnpackZip(const std::string& zip, const std::string& folder, const std::string& scratch);

class CReleaseInstallation {
 public:
  // The configuration and the sample's release folder copied; the viewer
  // knows model; with database the publication database is created and
  // holds that model.
  explicit CReleaseInstallation(bool database = true, const std::string& model = "SAMPLE");
  std::string operator/(const std::string& name) const { return mTemp / name; }
  const std::string& Path() const { return mTemp.Path(); }
  const std::vector<std::string>& rvsEnv() const { return mvsEnv; }
  // Enters a model in table Model, as the viewer keeps it.
  void AddModel(int id, const std::string& modelic) const;
  // pressel-run over the job folder (relative to the installation) in the
  // language; stdout to "out.txt", stderr to "err.txt".
  int iPublish(const std::string& job, const std::string& lang = "en") const;
  // The requests the loopback viewer answered, in order.
  std::vector<std::string> vViewerRequests() { return mViewer.vRequests(); }
  std::string sOutput() const;
  std::string sErrors() const;
  // The release state folder and the full package of the sample publication.
  std::string sState() const;
  std::string sPackage(int version = 1) const;

 private:
  CTempFolder mTemp;
  std::vector<std::string> mvsEnv;
  CLoopbackServer mViewer;
};

// The text of the release's English print edition (pdftotext), pages ended
// by a form feed; empty when it cannot be read.
std::string sPdfText(const CReleaseInstallation& temp);
// The page of the text that holds the marker; empty without one.
std::string sPageWith(const std::string& text, const std::string& marker);
}  // namespace sample_test
