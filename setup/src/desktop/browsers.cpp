// The browsers that web-application links start, found along PATH.
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "desktop/desktop.h"
#include "text/text.h"
#include "vars/vars.h"

namespace {

struct SBrowserRow {
  int iKind;
  const char* pcName;
  const char* pcLongName;
  std::vector<const char*> vPrograms;
};

const std::vector<SBrowserRow>& Browsers() {
  static const std::vector<SBrowserRow> rows = {
      {Chrome, "Chrome", "Google Chrome", {"google-chrome", "chromium"}},
      {Firefox, "Firefox", "Mozilla Firefox", {"firefox"}},
      {Edge, "Edge", "Microsoft Edge", {"microsoft-edge"}},
      {InternetExplorer, "IE", "Internet Explorer", {}},
  };
  return rows;
}
}  // namespace

std::string sFindProgramOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::vector<std::string> folders;
  StrSplit(folders, path ? path : "", ':');
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

std::string sGetBrowserExePath(int kind) {
  for (const SBrowserRow& row : Browsers()) {
    if (row.iKind != kind) continue;
    for (const char* program : row.vPrograms)
      if (std::string found = sFindProgramOnPath(program); !found.empty()) return found;
  }
  return {};
}

std::string sGetBrowserPathByName(const std::string& name) {
  for (const SBrowserRow& row : Browsers())
    if (oEqualNoCase(name, row.pcName) || oEqualNoCase(name, row.pcLongName)) return sGetBrowserExePath(row.iKind);
  return sGetBrowserExePath(Edge);
}

std::string sGetFirstInstalledBrowser(const std::string& priority) {
  std::vector<std::string> names;
  StrSplit(names, priority.c_str(), ',');
  for (std::string& name : names) {
    StrTrimBlanks(name);
    if (std::string path = sGetBrowserPathByName(name); !path.empty()) return path;
  }
  return {};
}

int iGetBrowserKind() {
  const CSetupVarStore* store = pGetSetupVars();
  const std::string browser = store ? store->sGetVar("BrowserPath") : std::string();
  for (int kind : {Chrome, Edge, Firefox})
    if (browser == sGetBrowserExePath(kind)) return kind;
  return InternetExplorer;
}

std::string sGetWebAppArgs(const std::string& address) {
  const int kind = iGetBrowserKind();
  return kind == Chrome || kind == Edge ? "--disable-popup-blocking --app=" + address : address;
}
