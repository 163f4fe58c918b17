// The result of a transformation written while it is made: at each
// write-out instruction of the sheet the part of the result tree that is
// complete is serialised and freed; the bytes at the end are those the
// whole result would serialise to.
#pragma once

#include <libxml/tree.h>
#include <libxslt/xsltInternals.h>

#include <string>
#include <vector>

class CXslResultStream {
 public:
  // The stream of the sheet's results into bytes (replaced when the first
  // part is written).
  CXslResultStream(xsltStylesheetPtr style, std::string& bytes);
  ~CXslResultStream();
  CXslResultStream(const CXslResultStream&) = delete;
  CXslResultStream& operator=(const CXslResultStream&) = delete;

  // Whether the sheet's output settings let the result be written in parts
  // with the same bytes: method "xml" and encoding "UTF-8" given, no
  // indenting, no document type.
  static bool oSheetAllows(xsltStylesheetPtr style);
  // Registers the write-out instruction on the transformation's context.
  void Attach(xsltTransformContextPtr ctxt);
  // Whether a part was written (else the result is to be written whole).
  bool oStarted() const { return moStarted; }
  // Writes what is left of the result after the run; the result keeps the
  // nodes (the caller frees it).
  void Finish(xmlDocPtr result);
  // True when a write failed (out of memory).
  bool oFailed() const { return moFailed; }

 private:
  static void WriteOut(xsltTransformContextPtr ctxt, xmlNodePtr node, xmlNodePtr inst, xsltElemPreCompPtr comp);
  // Writes the complete part of the result around the insertion point.
  void WriteComplete(xmlDocPtr result, xmlNodePtr insert);
  void WriteDeclaration(xmlDocPtr result);
  int iIndent() const;
  void WriteNode(xmlDocPtr result, xmlNodePtr node);
  void WriteTopNode(xmlDocPtr result, xmlNodePtr node);
  void WriteAndFree(xmlDocPtr result, xmlNodePtr node);
  void WriteStartTag(xmlDocPtr result, xmlNodePtr element);
  void WriteEndTag(xmlNodePtr element);
  // The rest of the open element at index (its children not written yet,
  // the open one among them by its own rest) and its end tag.
  void WriteRest(xmlDocPtr result, std::size_t index);

  xsltStylesheetPtr mpStyle;
  std::string& mrBytes;
  xmlOutputBufferPtr mpOut = nullptr;
  // The elements whose start tag is written, from the root down.
  std::vector<xmlNodePtr> mvOpen;
  bool moStarted = false;
  bool moFailed = false;
};
