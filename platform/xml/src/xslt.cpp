// XSLT templates and processors with the layer's security preferences.
#include <iconv.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/xpathInternals.h>
#include <libxslt/documents.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "doc_impl.h"
#include "xml/xslt.h"
#include "xslt_result_stream.h"
#include "xslt_sheet_sharing.h"

// A global variable whose value is a string the sheet spells out (a literal
// or a concat of literals): the same for every input.
struct SXslConstGlobal {
  const xmlChar* pName;
  const xmlChar* pNameURI;
  std::string sValue;
};

struct SXslTemplateImpl {
  xsltStylesheetPtr pStyle = nullptr;
  std::vector<SXslConstGlobal> vConstGlobals;
  bool oShared = true;  // serves transformations on several threads at once
  ~SXslTemplateImpl() {
    if (pStyle != nullptr) xsltFreeStylesheet(pStyle);
  }
};

struct SXslProcessorImpl {
  std::shared_ptr<SXslTemplateImpl> pTemplate;
  CXmlDocument input;
  std::vector<std::pair<std::string, std::string>> vParams;
  xmlDocPtr pResult = nullptr;
  ~SXslProcessorImpl() {
    if (pResult != nullptr) xmlFreeDoc(pResult);
  }
};

namespace {

xsltSecurityPrefsPtr gpPrefs = nullptr;

// The stylesheet being compiled on this thread.
struct SSheetCompile {
  const std::vector<std::string>* pRoots = nullptr;  // its external roots; null when it registered none
  bool oShared = true;  // it and the files it imports and includes let transformations share it
};
thread_local SSheetCompile* gtpCompile = nullptr;

// The local file parsed with the loader's policy, its names in the
// dictionary; null when it cannot be read or parsed.
xmlDocPtr pParseFile(const std::string& path, xmlDictPtr dict) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SParsePolicy policy;
  policy.oProhibitDTD = false;
  std::vector<SXmlParseError> errors;
  return pParseMemory(bytes.data(), bytes.size(), path, policy, errors, dict);
}

// A copy of the parsed file whose names are in the dictionary of the
// stylesheet that loads it, as a document the loader parsed would have them;
// none when it has a document type (whose entities the copy would have to
// carry over).
xmlDocPtr pCopyIntoDict(xmlDocPtr source, xmlDictPtr dict) {
  if (source->intSubset != nullptr || source->extSubset != nullptr || source->oldNs != nullptr) return nullptr;
  xmlDocPtr copy = xmlCopyDoc(source, 0);
  if (copy == nullptr) return nullptr;
  if (dict != nullptr) {
    copy->dict = dict;
    xmlDictReference(dict);
  }
  for (xmlNodePtr child = source->children; child != nullptr; child = child->next) {
    xmlNodePtr node = xmlDocCopyNode(child, copy, 1);
    if (node == nullptr || xmlAddChild(reinterpret_cast<xmlNodePtr>(copy), node) == nullptr) {
      if (node != nullptr) xmlFreeNode(node);
      xmlFreeDoc(copy);
      return nullptr;
    }
  }
  return copy;
}

