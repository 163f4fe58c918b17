// The input pages by the class of their page-name row.
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "pages/input_pages.h"

namespace {
std::vector<std::string> vSplitTabs(const char* text) {
  std::vector<std::string> parts;
  std::istringstream in(text ? text : "");
  for (std::string part; std::getline(in, part, '\t');) parts.push_back(part);
  return parts;
}
}  // namespace

CDlgBase* pCreateInputPage(const SPageKind& kind) {
  const std::string name = kind.pcClass ? kind.pcClass : "";
  const std::string arg = kind.pcArg ? kind.pcArg : "", arg2 = kind.pcArg2 ? kind.pcArg2 : "";
  if (name == "CDlgInstallType") return new CDlgInstallType;
  if (name == "CDlgCDSetup") return new CDlgCDSetup;
  if (name == "CDlgSelectOpts") return new CDlgSelectOpts(kind.pcName, arg, vSplitTabs(kind.pcArg2));
  if (name == "CDlgTargetDir") return new CDlgTargetDir(arg, arg2);
  if (name == "CDlgSelectTargetDir") return new CDlgSelectTargetDir(arg, arg2);
  if (name == "CDlgPathClient") return new CDlgPathClient;
  if (name == "CDlgDatabaseConf") return new CDlgDatabaseConf;
  if (name == "CDlgChPortS") return new CDlgChPortS;
  if (name == "CDlgHttpConfig") return new CDlgHttpConfig(arg == "check");
  if (name == "CDlgIpAddress") return new CDlgIpAddress(std::atoi(arg.c_str()));
  if (name == "CDlgFilename") return new CDlgFilename(arg);
  if (name == "CDlgFilenamePassw") return new CDlgFilenamePassw(arg, arg2);
  if (name == "CDlgSelPortCL") return new CDlgSelPortCL(arg);
  if (name == "CDlgSelUserPassw") return new CDlgSelUserPassw;
  return nullptr;
}
