// CTOCFile::Read of a generated own-format TOC of 5,000 documents (10
// chapters of 10 sections of 5 subsections, 10 documents in each), the
// documents found in a file list of 5,000 analysed heads, against a bare
// libxml2 walk of the same file that reads the same attributes and texts
// into wide strings and makes one std::map find per document.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "input/file_head.h"
#include "input/file_list.h"
#include "toc/toc_file.h"
#include "win/utf8.h"

namespace toc_file_bench {
// Maps n to a file name through quotient and remainder, so different numbers never share a name:
// 1234 gives "DMC-BIKE-A-11-234-0-00-00A-040A-D.xml". The files on disk, the Attach texts and the
// keys of mNames all come from here and match for that reason.
std::string sDmName(int n) { return "DMC-BIKE-A-" + std::to_string(10 + n / 1000) + "-" + std::to_string(n % 1000) + "-0-00-00A-040A-D.xml"; }

// Owns the temporary folder and everything both benchmarks need from it. The constructor works in
// a fixed order: write the modules, write and close the TOC, then fill the file list from the
// folder.
class CTocFolder {
 public:
  CTocFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/pressel-tocfile-bench-XXXXXX";
    // mkdtemp replaces the six X in the buffer itself, so after the call the pattern is the name
    // of the new folder.
    msFolder = mkdtemp(pattern.data()) ? pattern : std::string();
    for (int n = 0; n < 5000; ++n) {
      // The stream is local to the loop body, so each file is closed at the end of its pass and
      // complete before the list is filled.
      std::ofstream dm(msFolder + "/" + sDmName(n), std::ios::binary);
      // systemCode and subSystemCode use the same division as sDmName, so the code inside a module
      // agrees with its file name: 11 and 234 for number 1234.
      dm << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/descript.xsd\">"
            "<identAndStatusSection><dmAddress><dmIdent><dmCode modelIdentCode=\"BIKE\" systemDiffCode=\"A\" "
            "systemCode=\""
         << 10 + n / 1000 << "\" subSystemCode=\"" << n % 1000
         << "\" subSubSystemCode=\"0\" assyCode=\"00\" disassyCode=\"00\" disassyCodeVariant=\"A\" "
            "infoCode=\"040\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/><language languageIsoCode=\"en\" "
            "countryIsoCode=\"US\"/><issueInfo issueNumber=\"001\" inWork=\"00\"/></dmIdent></dmAddress>"
            "<dmStatus issueType=\"new\"/></identAndStatusSection><content/></dmodule>\n";
    }
    msToc = msFolder + "/BIKE-C3002-00001.xml";
    std::ofstream toc(msToc, std::ios::binary);
    toc << "<?xml version=\"1.0\"?>\n<TocStruct language=\"en\"><TocVar Name=\"Title\" Value=\"Bike\"/>"
           "<TocVar Name=\"Modelic\" Value=\"BIKE\"/><TocVar Name=\"Issuer\" Value=\"C3002\"/>"
           "<TocVar Name=\"Number\" Value=\"00001\"/><TocVar Name=\"IssNo\" Value=\"001\"/>\n";
    // Counts on across all four loops: 10 x 10 x 5 x 10 gives 5000, the number of files written
    // above. Every file is thus attached exactly once, the last one as number 4999. A changed loop
    // limit has to be matched in the file loop.
    int n = 0;
    for (int a = 0; a < 10; ++a) {
      toc << "<Item Type=\"256\"><Name>Chapter " << a << "</Name>\n";
      for (int b = 0; b < 10; ++b) {
        toc << "<Item Type=\"256\"><Name>Section " << b << "</Name>\n";
        for (int c = 0; c < 5; ++c) {
          toc << "<Item Type=\"256\"><Name>Subsection " << c << "</Name>\n";
          for (int d = 0; d < 10; ++d, ++n)
            toc << "<Item Type=\"0\"><Name>Document " << n << "</Name><Attach>" << sDmName(n) << "</Attach></Item>\n";
          toc << "</Item>\n";
        }
        toc << "</Item>\n";
      }
      toc << "</Item>\n";
    }
    toc << "</TocStruct>\n";
    // Closing flushes the text to disk. The stream would otherwise stay open until the end of the
    // constructor, past the point where Fill goes through the folder.
    toc.close();
    mList.Fill(sUtf8ToUtf16(msFolder));
    // The keys are bare file names without the folder, just as they stand in the Attach elements,
    // so each find in the libxml2 walk is a hit.
    for (int i = 0; i < 5000; ++i) mNames[sUtf8ToUtf16(sDmName(i))] = i;
  }
  ~CTocFolder() {
    // With an error code remove_all reports a failure instead of throwing, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(msFolder, ec);
  }
  std::string msFolder;
  std::string msToc;
  CFileList mList;
  std::map<std::wstring, int> mNames;
};

