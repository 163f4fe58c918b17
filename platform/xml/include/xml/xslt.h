// XSLT 1.0: a compiled stylesheet (template) and processors made from it.
//
// Stylesheets may read local files (xsl:import, xsl:include, document()) but
// never write files, create folders or reach the network.
#pragma once

#include <memory>
#include <string>

#include "xml/document.h"

struct SXslTemplateImpl;
struct SXslProcessorImpl;
class CXslProcessor;

class CXslTemplate {
 public:
  CXslTemplate() = default;
  // Compiles the stylesheet document; throws XML_E_XSLT with the compiler's
  // messages when it is no valid stylesheet. When the stylesheet document has
  // external roots (AddExternalRoot), xsl:import and xsl:include read only
  // files below them. A file imported or included is not parsed again while
  // its modification time stays: from its second compile on each compile
  // gets a copy of a kept tree. The compile takes the sheet's filters
  // `( … )[1]` and `( … )[last()]` as `[position() = 1]` and
  // `[position() = last()]` (the same result): the XML library's shortcut
  // for them reorders a union's branches inside the compiled expression.
  explicit CXslTemplate(const CXmlDocument& stylesheet);
  CXslProcessor createProcessor() const;
  // Whether transformations on several threads at once may use the template
  // (each with its own processor). Not so when the sheet or a file it
  // imports or includes sorts by a data-type, order or lang computed at run
  // time, or calls format-number with a decimal format's name: the XSLT
  // library writes those into the compiled sheet during the run. Such a
  // template serves one transformation at a time.
  bool oShared() const;

 private:
  std::shared_ptr<SXslTemplateImpl> mpImpl;
};

class CXslResultStream;

class CXslProcessor {
 public:
  explicit CXslProcessor(std::shared_ptr<SXslTemplateImpl> tmpl);
  void SetInput(const CXmlDocument& input);
  // A top-level parameter with a string value (never evaluated as an
  // expression); a later call for the same name replaces the value.
  void AddParameter(const std::wstring& name, const std::wstring& value, const std::wstring& namespaceURI);
  // Runs the transformation. False when the stylesheet ended it
  // (xsl:message terminate="yes"); throws XML_E_XSLT on other run-time errors.
  bool transform();
  // Runs the transformation as transform() does and leaves in bytes what
  // OutputUtf8 would write of its result, with the input let go of (as
  // ReleaseInput) before what is left of the result is written. Where the
  // sheet places the instruction write-out of the namespace
  // "urn:vx:xslt-output" (an extension element with an empty xsl:fallback,
  // so that other processors pass over it), the result made so far is
  // written and freed during the run, so that a large input's result tree
  // is never whole; the bytes are the same. This
  // needs plain UTF-8 XML output (method "xml" and encoding "UTF-8" given,
  // no indenting, no document type): for other sheets the instruction does
  // nothing and the result is written at the end. The processor keeps no
  // result afterwards (sOutput and outputDocument give none). False when the
  // stylesheet ended it; throws as transform() does.
  bool transformInto(std::string& bytes);
  // Lets go of the input document: the result does not refer to it, so a
  // caller that needs only the result can free the input tree before the
  // result is serialised. A further transform needs SetInput first.
  void ReleaseInput();
  // The result as text. An XML declaration in it names UTF-8, the encoding in
  // which text results are written.
  std::wstring sOutput() const;
  // The same text as UTF-8 bytes.
  std::string sOutputUtf8() const;
  // The same bytes into the caller's buffer, which they replace; a buffer
  // kept from call to call keeps its memory. A result in UTF-8 is written
  // straight into it.
  void OutputUtf8(std::string& bytes) const;
  // The result tree as a new document.
  CXmlDocument outputDocument() const;

 private:
  // transform(), with the result written in parts by the stream when there
  // is one.
  bool oRun(CXslResultStream* stream);
  std::shared_ptr<SXslProcessorImpl> mpImpl;
};
