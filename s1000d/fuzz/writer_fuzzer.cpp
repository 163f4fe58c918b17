// Fuzz target: the SGML conversion of a mutated module to module XML and to
// FrameMaker XML; every output that is written must be well-formed XML.
#include <libxml/parser.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "fundel/exception.h"
#include "fuzz_support.h"
#include "writer/writer.h"

namespace {

// Converts each mutated SGML module twice with one writer front, first to plain XML and then to
// FrameMaker XML, using fixed figures, entities and cross-references full of markup characters.
// Each file found after a pass is parsed with libxml2, and a malformed one aborts the process so
// that the fuzzer keeps the input. Exceptions of the caught types are normal ends, but the files
// written up to then are still checked. The folder is shared by all inputs, so outputs are removed
// between passes.
bool oWellFormedFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  xmlDocPtr doc = xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()), "out.xml", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // The document is null when nothing could be parsed, and also for a null context, so the flag is
  // read only when the context exists.
  const bool ok = doc != nullptr && context->wellFormed;
  if (doc) xmlFreeDoc(doc);
  xmlFreeParserCtxt(context);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CFuzzDir dir;
  const std::string file = dir.Write("module.sgm", reinterpret_cast<const char*>(data), size);
  CQuirevoWriteBase front(1);
  front.AddCatalog("/usr/share/sgml/entities/sgml-iso-entities-8879.1986/catalog");
  front.AddCatalog(ZERAN_TEST_DATA "/writer/sgml/catalog");
  SIniParsS1000DToXML settings;
  settings.moGraphicsByType = true;
  settings.moMarkMissingDm = true;
  settings.moMarkMissingXRef = true;
  settings.msSymbolPath = "sym";
  front.Init(settings, dir.rsPath(), "en");
  SFigure figure;
  figure.msId = "fig-1";
  // The first sheet keeps its default values and only the second gets an inline extension, so one
  // figure covers both cases.
  figure.mvSheets.resize(2);
  figure.mvSheets[1].msInlineExt = "SVG";
  const std::vector<SFigure> figures = {figure};
  const std::vector<std::string> entityNames = {"e1", "ICN-1"};
  const std::vector<SEntity> entities = {SEntity{"a&b.cgm", "cgm", ""}, SEntity{"ICN-1.CGM", "cgm", "x'y.png"}};
  std::vector<SXREF> xrefs(2);
  xrefs[0].msXrefId = "fig-1";
  xrefs[0].muKind = eXRefSheet;
  // Holds all five characters that XML gives a predefined entity, so a place that writes the text
  // unescaped is likely to break the output.
  xrefs[0].msTarget = "T <&> '\"";
  xrefs[1].msXrefId = "spa-1";
  xrefs[1].muKind = eXRefSpares;
  xrefs[1].moInLegend = true;
  xrefs[1].msText = "R & <D>";
  const std::vector<std::string> targetIds = {"fig-1"};
  const std::vector<SXREFTarget> targets = {SXREFTarget{}};
  // The list is passed twice: with the two names, and again as type codes beside a single type, so
  // there the lists differ in length.
  const std::vector<std::string> codes = {"AEA", "ZZZ"};
  const std::vector<SRefDmName> names = {SRefDmName{"T&\"", "<I>"}, SRefDmName{"", ""}};
  // FinishFoldoutTable looks entries up with at(), so a foldout number above 2 throws
  // std::out_of_range, which is caught below.
  const std::vector<SFoldout> foldouts = {SFoldout{true, "", ""}, SFoldout{false, "", ""}};
  const std::vector<std::string> supplyIds = {"spa-1"};
  const std::vector<SSplySeqiSpre> supplies = {SSplySeqiSpre{"N&'", "P<", "", "", SCsnRef{"I&", "", "", false}, 1}};
  for (const bool frame : {false, true}) {
    DWORD chapter = 0;
    const std::string output = dir.rsPath() + (frame ? "/module.fxml" : "/module.xml");
    // Starts the pass without an output, so a file found afterwards was written by this pass.
    std::filesystem::remove(output);
    try {
      front.ParseEdit(file.c_str(), "X", "T1 & <", "T2", "", figures, entityNames, entities, targetIds, targets,
                      xrefs, {"AEA"}, {"P1"}, codes, names, foldouts, supplyIds, supplies, {}, {}, codes,
                      {eModProc}, chapter, true, frame, frame, false);
    } catch (const CVXExceptionA&) {
    } catch (const CVXExceptionW&) {
    } catch (const std::out_of_range&) {
    }
    for (const std::string& path : {output, dir.rsPath() + "/X-F1.xml"}) {
      if (std::filesystem::exists(path) && !oWellFormedFile(path)) std::abort();
      std::filesystem::remove(path);
    }
  }
  return 0;
}