// Made by whichever benchmark runs first and kept to the end of the program, so the 5,000 files
// are written once and removed at exit.
CTocFolder& rFolder() {
  static CTocFolder folder;
  return folder;
}

std::wstring sText(xmlNodePtr node) {
  xmlChar* text = xmlNodeGetContent(node);
  std::wstring wide = sUtf8ToUtf16(reinterpret_cast<const char*>(text));
  xmlFree(text);
  return wide;
}

// An absent attribute comes back as null and turns into an empty string, the same result as for an
// attribute present with no value. The value belongs to the caller and is freed after conversion.
std::wstring sAttribute(xmlNodePtr node, const char* name) {
  xmlChar* value = xmlGetProp(node, BAD_CAST name);
  std::wstring wide = value != nullptr ? sUtf8ToUtf16(reinterpret_cast<const char*>(value)) : std::wstring();
  xmlFree(value);
  return wide;
}

// Goes down the tree recursively, but only through Item; an element with another name is skipped
// together with its content. A document entry adds three values in the order Type, Name, Attach.
void Walk(xmlNodePtr node, const std::map<std::wstring, int>& names, std::vector<std::wstring>& out, int& found) {
  for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(child->name, BAD_CAST "TocVar")) {
      out.push_back(sAttribute(child, "Name") + L"=" + sAttribute(child, "Value"));
    } else if (xmlStrEqual(child->name, BAD_CAST "Item")) {
      out.push_back(sAttribute(child, "Type"));
      Walk(child, names, out, found);
    } else if (xmlStrEqual(child->name, BAD_CAST "Name")) {
      out.push_back(sText(child));
    } else if (xmlStrEqual(child->name, BAD_CAST "Attach")) {
      out.push_back(sText(child));
      // out.back() is the text pushed just above. The lookup has to stay directly behind that
      // push, or it would search for another value.
      if (names.find(out.back()) != names.end()) ++found;
    }
  }
}

// A new CTOCFile is read in each pass, and its destruction falls into the timing too. The analysed
// file list is shared, so building it is not measured.
void BM_TocFileReadOwnFormat(benchmark::State& state) {
  CTocFolder& folder = rFolder();
  const std::wstring path = sUtf8ToUtf16(folder.msToc);
  for (auto _ : state) {
    CTOCFile toc;
    toc.Read(path, &folder.mList, false);
    benchmark::DoNotOptimize(toc.pGetMainTocEntry());
  }
}
BENCHMARK(BM_TocFileReadOwnFormat)->Unit(benchmark::kMillisecond);

// Parsing, walking and freeing are all timed, as the reader has to open the file in every pass as
// well. XML_PARSE_NOBLANKS drops the nodes that hold only the line breaks between items.
void BM_TocFileReadBareLibxml2(benchmark::State& state) {
  CTocFolder& folder = rFolder();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadFile(folder.msToc.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    std::vector<std::wstring> values;
    int found = 0;
    Walk(xmlDocGetRootElement(doc), folder.mNames, values, found);
    benchmark::DoNotOptimize(found);
    xmlFreeDoc(doc);
  }
}
BENCHMARK(BM_TocFileReadBareLibxml2)->Unit(benchmark::kMillisecond);
}  // namespace toc_file_bench
