// The pool's static module parse over generated modules of mixed types of
// issues 2.3 and 4.1 (20 to 200 KiB) in a check run, against a bare libxml2
// parse and validation of the same files with the same schema (one shared
// schema, one validation context per thread), both on 1, 2, 4 ... threads.
// Every module type is among them, its cascades every ten paragraphs.
// ZERAN_BENCH_MODULES sets the number of modules (2000), ZERAN_BENCH_ID_EVERY
// which paragraphs carry an id (every 8th). Figures with hotspots and
// references and tables stand between the paragraphs; the parts catalogues
// hold a CSN with three items (part, stock number, description, reference)
// before every paragraph.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dataset/data_set.h"
#include "fundel/thread_pool.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "win/utf8.h"

namespace module_parse_bench {

// One lax schema for all module types: the root is declared, and what stands below it passes when
// it has no declaration. Both benchmarks validate against copies of this text.
const char kLaxSchema[] =
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"dmodule\"><xs:complexType>"
    "<xs:sequence><xs:any processContents=\"lax\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence>"
    "<xs:anyAttribute processContents=\"lax\"/></xs:complexType></xs:element></xs:schema>";

// The parts of a module text that depend on its type, for both issues. An open text and its close
// text must nest properly, as sModule puts the paragraphs between them unchecked.
struct SType {
  const char* schema;
  const char* open23;
  const char* close23;
  const char* open41;
  const char* close41;
  // Issue 4 only without open23. Every ten paragraphs stand in one such cascade entry (with what opens
  // it); empty for types without cascades.
  const char* block23;
  const char* blockClose23;
  const char* block41;
  const char* blockClose41;
};
// The modules walk through this table by index, so its length sets how many modules make one
// round. The fault entries refer to the id p0, which the first paragraph of each module carries.
const SType kTypes[] = {
    {"descript", "<descript>", "</descript>", "<description>", "</description>", "<para0><title>T</title>",
     "</para0>", "<levelledPara><title>T</title>", "</levelledPara>"},
    {"proced", "<proced><mainfunc>", "</mainfunc></proced>", "<procedure><mainProcedure>",
     "</mainProcedure></procedure>", "<step1>", "</step1>", "<proceduralStep>", "</proceduralStep>"},
    {"fault", "<afi><afi-proc>", "</afi-proc></afi>", "<faultIsolation><faultIsolationProcedure>",
     "</faultIsolationProcedure></faultIsolation>", "<isostep><question/><answer><yes refid=\"p0\"/></answer>",
     "</isostep>", "<isolationStep><isolationStepQuestion/><isolationStepAnswer><yesNoAnswer><yesAnswer "
     "nextActionRefId=\"p0\"/></yesNoAnswer></isolationStepAnswer>", "</isolationStep>"},
    {"crew", "<acrw><descacrw>", "</descacrw></acrw>", "<crew><descrCrew>", "</descrCrew></crew>", "<para0>",
     "</para0>", "<levelledPara>", "</levelledPara>"},
    {"ipd", "<ipc>", "</ipc>", "<illustratedPartsCatalog>", "</illustratedPartsCatalog>", "", "", "", ""},
    {"schedul", "<schedule>", "</schedule>", "<maintPlanning>", "</maintPlanning>", "<definspec>", "</definspec>",
     "<inspectionDefinition>", "</inspectionDefinition>"},
    {"container", "<container>", "</container>", "<container>", "</container>", "", "", "", ""},
    {"prdcrossreftable", "<prdcrossreftable>", "</prdcrossreftable>", "<productCrossRefTable>",
     "</productCrossRefTable>", "", "", "", ""},
    {"techcondcrossreftable", "<techcondcrossreftable>", "</techcondcrossreftable>", "<condCrossRefTable><condList>",
     "</condList></condCrossRefTable>", "<techcondinfo>", "</techcondinfo>", "<cond>", "</cond>"},
    {"comrep", "", "", "<commonRepository>", "</commonRepository>", "", "", "", ""},
    {"frontmatter", "", "", "<frontMatter>", "</frontMatter>", "", "",
     "<levelledPara>", "</levelledPara>"},
    {"learning", "", "", "<learning>", "</learning>", "", "", "<levelledPara>",
     "</levelledPara>"},
};

// Drops the events. SModules registers it for the time of its own life.
class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

// The modules of a temporary folder with their analysed heads, made once.
struct SModules {
  SModules() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    const char* count = std::getenv("ZERAN_BENCH_MODULES");
    const int modules = count != nullptr ? std::atoi(count) : 2000;
    const char* every = std::getenv("ZERAN_BENCH_ID_EVERY");
    // Must be at least 1, because sModule divides by it; zero, negative values and text that is no
    // number give 8.
    miIdEvery = every != nullptr && std::atoi(every) > 0 ? std::atoi(every) : 8;
    std::string pattern = (std::filesystem::temp_directory_path() / "pressel-bench-mod-XXXXXX").string();
    // mkdtemp writes the final name into the pattern, which is why msFolder is set afterwards.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    msFolder = pattern;
    for (const char* issue : {"S1000D_2-3", "S1000D_4-1"}) {
      const std::string folder = msFolder + "/dtd/S1000D-Schema/" + issue;
      std::filesystem::create_directories(folder);
      // Each type gets a file under both issues, also the types that never make a 2.3 module.
      for (const SType& type : kTypes) std::ofstream(folder + "/" + type.schema + ".xsd") << kLaxSchema;
    }
    mJob.eType = CREA_CHECK;
    CPubSettings& settings = *mRun.pCGetPubSetsNotConst();
    settings.rGetIniMain().SetDTDCatalog(sUtf8ToUtf16(msFolder + "/dtd"));
    settings.SetBaseOut(sUtf8ToUtf16(msFolder + "/out"));
    std::filesystem::create_directories(msFolder + "/out/__Tmp");
    std::filesystem::create_directories(msFolder + "/in");
    rCGetMsgInst().AddListener(&mListener);
    unsigned seed = 12345;
    for (int i = 0; i < modules; ++i) {
      // A linear congruential step with a fixed start; unsigned arithmetic wraps by definition, so
      // the sizes are the same in each run.
      seed = seed * 1103515245u + 12345u;
      const SType& type = kTypes[i % std::size(kTypes)];
      // Whole rounds of the table alternate: with twelve types, modules 0 to 11 are of issue 2.3
      // and 12 to 23 of issue 4.1. A type without a 2.3 form, such as comrep, is of issue 4.1 in
      // both.
      const bool old = type.open23[0] != '\0' && (i / std::size(kTypes)) % 2 == 0;
      // The low bits of such a generator repeat after short periods, so they are shifted out. The
      // result lies between 20,480 and 204,799 bytes.
      const std::size_t size = 20 * 1024 + (seed >> 8) % (180 * 1024);
      const std::string path = msFolder + "/in/DMC-" + std::to_string(i) + ".xml";
      std::ofstream(path, std::ios::binary) << sModule(type, old, i, size, miIdEvery);
      mvsPaths.push_back(path);
      // Must name the same schema file as the location inside the module, since the libxml2 loop
      // validates with this path and does not read the location.
      mvSchemas.push_back(msFolder + "/dtd/S1000D-Schema/" + (old ? "S1000D_2-3/" : "S1000D_4-1/") + type.schema +
                          ".xsd");
      mvHeads.push_back(std::make_unique<CFileHead>(sUtf8ToUtf16(path), mRun.pCGetPubSets()));
      if (!mvHeads.back()->oAnalyse(static_cast<CMessage::CBlock*>(nullptr))) std::abort();
    }
  }
  // The listener is removed while it still exists; members are destroyed after this body, the
  // heads before the run they were made with.
  ~SModules() {
    rCGetMsgInst().RemoveListener(&mListener);
    std::error_code ec;
    std::filesystem::remove_all(msFolder, ec);
  }
  // One CSN with three items of the catalogue.
  static std::string sCatalogueEntry(bool old, int index, int n) {
    const std::string item = std::to_string(n + 1);
    const std::string ipp = std::string("P").append(std::to_string(index));
    std::string text;
    if (old)
      text.append("<csn csn=\"32-10-").append(item).append("\" ind=\"1\" item=\"").append(item).append("\">");
    else
      text.append("<catalogSeqNumber systemCode=\"D00\" figureNumber=\"01\" item=\"").append(item).append(
          "\" indenture=\"1\">");
    // The third character of the number tells the three items apart, in the part number as in the
    // stock number.
    for (const char* isn : {"00A", "00B", "00C"}) {
      const std::string part = std::to_string(index) + "-" + item + "-" + isn;
      // Thirteen digits that differ between modules, entries and items: index 5, n = 2 and 00B
      // give 1000000000000 + 500000 + 6 + 1 = 1000000500007. The step of 100,000 leaves a module
      // room for 33,333 entries.
      const std::string nsn = std::to_string(1000000000000LL + index * 100000LL + n * 3 + (isn[2] - 'A'));
      if (old)
        text.append("<isn isn=\"").append(isn).append("\" refapplics=\"a2 a1\"><mfc>K1234</mfc><pnr>P-")
            .append(part).append("</pnr><nsn nsn=\"").append(nsn).append("\"/><pas><dfp>Bolt ").append(part)
            .append("</dfp></pas><rfd>F").append(item).append("</rfd><cbs><rtx><csnref refcsn=\"32-10-1\" refipp=\"")
            .append(ipp).append("\"/></rtx></cbs></isn>");
      else
        text.append("<itemSeqNumber itemSeqNumberValue=\"").append(isn).append("\" applicRefIds=\"a2 a1\"><partRef "
                    "manufacturerCodeValue=\"K1234\" partNumberValue=\"P-").append(part)
            .append("\"/><partIdentSegment><descrForPart>Bolt ").append(part)
            .append("</descrForPart></partIdentSegment><partLocationSegment><referTo><catalogSeqNumberRef "
                    "catalogSeqNumberValue=\"D0000000001  1 \"/></referTo></partLocationSegment><functionalItemRef "
                    "functionalItemNumber=\"F").append(item).append("\"/><natoStockNumber fullNatoStockNumber=\"")
            .append(nsn).append("\"/></itemSeqNumber>");
    }
    return text.append(old ? "</csn>\n" : "</catalogSeqNumber>\n");
  }
  // Writes the head, then paragraphs until the text reaches size, then the closing tags. The size
  // is a lower bound: the last paragraph is finished and the closing tags come on top.
  static std::string sModule(const SType& type, bool old, int index, std::size_t size, int idEvery) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_";
    text += std::string(old ? "2-3" : "4-1") + "/xml_schema_flat/" + type.schema + ".xsd\">\n";
    // At most two digits, so the codes repeat after 100 modules.
    const std::string code = std::to_string(index % 100);
    if (old)
      text += "<idstatus><dmaddres><dmc><avee><modelic>AJ</modelic><sdc>A</sdc><chapnum>32</chapnum><section>1"
              "</section><subsect>0</subsect><subject>" + code + "</subject><discode>01</discode><discodev>A"
              "</discodev><incode>520</incode><incodev>A</incodev><itemloc>A</itemloc></avee></dmc><dmtitle>"
              "<techname>Tech</techname></dmtitle><issno issno=\"003\" inwork=\"00\" type=\"new\"/><language "
              "language=\"en\" country=\"US\"/></dmaddres><status><security class=\"1\"/></status></idstatus>\n";
    else
      text += "<identAndStatusSection><dmAddress><dmIdent><dmCode modelIdentCode=\"S1000DBIKE\" systemDiffCode="
              "\"AAA\" systemCode=\"D00\" subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"" + code +
              "\" disassyCode=\"00\" disassyCodeVariant=\"AA\" infoCode=\"041\" infoCodeVariant=\"A\" "
              "itemLocationCode=\"D\"/><language languageIsoCode=\"en\" countryIsoCode=\"US\"/><issueInfo "
              "issueNumber=\"002\" inWork=\"01\"/></dmIdent><dmAddressItems><dmTitle><techName>Tech</techName>"
              "</dmTitle></dmAddressItems></dmAddress><dmStatus issueType=\"new\"><security "
              "securityClassification=\"01\"/></dmStatus></identAndStatusSection>\n";
    text += std::string("<content>") + (old ? type.open23 : type.open41);
    const bool catalogue = std::string(type.schema) == "ipd";
    if (catalogue)
      text += old ? "<ipp ippn=\"P" + std::to_string(index) + "\"/>"
                  : "<initialProvisioningProject initialProvisioningProjectNumber=\"P" + std::to_string(index) + "\"/>";
    const std::string block = old ? type.block23 : type.block41;
    const std::string blockClose = old ? type.blockClose23 : type.blockClose41;
    // The head is far shorter than the smallest size of 20 KiB, so the loop runs at least once.
    // The first block is therefore open, and p0 written, by the time the loop ends.
    for (int n = 0; text.size() < size; ++n) {
      if (catalogue) text += sCatalogueEntry(old, index, n);
      // At n = 0 a block is opened, at n = 10, 20 and so on the previous one is closed first. The
      // last one stays open until after the loop.
      if (!block.empty() && n % 10 == 0) text += (n == 0 ? "" : blockClose) + block;
      // Every 20th block a figure with a hotspot and a reference, every 30th a table.
      if (n % 20 == 10)
        text += old ? "<figure id=\"f" + std::to_string(n) + "\"><title>F</title><graphic boardno=\"ICN-X\"><hotspot "
                      "apsid=\"a\" apsname=\"A\"/></graphic></figure><para><xref xrefid=\"p0\"/><refdm/></para>\n"
                    : "<figure id=\"f" + std::to_string(n) + "\"><title>F</title><graphic infoEntityIdent=\"ICN-X\">"
                      "<hotspot applicationStructureName=\"A\"/></graphic></figure><para><internalRef "
                      "internalRefId=\"p0\"/><dmRef/></para>\n";
      // Falls on n = 15, 45, 75 and so on, never on the same n as a figure, which comes at 10, 30,
      // 50.
      if (n % 30 == 15)
        text += "<table><tgroup cols=\"2\"><colspec colname=\"c1\"/><colspec colname=\"c2\"/><tbody><row><entry>a"
                "</entry><entry>b</entry></row></tbody></tgroup></table>\n";
      // n = 0 divides by each idEvery, so p0 exists whatever the setting; the figures' cross
      // references and the fault answers point to it.
      text += n % idEvery == 0 ? "<para id=\"p" + std::to_string(n) + "\">" : std::string("<para>");
      text += "A paragraph of the module with some words in it, " + std::to_string(n) +
              ".<emphasis>Stress</emphasis> and more text.</para>\n";
    }
    // Closes the last block, which no later round of the loop did.
    if (!block.empty()) text += blockClose;
    return text + (old ? type.close23 : type.close41) + "</content>\n</dmodule>\n";
  }

  std::string msFolder;
  int miIdEvery = 8;
  SPublish mJob;
  // Declared after mJob, which it is built with, and before mvHeads, so the heads are destroyed
  // first.
  CPubMain mRun;
  CQuietListener mListener;
  // mvsPaths, mvSchemas and mvHeads run in parallel: entry i of each belongs to module i.
  std::vector<std::string> mvsPaths;
  std::vector<std::string> mvSchemas;
  std::vector<std::unique_ptr<CFileHead>> mvHeads;
};

