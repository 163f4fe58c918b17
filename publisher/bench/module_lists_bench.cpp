// The module rows of the nine package lists for 10,000 modules (four parsed
// modules of issues 2.3 and 4.1 in turn: applicability, figures, tables,
// module links, persons, support items) against a bare fwrite loop of the
// same bytes into the same nine files. ZERAN_BENCH_MODULES sets the count.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "input/file_head.h"
#include "module/mod.h"
#include "module/mod_csv.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "win/utf8.h"

namespace module_lists_bench {

// Accepts a dmodule with whatever children and attributes, as lax processing passes over names
// that have no declaration. The same text serves for both issues and both module types.
const char kLaxSchema[] =
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"dmodule\"><xs:complexType>"
    "<xs:sequence><xs:any processContents=\"lax\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence>"
    "<xs:anyAttribute processContents=\"lax\"/></xs:complexType></xs:element></xs:schema>";

// Takes the events and does nothing with them. It must stay registered no longer than it lives,
// which the destructor of SModules sees to.
class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

// Only the incode varies, so a reference built here matches a module of sModule23 exactly when
// both were given the same incode.
std::string sAvee(const std::string& incode) {
  return "<avee><modelic>AJ</modelic><sdc>A</sdc><chapnum>32</chapnum><section>1</section><subsect>0</subsect>"
         "<subject>00</subject><discode>01</discode><discodev>A</discodev><incode>" +
         incode + "</incode><incodev>A</incodev><itemloc>A</itemloc></avee>";
}

// The texts are put in as they are, so they must be well-formed XML. A DOCTYPE is written only for
// a subset that is not empty; a module whose graphics name entities needs one to declare them.
std::string sModule23(const std::string& schema, const std::string& incode, const std::string& status,
                      const std::string& content, const std::string& subset) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
         (subset.empty() ? std::string() : "<!DOCTYPE dmodule [\n" + subset + "\n]>\n") +
         "<dmodule xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_2-3/xml_schema_flat/" +
         schema + ".xsd\">\n<idstatus><dmaddres><dmc>" + sAvee(incode) +
         "</dmc><dmtitle><techname>Tech</techname></dmtitle><issno issno=\"003\" inwork=\"00\" type=\"new\"/>"
         "<language language=\"en\" country=\"US\"/></dmaddres><status><security class=\"1\"/>" +
         status + "</status></idstatus>\n<content>" + content + "</content>\n</dmodule>\n";
}

// The code is fixed, so a second module made with this function would have the same code as the
// first.
std::string sModule41(const std::string& content) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/proced.xsd\">\n"
         "<identAndStatusSection><dmAddress><dmIdent><dmCode modelIdentCode=\"BIKE\" systemDiffCode=\"AAA\" "
         "systemCode=\"D00\" subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" disassyCode=\"00\" "
         "disassyCodeVariant=\"AA\" infoCode=\"041\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/><language "
         "languageIsoCode=\"en\" countryIsoCode=\"US\"/><issueInfo issueNumber=\"002\" inWork=\"01\"/></dmIdent>"
         "<dmAddressItems><issueDate year=\"2024\" month=\"01\" day=\"02\"/><dmTitle><techName>T</techName>"
         "</dmTitle></dmAddressItems></dmAddress><dmStatus issueType=\"new\"><security "
         "securityClassification=\"01\"/></dmStatus></identAndStatusSection>\n<content>" +
         content + "</content>\n</dmodule>\n";
}

