// Books, components and documents: open, save and close with their script
// lists, the text of flows, and the kit's file channel.
#include <cstdio>
#include <fstream>
#include <map>

#include "fdk/host_api.h"
#include "host/document_file.h"
#include "host/host_state.h"

namespace {

// The default lists hold every property the host knows for opening (1 to
// 40) and saving (1 to 20), all 0.
CFdkScript vDefaultScript(int count) {
  // Property n sits at index n - 1, and callers can find it with iFdkGetPropIndex before they
  // change its value.
  CFdkScript script;
  for (int prop = 1; prop <= count; ++prop) script.push_back({prop, 0});
  return script;
}

// The native error comes first, then one entry for each bit. The bits all use the same property,
// so a search for a bit has to look at every entry, as oFdkCheckStatus does.
CFdkScript vStatus(int nativeError, const std::vector<int>& bits) {
  CFdkScript status{{FS_OpenNativeError, nativeError}};
  for (int bit : bits) status.push_back({kFdkOpenStatusBit, bit});
  return status;
}

// The saved content: the main flow's items, the kept instructions and
// every object with its references as positions.
SFdkDocumentContent ContentOf(FdkObj document) {
  SFdkDocumentContent content;
  const FdkObj flow = uFdkGetId(document, kFdkPropMainFlow);
  if (const SFdkObject* p = pFdkObject(flow)) content.vItems = p->vItems;
  if (const SFdkObject* doc = pFdkObject(document)) content.vInstructions = doc->vInstructions;
  // Handles mean something only in the running host, so the file stores places in this list.
  // Handles 12, 15 and 20 become 1, 2 and 3.
  const std::vector<FdkObj> objects = vFdkDocumentObjects(document);
  std::map<FdkObj, FdkObj> position;
  for (std::size_t i = 0; i < objects.size(); ++i) position[objects[i]] = static_cast<FdkObj>(i + 1);
  for (FdkObj handle : objects) {
    // The changes below are made to a copy, so saving leaves the open document as it is.
    SFdkObject copy = *pFdkObject(handle);
    // A reference to an object outside the document is saved as 0.
    for (auto& [prop, id] : copy.mIds) id = position.count(id) != 0 ? position[id] : 0;
    for (FdkObj& child : copy.vChildren) child = position[child];
    if (handle == document) {
      // The file name is left out because loading sets it from the path, which may differ by then.
      copy.mStrings.erase(kFdkPropFileName);
      copy.vInstructions.clear();
    }
    // The flow's items are already in the content's own list; keeping them here would save the
    // text twice.
    if (handle == flow) copy.vItems.clear();
    content.vObjects.push_back(std::move(copy));
  }
  return content;
}

// A document made from saved content under the path.
FdkObj uDocumentOf(const std::string& path, SFdkDocumentContent& content) {
  // Text files arrive without objects and get a new document, whose main flow is there to take the
  // items.
  if (content.vObjects.empty() || content.vObjects.front().iType != kFdkTypeDocument) {
    FdkObj document = uFdkNewDocument(path);
    pFdkObject(uFdkGetId(document, kFdkPropMainFlow))->vItems = std::move(content.vItems);
    pFdkObject(document)->vInstructions = std::move(content.vInstructions);
    return document;
  }
  std::vector<FdkObj> handles;
  // All objects are created before any reference is resolved, because an object may refer to one
  // that comes later in the list.
  for (const SFdkObject& object : content.vObjects) handles.push_back(uFdkNewObject(object.iType, object.sName));
  // Position 1 is handles[0]. Position 0 and positions past the end give 0, so a damaged file
  // cannot index outside the list.
  auto handleAt = [&](FdkObj position) { return position == 0 || position > handles.size() ? 0 : handles[position - 1]; };
  for (std::size_t i = 0; i < handles.size(); ++i) {
    // The saved object replaces the new one as a whole, so its references and children must be
    // turned into handles first.
    SFdkObject object = std::move(content.vObjects[i]);
    for (auto& [prop, id] : object.mIds) id = handleAt(id);
    for (FdkObj& child : object.vChildren) child = handleAt(child);
    *pFdkObject(handles[i]) = std::move(object);
  }
  const FdkObj document = handles.front();
  // This has to follow the loop, where the assignment would have overwritten the name.
  FdkSetString(document, kFdkPropFileName, path);
  FdkObj flow = uFdkGetId(document, kFdkPropMainFlow);
  // The saved reference may be missing or lead to another type, while the next step needs a flow
  // to put the text in.
  if (iFdkObjectType(flow) != kFdkTypeFlow) {
    flow = uFdkNewObject(kFdkTypeFlow, {});
    FdkSetId(document, kFdkPropMainFlow, flow);
  }
  pFdkObject(flow)->vItems = std::move(content.vItems);
  pFdkObject(document)->vInstructions = std::move(content.vInstructions);
  return document;
}

}  // namespace

CFdkScript vFdkGetOpenDefaultParams() { return vDefaultScript(40); }
CFdkScript vFdkGetSaveDefaultParams() { return vDefaultScript(20); }

// Gives the first match, or -1 when the script lacks the property; test for that before using it
// as an index.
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

// The failure waits for the next uFdkOpen of exactly this path. Scripting the path again replaces
// the earlier entry.
void FdkScriptOpenFailure(const std::string& path, int nativeError, const std::vector<int>& bits) {
  rHostState().mFailures[path] = {nativeError, bits};
}

CFdkScript vFdkLastOpenScript() { return rHostState().vLastOpen; }
CFdkScript vFdkLastSaveScript() { return rHostState().vLastSave; }

// The main flow is created at once because FdkAppendText and uDocumentOf put text straight into
// it.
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

