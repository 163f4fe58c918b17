// The event source of an import over libxml2's SAX interface.
//
// Nothing is read from outside: no network, no DTD, no external entity. A
// book's components are the references "&bkcN;": each names an external
// entity whose file must be relative and lie inside the book's folder; the
// source reads that file itself, between the component's begin and end.
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "fdk/host_api.h"
#include "fdk/host_control.h"
#include "fdk/structure_api.h"
#include "host/host_state.h"
#include "structure/conversion_state.h"
#include "win/utf8.h"

namespace fs = std::filesystem;

namespace {

struct SImportSource {
  fs::path bookFolder;
  std::string sOpenFile;  // the file being parsed, as named
  bool oBook = false;
  bool oInComponent = false;
  bool oFailed = false;
  FdkConvObj uTop = 0;  // the book or document, begun at the root element
  bool oTopBegun = false, oTopEnded = false;
  std::string sText;                 // character data not yet delivered
  std::vector<FdkConvObj> vElements;  // open elements
};

std::string sLatin1(const xmlChar* text) {
  return text == nullptr ? std::string() : sUtf8ToLatin1(reinterpret_cast<const char*>(text));
}

SImportSource& rSource(void* ctx) { return *static_cast<SImportSource*>(static_cast<xmlParserCtxtPtr>(ctx)->_private); }

FdkConvObj uTextObject() { return uFdkNewConvObj({kFdkConvText, 0, {}, {}}); }

// Character data: runs of blanks and tabs as one blank, each line end as an
// empty event of kind 13.
void FlushText(SImportSource& source) {
  std::string piece;
  auto deliverPiece = [&] {
    if (!piece.empty()) iFdkDeliverReaderEvent(kFdkCharacters, piece, uTextObject());
    piece.clear();
  };
  for (char c : source.sText) {
    if (c == '\n') {
      deliverPiece();
      iFdkDeliverReaderEvent(kFdkRecordEnd, {}, uTextObject());
    } else if (c == '\r') {
      continue;
    } else if (c == ' ' || c == '\t') {
      if (piece.empty() || piece.back() != ' ') piece += ' ';
    } else {
      piece += c;
    }
  }
  deliverPiece();
  source.sText.clear();
}

void BeginTop(SImportSource& source) {
  source.oTopBegun = true;
  FdkBeginConvObj(source.uTop);
  iFdkDeliverReaderEvent(source.oBook ? kFdkBookBegin : kFdkDocumentBegin, {}, source.uTop);
}

void EndTop(SImportSource& source) {
  if (!source.oTopBegun || source.oTopEnded) return;
  source.oTopEnded = true;
  iFdkDeliverReaderEvent(source.oBook ? kFdkBookEnd : kFdkDocumentEnd, {}, source.uTop);
  FdkEndConvObj(source.uTop);
}

void OnCharacters(void* ctx, const xmlChar* chars, int len) {
  rSource(ctx).sText += sUtf8ToLatin1(std::string_view(reinterpret_cast<const char*>(chars), static_cast<std::size_t>(len)));
}

void OnStartElement(void* ctx, const xmlChar* local, const xmlChar* prefix, const xmlChar*, int, const xmlChar**,
                    int nbAttrs, int, const xmlChar** attrs) {
  SImportSource& source = rSource(ctx);
  FlushText(source);
  if (!source.oInComponent && !source.oTopBegun) BeginTop(source);
  SFdkConvObject element{kFdkConvElement, 0, {}, {}};
  for (int i = 0; i < nbAttrs; ++i) {
    std::string value(reinterpret_cast<const char*>(attrs[i * 5 + 3]),
                      static_cast<std::size_t>(attrs[i * 5 + 4] - attrs[i * 5 + 3]));
    element.vAttributes.push_back({sLatin1(attrs[i * 5]), {sUtf8ToLatin1(value)}});
  }
  std::string name = prefix != nullptr ? sLatin1(prefix) + ":" + sLatin1(local) : sLatin1(local);
  FdkConvObj object = uFdkNewConvObj(std::move(element));
  source.vElements.push_back(object);
  FdkBeginConvObj(object);
  iFdkDeliverReaderEvent(kFdkElementBegin, name, object);
}

void OnEndElement(void* ctx, const xmlChar* local, const xmlChar* prefix, const xmlChar*) {
  SImportSource& source = rSource(ctx);
  FlushText(source);
  FdkConvObj object = source.vElements.empty() ? 0 : source.vElements.back();
  if (!source.vElements.empty()) source.vElements.pop_back();
  std::string name = prefix != nullptr ? sLatin1(prefix) + ":" + sLatin1(local) : sLatin1(local);
  iFdkDeliverReaderEvent(kFdkElementEnd, name, object);
  FdkEndConvObj(object);
  if (!source.oInComponent && source.vElements.empty()) EndTop(source);
}

void OnProcessingInstruction(void* ctx, const xmlChar* target, const xmlChar* data) {
  SImportSource& source = rSource(ctx);
  FlushText(source);
  std::string text = sLatin1(target);
  if (data != nullptr && *data != 0) text += " " + sLatin1(data);
  iFdkDeliverReaderEvent(kFdkInstruction, text, uTextObject());
}

// A component's file: relative, without "..", inside the book's folder.
bool oComponentPath(const fs::path& folder, const std::string& systemId, fs::path& path) {
  if (systemId.empty() || systemId.find(':') != std::string::npos || systemId.find('\\') != std::string::npos)
    return false;
  fs::path relative(systemId);
  if (relative.is_absolute()) return false;
  for (const fs::path& part : relative)
    if (part == "..") return false;
  std::error_code error;
  fs::path candidate = fs::weakly_canonical(folder / relative, error);
  fs::path root = fs::weakly_canonical(folder, error);
  if (error) return false;
  auto [end, _] = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
  if (end != root.end()) return false;
  path = candidate;
  return true;
}

bool oIsComponentName(const std::string& name) {
  if (name.size() < 4 || name.compare(0, 3, "bkc") != 0) return false;
  return name.find_first_not_of("0123456789", 3) == std::string::npos;
}

bool oParseFile(const fs::path& path, SImportSource& source);

void OnReference(void* ctx, const xmlChar* name) {
  SImportSource& source = rSource(ctx);
  std::string entity = reinterpret_cast<const char*>(name);
  if (!source.oBook || source.oInComponent || !oIsComponentName(entity)) return;
  FlushText(source);
  xmlParserCtxtPtr ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  xmlEntityPtr declaration = xmlGetDocEntity(ctxt->myDoc, name);
  fs::path path;
  if (declaration == nullptr || declaration->etype != XML_EXTERNAL_GENERAL_PARSED_ENTITY ||
      !oComponentPath(source.bookFolder, sLatin1(declaration->SystemID), path)) {
    FdkRecordCall("refused " + entity);
    const std::string named = declaration != nullptr ? sLatin1(declaration->SystemID) : std::string();
    FdkNoteImportFault(eFdkImportFault::Refused, source.sOpenFile, 0, named.empty() ? entity : named);
    source.oFailed = true;
    return;
  }
  FdkConvObj component = uFdkNewConvObj({kFdkConvComponent, 0, path.string(), {}});
  FdkBeginConvObj(component);
  iFdkDeliverReaderEvent(kFdkComponentBegin, {}, component);
  source.oInComponent = true;
  std::vector<FdkConvObj> outer;
  outer.swap(source.vElements);
  const std::string bookFile = source.sOpenFile;
  source.sOpenFile = sLatin1(declaration->SystemID);
  if (!oParseFile(path, source)) source.oFailed = true;
  source.vElements.swap(outer);
  source.oInComponent = false;
  source.sOpenFile = bookFile;
  iFdkDeliverReaderEvent(kFdkComponentEnd, {}, component);
  FdkEndConvObj(component);
}

xmlParserInputPtr pRefuseEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

xmlEntityPtr pGetEntity(void* ctx, const xmlChar* name) { return xmlSAX2GetEntity(ctx, name); }

// The parser's reason without its line end.
std::string sParserReason(xmlParserCtxtPtr ctxt, int& line) {
  const xmlError* error = xmlCtxtGetLastError(ctxt);
  line = error != nullptr ? error->line : 0;
  std::string reason = error != nullptr && error->message != nullptr ? error->message : "not well-formed";
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
  return reason;
}

// The bytes of a regular file; a folder, a FIFO or a device is no file of a
// book (a FIFO would block the import for ever): false with the reason.
bool oReadRegularFile(const fs::path& path, std::string& bytes, std::string& reason) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    close(fd);
    return false;
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = std::strerror(errno);
      close(fd);
      return false;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return true;
}

