// The streaming reader over libxml2's push parser.
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>

#include <cstring>
#include <fstream>

#include "doc_impl.h"
#include "xml/sax.h"

namespace {

// Feeds XML to libxml2's push parser in chunks and turns its SAX2 callbacks into calls on the
// caller's handlers. The parse functions hand over to Run, which fills the callback table,
// installs the parse state and stores the SImpl in the context's _private, where the callbacks
// here find it. Callbacks return nothing, so a failing HRESULT from a handler goes through Check
// to Stop, which records it and halts the parser; later events then reach no handler. A reader
// holds one context at a time, so a handler must not start another parse on the same reader.
class CLocator : public ISAXLocator {
 public:
  // Takes the address of the context pointer, not the pointer itself: the locator is built with
  // the SImpl, before Run creates a context, and so follows each new one.
  explicit CLocator(xmlParserCtxtPtr* ctxt) : mpCtxt(ctxt) {}
  LONG iGetLineNumber() const override { return miLine >= 0 ? miLine : xmlSAX2GetLineNumber(*mpCtxt); }
  LONG iGetColumnNumber() const override { return miColumn >= 0 ? miColumn : xmlSAX2GetColumnNumber(*mpCtxt); }
  // Fixes the position for one error report; -1, -1 goes back to asking the parser. A pinned 0
  // still counts as a position, as the getters test for >= 0.
  void Pin(LONG line, LONG column) {
    miLine = line;
    miColumn = column;
  }

 private:
  xmlParserCtxtPtr* mpCtxt;
  LONG miLine = -1, miColumn = -1;
};

class CAttributes : public ISAXAttributes {
 public:
  // Wraps libxml2's array without copying it. Each attribute takes five pointers: local name,
  // prefix, URI, value start and value end, so attribute 2 sits in entries 10 to 14. The object
  // can be used only during the startElement call it is passed to.
  CAttributes(int count, const xmlChar** attrs) : miCount(count), mppAttrs(attrs) {}
  int iGetLength() const override { return miCount; }
  std::wstring sGetLocalName(int i) const override { return oValid(i) ? sFromXml(mppAttrs[i * 5]) : L""; }
  std::wstring sGetQName(int i) const override {
    if (!oValid(i)) return {};
    const xmlChar* prefix = mppAttrs[i * 5 + 1];
    return prefix != nullptr ? sFromXml(prefix) + L":" + sFromXml(mppAttrs[i * 5]) : sFromXml(mppAttrs[i * 5]);
  }
  std::wstring sGetURI(int i) const override { return oValid(i) ? sFromXml(mppAttrs[i * 5 + 2]) : L""; }
  std::wstring sGetValue(int i) const override {
    if (!oValid(i)) return {};
    // The value is not null-terminated, so its length has to come from the distance between the
    // start and end pointers.
    const char* b = reinterpret_cast<const char*>(mppAttrs[i * 5 + 3]);
    const char* e = reinterpret_cast<const char*>(mppAttrs[i * 5 + 4]);
    return sFromXml(b, static_cast<std::size_t>(e - b));
  }

 private:
  bool oValid(int i) const { return i >= 0 && i < miCount; }
  int miCount;
  const xmlChar** mppAttrs;
};

}  // namespace

struct CSAXReader::SImpl {
  ISAXContentHandler* pContent = nullptr;
  // At most one of the two content handlers is set, as each PutContentHandler clears the other.
  // The handlers are borrowed, not owned, and must outlive the parse.
  ISAXContentHandlerUtf8* pContentUtf8 = nullptr;
  ISAXErrorHandler* pError = nullptr;
  bool oProhibitDTD = true;
  // Per parse
  xmlParserCtxtPtr pCtxt = nullptr;
  // Keeps the address of pCtxt in this very object, so an SImpl must stay where it was built; the
  // reader holds it through a unique_ptr.
  CLocator locator{&pCtxt};
  HRESULT hrResult = S_OK;
  bool oStopped = false;

