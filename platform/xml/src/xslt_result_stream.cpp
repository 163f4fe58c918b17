// The result of a transformation written in parts while it is made.
#include "xslt_result_stream.h"

#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>
#include <libxslt/extensions.h>
#include <libxslt/imports.h>

#include <algorithm>

namespace {

// The instruction where the sheet lets the result made so far be written.
const xmlChar* const kWriteOutNamespace = BAD_CAST "urn:vx:xslt-output";
const xmlChar* const kWriteOutName = BAD_CAST "write-out";

int AppendBytes(void* context, const char* buffer, int len) {
  try {
    static_cast<std::string*>(context)->append(buffer, static_cast<std::size_t>(len));
    return len;
  } catch (...) {
    return -1;
  }
}

xmlOutputBufferPtr pBufferInto(std::string& bytes) { return xmlOutputBufferCreateIO(AppendBytes, nullptr, &bytes, nullptr); }

const char* pcEncoding(xsltStylesheetPtr style) {
  const xmlChar* encoding = nullptr;
  XSLT_GET_IMPORT_PTR(encoding, style, encoding)
  return reinterpret_cast<const char*>(encoding);
}

}  // namespace

CXslResultStream::CXslResultStream(xsltStylesheetPtr style, std::string& bytes) : mpStyle(style), mrBytes(bytes) {}

CXslResultStream::~CXslResultStream() {
  if (mpOut != nullptr) xmlOutputBufferClose(mpOut);
}

bool CXslResultStream::oSheetAllows(xsltStylesheetPtr style) {
  const xmlChar* method = nullptr;
  const xmlChar* doctypeSystem = nullptr;
  const xmlChar* doctypePublic = nullptr;
  int indent = -1;
  XSLT_GET_IMPORT_PTR(method, style, method)
  XSLT_GET_IMPORT_PTR(doctypeSystem, style, doctypeSystem)
  XSLT_GET_IMPORT_PTR(doctypePublic, style, doctypePublic)
  XSLT_GET_IMPORT_INT(indent, style, indent)
  const char* encoding = pcEncoding(style);
  return style->methodURI == nullptr && method != nullptr && xmlStrEqual(method, BAD_CAST "xml") && indent != 1 &&
         doctypeSystem == nullptr && doctypePublic == nullptr && encoding != nullptr &&
         xmlStrcasecmp(BAD_CAST encoding, BAD_CAST "UTF-8") == 0;
}

void CXslResultStream::Attach(xsltTransformContextPtr ctxt) {
  ctxt->_private = this;
  xsltRegisterExtElement(ctxt, kWriteOutName, kWriteOutNamespace, &CXslResultStream::WriteOut);
}

void CXslResultStream::WriteOut(xsltTransformContextPtr ctxt, xmlNodePtr, xmlNodePtr, xsltElemPreCompPtr) {
  auto* stream = static_cast<CXslResultStream*>(ctxt->_private);
  xmlDocPtr result = ctxt->output;
  // Inside a variable's tree fragment the result is not being built.
  if (stream == nullptr || stream->moFailed || ctxt->state != XSLT_STATE_OK || result == nullptr ||
      XSLT_IS_RES_TREE_FRAG(result) || ctxt->insert == nullptr || ctxt->insert->doc != result)
    return;
  stream->WriteComplete(result, ctxt->insert);
  // The text the transformation last wrote may be freed: the next text is
  // added as to any other node.
  ctxt->lasttext = nullptr;
  ctxt->lasttsize = 0;
  ctxt->lasttuse = 0;
}

// Nodes are added only as the last child of the insertion point: every
// node before the path from the root to it is complete; the insertion
// point's last child is kept, since text may still be joined to it (and an
// element with children takes no further attributes).
void CXslResultStream::WriteComplete(xmlDocPtr result, xmlNodePtr insert) {
  // An element is opened (its start tag written) once it has a child: it
  // keeps one to the end, so it is never written as an empty tag.
  if (insert->children == nullptr) insert = insert->parent;
  std::vector<xmlNodePtr> path;
  for (xmlNodePtr node = insert; node != nullptr && node->type != XML_DOCUMENT_NODE; node = node->parent)
    path.push_back(node);
  if (path.empty()) return;
  std::reverse(path.begin(), path.end());
  if (!moStarted) {
    mrBytes.clear();
    mpOut = pBufferInto(mrBytes);
    if (mpOut == nullptr) {
      moFailed = true;
      return;
    }
    moStarted = true;
    WriteDeclaration(result);
  }
  std::size_t common = 0;
  while (common < mvOpen.size() && common < path.size() && mvOpen[common] == path[common]) ++common;
  if (common < mvOpen.size()) {
    // The open element that left the path is complete.
    xmlNodePtr closed = mvOpen[common];
    WriteRest(result, common);
    mvOpen.resize(common);
    xmlUnlinkNode(closed);
    xmlFreeNode(closed);
  }
  for (std::size_t level = common; level < path.size(); ++level) {
    xmlNodePtr parent = level == 0 ? reinterpret_cast<xmlNodePtr>(result) : path[level - 1];
    for (xmlNodePtr child = parent->children; child != nullptr && child != path[level];) {
      xmlNodePtr next = child->next;
      if (level == 0)
        WriteTopNode(result, child);
      else
        WriteNode(result, child);
      xmlUnlinkNode(child);
      xmlFreeNode(child);
      child = next;
    }
    WriteStartTag(result, path[level]);
    mvOpen.push_back(path[level]);
  }
  for (xmlNodePtr child = insert->children; child != nullptr && child != insert->last;) {
    xmlNodePtr next = child->next;
    WriteAndFree(result, child);
    child = next;
  }
  if (xmlOutputBufferFlush(mpOut) < 0) moFailed = true;
}