bool oParseFile(const fs::path& path, SImportSource& source) {
  std::string bytes, reason;
  if (!oReadRegularFile(path, bytes, reason)) {
    FdkNoteImportFault(eFdkImportFault::Missing, source.sOpenFile, 0, reason);
    return false;
  }
  if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
    FdkNoteImportFault(eFdkImportFault::Empty, source.sOpenFile, 0, {});
    return false;
  }

  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  xmlSAXVersion(&sax, 2);
  sax.startElementNs = OnStartElement;
  sax.endElementNs = OnEndElement;
  sax.characters = OnCharacters;
  sax.cdataBlock = OnCharacters;
  sax.ignorableWhitespace = OnCharacters;
  sax.processingInstruction = OnProcessingInstruction;
  sax.reference = OnReference;
  sax.getEntity = pGetEntity;
  sax.comment = nullptr;
  sax.externalSubset = nullptr;
  sax.resolveEntity = nullptr;
  sax.warning = nullptr;
  sax.error = nullptr;
  sax.serror = nullptr;
  sax.fatalError = nullptr;

  xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
  if (ctxt == nullptr) return false;
  if (ctxt->sax != nullptr) xmlFree(ctxt->sax);
  ctxt->sax = static_cast<xmlSAXHandlerPtr>(xmlMalloc(sizeof(xmlSAXHandler)));
  std::memcpy(ctxt->sax, &sax, sizeof sax);
  ctxt->userData = ctxt;
  ctxt->_private = &source;
  xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  ctxt->replaceEntities = 0;
  ctxt->loadsubset = 0;
  ctxt->validate = 0;
  xmlExternalEntityLoader previous = xmlGetExternalEntityLoader();
  xmlSetExternalEntityLoader(pRefuseEntity);
  xmlParseDocument(ctxt);
  xmlSetExternalEntityLoader(previous);
  FlushText(source);
  bool wellFormed = ctxt->wellFormed != 0;
  if (!wellFormed) {
    int line = 0;
    const std::string reason = sParserReason(ctxt, line);
    FdkNoteImportFault(eFdkImportFault::Malformed, source.sOpenFile, line, reason);
  }
  if (ctxt->myDoc != nullptr) xmlFreeDoc(ctxt->myDoc);
  xmlFreeParserCtxt(ctxt);
  // Elements a broken file left open end with it.
  while (!source.vElements.empty()) {
    FdkConvObj object = source.vElements.back();
    source.vElements.pop_back();
    FdkEndConvObj(object);
  }
  return wellFormed;
}

