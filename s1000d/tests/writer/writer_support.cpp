/*
 * Drives the module writer for a test. CWriterRun prepares one writer front with two catalogues
 * and an output folder; sConvert stores a module there, lets SWriterCall hand its records to
 * ParseEdit and fetches the result through sRead. That last step parses every output it finds, so
 * malformed XML fails the test even if the test itself compares only text.
 */
#include "writer/writer_support.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <filesystem>

#include "test_support.h"

const char* const gpcXmlHead = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";

void SWriterCall::Run(CQuirevoWriteBase& front, const std::string& file) {
  front.ParseEdit(file.c_str(), moduleCode, title1, title2, moduleText, figures, entityNames, entities, targetIds,
                  targets, xrefs, missing, referencedIds, nameCodes, names, foldouts, supplyIds, supplies,
                  csnRefKeys, csnRefs, typeCodes, types, chapter, stylesheet, dropWhite, frame, foldoutsInline);
}

std::string sWriterCatalog(unsigned long kind) {
  return sDataPath(kind == 1 ? "writer/sgml/catalog" : "writer/sgml/catalog_xml");
}

std::string sWriterModule(const std::string& body, const std::string& subset, bool xml) {
  std::string head = xml ? "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n" : "";
  head += "<!DOCTYPE dmodule PUBLIC \"-//ZERAN//DTD Writer Test Module//EN\"";
  if (!subset.empty()) head += " [\n" + subset + "\n]";
  return head + ">\n" + body + "\n";
}

std::string sLf(const std::string& text) {
  std::string out;
  // A CR goes only when an LF follows it: "a\r\nb\rc" becomes "a\nb\rc".
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

bool oIsWellFormed(const std::string& text, std::string* message) {
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  xmlDocPtr doc = xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()), "output.xml", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  const bool ok = doc != nullptr && context->wellFormed;
  if (!ok && message) {
    // The error belongs to the context, so its message is copied before the context is freed.
    const xmlError* error = xmlCtxtGetLastError(context);
    *message = error && error->message ? error->message : "not well-formed";
  }
  if (doc) xmlFreeDoc(doc);
  xmlFreeParserCtxt(context);
  return ok;
}

CWriterRun::CWriterRun(unsigned long kind, const SIniParsS1000DToXML& settings) : muKind(kind), mCFront(kind) {
  std::filesystem::create_directories(mCDir / "out");
  mCFront.AddCatalog(gpcIsoCatalog);
  mCFront.AddCatalog(sWriterCatalog(kind).c_str());
  SIniParsS1000DToXML copy = settings;
  mCFront.Init(copy, mCDir / "out", "en");
}

std::string CWriterRun::sRead(const std::string& file) const {
  const std::string path = sOutputPath(file);
  // An absent output gives "" without a failure, so a test can expect that no file was written.
  // The check below is non-fatal, and the text is returned even when it fails.
  if (!std::filesystem::exists(path)) return "";
  const std::string text = GetFile(path);
  std::string message;
  EXPECT_TRUE(oIsWellFormed(text, &message)) << file << ": " << message << "\n" << text;
  return text;
}

std::string CWriterRun::sConvert(const std::string& module, SWriterCall& call, const std::string& name) {
  // With kind 1 and the name "DMC-X" the input is DMC-X.sgm, read back as out/DMC-X.xml, or
  // out/DMC-X.fxml with frame set. For other kinds the input ends in .xml too, and only the out
  // folder keeps the two apart.
  const std::string file = mCDir / (name + (muKind == 1 ? ".sgm" : ".xml"));
  PutFile(file, module);
  call.Run(mCFront, file);
  return sRead(name + (call.frame ? ".fxml" : ".xml"));
}