// The four modules of the run, parsed once; the lists' files in a folder of their own.
struct SModules {
  SModules() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    const char* count = std::getenv("ZERAN_BENCH_MODULES");
    // An unset variable, a text that is no number, zero and negative values all lead to 10,000,
    // since atoi returns 0 for text without a leading number.
    miModules = count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : 10000;
    std::string pattern = (std::filesystem::temp_directory_path() / "pressel-bench-lists-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable buffer, and the folder name is
    // known only after the call.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    msFolder = pattern;
    // The folder and file names match the end of the schema locations that sModule23 and sModule41
    // write, one folder per issue.
    for (const char* issue : {"S1000D_2-3", "S1000D_4-1"}) {
      const std::string schemas = msFolder + "/dtd/S1000D-Schema/" + issue;
      std::filesystem::create_directories(schemas);
      for (const char* name : {"descript", "proced"}) std::ofstream(schemas + "/" + name + ".xsd") << kLaxSchema;
    }
    mJob.eType = CREA_NEW;
    CPubSettings& settings = *mRun.pCGetPubSetsNotConst();
    settings.rGetIniMain().SetDTDCatalog(sUtf8ToUtf16(msFolder + "/dtd"));
    settings.SetBaseOut(sUtf8ToUtf16(msFolder + "/out"));
    std::filesystem::create_directories(msFolder + "/out/__Tmp");
    std::filesystem::create_directories(msFolder + "/out/__Work/XML");
    std::filesystem::create_directories(msFolder + "/in");
    // SFiles opens its files in this folder, and fopen creates no folders.
    std::filesystem::create_directories(msFolder + "/lists");
    rCGetMsgInst().AddListener(&mListener);
    std::string refs;
    // Six references over three codes: i = 0 to 5 gives 521, 522, 523, 521, 522, 523, and odd ones
    // carry a target. So each code comes once with and once without a target, and 523 names a
    // module that is not in the set.
    for (int i = 0; i < 6; ++i) refs += "<refdm" + std::string(i % 2 ? " target=\"t\"" : "") + ">" +
                                        sAvee(std::to_string(521 + i % 3)) + "</refdm>";
    std::string figures;
    // Four figures, each with two graphics and followed by a table. The titles hold double quotes
    // and a letter outside ASCII, so the rows are not made of plain text alone.
    for (int i = 0; i < 4; ++i)
      figures += "<figure id=\"f" + std::to_string(i) + "\"><title>Figure \"" + std::to_string(i) +
                 "\" ä</title><graphic boardno=\"ICN-C\"/><graphic boardno=\"ICN-T\"/></figure><table "
                 "tocentry=\"1\"><title>Table " + std::to_string(i) + "</title></table>";
    // The module with applicability, references, figures and tables. The paragraph with the
    // references points to the inline applicability i1, and the subset declares the entities ICN-C
    // and ICN-T that the graphics name.
    Add(sModule23("descript", "520",
                  "<applic><type>Main</type><model model=\"ALL1\"><version version=\"V1\"/></model></applic>"
                  "<inlineapplics><applic id=\"i1\"><type>In</type><model model=\"B1\"/><model model=\"INLINE2\"/>"
                  "</applic></inlineapplics>",
                  "<descript><para0><title>T</title><para refapplic=\"i1\">" + refs + "</para>" + figures +
                      "</para0></descript>",
                  "<!NOTATION cgm SYSTEM \"cgm\">\n<!NOTATION tiff SYSTEM \"tiff\">\n"
                  "<!ENTITY ICN-C SYSTEM \"c.CGM\" NDATA cgm>\n<!ENTITY ICN-T SYSTEM \"t.tif\" NDATA tiff>"));
    // The module with persons and support items: two persons and one each of equipment, supply and
    // spare. Its step refers back to module 520.
    Add(sModule23("proced", "521", "",
                  "<proced><prelreqs><reqpers><person man=\"A\"/><person man=\"B\"/></reqpers><supequip><supeqli>"
                  "<supequi><nomen>Jack</nomen><qty uom=\"ea\">2</qty></supequi></supeqli></supequip><supplies>"
                  "<supplies><supply><nomen>Oil</nomen></supply></supplies></supplies><spares><sparesli><spare>"
                  "<nomen>Nut</nomen><nsn nsn=\"1234-56-789-0123\"/></spare></sparesli></spares></prelreqs>"
                  "<mainfunc><step1><para><refdm>" + sAvee("520") + "</refdm></para></step1>"
                  "</mainfunc></proced>",
                  ""));
    // A module with hardly any content: no references, figures, tables, persons or support items.
    Add(sModule23("descript", "522", "", "<descript><para0><title>T</title><para>x</para></para0></descript>", ""));
    // The issue 4.1 counterpart with one person and one supply, whose element names differ from
    // those of issue 2.3.
    Add(sModule41("<procedure><preliminaryRqmts><reqPersons><person man=\"L\"><trade>F</trade></person>"
                  "</reqPersons><reqSupplies><supplyDescrGroup><supplyDescr><name>Oil</name><reqQuantity "
                  "unitOfMeasure=\"l\">2</reqQuantity></supplyDescr></supplyDescrGroup></reqSupplies>"
                  "</preliminaryRqmts><mainProcedure><proceduralStep><para>one</para></proceduralStep>"
                  "</mainProcedure></procedure>"));
    // Since C++17 the right side of an assignment is evaluated first, so size() is read before the
    // subscript inserts the new key. The four modules get 1, 2, 3 and 4; read after the insertion
    // they would start at 2.
    for (const auto& module : mvpModules) mFileIndexes[module->rsGetDMC()] = static_cast<DWORD>(mFileIndexes.size() + 1);
    DWORD models = 0;
    for (const auto& module : mvpModules) module->SetApplicIndex(models);
  }
  // The modules were created from plain pointers to the heads, so they go first. The listener is
  // taken off the list before the member it points to is destroyed, and remove_all reports a
  // failure in the error code instead of throwing.
  ~SModules() {
    mvpModules.clear();
    mvpHeads.clear();
    rCGetMsgInst().RemoveListener(&mListener);
    std::error_code error;
    std::filesystem::remove_all(msFolder, error);
  }
  // Writes the text to a numbered file and takes it through head analysis, creation and parse,
  // aborting when one of them fails, so the benchmarks run on four parsed modules or not at all.
  void Add(const std::string& text) {
    const std::string path = msFolder + "/in/DMC-" + std::to_string(mvpModules.size()) + ".xml";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the head reads it.
    std::ofstream(path, std::ios::binary) << text;
    // Held by unique_ptr so that the head keeps its address when the vector grows; the module is
    // given that address below.
    mvpHeads.push_back(std::make_unique<CFileHead>(sUtf8ToUtf16(path), mRun.pCGetPubSets()));
    if (!mvpHeads.back()->oAnalyse(static_cast<CMessage::CBlock*>(nullptr))) std::abort();
    std::unique_ptr<CMod> module(CMod::pCCreate(mvpHeads.back().get(), nullptr, &mRun));
    if (!module || !CMod::oParse(module.get())) std::abort();
    mvpModules.push_back(std::move(module));
  }
  // Lets four modules stand for miModules of them: indexes 0, 4 and 8 give the first, 1, 5 and 9
  // the second. The index must not be negative.
  const CMod& rModule(int index) const { return *mvpModules[static_cast<std::size_t>(index) % mvpModules.size()]; }

