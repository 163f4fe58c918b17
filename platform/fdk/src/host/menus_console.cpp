// Menus and commands, alerts, the console and the program path.
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "fdk/host_api.h"
#include "host/host_state.h"

FdkObj uFdkDefineMenu(const std::string& name, const std::string& label) {
  if (uFdkGetNamedObject(0, kFdkTypeMenu, name) != 0) return 0;
  FdkObj menu = uFdkNewObject(kFdkTypeMenu, name);
  FdkSetString(menu, kFdkPropLabel, label);
  return menu;
}

void FdkAddMenuToMenu(FdkObj target, FdkObj menu) {
  SFdkObject* p = pFdkObject(target);
  if (p != nullptr && target != 0 && pFdkObject(menu) != nullptr) p->vChildren.push_back(menu);
}

FdkObj uFdkDefineAndAddCommand(int number, FdkObj menu, const std::string& tag, const std::string& label,
                               const std::string& shortcut) {
  SFdkObject* p = pFdkObject(menu);
  if (p == nullptr || p->iType != kFdkTypeMenu) return 0;
  FdkObj command = uFdkNewObject(kFdkTypeCommand, tag);
  FdkSetInt(command, kFdkPropCommandNumber, number);
  FdkSetString(command, kFdkPropLabel, label);
  FdkSetString(command, kFdkPropShortcut, shortcut);
  pFdkObject(menu)->vChildren.push_back(command);
  return command;
}

std::vector<FdkObj> vFdkMenuItems(FdkObj menu) {
  const SFdkObject* p = pFdkObject(menu);
  return p == nullptr ? std::vector<FdkObj>{} : p->vChildren;
}

void FdkAlert(const std::string& text, int kind) {
  SFdkHostState& state = rHostState();
  if (state.alertSink)
    state.alertSink(kind, text);
  else
    state.vAlerts.push_back({kind, text});
}

void FdkConsole(const std::string& text) {
  SFdkHostState& state = rHostState();
  if (state.consoleSink)
    state.consoleSink(text);
  else
    state.sConsole += text;
}

void FdkPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FdkVPrintf(format, args);
  va_end(args);
}

void FdkVPrintf(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (size > 0) {
    text.resize(static_cast<std::size_t>(size) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(size));
  }
  FdkConsole(text);
}

void FdkSetConsoleSink(std::function<void(const std::string&)> sink) { rHostState().consoleSink = std::move(sink); }
void FdkSetAlertSink(std::function<void(int, const std::string&)> sink) { rHostState().alertSink = std::move(sink); }
std::string sFdkConsoleText() { return rHostState().sConsole; }
std::vector<SFdkAlert> vFdkAlerts() { return rHostState().vAlerts; }

void FdkSetProgramPath(const std::string& path) { rHostState().sProgramPath = path; }

std::string sFdkGetProgramPath() {
  const std::string& set = rHostState().sProgramPath;
  if (!set.empty()) return set;
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

void FdkRegisterClient(const SFdkClientEntries& entries) { rHostState().client = entries; }
const SFdkClientEntries& rFdkClient() { return rHostState().client; }