// The declaration as the sheet's output writes it.
void CXslResultStream::WriteDeclaration(xmlDocPtr result) {
  int omit = -1;
  int standalone = -1;
  XSLT_GET_IMPORT_INT(omit, mpStyle, omitXmlDeclaration)
  XSLT_GET_IMPORT_INT(standalone, mpStyle, standalone)
  if (omit == 1) return;
  std::string text = "<?xml version=\"";
  text += result->version != nullptr ? reinterpret_cast<const char*>(result->version) : "1.0";
  text += "\" encoding=\"";
  text += pcEncoding(mpStyle);
  text += '"';
  if (standalone == 0) text += " standalone=\"no\"";
  if (standalone == 1) text += " standalone=\"yes\"";
  text += "?>\n";
  xmlOutputBufferWrite(mpOut, static_cast<int>(text.size()), text.data());
}

void CXslResultStream::WriteNode(xmlDocPtr result, xmlNodePtr node) {
  xmlNodeDumpOutput(mpOut, result, node, 0, 0, pcEncoding(mpStyle));
}

int CXslResultStream::iIndent() const {
  int indent = -1;
  XSLT_GET_IMPORT_INT(indent, mpStyle, indent)
  return indent;
}

// A node of the document's top level, with the line end the output writes
// after a comment that another node follows unless indenting is turned off.
void CXslResultStream::WriteTopNode(xmlDocPtr result, xmlNodePtr node) {
  WriteNode(result, node);
  if (iIndent() != 0 && node->type == XML_COMMENT_NODE && node->next != nullptr) xmlOutputBufferWrite(mpOut, 1, "\n");
}

void CXslResultStream::WriteAndFree(xmlDocPtr result, xmlNodePtr node) {
  WriteNode(result, node);
  xmlUnlinkNode(node);
  xmlFreeNode(node);
}

// The element as the serialiser writes it without children, its empty-tag
// end made an open tag's.
void CXslResultStream::WriteStartTag(xmlDocPtr result, xmlNodePtr element) {
  std::string tag;
  xmlOutputBufferPtr out = pBufferInto(tag);
  if (out == nullptr) {
    moFailed = true;
    return;
  }
  xmlNodePtr children = element->children;
  xmlNodePtr last = element->last;
  element->children = nullptr;
  element->last = nullptr;
  xmlNodeDumpOutput(out, result, element, 0, 0, pcEncoding(mpStyle));
  element->children = children;
  element->last = last;
  xmlOutputBufferClose(out);
  if (tag.size() >= 2 && tag.compare(tag.size() - 2, 2, "/>") == 0) {
    tag.resize(tag.size() - 2);
    tag += '>';
  } else {
    // Empty tags written as start and end tag: the end tag goes.
    const std::size_t end = tag.rfind("</");
    if (end != std::string::npos) tag.resize(end);
  }
  xmlOutputBufferWrite(mpOut, static_cast<int>(tag.size()), tag.data());
}

void CXslResultStream::WriteEndTag(xmlNodePtr element) {
  std::string tag = "</";
  if (element->ns != nullptr && element->ns->prefix != nullptr) {
    tag += reinterpret_cast<const char*>(element->ns->prefix);
    tag += ':';
  }
  tag += reinterpret_cast<const char*>(element->name);
  tag += '>';
  xmlOutputBufferWrite(mpOut, static_cast<int>(tag.size()), tag.data());
}

void CXslResultStream::WriteRest(xmlDocPtr result, std::size_t index) {
  xmlNodePtr element = mvOpen[index];
  for (xmlNodePtr child = element->children; child != nullptr; child = child->next) {
    if (index + 1 < mvOpen.size() && child == mvOpen[index + 1])
      WriteRest(result, index + 1);
    else
      WriteNode(result, child);
  }
  WriteEndTag(element);
}

void CXslResultStream::Finish(xmlDocPtr result) {
  if (!moStarted || moFailed) return;
  for (xmlNodePtr child = result->children; child != nullptr; child = child->next) {
    if (!mvOpen.empty() && child == mvOpen.front())
      WriteRest(result, 0);
    else
      WriteTopNode(result, child);
  }
  // The line end the output writes after the document's nodes unless
  // indenting is turned off.
  if (iIndent() != 0) xmlOutputBufferWrite(mpOut, 1, "\n");
  if (xmlOutputBufferClose(mpOut) < 0) moFailed = true;
  mpOut = nullptr;
  mvOpen.clear();
}