  std::string msFolder;
  SPublish mJob;
  CPubMain mRun;
  CQuietListener mListener;
  int miModules = 10000;
  std::vector<std::unique_ptr<CFileHead>> mvpHeads;
  std::vector<std::unique_ptr<CMod>> mvpModules;
  CMod::TFileIndexes mFileIndexes;
  // Nothing here adds to it, so WriteCsvICN gets an empty map.
  std::map<std::wstring, std::wstring> mGraphics;
};

SModules& rModules() {
  static SModules* modules = new SModules();
  return *modules;
}

// The order is a contract: file k of SFiles belongs to list k, and the writer calls below pick
// their files by these numbers. Moving an entry means changing the calls in both benchmarks.
const pressel_csv::SCsvList* const kLists[] = {
    &pressel_csv::kApplGroupList, &pressel_csv::kApplModelList, &pressel_csv::kApplInfoList,
    &pressel_csv::kFile2DMLink,   &pressel_csv::kImageList,     &pressel_csv::kTableList,
    &pressel_csv::kDMReqPers,     &pressel_csv::kDMSuSuSpa,     &pressel_csv::kFile2IPCLink};

// The nine files, opened for writing, their header lines written.
struct SFiles {
  // Mode wb empties an existing file, so each iteration starts from nothing but the header.
  explicit SFiles(const std::string& folder) {
    for (std::size_t i = 0; i < mvFiles.size(); ++i) {
      mvFiles[i] = std::fopen((folder + "/lists/" + sUtf16ToUtf8(kLists[i]->pcFile)).c_str(), "wb");
      if (mvFiles[i] == nullptr) std::abort();
      std::fputs(kLists[i]->pcHeader, mvFiles[i]);
      std::fputs(pressel_csv::kLineEnd, mvFiles[i]);
    }
  }
  // Closing flushes what stdio still holds. The object lives inside the timed loop, so this cost
  // is measured in both benchmarks.
  ~SFiles() {
    for (std::FILE* file : mvFiles) std::fclose(file);
  }
  std::array<std::FILE*, 9> mvFiles{};
};