  void Stop(HRESULT hr) {
    // The first stop wins: a later failure can't overwrite the result already recorded.
    if (oStopped) return;
    oStopped = true;
    hrResult = hr;
    xmlStopParser(pCtxt);
  }
  void Check(HRESULT hr) {
    // Success codes other than S_OK, such as S_FALSE, let the parse go on.
    if (FAILED(hr)) Stop(hr);
  }
  HRESULT Run(const char* data, std::size_t size, std::istream* in, const std::string& url);
};

namespace {

CSAXReader::SImpl* pImplOf(void* ctx) {
  return static_cast<CSAXReader::SImpl*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
}

std::wstring sName(const xmlChar* prefix, const xmlChar* local) {
  return prefix != nullptr ? sFromXml(prefix) + L":" + sFromXml(local) : sFromXml(local);
}

void OnStartDocument(void* ctx) {
  // libxml2's own handler has to run even without a content handler: it creates myDoc, the
  // document that entity declarations are stored on.
  xmlSAX2StartDocument(ctx);
  auto* impl = pImplOf(ctx);
  if (impl->pContent != nullptr && !impl->oStopped) impl->Check(impl->pContent->startDocument());
}

void OnEndDocument(void* ctx) {
  auto* impl = pImplOf(ctx);
  if (impl->pContent != nullptr && !impl->oStopped) impl->Check(impl->pContent->endDocument());
}

// Views libxml2's memory without a copy, so a handler must copy whatever it keeps after the call.
// The null test is needed because a string_view can't be built from a null pointer.
std::string_view sUtf8Of(const xmlChar* text) {
  return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

void OnStartElement(void* ctx, const xmlChar* local, const xmlChar* prefix, const xmlChar* uri, int nbNs,
                    const xmlChar** namespaces, int nbAttrs, int, const xmlChar** attrs) {
  auto* impl = pImplOf(ctx);
  if (impl->oStopped) return;
  // The UTF-8 handler gets elements by local name only. Prefix mappings, document start and end,
  // and processing instructions go to the wide handler alone.
  if (impl->pContentUtf8 != nullptr) {
    CAttributes attributes(nbAttrs, attrs);
    impl->Check(impl->pContentUtf8->startElement(sUtf8Of(local), &attributes));
    return;
  }
  if (impl->pContent == nullptr) return;
  // The array holds prefix and URI in turn, and the mappings are announced before the element that
  // declares them. A failure here ends the loop and also holds back startElement.
  for (int i = 0; i < nbNs && !impl->oStopped; ++i) {
    std::wstring p = sFromXml(namespaces[i * 2]), u = sFromXml(namespaces[i * 2 + 1]);
    impl->Check(impl->pContent->startPrefixMapping(p.data(), static_cast<int>(p.size()), u.data(),
                                                   static_cast<int>(u.size())));
  }
  if (impl->oStopped) return;
  std::wstring u = sFromXml(uri), l = sFromXml(local), q = sName(prefix, local);
  CAttributes attributes(nbAttrs, attrs);
  impl->Check(impl->pContent->startElement(u.data(), static_cast<int>(u.size()), l.data(), static_cast<int>(l.size()),
                                           q.data(), static_cast<int>(q.size()), &attributes));
}

void OnEndElement(void* ctx, const xmlChar* local, const xmlChar* prefix, const xmlChar* uri) {
  auto* impl = pImplOf(ctx);
  if (impl->oStopped) return;
  if (impl->pContentUtf8 != nullptr) {
    impl->Check(impl->pContentUtf8->endElement(sUtf8Of(local)));
    return;
  }
  if (impl->pContent == nullptr) return;
  std::wstring u = sFromXml(uri), l = sFromXml(local), q = sName(prefix, local);
  impl->Check(impl->pContent->endElement(u.data(), static_cast<int>(u.size()), l.data(), static_cast<int>(l.size()),
                                         q.data(), static_cast<int>(q.size())));
}

// Serves text, CDATA sections and ignorable whitespace alike. libxml2 may deliver one run of text
// in several calls, so a handler has to join the pieces itself.
void OnCharacters(void* ctx, const xmlChar* chars, int len) {
  auto* impl = pImplOf(ctx);
  if (impl->oStopped) return;
  if (impl->pContentUtf8 != nullptr) {
    impl->Check(impl->pContentUtf8->characters(
        std::string_view(reinterpret_cast<const char*>(chars), len > 0 ? static_cast<std::size_t>(len) : 0)));
    return;
  }
  if (impl->pContent == nullptr) return;
  std::wstring text = sFromXml(reinterpret_cast<const char*>(chars), static_cast<std::size_t>(len));
  impl->Check(impl->pContent->characters(text.data(), static_cast<int>(text.size())));
}

void OnProcessingInstruction(void* ctx, const xmlChar* target, const xmlChar* data) {
  auto* impl = pImplOf(ctx);
  if (impl->pContent == nullptr || impl->oStopped) return;
  std::wstring t = sFromXml(target), d = sFromXml(data);
  impl->Check(impl->pContent->processingInstruction(t.data(), static_cast<int>(t.size()), d.data(),
                                                    static_cast<int>(d.size())));
}

void OnError(void* ctx, xmlErrorPtr err) {
  auto* impl = pImplOf(ctx);
  // Warnings are dropped, while anything from XML_ERR_ERROR upwards ends the parse, including
  // errors libxml2 could recover from.
  if (impl->oStopped || err == nullptr || err->level < XML_ERR_ERROR) return;
  // Puts the low 12 bits of libxml2's code into the result: code 76 (0x4C) gives XML_E_PARSE_BASE
  // | 0x04C.
  HRESULT hr = XML_E_PARSE_BASE | static_cast<HRESULT>(err->code & 0xFFF);
  std::wstring message = sFromXml(reinterpret_cast<const xmlChar*>(err->message));
  while (!message.empty() && message.back() == L'\n') message.pop_back();
  // The error's own position is pinned during the callback, since the parser may have read further
  // by now; libxml2 keeps the column in int2.
  impl->locator.Pin(err->line, err->int2);
  if (impl->pError != nullptr) impl->pError->fatalError(&impl->locator, message.c_str(), hr);
  impl->locator.Pin(-1, -1);
  impl->Stop(hr);
}

}  // namespace

HRESULT CSAXReader::SImpl::Run(const char* data, std::size_t size, std::istream* in, const std::string& url) {
  InitXmlLayer();
  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  // Fills in libxml2's default SAX2 handlers, so it has to come before the assignments below.
  // These replace the defaults that would build element and text nodes, while others, such as the
  // one for entity declarations, stay in place.
  xmlSAXVersion(&sax, 2);
  sax.startDocument = OnStartDocument;
  sax.endDocument = OnEndDocument;
  sax.startElementNs = OnStartElement;
  sax.endElementNs = OnEndElement;
  sax.characters = OnCharacters;
  sax.cdataBlock = OnCharacters;
  sax.ignorableWhitespace = OnCharacters;
  sax.processingInstruction = OnProcessingInstruction;
  sax.comment = nullptr;
  sax.internalSubset = OnInternalSubset;
  sax.externalSubset = nullptr;
  sax.serror = OnError;

  hrResult = S_OK;
  oStopped = false;
  SParsePolicy policy;
  policy.oProhibitDTD = oProhibitDTD;
  std::vector<SXmlParseError> errors;
  SParseState state;
  state.pPolicy = &policy;
  state.pErrors = &errors;
  // The previous state is put back on both return paths below. That lets a parse run inside
  // another one, for example from a handler using a second reader, without losing the outer state.
  SParseState* previous = pSwapParseState(&state);

  pCtxt = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, url.empty() ? nullptr : url.c_str());
  if (pCtxt == nullptr) {
    pSwapParseState(previous);
    return E_OUTOFMEMORY;
  }
  // Must be set before the first chunk is parsed, because pImplOf reads it in the callbacks.
  pCtxt->_private = this;
  // NOENT makes the parser replace entity references by their content, so handlers see text
  // instead of references. NONET forbids network access.
  xmlCtxtUseOptions(pCtxt, XML_PARSE_NONET | XML_PARSE_NOENT);
  if (pContent != nullptr) pContent->putDocumentLocator(&locator);

