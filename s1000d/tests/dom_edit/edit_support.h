// Runs the XML editing engine through the writer front over modules written
// for one test, and checks outputs namespace-aware with libxml2.
#pragma once

#include <string>

#include "writer/writer_support.h"

namespace dom_edit_test {

// A module of the editing fixtures' schema: the body inside its dmodule.
std::string sEditModule(const std::string& body, const std::string& xsd = "edit.xsd");
// True when libxml2 reads the text as well-formed XML with namespaces.
bool oIsNsWellFormed(const std::string& text, std::string* message = nullptr);

// A kind 4 front with the upper-case attribute list, a temporary folder
// holding the schemas and an output folder.
class CEditRun {
 public:
  explicit CEditRun(const SIniParsS1000DToXML& settings = DefaultSettings());
  static SIniParsS1000DToXML DefaultSettings();
  // Edits the module (saved as "<name>.xml") and returns the output with LF
  // line ends ("" when absent); an output found must be well-formed.
  std::string sEdit(const std::string& module, SWriterCall& call, const std::string& name = "DMC-X");
  std::string sRead(const std::string& file) const;
  CWriterRun& rRun() { return mRun; }
  CQuirevoWriteBase& rFront() { return mRun.rFront(); }

 private:
  CWriterRun mRun;
};

}  // namespace dom_edit_test