// Components stay in the order they were appended, since the chain is followed to its end each
// time. The relink runs after the new component is in the chain.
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
  FdkRelinkComponents(book);
  return component;
}

// Nothing happens when the document has no main flow.
void FdkAppendText(FdkObj document, const SFdkTextItem& item) {
  if (SFdkObject* flow = pFdkObject(uFdkGetId(document, kFdkPropMainFlow))) flow->vItems.push_back(item);
}

std::vector<std::string> vFdkDocumentInstructions(FdkObj document) {
  const SFdkObject* p = pFdkObject(document);
  return p == nullptr ? std::vector<std::string>{} : p->vInstructions;
}

// Paths are compared as plain strings, so two spellings of one file count as different documents.
FdkObj uFdkFindOpenDocument(const std::string& path) {
  for (const auto& [handle, object] : rHostState().mObjects)
    if (object.iType == kFdkTypeDocument && sFdkGetString(handle, kFdkPropFileName) == path) return handle;
  return 0;
}

FdkObj uFdkOpen(const std::string& path, const CFdkScript& script, CFdkScript* status) {
  SFdkHostState& state = rHostState();
  // Recorded before the outcome is known, so vFdkLastOpenScript also shows the script of an open
  // that failed.
  state.vLastOpen = script;
  CFdkScript result;
  FdkObj document = 0;
  // A scripted failure is tried first, so it applies even if the document is already open. It is
  // then erased, and a second open takes the normal course.
  if (auto failure = state.mFailures.find(path); failure != state.mFailures.end()) {
    result = vStatus(failure->second.iNativeError, failure->second.vBits);
    state.mFailures.erase(failure);
  } else if (FdkObj open = uFdkFindOpenDocument(path); open != 0) {
    // The caller gets the handle of the open document, edits included; the file is not read again.
    document = open;
    result = vStatus(0, {FV_FileAlreadyOpen});
  } else if (SFdkDocumentContent content; oFdkReadDocumentFile(path, content)) {
    document = uDocumentOf(path, content);
    result = vStatus(0, {});
  } else {
    // An unreadable file gives the same status as a successful open, so only the returned 0 shows
    // the difference.
    result = vStatus(0, {});
  }
  if (status != nullptr) *status = result;
  return document;
}

// Goes straight to the file, without scripted failures, the recorded script or a search for an
// open document. Loading an open path therefore makes a second document.
FdkObj uFdkLoadDocument(const std::string& path) {
  SFdkDocumentContent content;
  return oFdkReadDocumentFile(path, content) ? uDocumentOf(path, content) : 0;
}

FdkObj uFdkSave(FdkObj document, const std::string& name, const CFdkScript& script, CFdkScript* status) {
  rHostState().vLastSave = script;
  // A successful save leaves the status empty; a failed one holds a single bit.
  if (status != nullptr) status->clear();
  auto fail = [&](int bit) {
    if (status != nullptr) status->push_back({kFdkSaveStatusBit, bit});
    return FdkObj{0};
  };
  if (iFdkObjectType(document) != kFdkTypeDocument) return fail(kFdkSaveNoDocument);
  if (name.empty()) return fail(kFdkSaveBadName);
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << sFdkDocumentXml(ContentOf(document));
  // Closing flushes the buffered bytes, so the test has to come after it to catch a late write
  // error. A file that could not be opened is caught here as well.
  out.close();
  if (!out) return fail(kFdkSaveWriteFailed);
  // The document takes the new name only after a complete write; after a failure it keeps the old
  // one.
  FdkSetString(document, kFdkPropFileName, name);
  return document;
}

int iFdkClose(FdkObj document, int /*flags*/) {
  if (iFdkObjectType(document) != kFdkTypeDocument) return -1;
  // The list of objects is gathered once before the first deletion, so removing the document
  // itself does not cut the loop short.
  for (FdkObj object : vFdkDocumentObjects(document)) FdkDeleteObject(object);
  return 0;
}

// Entries of other properties are passed over in silence.
void FdkPrintOpenStatus(const CFdkScript& status) {
  for (const SFdkPropVal& entry : status) {
    if (entry.iProp == FS_OpenNativeError)
      FdkPrintf("open status: native error %d\n", entry.iValue);
    else if (entry.iProp == kFdkOpenStatusBit)
      FdkPrintf("open status: %s\n", entry.iValue == FV_FileAlreadyOpen ? "file already open"
                                                                          : ("bit " + std::to_string(entry.iValue)).c_str());
  }
}

void FdkPrintSaveStatus(const CFdkScript& status) {
  for (const SFdkPropVal& entry : status) {
    if (entry.iProp != kFdkSaveStatusBit) continue;
    const char* name = entry.iValue == kFdkSaveBadName       ? "bad file name"
                       : entry.iValue == kFdkSaveWriteFailed ? "the file could not be written"
                       : entry.iValue == kFdkSaveNoDocument  ? "no document"
                                                             : "unknown";
    FdkPrintf("save status: %s\n", name);
  }
}

// Owns the open file from pFdkChannelOpen until FdkChannelClose.
struct SFdkChannel {
  std::FILE* pFile = nullptr;
};

// Opened in binary mode, so line ends are not translated. On failure nothing is allocated and null
// is returned.
SFdkChannel* pFdkChannelOpen(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  return file == nullptr ? nullptr : new SFdkChannel{file};
}

// Null is accepted, so the result of a failed open can be passed on. Otherwise the pointer is
// invalid afterwards and must not be closed twice.
void FdkChannelClose(SFdkChannel* channel) {
  if (channel == nullptr) return;
  std::fclose(channel->pFile);
  delete channel;
}