// The stylesheet files read so far, by path: while a file's modification
// time stays, its tree is parsed for the first compile and kept from the
// second one on, and each further compile that imports or includes it gets
// a copy (the compiler changes the documents it is given and frees them with
// the stylesheet).
class CParsedSheetFiles {
 public:
  // The file's tree as it is now, for the compile to own: a copy of the
  // tree kept for its modification time, else parsed now; null when it
  // cannot be read or parsed.
  xmlDocPtr pLoad(const std::string& path, xmlDictPtr dict) {
    std::error_code error;
    // The time is taken before the file is read: a change during the read
    // gives a later time, so a tree is never kept under a newer file's time.
    const auto time = std::filesystem::last_write_time(path, error);
    if (error) return pParseFile(path, dict);
    std::shared_ptr<const SParsedFile> parsed;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      const auto found = mFiles.find(path);
      if (found == mFiles.end() || found->second->time != time) {
        // The first compile that reads the file at this time parses it
        // for itself alone (a sheet compiled once pays for no copy); the
        // next one keeps a tree.
        mFiles[path] = std::make_shared<SParsedFile>(time, nullptr);
        return pParseFile(path, dict);
      }
      parsed = found->second;
    }
    if (parsed->pDoc == nullptr) {
      xmlDocPtr doc = pParseFile(path, nullptr);
      if (doc == nullptr) return nullptr;
      parsed = std::make_shared<SParsedFile>(time, doc);
      std::lock_guard<std::mutex> lock(mMutex);
      mFiles[path] = parsed;
    }
    if (xmlDocPtr copy = pCopyIntoDict(parsed->pDoc, dict)) return copy;
    return pParseFile(path, dict);
  }

 private:
  struct SParsedFile {
    SParsedFile(std::filesystem::file_time_type t, xmlDocPtr doc) : time(t), pDoc(doc) {}
    SParsedFile(const SParsedFile&) = delete;
    SParsedFile& operator=(const SParsedFile&) = delete;
    ~SParsedFile() {
      if (pDoc != nullptr) xmlFreeDoc(pDoc);
    }
    std::filesystem::file_time_type time;
    xmlDocPtr pDoc;  // null while the file was read at this time by one compile only
  };
  std::mutex mMutex;
  std::map<std::string, std::shared_ptr<const SParsedFile>> mFiles;
};

// Stylesheets and document() read local files only, parsed with the policy;
// a stylesheet with external roots imports and includes only files below them.
// The files a stylesheet imports and includes are parsed once (CParsedSheetFiles).
xmlDocPtr LayerXsltLoader(const xmlChar* uri, xmlDictPtr dict, int, void*, xsltLoadType type) {
  std::string path = reinterpret_cast<const char*>(uri);
  const std::vector<std::string>* roots = gtpCompile != nullptr ? gtpCompile->pRoots : nullptr;
  if (type == XSLT_LOAD_STYLESHEET && roots != nullptr && !oExternalAllowed(path.c_str(), *roots)) return nullptr;
  if (path.rfind("file://", 0) == 0) path.erase(0, 7);
  if (path.find("://") != std::string::npos) return nullptr;
  if (type != XSLT_LOAD_STYLESHEET) return pParseFile(path, dict);
  static CParsedSheetFiles* const pSheetFiles = new CParsedSheetFiles();  // lives as long as the process
  xmlDocPtr sheet = pSheetFiles->pLoad(path, dict);
  if (sheet != nullptr && !oPrepareSheetForSharing(sheet) && gtpCompile != nullptr) gtpCompile->oShared = false;
  return sheet;
}

