// Books, components and documents: open, save and close with their script
// lists, the text of flows, and the kit's file channel.
#include <cstdio>
#include <fstream>

#include "fdk/host_api.h"
#include "host/document_file.h"
#include "host/host_state.h"

namespace {

// The default lists hold every property the host knows for opening (1 to
// 40) and saving (1 to 20), all 0.
CFdkScript vDefaultScript(int count) {
  CFdkScript script;
  for (int prop = 1; prop <= count; ++prop) script.push_back({prop, 0});
  return script;
}

CFdkScript vStatus(int nativeError, const std::vector<int>& bits) {
  CFdkScript status{{FS_OpenNativeError, nativeError}};
  for (int bit : bits) status.push_back({kFdkOpenStatusBit, bit});
  return status;
}

SFdkDocumentContent ContentOf(FdkObj document) {
  SFdkDocumentContent content;
  if (const SFdkObject* flow = pFdkObject(uFdkGetId(document, kFdkPropMainFlow))) content.vItems = flow->vItems;
  if (const SFdkObject* doc = pFdkObject(document)) content.vInstructions = doc->vInstructions;
  return content;
}

}  // namespace

CFdkScript vFdkGetOpenDefaultParams() { return vDefaultScript(40); }
CFdkScript vFdkGetSaveDefaultParams() { return vDefaultScript(20); }

int iFdkGetPropIndex(const CFdkScript& script, int prop) {
  for (std::size_t i = 0; i < script.size(); ++i)
    if (script[i].iProp == prop) return static_cast<int>(i);
  return -1;
}

bool oFdkCheckStatus(const CFdkScript& status, int bit) {
  for (const SFdkPropVal& entry : status)
    if (entry.iProp == kFdkOpenStatusBit && entry.iValue == bit) return true;
  return false;
}

void FdkScriptOpenFailure(const std::string& path, int nativeError, const std::vector<int>& bits) {
  rHostState().mFailures[path] = {nativeError, bits};
}

CFdkScript vFdkLastOpenScript() { return rHostState().vLastOpen; }
CFdkScript vFdkLastSaveScript() { return rHostState().vLastSave; }

FdkObj uFdkNewDocument(const std::string& name) {
  FdkObj document = uFdkNewObject(kFdkTypeDocument, {});
  FdkSetString(document, kFdkPropFileName, name);
  FdkSetId(document, kFdkPropMainFlow, uFdkNewObject(kFdkTypeFlow, {}));
  return document;
}

FdkObj uFdkNewBook(const std::string& name) {
  FdkObj book = uFdkNewObject(kFdkTypeBook, {});
  FdkSetString(book, kFdkPropFileName, name);
  FdkSetInt(book, kFdkPropBookWindowWidth, 400);
  FdkSetInt(book, kFdkPropBookWindowHeight, 200);
  return book;
}

FdkObj uFdkAppendComponent(FdkObj book, const std::string& fileName) {
  if (iFdkObjectType(book) != kFdkTypeBook) return 0;
  FdkObj component = uFdkNewObject(kFdkTypeComponent, {});
  FdkSetString(component, kFdkPropFileName, fileName);
  FdkObj last = uFdkGetId(book, kFdkPropFirstComponent);
  if (last == 0) {
    FdkSetId(book, kFdkPropFirstComponent, component);
  } else {
    while (uFdkGetId(last, kFdkPropNextComponent) != 0) last = uFdkGetId(last, kFdkPropNextComponent);
    FdkSetId(last, kFdkPropNextComponent, component);
  }
  return component;
}

void FdkAppendText(FdkObj document, const SFdkTextItem& item) {
  if (SFdkObject* flow = pFdkObject(uFdkGetId(document, kFdkPropMainFlow))) flow->vItems.push_back(item);
}

std::vector<std::string> vFdkDocumentInstructions(FdkObj document) {
  const SFdkObject* p = pFdkObject(document);
  return p == nullptr ? std::vector<std::string>{} : p->vInstructions;
}

FdkObj uFdkFindOpenDocument(const std::string& path) {
  for (const auto& [handle, object] : rHostState().mObjects)
    if (object.iType == kFdkTypeDocument && sFdkGetString(handle, kFdkPropFileName) == path) return handle;
  return 0;
}

FdkObj uFdkOpen(const std::string& path, const CFdkScript& script, CFdkScript* status) {
  SFdkHostState& state = rHostState();
  state.vLastOpen = script;
  CFdkScript result;
  FdkObj document = 0;
  if (auto failure = state.mFailures.find(path); failure != state.mFailures.end()) {
    result = vStatus(failure->second.iNativeError, failure->second.vBits);
    state.mFailures.erase(failure);
  } else if (FdkObj open = uFdkFindOpenDocument(path); open != 0) {
    document = open;
    result = vStatus(0, {FV_FileAlreadyOpen});
  } else if (SFdkDocumentContent content; oFdkReadDocumentFile(path, content)) {
    document = uFdkNewDocument(path);
    pFdkObject(uFdkGetId(document, kFdkPropMainFlow))->vItems = std::move(content.vItems);
    pFdkObject(document)->vInstructions = std::move(content.vInstructions);
    result = vStatus(0, {});
  } else {
    result = vStatus(0, {});
  }
  if (status != nullptr) *status = result;
  return document;
}

FdkObj uFdkSave(FdkObj document, const std::string& name, const CFdkScript& script, CFdkScript* status) {
  rHostState().vLastSave = script;
  if (status != nullptr) status->clear();
  if (iFdkObjectType(document) != kFdkTypeDocument) return 0;
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << sFdkDocumentXml(ContentOf(document));
  out.close();
  if (!out) return 0;
  FdkSetString(document, kFdkPropFileName, name);
  return document;
}

int iFdkClose(FdkObj document, int /*flags*/) {
  if (iFdkObjectType(document) != kFdkTypeDocument) return -1;
  FdkDeleteObject(uFdkGetId(document, kFdkPropMainFlow));
  FdkDeleteObject(document);
  return 0;
}

std::vector<SFdkTextItem> vFdkGetText(FdkObj flow, int mask) {
  std::vector<SFdkTextItem> items;
  if (const SFdkObject* p = pFdkObject(flow))
    for (const SFdkTextItem& item : p->vItems)
      if ((item.iKind & mask) != 0) items.push_back(item);
  return items;
}

struct SFdkChannel {
  std::FILE* pFile = nullptr;
};

SFdkChannel* pFdkChannelOpen(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  return file == nullptr ? nullptr : new SFdkChannel{file};
}

void FdkChannelClose(SFdkChannel* channel) {
  if (channel == nullptr) return;
  std::fclose(channel->pFile);
  delete channel;
}

void FdkSimpleGenerate(FdkObj book, int interactive, int makeVisible) {
  if (iFdkObjectType(book) != kFdkTypeBook) return;
  FdkRecordCall("generate " + std::to_string(book) + " " + std::to_string(interactive) + " " +
                std::to_string(makeVisible));
}