// Every module's rows of the nine lists through the module writers.
void WriteRows(const SModules& modules, SFiles& files) {
  auto& f = files.mvFiles;
  // Both counters run on over all modules instead of starting anew for each; the chunks of the
  // fwrite benchmark must start from the same values to hold the same bytes.
  DWORD groups = 0, items = 1;
  for (int i = 0; i < modules.miModules; ++i) {
    // The shared module is reached through a const reference, but the object itself is not const,
    // so the cast is well defined.
    CMod& module = const_cast<CMod&>(modules.rModule(i));
    const DWORD index = static_cast<DWORD>(i + 1);
    // In the lines below the call stands before "&& ok", so a failed writer does not keep the
    // later ones from running.
    bool ok = module.WriteCsvApplic(f[1], f[2], f[0], index, groups);
    ok = module.WriteCsvFile2DMLink(f[3], index, modules.mFileIndexes) && ok;
    ok = module.WriteCsvICN(f[4], index, modules.mGraphics) && ok;
    ok = module.WriteCsvTable(f[5], index) && ok;
    ok = module.WriteCsvDMReqPers(f[6], index) && ok;
    ok = module.WriteCsvDMSuSuSpa(f[7], f[8], index, items) && ok;
    if (!ok) std::abort();
  }
}

void BM_ModuleListRows(benchmark::State& state) {
  SModules& modules = rModules();
  std::size_t bytes = 0;
  for (auto _ : state) {
    SFiles files(modules.msFolder);
    WriteRows(modules, files);
    // The files were opened empty, so the position is the number of bytes written, header included
    // and bytes still in the buffer too. The sum runs over all iterations, as SetBytesProcessed
    // expects.
    for (std::FILE* file : files.mvFiles) bytes += static_cast<std::size_t>(std::ftell(file));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ModuleListRows)->Unit(benchmark::kMillisecond);

// The same bytes, cut into the rows of each module, with fwrite.
void BM_ModuleListRowsFwrite(benchmark::State& state) {
  SModules& modules = rModules();
  // One chunk per module and list, taken from a run of the writers.
  std::vector<std::array<std::string, 9>> chunks(static_cast<std::size_t>(modules.miModules));
  {
    DWORD groups = 0, items = 1;
    for (int i = 0; i < modules.miModules; ++i) {
      std::array<std::FILE*, 9> f{};
      std::array<char*, 9> buffers{};
      std::array<std::size_t, 9> sizes{};
      // Each list goes to a stream in memory, so that the rows of one module can be told from
      // those of the next.
      for (std::size_t k = 0; k < f.size(); ++k) f[k] = open_memstream(&buffers[k], &sizes[k]);
      CMod& module = const_cast<CMod&>(modules.rModule(i));
      const DWORD index = static_cast<DWORD>(i + 1);
      module.WriteCsvApplic(f[1], f[2], f[0], index, groups);
      module.WriteCsvFile2DMLink(f[3], index, modules.mFileIndexes);
      module.WriteCsvICN(f[4], index, modules.mGraphics);
      module.WriteCsvTable(f[5], index);
      module.WriteCsvDMReqPers(f[6], index);
      module.WriteCsvDMSuSuSpa(f[7], f[8], index, items);
      for (std::size_t k = 0; k < f.size(); ++k) {
        // Buffer and size are certain only after the stream is flushed or closed, so fclose comes
        // before the copy. The buffer was allocated by open_memstream and is the caller's to free.
        std::fclose(f[k]);
        chunks[static_cast<std::size_t>(i)][k].assign(buffers[k], sizes[k]);
        std::free(buffers[k]);
      }
    }
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The same SFiles as above, so opening, header lines and closing weigh equally in both
    // measurements.
    SFiles files(modules.msFolder);
    for (const auto& module : chunks)
      for (std::size_t k = 0; k < module.size(); ++k)
        if (!module[k].empty()) std::fwrite(module[k].data(), 1, module[k].size(), files.mvFiles[k]);
    for (std::FILE* file : files.mvFiles) bytes += static_cast<std::size_t>(std::ftell(file));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ModuleListRowsFwrite)->Unit(benchmark::kMillisecond);

}  // namespace module_lists_bench