bool oEndsWithBook(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".book";
}

}  // namespace

bool oFdkImport(const std::string& path) {
  FdkResetConversion();
  SImportSource source;
  source.oBook = oEndsWithBook(path);
  source.bookFolder = fs::absolute(fs::path(path)).parent_path();
  iFdkDeliverReaderEvent(kFdkReaderBegin, {}, 0);
  source.uTop = uFdkNewConvObj({source.oBook ? kFdkConvBook : kFdkConvDocument, 0, path, {}});
  source.sOpenFile = path;
  bool ok = oParseFile(path, source) && !source.oFailed;
  EndTop(source);
  // The end event comes also after a fault, which its handlers can ask for;
  // the files of a failed import are put back afterwards.
  iFdkDeliverReaderEvent(kFdkReaderEnd, {}, 0);
  if (!ok) FdkRestoreSavedFiles();
  rConversionState().mSavedFiles.clear();
  return ok;
}

bool oFdkExport(FdkObj document, const std::string& path) {
  if (iFdkObjectType(document) != kFdkTypeDocument) return false;
  const SFdkClientEntries& client = rFdkClient();
  auto deliver = [&](int kind, const std::string& text) {
    SFdkEvent event{kind, text};
    if (client.pWriterHook != nullptr)
      client.pWriterHook(event, 0);
    else
      iFdkDefaultWriterConversion(event, 0);
  };
  deliver(kFdkReaderBegin, {});
  deliver(kFdkDocumentBegin, {});
  for (const SFdkTextItem& item : vFdkGetText(uFdkGetId(document, kFdkPropMainFlow), kFdkTextString | kFdkTextLineEnd))
    deliver(item.iKind == kFdkTextLineEnd ? kFdkRecordEnd : kFdkCharacters, item.sText);
  deliver(kFdkDocumentEnd, {});
  deliver(kFdkReaderEnd, {});
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << rConversionState().sExport;
  out.close();
  return static_cast<bool>(out);
}