void InitXslt() {
  static std::once_flag once;
  std::call_once(once, [] {
    InitXmlLayer();
    gpPrefs = xsltNewSecurityPrefs();
    xsltSetSecurityPrefs(gpPrefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(gpPrefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(gpPrefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(gpPrefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    xsltSetDefaultSecurityPrefs(gpPrefs);
    xsltSetLoaderFunc(LayerXsltLoader);
  });
}

std::string sConvertToUtf8(const std::string& bytes, const std::string& encoding) {
  iconv_t cd = iconv_open("UTF-8", encoding.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) throw CXmlError(XML_E_XSLT, L"Unknown output encoding.");
  std::string out(bytes.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* dst = out.data();
  std::size_t outLeft = out.size();
  std::size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) throw CXmlError(XML_E_XSLT, L"The output cannot be converted.");
  out.resize(out.size() - outLeft);
  return out;
}

// Serialised bytes appended to a string by libxml2's output callback; no
// exception passes through the library.
struct SOutputSink {
  std::string* pBytes;
  bool oFailed = false;
};

int AppendOutput(void* context, const char* buffer, int len) {
  auto* sink = static_cast<SOutputSink*>(context);
  try {
    sink->pBytes->append(buffer, static_cast<std::size_t>(len));
    return len;
  } catch (...) {
    sink->oFailed = true;
    return -1;
  }
}

bool oXPathBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void SkipXPathBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && oXPathBlank(text[pos])) ++pos;
}

// The literal at pos (after blanks), appended to value; false when there is
// none.
bool oReadXPathLiteral(std::string_view text, std::size_t& pos, std::string& value) {
  SkipXPathBlanks(text, pos);
  if (pos >= text.size() || (text[pos] != '\'' && text[pos] != '"')) return false;
  const std::size_t end = text.find(text[pos], pos + 1);
  if (end == std::string_view::npos) return false;
  value.append(text.substr(pos + 1, end - pos - 1));
  pos = end + 1;
  return true;
}

// The string of an expression that is a literal or a concat of two or more
// literals; none for any other expression.
std::optional<std::string> oConstStringExpr(std::string_view text) {
  std::string value;
  std::size_t pos = 0;
  if (oReadXPathLiteral(text, pos, value)) {
    SkipXPathBlanks(text, pos);
    return pos == text.size() ? std::optional<std::string>(value) : std::nullopt;
  }
  SkipXPathBlanks(text, pos);
  constexpr std::string_view kConcat = "concat";
  if (text.substr(pos, kConcat.size()) != kConcat) return std::nullopt;
  pos += kConcat.size();
  SkipXPathBlanks(text, pos);
  if (pos >= text.size() || text[pos] != '(') return std::nullopt;
  ++pos;
  int arguments = 0;
  for (;;) {
    if (!oReadXPathLiteral(text, pos, value)) return std::nullopt;
    ++arguments;
    SkipXPathBlanks(text, pos);
    if (pos < text.size() && text[pos] == ',') {
      ++pos;
      continue;
    }
    if (pos >= text.size() || text[pos] != ')') return std::nullopt;
    ++pos;
    break;
  }
  SkipXPathBlanks(text, pos);
  if (arguments < 2 || pos != text.size()) return std::nullopt;
  return value;
}

// The global variables of the sheet and its imports whose value is a
// constant string, each defined once among all their variables and
// parameters (so that neither import precedence nor a duplicate's error is
// in question).
std::vector<SXslConstGlobal> vConstGlobals(xsltStylesheetPtr style) {
  std::map<std::pair<std::string, std::string>, int> definitions;
  const auto key = [](const xsltStackElem* elem) {
    return std::make_pair(std::string(reinterpret_cast<const char*>(elem->name)),
                          elem->nameURI != nullptr ? std::string(reinterpret_cast<const char*>(elem->nameURI))
                                                   : std::string("\x01"));
  };
  for (xsltStylesheetPtr sheet = style; sheet != nullptr; sheet = xsltNextImport(sheet))
    for (const xsltStackElem* elem = sheet->variables; elem != nullptr; elem = elem->next)
      if (elem->name != nullptr) ++definitions[key(elem)];
  std::vector<SXslConstGlobal> constants;
  for (xsltStylesheetPtr sheet = style; sheet != nullptr; sheet = xsltNextImport(sheet))
    for (const xsltStackElem* elem = sheet->variables; elem != nullptr; elem = elem->next) {
      if (elem->name == nullptr || elem->comp == nullptr || elem->comp->type != XSLT_FUNC_VARIABLE ||
          elem->select == nullptr || elem->tree != nullptr || definitions[key(elem)] != 1)
        continue;
      std::optional<std::string> value = oConstStringExpr(reinterpret_cast<const char*>(elem->select));
      if (value) constants.push_back({elem->name, elem->nameURI, std::move(*value)});
    }
  return constants;
}

// The constant globals as values already computed, so that the
// transformation does not evaluate them again for each input (one that
// cannot be entered, the transformation evaluates as before). After the
// user parameters, which are entered in the same table.
void EnterConstGlobals(xsltTransformContextPtr ctxt, const std::vector<SXslConstGlobal>& constants) {
  if (ctxt->globalVars == nullptr) return;
  for (const SXslConstGlobal& constant : constants) {
    auto* elem = static_cast<xsltStackElemPtr>(xmlMalloc(sizeof(xsltStackElem)));
    if (elem == nullptr) return;
    std::memset(elem, 0, sizeof(xsltStackElem));
    elem->name = constant.pName;
    elem->nameURI = constant.pNameURI;
    elem->computed = 1;
    elem->value = xmlXPathNewString(reinterpret_cast<const xmlChar*>(constant.sValue.c_str()));
    if (elem->value == nullptr || xmlHashAddEntry2(ctxt->globalVars, elem->name, elem->nameURI, elem) != 0) {
      if (elem->value != nullptr) xmlXPathFreeObject(elem->value);
      xmlFree(elem);
    }
  }
}

}  // namespace

CXslTemplate::CXslTemplate(const CXmlDocument& stylesheet) {
  InitXslt();
  const auto& docImpl = stylesheet.pGetImpl();
  if (!docImpl) throw CXmlError(E_POINTER, L"Null stylesheet.");
  xmlDocPtr copy = xmlCopyDoc(docImpl->pDoc, 1);
  if (copy == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  SXsltMessages messages;
  const std::vector<std::string>& roots = docImpl->policy.vExternalRoots;
  SSheetCompile compile;
  compile.pRoots = roots.empty() ? nullptr : &roots;
  compile.oShared = oPrepareSheetForSharing(copy);
  gtpCompile = &compile;
  xsltStylesheetPtr style = xsltParseStylesheetDoc(copy);
  gtpCompile = nullptr;
  if (style == nullptr || style->errors > 0) {
    if (style != nullptr) xsltFreeStylesheet(style); else xmlFreeDoc(copy);
    throw CXmlError(XML_E_XSLT, L"The stylesheet is not valid. " + messages.sText);
  }
  mpImpl = std::make_shared<SXslTemplateImpl>();
  mpImpl->pStyle = style;
  mpImpl->vConstGlobals = vConstGlobals(style);
  mpImpl->oShared = compile.oShared;
}

bool CXslTemplate::oShared() const { return mpImpl && mpImpl->oShared; }

CXslProcessor CXslTemplate::createProcessor() const {
  if (!mpImpl) throw CXmlError(E_POINTER, L"Null template.");
  return CXslProcessor(mpImpl);
}

CXslProcessor::CXslProcessor(std::shared_ptr<SXslTemplateImpl> tmpl) : mpImpl(std::make_shared<SXslProcessorImpl>()) {
  mpImpl->pTemplate = std::move(tmpl);
}

void CXslProcessor::SetInput(const CXmlDocument& input) {
  if (!input) throw CXmlError(E_POINTER, L"Null input.");
  mpImpl->input = input;
}

void CXslProcessor::AddParameter(const std::wstring& name, const std::wstring& value, const std::wstring& namespaceURI) {
  if (!oIsXmlName(name, false)) throw CXmlError(E_INVALIDARG, L"Not a valid parameter name: " + name);
  std::string key = namespaceURI.empty() ? sToXml(name) : "{" + sToXml(namespaceURI) + "}" + sToXml(name);
  for (auto& [k, v] : mpImpl->vParams)
    if (k == key) {
      v = sToXml(value);
      return;
    }
  mpImpl->vParams.emplace_back(key, sToXml(value));
}

bool CXslProcessor::transform() { return oRun(nullptr); }

bool CXslProcessor::transformInto(std::string& bytes) {
  xsltStylesheetPtr style = mpImpl->pTemplate->pStyle;
  std::optional<CXslResultStream> stream;
  if (CXslResultStream::oSheetAllows(style)) stream.emplace(style, bytes);
  if (!oRun(stream ? &*stream : nullptr)) return false;
  ReleaseInput();
  if (!stream || !stream->oStarted()) {
    OutputUtf8(bytes);
  } else {
    stream->Finish(mpImpl->pResult);
    if (stream->oFailed()) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
    DeclareUtf8(bytes);
  }
  // What is left of a result written in parts is no result to keep.
  xmlFreeDoc(mpImpl->pResult);
  mpImpl->pResult = nullptr;
  return true;
}

bool CXslProcessor::oRun(CXslResultStream* stream) {
  if (!mpImpl->input) throw CXmlError(E_POINTER, L"No input document.");
  xsltStylesheetPtr style = mpImpl->pTemplate->pStyle;
  xmlDocPtr doc = mpImpl->input.pGetImpl()->pDoc;
  if (mpImpl->pResult != nullptr) {
    xmlFreeDoc(mpImpl->pResult);
    mpImpl->pResult = nullptr;
  }
  SXsltMessages messages;
  xsltTransformContextPtr ctxt = xsltNewTransformContext(style, doc);
  if (ctxt == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  xsltSetCtxtSecurityPrefs(gpPrefs, ctxt);
  for (const auto& [k, v] : mpImpl->vParams) xsltQuoteOneUserParam(ctxt, pXml(k), pXml(v));
  EnterConstGlobals(ctxt, mpImpl->pTemplate->vConstGlobals);
  if (stream != nullptr) stream->Attach(ctxt);
  xmlDocPtr result = xsltApplyStylesheetUser(style, doc, nullptr, nullptr, nullptr, ctxt);
  xsltTransformState state = ctxt->state;
  xsltFreeTransformContext(ctxt);
  if (state == XSLT_STATE_STOPPED) {
    if (result != nullptr) xmlFreeDoc(result);
    return false;
  }
  if (result == nullptr || state == XSLT_STATE_ERROR) {
    if (result != nullptr) xmlFreeDoc(result);
    throw CXmlError(XML_E_XSLT, L"The transformation failed. " + messages.sText);
  }
  mpImpl->pResult = result;
  return true;
}

void CXslProcessor::ReleaseInput() { mpImpl->input = CXmlDocument(); }

std::wstring CXslProcessor::sOutput() const {
  const std::string bytes = sOutputUtf8();
  return sFromXml(bytes.data(), bytes.size());
}

std::string CXslProcessor::sOutputUtf8() const {
  std::string bytes;
  OutputUtf8(bytes);
  return bytes;
}

void CXslProcessor::OutputUtf8(std::string& bytes) const {
  bytes.clear();
  if (mpImpl->pResult == nullptr) return;
  xsltStylesheetPtr style = mpImpl->pTemplate->pStyle;
  const xmlChar* encoding = nullptr;
  XSLT_GET_IMPORT_PTR(encoding, style, encoding)
  const bool utf8 = encoding == nullptr || xmlStrcasecmp(encoding, reinterpret_cast<const xmlChar*>("UTF-8")) == 0;
  if (utf8) {
    // What xsltSaveResultToString makes without an encoder, without its
    // buffer and the copy out of it: an empty result writes nothing, and
    // the serialiser's own return is not looked at.
    if (mpImpl->pResult->children != nullptr) {
      SOutputSink sink {&bytes};
      xmlOutputBufferPtr out = xmlOutputBufferCreateIO(AppendOutput, nullptr, &sink, nullptr);
      if (out == nullptr) throw CXmlError(XML_E_XSLT, L"No output.");
      xsltSaveResultTo(out, mpImpl->pResult, style);
      xmlOutputBufferClose(out);
      if (sink.oFailed) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
    }
  } else {
    xmlChar* mem = nullptr;
    int len = 0;
    if (xsltSaveResultToString(&mem, &len, mpImpl->pResult, style) != 0) throw CXmlError(XML_E_XSLT, L"No output.");
    if (mem != nullptr) bytes.assign(reinterpret_cast<const char*>(mem), static_cast<std::size_t>(len));
    xmlFree(mem);
    bytes = sConvertToUtf8(bytes, reinterpret_cast<const char*>(encoding));
  }
  DeclareUtf8(bytes);
}

CXmlDocument CXslProcessor::outputDocument() const {
  CXmlDocument out = CXmlDocument::create();
  if (mpImpl->pResult != nullptr) {
    xmlDocPtr copy = xmlCopyDoc(mpImpl->pResult, 1);
    if (copy == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
    out.pGetImpl()->Replace(copy);
  }
  return out;
}
