// Conversion objects, the default conversions and the library's entries.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fdk/host_api.h"
#include "fdk/host_control.h"
#include "fdk/structure_api.h"
#include "host/host_state.h"
#include "structure/conversion_state.h"

namespace {

// The document that text goes into: the current document, else component.
FdkObj uCurrentDocument() {
  FdkConvObj object = uFdkCurrentConvObj(kFdkConvDocument);
  if (object == 0) object = uFdkCurrentConvObj(kFdkConvComponent);
  return uFdkConvObjHostObject(object);
}

std::string sWithFmExtension(const std::string& path) {
  return std::filesystem::path(path).replace_extension(".fm").string();
}

// The bytes of a file, none when it does not exist.
std::optional<std::string> BytesBefore(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void SaveAndClose(FdkObj document) {
  if (document == 0) return;
  const std::string path = sFdkGetString(document, kFdkPropFileName);
  auto& saved = rConversionState().mSavedFiles;
  if (!saved.count(path)) saved.emplace(path, BytesBefore(path));
  uFdkSave(document, path, vFdkGetSaveDefaultParams(), nullptr);
  iFdkClose(document, 1);
}

// The element an element's begin makes in the current document: below the
// open element, or as the root; attributes from its conversion object.
void BeginElement(const std::string& name, SFdkConvObject* object) {
  const FdkObj document = uCurrentDocument();
  if (object == nullptr || iFdkObjectType(document) != kFdkTypeDocument) return;
  std::vector<FdkObj>& open = rConversionState().mElements[document];
  if (open.empty() && uFdkGetId(uFdkGetId(document, kFdkPropMainFlow), kFdkPropRootElement) != 0) return;
  FdkObj definition = uFdkGetNamedObject(document, kFdkTypeElementDefinition, name);
  if (definition == 0) definition = uFdkNewNamedObjectIn(document, kFdkTypeElementDefinition, name);
  const FdkObj element = uFdkNewElement(document, definition, open.empty() ? 0 : open.back(), 0);
  FdkSetAttributes(document, element, object->vAttributes);
  object->uHostObject = element;
  open.push_back(element);
}

void EndElement(const SFdkConvObject* object) {
  const FdkObj document = uCurrentDocument();
  std::vector<FdkObj>& open = rConversionState().mElements[document];
  if (object != nullptr && !open.empty() && open.back() == object->uHostObject) open.pop_back();
}

void AppendText(const SFdkTextItem& item) {
  const FdkObj document = uCurrentDocument();
  FdkAppendText(document, item);
  const std::vector<FdkObj>& open = rConversionState().mElements[document];
  if (!open.empty()) FdkAppendObjectText(open.back(), item);
}

std::string sEscapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out;
}

}  // namespace

SFdkConversionState& rConversionState() {
  static SFdkConversionState state;
  return state;
}

void FdkResetConversion() { rConversionState() = SFdkConversionState{}; }

void FdkNoteImportFault(eFdkImportFault kind, const std::string& file, int line, const std::string& detail) {
  SFdkImportFault& fault = rConversionState().fault;
  if (fault.eKind == eFdkImportFault::None) fault = {kind, file, line, detail};
}

SFdkImportFault FdkImportFault() { return rConversionState().fault; }

