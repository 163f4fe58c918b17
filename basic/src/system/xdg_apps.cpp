#include "xdg_apps.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

namespace {

std::string sLower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return text;
}

std::vector<std::string> vSplit(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(sep, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string sEnvDir(const char* var, const std::string& fallback) {
  const char* value = std::getenv(var);
  return value && *value == '/' ? std::string(value) : fallback;
}

std::string sHome() {
  const char* home = std::getenv("HOME");
  return home ? home : "";
}

std::string sDataHome() { return sEnvDir("XDG_DATA_HOME", sHome() + "/.local/share"); }
std::string sConfigHome() { return sEnvDir("XDG_CONFIG_HOME", sHome() + "/.config"); }

std::vector<std::string> vDirList(const char* var, const std::string& fallback) {
  const char* value = std::getenv(var);
  std::vector<std::string> dirs;
  for (const std::string& dir : vSplit(value && *value ? value : fallback, ':'))
    if (dir[0] == '/') dirs.push_back(dir);
  return dirs;
}

std::vector<std::string> vMimeAppsFiles() {
  std::vector<std::string> files{sConfigHome() + "/mimeapps.list"};
  for (const std::string& dir : vDirList("XDG_CONFIG_DIRS", "/etc/xdg")) files.push_back(dir + "/mimeapps.list");
  for (const std::string& dir : vXdgDataDirs()) files.push_back(dir + "/applications/mimeapps.list");
  return files;
}

// group -> key -> value of a key file.
using CKeyFile = std::map<std::string, std::map<std::string, std::string>>;

bool oReadKeyFile(const std::string& path, CKeyFile& groups) {
  std::ifstream in(path);
  if (!in) return false;
  std::string group;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      group = line.substr(1, line.find(']') - 1);
      continue;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    value.erase(0, value.find_first_not_of(' '));
    groups[group].emplace(key, value);  // the first of doubled keys counts
  }
  return true;
}

bool oParseEntry(const std::string& id, const std::string& file, SDesktopEntry& entry) {
  CKeyFile groups;
  if (!oReadKeyFile(file, groups)) return false;
  auto& main = groups["Desktop Entry"];
  if (main["Type"] != "Application" || main["Hidden"] == "true" || main["Exec"].empty()) return false;
  entry.sId = id;
  entry.sFile = file;
  entry.sName = main["Name"];
  entry.sExec = main["Exec"];
  entry.vMimeTypes = vSplit(main["MimeType"], ';');
  entry.sIcon = main["Icon"];
  entry.oNoDisplay = main["NoDisplay"] == "true";
  entry.oTerminal = main["Terminal"] == "true";
  return true;
}

}  // namespace

std::vector<std::string> vXdgDataDirs() {
  std::vector<std::string> dirs{sDataHome()};
  for (const std::string& dir : vDirList("XDG_DATA_DIRS", "/usr/local/share:/usr/share")) dirs.push_back(dir);
  return dirs;
}