  constexpr std::size_t kChunk = 16384;
  std::string buffer;
  std::size_t offset = 0;
  while (!oStopped) {
    const char* chunk = nullptr;
    std::size_t n = 0;
    if (in != nullptr) {
      buffer.resize(kChunk);
      in->read(buffer.data(), static_cast<std::streamsize>(kChunk));
      n = static_cast<std::size_t>(in->gcount());
      chunk = buffer.data();
    } else {
      n = std::min(kChunk, size - offset);
      chunk = data + offset;
      offset += n;
    }
    // An empty chunk ends the input, and only that call lets the parser notice elements left open.
    // 40000 bytes in memory go in as 16384, 16384, 7232 and then 0; empty input starts with the
    // final call.
    bool last = n == 0;
    xmlParseChunk(pCtxt, chunk, static_cast<int>(n), last ? 1 : 0);
    if (last) break;
  }
  // A refusal noted in the state without a stop has not reached the error handler yet, so it is
  // reported here. A refused external resource takes precedence over a refused DTD.
  if (!oStopped && (state.oRefused || state.oDtdRefused)) {
    HRESULT hr = state.oRefused ? XML_E_EXTERNAL_REFUSED : XML_E_DTD_PROHIBITED;
    std::wstring message = errors.empty() ? L"Reading the external resource is not allowed." : errors.front().sReason;
    if (pError != nullptr) pError->fatalError(&locator, message.c_str(), hr);
    Stop(hr);
  } else if (!oStopped && !pCtxt->wellFormed) {
    // No error stopped the parse, yet the document is not well-formed: the caller gets the bare
    // base code and the error handler is not called.
    hrResult = XML_E_PARSE_BASE;
  } else if (oStopped && !state.oDtdRefused && pError != nullptr && hrResult != S_OK &&
             (static_cast<DWORD>(hrResult) & 0xFFFFF000u) != static_cast<DWORD>(XML_E_PARSE_BASE)) {
    // A stop asked for by the content handler is reported like the reader's own errors.
    pError->fatalError(&locator, L"The content handler stopped the parse.", hrResult);
  }
  // xmlFreeParserCtxt leaves the document alone, so it is freed separately while the context can
  // still be read.
  if (pCtxt->myDoc != nullptr) xmlFreeDoc(pCtxt->myDoc);
  xmlFreeParserCtxt(pCtxt);
  // The locator reads through this pointer and would otherwise reach the freed context if a
  // handler used it after the parse.
  pCtxt = nullptr;
  pSwapParseState(previous);
  return hrResult;
}