// Writing and analysing the files happens in the first call, ahead of the timed loops.
SModules& rModules() {
  static SModules modules;
  return modules;
}

void BM_ModuleParsePool(benchmark::State& state) {
  SModules& set = rModules();
  // The cast picks the overload that takes a CMod pointer, as a bare name would leave the choice
  // open.
  const auto parse = static_cast<bool (*)(CMod*)>(&CMod::oParse);
  for (auto _ : state) {
    // Each iteration parses newly created modules. Creating, checking and destroying them is kept
    // out of the time.
    state.PauseTiming();
    std::vector<std::unique_ptr<CMod>> owned;
    std::vector<CMod*> modules;
    for (const auto& head : set.mvHeads) {
      owned.emplace_back(CMod::pCCreate(head.get(), nullptr, &set.mRun));
      modules.push_back(owned.back().get());
    }
    state.ResumeTiming();
    CThreadPool<CMod> pool(modules);
    pool.SetMaxThreads(static_cast<DWORD>(state.range(0)));
    // The global pointer is set for the length of the run and cleared before the pool goes out of
    // scope, so it never points to a pool that is gone.
    CMod::gmpCPool = &pool;
    pool.Run(parse);
    CMod::gmpCPool = nullptr;
    state.PauseTiming();
    for (const auto& module : owned)
      if (!module->oIsParsed()) {
        state.SkipWithError("not parsed");
        break;
      }
    owned.clear();
    // The parts data the modules registered go with them.
    set.mRun.pCGetDataSet()->CleanUpAll();
    state.ResumeTiming();
  }
  // Items are modules, so the report gives modules per second and can be compared with the libxml2
  // loop.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.mvHeads.size()));
}

