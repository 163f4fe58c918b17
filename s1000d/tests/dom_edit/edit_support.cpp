/*
 * Wraps a test body in a dmodule root, saves it in a temporary folder, runs the writer over it and
 * reads the result back. The catalog and both schemas are put in place on construction, so a
 * relative schema location can be found before the first edit. Each output read back goes through
 * the libxml2 check on its way to the test.
 */
#include "dom_edit/edit_support.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <filesystem>

#include "test_support.h"

namespace dom_edit_test {

std::string sEditModule(const std::string& body, const std::string& xsd) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"" +
         xsd + "\">" + body + "</dmodule>\n";
}

bool oIsNsWellFormed(const std::string& output, std::string* message) {
  // The stylesheet instruction's target has the colon of the system's own
  // text; namespaces allow none there, so the check leaves it out.
  std::string text = output;
  const std::size_t sheet = text.find("<?xml:stylesheet ");
  if (sheet != std::string::npos) text.erase(sheet, text.find("?>", sheet) + 2 - sheet);
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  xmlDocPtr doc = xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()), "output.xml", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // A namespace error alone still leaves a document and wellFormed set, so nsWellFormed is asked
  // for as well.
  const bool ok = doc != nullptr && context->wellFormed && context->nsWellFormed;
  if (!ok && message) {
    // The error belongs to the context, so its text has to be copied before the context is freed.
    const xmlError* error = xmlCtxtGetLastError(context);
    *message = error && error->message ? error->message : "not well-formed";
  }
  if (doc) xmlFreeDoc(doc);
  xmlFreeParserCtxt(context);
  return ok;
}

SIniParsS1000DToXML CEditRun::DefaultSettings() {
  SIniParsS1000DToXML settings;
  settings.moMarkMissingDm = true;
  settings.moMarkMissingXRef = true;
  return settings;
}

CEditRun::CEditRun(const SIniParsS1000DToXML& settings) : mRun(4, settings) {
  mRun.rFront().AddCatalog(sDataPath("writer/sgml").c_str());
  for (const char* xsd : {"edit.xsd", "strict.xsd"})
    std::filesystem::copy_file(sDataPath(std::string("dom_edit/") + xsd), mRun.rDir() / xsd);
  mRun.rFront().AddSearchDir(mRun.rDir().Path().c_str());
}

std::string CEditRun::sRead(const std::string& file) const {
  const std::string text = mRun.sRead(file);
  std::string message;
  if (!text.empty()) {
    // EXPECT and not ASSERT, which returns without a value and so cannot stand in a function
    // returning a string.
    EXPECT_TRUE(oIsNsWellFormed(text, &message)) << file << ": " << message << "\n" << text;
  }
  return sLf(text);
}

std::string CEditRun::sEdit(const std::string& module, SWriterCall& call, const std::string& name) {
  const std::string file = mRun.rDir() / (name + ".xml");
  PutFile(file, module);
  call.Run(mRun.rFront(), file);
  // With the frame flag "DMC-X" is read back from DMC-X.fxml, without it from DMC-X.xml.
  return sRead(name + (call.frame ? ".fxml" : ".xml"));
}

}  // namespace dom_edit_test