CSAXReader::CSAXReader() : mpImpl(std::make_unique<SImpl>()) {}
CSAXReader::~CSAXReader() = default;

void CSAXReader::PutFeature(const std::wstring& name, bool value) {
  if (name != L"prohibit-dtd") throw CXmlError(E_INVALIDARG, L"Unknown feature: " + name);
  mpImpl->oProhibitDTD = value;
}

void CSAXReader::PutContentHandler(ISAXContentHandler* handler) {
  mpImpl->pContent = handler;
  mpImpl->pContentUtf8 = nullptr;
}
void CSAXReader::PutContentHandler(ISAXContentHandlerUtf8* handler) {
  mpImpl->pContentUtf8 = handler;
  mpImpl->pContent = nullptr;
}
void CSAXReader::PutErrorHandler(ISAXErrorHandler* handler) { mpImpl->pError = handler; }

HRESULT CSAXReader::parseURL(const std::wstring& path) {
  std::string file = sToXml(path);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // There is no parse position at this point, so the handler gets a null locator and must allow
    // for it.
    if (mpImpl->pError != nullptr) mpImpl->pError->fatalError(nullptr, L"The file cannot be opened.", XML_E_FILE);
    return XML_E_FILE;
  }
  return mpImpl->Run(nullptr, 0, &in, file);
}

HRESULT CSAXReader::parse(const std::wstring& text) {
  std::string bytes = sToXml(text);
  DeclareUtf8(bytes);
  return mpImpl->Run(bytes.data(), bytes.size(), nullptr, std::string());
}

HRESULT CSAXReader::parseBytes(const char* data, std::size_t size) {
  // Null data becomes an empty string of size 0, whatever size was passed, so Run has a valid
  // pointer to add its offset to.
  return mpImpl->Run(data != nullptr ? data : "", data != nullptr ? size : 0, nullptr, std::string());
}