void BM_BareLibxml2(benchmark::State& state) {
  SModules& set = rModules();
  // One compiled schema per schema file, shared by all threads.
  std::vector<xmlSchemaPtr> compiled;
  // files[k] is the path that compiled[k] was made from. With nine types of issue 2.3 and twelve
  // of issue 4.1 there are at most 21 entries, so a linear search will do.
  std::vector<std::string> files;
  for (const std::string& schema : set.mvSchemas) {
    std::size_t index = 0;
    while (index < files.size() && files[index] != schema) ++index;
    if (index == files.size()) {
      xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schema.c_str());
      compiled.push_back(xmlSchemaParse(parser));
      xmlSchemaFreeParserCtxt(parser);
      files.push_back(schema);
    }
  }
  // Needs no end test, because the loop above has entered the schema of each module.
  auto schemaOf = [&](std::size_t i) {
    std::size_t index = 0;
    while (files[index] != set.mvSchemas[i]) ++index;
    return compiled[index];
  };
  for (auto _ : state) {
    // A shared counter hands out the modules: next++ gives each index to one thread, so a thread
    // with small files simply takes more of them.
    std::atomic<std::size_t> next{0};
    std::atomic<int> invalid{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < state.range(0); ++t)
      threads.emplace_back([&] {
        std::vector<xmlSchemaValidCtxtPtr> contexts;
        // A validation context holds the state of one validation and cannot be shared, while the
        // compiled schemas are just read. The contexts stand in the order of compiled, so one
        // index serves for both.
        for (xmlSchemaPtr schema : compiled) contexts.push_back(xmlSchemaNewValidCtxt(schema));
        for (std::size_t i = next++; i < set.mvsPaths.size(); i = next++) {
          // NONET keeps the parser off the network, NOENT replaces entity references by their
          // content.
          xmlDocPtr doc = xmlReadFile(set.mvsPaths[i].c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOENT);
          xmlSchemaPtr schema = schemaOf(i);
          std::size_t k = 0;
          while (compiled[k] != schema) ++k;
          // A file that did not parse counts as invalid and is not validated. xmlSchemaValidateDoc
          // returns 0 for a valid document, and xmlFreeDoc accepts a null pointer.
          if (doc == nullptr || xmlSchemaValidateDoc(contexts[k], doc) != 0) ++invalid;
          xmlFreeDoc(doc);
        }
        for (xmlSchemaValidCtxtPtr context : contexts) xmlSchemaFreeValidCtxt(context);
      });
    // The threads use the counters by reference, so all must have ended before these go out of
    // scope and before invalid is judged.
    for (std::thread& thread : threads) thread.join();
    if (invalid != 0) state.SkipWithError("invalid module");
  }
  // The contexts point into the schemas and were freed at the end of their threads, so the schemas
  // can go now.
  for (xmlSchemaPtr schema : compiled) xmlSchemaFree(schema);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.mvsPaths.size()));
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
  // hardware_concurrency may return 0 when the number is unknown; 1 then takes its place.
  const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  unsigned n = 1;
  // Powers of two below the number of processors, then that number itself: 6 gives 1, 2, 4, 6 and
  // 8 gives 1, 2, 4, 8, without a duplicate.
  for (; n < processors; n *= 2) b->Arg(n);
  b->Arg(processors);
}

// The work is done on other threads, so wall time is what counts; the processor time of the
// calling thread would miss it. Two iterations are fixed, as one pass over all modules is long.
BENCHMARK(BM_ModuleParsePool)->Apply(ThreadCounts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_BareLibxml2)->Apply(ThreadCounts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace module_parse_bench
