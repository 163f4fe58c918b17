// Reading the rules document and the files its "Include" statements name.
#include "rules/rules_reader.h"

#include <set>
#include <string>
#include <vector>

#include "doc/fm_doc.h"
#include "fdk/host_api.h"
#include "rules/rules_parser.h"

namespace {

// Takes the text of the main flow with its line ends, then closes the document only if it was not
// open before, so a file somebody is working in stays open.
void ParseDocument(CFmDoc& document, CNodeList& rules, CNodeList& includes) {
  FdkObj flow = uFdkGetId(document.uDocument(), kFdkPropMainFlow);
  ParseRulesText(vFdkGetText(flow, kFdkTextString | kFdkTextLineEnd), rules, includes);
  if (!document.oAlreadyOpen()) document.Close();
}

// The folder of the host's property 89 and the name, joined by the host's
// separator.
std::string sIncludePath(const std::string& name) {
  std::string folder = sFdkGetString(0, kFdkPropCurrentFolder);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + name;
}

bool oReadInclude(const std::string& name, CNodeList& rules, CNodeList& includes) {
  const std::string path = sIncludePath(name);
  // The channel is opened and closed again just to learn whether the path can be read, before a
  // document open is tried.
  SFdkChannel* channel = pFdkChannelOpen(path);
  if (channel == nullptr) return false;
  FdkChannelClose(channel);
  CFmDoc document;
  if (!document.oOpen(path, 0, 0, 0, 1)) return false;
  ParseDocument(document, rules, includes);
  return true;
}

}  // namespace

bool ReadRulesFile(const SFdkFilePath& rulesFile, CNodeList& rules) {
  CFmDoc document;
  if (!document.oOpenFilePath(rulesFile, 0, 0, 0, 1)) return false;
  CNodeList includes;
  ParseDocument(document, rules, includes);
  std::set<std::string> read;
  std::vector<std::string> failed;
  // Parsing an include appends the names it finds to this same list, so the walk also reaches
  // includes of includes.
  for (CNode* node = includes.pFirst(); node != nullptr; node = node->pNext()) {
    const std::string name = static_cast<CIncludeEntry*>(node)->rsFileName();
    // A name already in the set is skipped, which ends the walk when two files include each other.
    if (!read.insert(name).second) continue;
    if (!oReadInclude(name, rules, includes)) failed.push_back(name);
  }
  for (const std::string& name : failed) FdkPrintf("Could not parse API-configuration file %s\n", name.c_str());
  return true;
}
