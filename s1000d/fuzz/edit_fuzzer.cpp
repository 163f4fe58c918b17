// Fuzz target: the XML editing of a mutated module (against a permissive
// schema) to module XML and to FrameMaker XML; every output that is written
// must be well-formed XML with namespaces, unless it holds only its head (a
// document element other than dmodule).
#include <libxml/parser.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "applic/applic.h"
#include "fundel/exception.h"
#include "fuzz_support.h"
#include "writer/writer.h"
#include "xml/error.h"

namespace {

// Runs a mutated module first through the reader, which fills the applicability data, and then
// through the writer, which gets the same data object. The writer edits the module twice, once to
// plain XML and once to FrameMaker XML. After each pass the files found are checked with libxml2,
// and a malformed one aborts the process, which the fuzzer records as a crash. The folder is
// shared by all inputs, so outputs are deleted after each check.
bool oNsWellFormedOrHead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // A head alone has no document element and would fail the parse, so these two texts are accepted
  // by exact comparison. One more byte sends the file to the parser.
  if (text == "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>" || text == "<?Fm Document module.fm?>") return true;
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  xmlDocPtr doc = xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()), "out.xml", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // The null test comes first because a missing context also gives a null document, and the
  // context is then not read. An undeclared prefix as in <a:b/> leaves wellFormed set and clears
  // only nsWellFormed, hence both tests. The flags are read before the context is freed.
  const bool ok = doc != nullptr && context->wellFormed && context->nsWellFormed;
  if (doc) xmlFreeDoc(doc);
  xmlFreeParserCtxt(context);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CFuzzDir dir;
  static const bool prepared = [] {
    std::filesystem::copy_file(ZERAN_TEST_DATA "/dom_edit/edit.xsd", dir.rsPath() + "/edit.xsd",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directories(dir.rsPath() + "/out");
    return true;
  }();
  (void)prepared;
  const std::string file = dir.Write("module.xml", reinterpret_cast<const char*>(data), size);
  const std::string out = dir.rsPath() + "/out";
  CQuirevoWriteBase front(4);
  front.AddCatalog(ZERAN_TEST_DATA "/writer/sgml");
  SIniParsS1000DToXML settings;
  settings.moGraphicsByType = true;
  settings.moMarkMissingDm = true;
  settings.moMarkMissingXRef = true;
  settings.msSymbolPath = "sym";
  front.Init(settings, out, "de");
  // The applicability data as the reader's pass over the module fills it.
  CApplicData applic;
  // A module that the reader rejects still goes on to the writer, with the statements gathered up
  // to the exception.
  try {
    CQuirevoReadBase reader(4, 0);
    reader.AddSearchDir(dir.rsPath().c_str());
    reader.InitApplic(&applic, 1);
    DWORD readChapter = 0;
    bool ipc = false;
    reader.Parse(file.c_str(), readChapter, ipc, false, nullptr);
  } catch (const CVXExceptionA&) {
  } catch (const CVXExceptionW&) {
  } catch (const CXmlError&) {
  }
  front.InitApplic(&applic, 1);
  SFigure figure;
  figure.msId = "fig-1";
  figure.msTitle = "W'<&";
  figure.mvSheets.resize(2);
  figure.mvSheets[1].msId = "gra-2";
  figure.mvSheets[1].msInlineExt = "SVG";
  const std::vector<SFigure> figures = {figure, figure};
  const std::vector<std::string> entityNames = {"ICN-1", "MM-1"};
  // The byte E4 is a letter in Latin-1 but is not valid UTF-8 on its own, so an output that copied
  // it without a matching encoding declaration would fail the check.
  const std::vector<SEntity> entities = {SEntity{"a&b'.cgm", "cgm", ""}, SEntity{"c<d>.swf", "swf", "\xE4.swf"}};
  std::vector<SXREF> xrefs(3);
  // The ids tie the test data together: gra-2 names the second sheet, this cross-reference and the
  // first target, and spa-1 names a cross-reference and a supply.
  xrefs[0].msXrefId = "gra-2";
  xrefs[0].muKind = eXRefSheet;
  xrefs[0].msNumber = "1'<";
  xrefs[1].msXrefId = "spa-1";
  xrefs[1].muKind = eXRefSpares;
  xrefs[2].msXrefId = "x'<&";
  xrefs[2].muKind = eXRefFigure;
  xrefs[2].moInLegend = true;
  xrefs[2].msText = "R & <D>";
  xrefs[2].msTarget = "T & <D>";
  const std::vector<std::string> targetIds = {"gra-2", "x'<&"};
  const std::vector<SXREFTarget> targets = {SXREFTarget{}, SXREFTarget{eXRefFigure, "<t'&>", "", "", ""}};
  const std::vector<std::string> codes = {"AEA", "AE-A-"};
  const std::vector<SRefDmName> names = {SRefDmName{"T&\"'", "<I>"}, SRefDmName{"\xE4", ""}};
  const std::vector<SFoldout> foldouts = {SFoldout{true, "", ""}, SFoldout{false, "", ""}};
  const std::vector<std::string> supplyIds = {"spa-1"};
  const std::vector<SSplySeqiSpre> supplies = {SSplySeqiSpre{"N&'", "P<", "M\"", "Q>", SCsnRef{"I&'", "", "", true}, 1}};
  for (const bool frame : {false, true}) {
    DWORD chapter = 0;
    const std::string output = out + (frame ? "/module.fxml" : "/module.xml");
    try {
      front.ParseEdit(file.c_str(), "X", "T1 & <", "T2", "", figures, entityNames, entities, targetIds, targets,
                      xrefs, {"AEA"}, {"P1"}, codes, names, foldouts, supplyIds, supplies, {"c1"},
                      {SCsnRef{"R'", "", "", true}}, codes, {eModProc}, chapter, false, false, frame, false);
    } catch (const CVXExceptionA&) {
    } catch (const CVXExceptionW&) {
    } catch (const CXmlError&) {
    } catch (const std::out_of_range&) {
    }
    // The foldout path is the same in both passes, so a file left by the first would be taken for
    // output of the second.
    for (const std::string& path : {output, out + "/X-F1.xml"}) {
      // This also runs after a caught exception, so a file left half written by a failed edit must
      // pass too. A file that does not exist is accepted.
      if (std::filesystem::exists(path) && !oNsWellFormedOrHead(path)) std::abort();
      std::filesystem::remove(path);
    }
  }
  return 0;
}
