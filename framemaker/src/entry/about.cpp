// The About text with the version of the installed plug-in file.
#include "entry/plugin.h"
#include "fdk/host_api.h"
#include "fundel/paths.h"
#include "fundel/versions.h"

std::string sAboutText() {
  std::string text = "Schnittstelle  Q u i l l o n F M  ";
  const std::string program = sFdkGetProgramPath();
  if (program.empty()) return text;
  std::string folder;
  SplitPath(program, &folder);
  const std::string plugin = folder + "/fminit/Plugins/libQuillonFM.so";
  char version[64] = {};
  if (oGetFileVersion(plugin.c_str(), version)) text += std::string("\n\nVersion: ") + version;
  return text;
}