void FdkRestoreSavedFiles() {
  for (const auto& [path, before] : rConversionState().mSavedFiles) {
    std::error_code ignored;
    if (!before) {
      std::filesystem::remove(path, ignored);
      continue;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *before;
  }
  rConversionState().mSavedFiles.clear();
}

FdkConvObj uFdkNewConvObj(SFdkConvObject object) {
  auto& objects = rConversionState().vObjects;
  objects.push_back(std::move(object));
  return static_cast<FdkConvObj>(objects.size());
}

FdkConvObj uFdkNewConvObject(int type, FdkObj hostObject, const std::vector<SFdkAttribute>& attributes) {
  return uFdkNewConvObj({type, hostObject, {}, attributes});
}

SFdkConvObject* pFdkConvObject(FdkConvObj object) {
  auto& objects = rConversionState().vObjects;
  return object == 0 || object > objects.size() ? nullptr : &objects[object - 1];
}

void FdkBeginConvObj(FdkConvObj object) {
  if (const SFdkConvObject* p = pFdkConvObject(object)) rConversionState().mOpen[p->iType].push_back(object);
}

void FdkEndConvObj(FdkConvObj object) {
  const SFdkConvObject* p = pFdkConvObject(object);
  if (p == nullptr) return;
  auto& open = rConversionState().mOpen[p->iType];
  if (!open.empty() && open.back() == object) open.pop_back();
}

int iFdkConvObjType(FdkConvObj object) {
  const SFdkConvObject* p = pFdkConvObject(object);
  return p == nullptr ? 0 : p->iType;
}

FdkObj uFdkConvObjHostObject(FdkConvObj object) {
  const SFdkConvObject* p = pFdkConvObject(object);
  return p == nullptr ? 0 : p->uHostObject;
}

std::vector<SFdkAttribute> vFdkConvObjAttributes(FdkConvObj object) {
  const SFdkConvObject* p = pFdkConvObject(object);
  return p == nullptr ? std::vector<SFdkAttribute>{} : p->vAttributes;
}

FdkConvObj uFdkCurrentConvObj(int type) {
  auto& open = rConversionState().mOpen;
  auto it = open.find(type);
  return it == open.end() || it->second.empty() ? 0 : it->second.back();
}

FdkConvResult iFdkDeliverReaderEvent(int kind, const std::string& text, FdkConvObj object) {
  SFdkEvent event{kind, text};
  const SFdkClientEntries& client = rFdkClient();
  return client.pReaderHook != nullptr ? client.pReaderHook(event, object) : iFdkDefaultReaderConversion(event, object);
}

FdkConvResult iFdkDefaultReaderConversion(const SFdkEvent& event, FdkConvObj object) {
  FdkRecordCall("convert " + std::to_string(event.iKind) + " " + event.sText);
  SFdkConvObject* p = pFdkConvObject(object);
  switch (event.iKind) {
    case kFdkBookBegin:
      if (p != nullptr && p->uHostObject == 0) {
        p->uHostObject = uFdkNewBook(p->sPath);
        FdkSetId(0, kFdkPropActiveBook, p->uHostObject);
      }
      break;
    case kFdkComponentBegin:
      if (p != nullptr && p->uHostObject == 0) {
        std::string name = sWithFmExtension(p->sPath);
        uFdkAppendComponent(uFdkConvObjHostObject(uFdkCurrentConvObj(kFdkConvBook)), name);
        p->uHostObject = uFdkNewDocument(name);
      }
      break;
    case kFdkDocumentBegin:
      if (p != nullptr && p->uHostObject == 0) p->uHostObject = uFdkNewDocument(sWithFmExtension(p->sPath));
      break;
    case kFdkComponentEnd:
    case kFdkDocumentEnd:
      if (p != nullptr) {
        rConversionState().mElements.erase(p->uHostObject);
        SaveAndClose(p->uHostObject);
        p->uHostObject = 0;
      }
      break;
    case kFdkElementBegin:
      BeginElement(event.sText, p);
      break;
    case kFdkElementEnd:
      EndElement(p);
      break;
    case kFdkCharacters:
      AppendText({kFdkTextString, event.sText});
      break;
    case kFdkRecordEnd:
      AppendText({kFdkTextLineEnd, {}});
      break;
    case kFdkInstruction:
      if (SFdkObject* document = pFdkObject(uCurrentDocument())) document->vInstructions.push_back(event.sText);
      break;
    default:
      break;
  }
  return 1;
}

FdkConvResult iFdkDefaultWriterConversion(const SFdkEvent& event, FdkConvObj /*object*/) {
  std::string& out = rConversionState().sExport;
  switch (event.iKind) {
    case kFdkReaderBegin:
      out = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
      break;
    case kFdkDocumentBegin:
      out += "<document>";
      break;
    case kFdkDocumentEnd:
      out += "</document>\n";
      break;
    case kFdkCharacters:
      out += sEscapeXml(event.sText);
      break;
    case kFdkRecordEnd:
      out += "\n";
      break;
    default:
      break;
  }
  return 1;
}

SFdkFilePath sFdkRulesFile() { return {rHostState().sRulesFile}; }
SFdkFilePath sFdkDtdFile() { return {rHostState().sDtdFile}; }
std::string sFdkPathName(const SFdkFilePath& path) { return path.sPath; }

void FdkSetApplication(const std::string& rulesFile, const std::string& dtdFile) {
  rHostState().sRulesFile = rulesFile;
  rHostState().sDtdFile = dtdFile;
}

void FdkStructInitialize(int code) { FdkRecordCall("struct-init " + std::to_string(code)); }
void FdkStructCommand(int command) { FdkRecordCall("struct-command " + std::to_string(command)); }
void FdkStructNotify(int notification, FdkObj object, const std::string& fileName, int argument) {
  FdkRecordCall("struct-notify " + std::to_string(notification) + " " + std::to_string(object) + " " + fileName + " " +
                std::to_string(argument));
}
void FdkStructDialogEvent(int dialog, int item, int modifiers) {
  FdkRecordCall("struct-dialog " + std::to_string(dialog) + " " + std::to_string(item) + " " +
                std::to_string(modifiers));
}
