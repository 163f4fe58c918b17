// Objects and their properties.
#include <cstdio>
#include <unistd.h>

#include <set>

#include "fdk/host_api.h"
#include "host/host_state.h"
#include "structure/conversion_state.h"

namespace {

SFdkHostState& rFreshState() {
  static SFdkHostState state;
  return state;
}

void AddHostObjects(SFdkHostState& state) {
  state.mObjects[0] = SFdkObject{};
  for (const char* name : {"!MakerMainMenu", "!BookMainMenu"}) uFdkNewObject(kFdkTypeMenu, name);
}

}  // namespace

SFdkHostState& rHostState() {
  static bool initialised = false;
  SFdkHostState& state = rFreshState();
  if (!initialised) {
    initialised = true;
    AddHostObjects(state);
  }
  return state;
}

void FdkResetHost() {
  SFdkHostState& state = rHostState();
  SFdkClientEntries client = state.client;
  auto console = state.consoleSink;
  auto alert = state.alertSink;
  state = SFdkHostState{};
  state.client = client;
  state.consoleSink = console;
  state.alertSink = alert;
  AddHostObjects(state);
  FdkResetConversion();
}

SFdkObject* pFdkObject(FdkObj object) {
  auto& objects = rHostState().mObjects;
  auto it = objects.find(object);
  return it == objects.end() ? nullptr : &it->second;
}

FdkObj uFdkNewObject(int type, const std::string& name) {
  SFdkHostState& state = rHostState();
  FdkObj handle = state.uNext++;
  SFdkObject& object = state.mObjects[handle];
  object.iType = type;
  object.sName = name;
  return handle;
}

void FdkDeleteObject(FdkObj object) {
  if (object != 0) rHostState().mObjects.erase(object);
}

void FdkRecordCall(const std::string& line) { rHostState().vCallLog.push_back(line); }

std::vector<std::string> vFdkCallLog() { return rHostState().vCallLog; }

int iFdkObjectType(FdkObj object) {
  const SFdkObject* p = pFdkObject(object);
  return p == nullptr ? 0 : p->iType;
}

FdkObj uFdkNewNamedObject(int type, const std::string& name) { return uFdkNewObject(type, name); }

int iFdkGetInt(FdkObj object, int prop) {
  const SFdkObject* p = pFdkObject(object);
  if (p == nullptr) return 0;
  auto it = p->mInts.find(prop);
  return it == p->mInts.end() ? 0 : it->second;
}

void FdkSetInt(FdkObj object, int prop, int value) {
  if (SFdkObject* p = pFdkObject(object)) p->mInts[prop] = value;
}

std::string sFdkGetString(FdkObj object, int prop) {
  const SFdkObject* p = pFdkObject(object);
  if (p == nullptr) return {};
  auto it = p->mStrings.find(prop);
  if (it != p->mStrings.end()) return it->second;
  if (object == 0 && prop == kFdkPropCurrentFolder) {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) != nullptr) return buffer;
  }
  return {};
}

void FdkSetString(FdkObj object, int prop, const std::string& value) {
  if (SFdkObject* p = pFdkObject(object)) p->mStrings[prop] = value;
}

std::vector<std::string> vFdkGetStrings(FdkObj object, int prop) {
  const SFdkObject* p = pFdkObject(object);
  if (p == nullptr) return {};
  auto it = p->mStringLists.find(prop);
  return it == p->mStringLists.end() ? std::vector<std::string>{} : it->second;
}

void FdkSetStrings(FdkObj object, int prop, const std::vector<std::string>& value) {
  if (SFdkObject* p = pFdkObject(object)) p->mStringLists[prop] = value;
}

FdkObj uFdkGetId(FdkObj object, int prop) {
  const SFdkObject* p = pFdkObject(object);
  if (p == nullptr) return 0;
  auto it = p->mIds.find(prop);
  return it == p->mIds.end() ? 0 : it->second;
}

void FdkSetId(FdkObj object, int prop, FdkObj value) {
  if (SFdkObject* p = pFdkObject(object)) p->mIds[prop] = value;
}

FdkObj uFdkGetNamedObject(FdkObj parent, int type, const std::string& name) {
  if (parent != 0) {
    const SFdkObject* p = pFdkObject(parent);
    if (p == nullptr || p->iType != kFdkTypeDocument) return 0;
    for (FdkObj child : p->vChildren)
      if (iFdkObjectType(child) == type && pFdkObject(child)->sName == name) return child;
    return 0;
  }
  for (const auto& [handle, object] : rHostState().mObjects)
    if (handle != 0 && object.iType == type && object.sName == name && !object.oOwned) return handle;
  return 0;
}

FdkObj uFdkNewNamedObjectIn(FdkObj document, int type, const std::string& name) {
  if (iFdkObjectType(document) != kFdkTypeDocument || uFdkGetNamedObject(document, type, name) != 0) return 0;
  FdkObj object = uFdkNewObject(type, name);
  pFdkObject(object)->oOwned = true;
  FdkSetString(object, kFdkPropName, name);
  pFdkObject(document)->vChildren.push_back(object);
  return object;
}

std::vector<FdkObj> vFdkDocumentObjects(FdkObj document) {
  std::vector<FdkObj> objects;
  std::set<FdkObj> seen;
  auto visit = [&](FdkObj object) {
    if (object != 0 && pFdkObject(object) != nullptr && seen.insert(object).second) objects.push_back(object);
  };
  visit(document);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const SFdkObject& object = *pFdkObject(objects[i]);
    for (const auto& [prop, id] : object.mIds) visit(id);
    for (FdkObj child : object.vChildren) visit(child);
  }
  return objects;
}

std::vector<FdkObj> vFdkChain(FdkObj first, int next) {
  std::vector<FdkObj> chain;
  std::set<FdkObj> seen;
  for (FdkObj object = first; object != 0 && seen.insert(object).second; object = uFdkGetId(object, next))
    chain.push_back(object);
  return chain;
}

std::vector<std::string> vFdkSetProperties(FdkObj object) {
  const SFdkObject* p = pFdkObject(object);
  if (p == nullptr) return {};
  std::map<int, std::string> lines;
  for (const auto& [prop, value] : p->mInts) lines[prop] = std::to_string(prop) + "=" + std::to_string(value);
  for (const auto& [prop, value] : p->mStrings) lines[prop] = std::to_string(prop) + "='" + value + "'";
  for (const auto& [prop, list] : p->mStringLists) {
    std::string text;
    for (const std::string& value : list) text += (text.empty() ? "" : "|") + value;
    lines[prop] = std::to_string(prop) + "=[" + text + "]";
  }
  std::vector<std::string> out;
  for (auto& [prop, line] : lines) out.push_back(std::move(line));
  return out;
}