std::vector<std::string> vXdgMimeTypesOfExtension(const std::string& extension) {
  std::string wanted = sLower(extension);
  std::vector<std::pair<int, std::string>> found;  // weight, type
  std::set<std::string> seen;
  for (const std::string& dir : vXdgDataDirs()) {
    bool weighted = true;
    std::ifstream in(dir + "/mime/globs2");
    if (!in) {
      in.open(dir + "/mime/globs");
      weighted = false;
    }
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> fields = vSplit(line, ':');
      if (weighted && fields.size() < 3) continue;
      std::string weight = weighted ? fields[0] : "50";
      std::string type = weighted ? fields[1] : fields[0];
      std::string pattern = weighted ? fields[2] : (fields.size() > 1 ? fields[1] : "");
      bool caseSensitive = weighted && fields.size() > 3 && fields[3].find("cs") != std::string::npos;
      if (pattern.size() < 2 || pattern[0] != '*' || pattern.find_first_of("*?[", 1) != std::string::npos) continue;
      std::string suffix = pattern.substr(1);
      if ((caseSensitive ? suffix == extension : sLower(suffix) == wanted) && seen.insert(type).second)
        found.emplace_back(std::atoi(weight.c_str()), type);
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> types;
  for (auto& item : found) types.push_back(item.second);
  return types;
}

bool oXdgFindEntry(const std::string& id, SDesktopEntry& entry) {
  if (id.empty() || id.find('/') != std::string::npos || id.find("..") != std::string::npos) return false;
  for (const std::string& dir : vXdgDataDirs()) {
    std::string file = dir + "/applications/" + id;
    if (access(file.c_str(), R_OK) == 0) return oParseEntry(id, file, entry);  // the first found hides the others
  }
  return false;
}

std::vector<SDesktopEntry> vXdgAllEntries() {
  std::vector<SDesktopEntry> entries;
  std::set<std::string> ids;
  for (const std::string& dir : vXdgDataDirs()) {
    DIR* handle = opendir((dir + "/applications").c_str());
    if (!handle) continue;
    std::vector<std::string> names;
    while (dirent* item = readdir(handle)) {
      std::string name = item->d_name;
      if (name.size() > 8 && name.compare(name.size() - 8, 8, ".desktop") == 0) names.push_back(name);
    }
    closedir(handle);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      if (!ids.insert(name).second) continue;
      SDesktopEntry entry;
      if (oParseEntry(name, dir + "/applications/" + name, entry)) entries.push_back(entry);
    }
  }
  return entries;
}

namespace {

struct SAssociations {
  std::vector<std::string> vDefaults, vAdded;
  std::set<std::string> removed;
};

SAssociations sAssociationsOf(const std::string& mimeType) {
  SAssociations result;
  for (const std::string& file : vMimeAppsFiles()) {
    CKeyFile groups;
    if (!oReadKeyFile(file, groups)) continue;
    for (const std::string& id : vSplit(groups["Removed Associations"][mimeType], ';')) result.removed.insert(id);
    for (const std::string& id : vSplit(groups["Default Applications"][mimeType], ';')) result.vDefaults.push_back(id);
    for (const std::string& id : vSplit(groups["Added Associations"][mimeType], ';')) result.vAdded.push_back(id);
  }
  return result;
}

}  // namespace

std::vector<SDesktopEntry> vXdgAssociatedEntries(const std::string& mimeType) {
  SAssociations assoc = sAssociationsOf(mimeType);
  std::vector<SDesktopEntry> entries;
  std::set<std::string> seen;
  auto add = [&](const std::string& id, const SDesktopEntry* known) {
    if (assoc.removed.count(id) || !seen.insert(sLower(id)).second) return;
    SDesktopEntry entry;
    if (known) entries.push_back(*known);
    else if (oXdgFindEntry(id, entry)) entries.push_back(entry);
  };
  for (const std::string& id : assoc.vDefaults) add(id, nullptr);
  for (const std::string& id : assoc.vAdded) add(id, nullptr);
  for (const SDesktopEntry& entry : vXdgAllEntries())
    if (std::find(entry.vMimeTypes.begin(), entry.vMimeTypes.end(), mimeType) != entry.vMimeTypes.end())
      add(entry.sId, &entry);
  return entries;
}

bool oXdgDefaultEntry(const std::string& mimeType, SDesktopEntry& entry) {
  std::vector<SDesktopEntry> entries = vXdgAssociatedEntries(mimeType);
  if (entries.empty()) return false;
  entry = entries.front();
  return true;
}

std::vector<std::string> vXdgExecArguments(const std::string& exec) {
  std::vector<std::string> args;
  std::string current;
  bool inQuotes = false, started = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    char c = exec[i];
    if (inQuotes) {
      if (c == '\\' && i + 1 < exec.size() && std::string("\"`$\\").find(exec[i + 1]) != std::string::npos) {
        current += exec[++i];
      } else if (c == '"') {
        inQuotes = false;
      } else {
        current += c;
      }
    } else if (c == '"') {
      inQuotes = started = true;
    } else if (c == ' ' || c == '\t') {
      if (started) args.push_back(current);
      current.clear();
      started = false;
    } else {
      current += c;
      started = true;
    }
  }
  if (started) args.push_back(current);
  return args;
}
