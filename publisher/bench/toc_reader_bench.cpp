// Reading a generated issue 4.1 publication module of 5,000 module
// references (50 chapters of 10 sections, each with 10 titled references)
// against a bare libxml2 walk of the same file that reads the same
// attributes and texts into wide strings.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "input/file_head.h"
#include "pressel/toc_entry_toc.h"
#include "win/utf8.h"

namespace toc_reader_bench {
// The order counts: Walk joins the values in this sequence into one code string.
const char* const kCodeAttributes[] = {"modelIdentCode", "systemDiffCode", "systemCode", "subSystemCode",
                                       "subSubSystemCode", "assyCode", "disassyCode", "disassyCodeVariant",
                                       "infoCode", "infoCodeVariant", "itemLocationCode"};

// Holds the generated publication module and its analysed head. Both benchmarks read the same
// file; the folder disappears with the object at the end of the program.
class CPmFile {
 public:
  CPmFile() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/pressel-toc-bench-XXXXXX";
    // On success mkdtemp has written the real folder name into the pattern, which is then copied.
    msFolder = mkdtemp(pattern.data()) ? pattern : std::string();
    msPath = msFolder + "/PMC-BIKE-C3002-00001-00_001-00_EN-US.xml";
    std::ofstream out(msPath, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pm xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/pm.xsd\">\n"
           "<identAndStatusSection><pmAddress><pmIdent><pmCode modelIdentCode=\"BIKE\" pmIssuer=\"C3002\" "
           "pmNumber=\"00001\" pmVolume=\"00\"/><language languageIsoCode=\"en\" countryIsoCode=\"US\"/>"
           "<issueInfo issueNumber=\"001\" inWork=\"00\"/></pmIdent><pmAddressItems><issueDate year=\"2024\" "
           "month=\"05\" day=\"17\"/><pmTitle>Bike</pmTitle></pmAddressItems></pmAddress><pmStatus "
           "issueType=\"new\"/></identAndStatusSection>\n<content>\n";
    // Numbers the references through all chapters and sections, 50 x 10 x 10 = 5000. Chapter 3,
    // section 4, reference 5 is number 345 and gets systemCode 13, subSystemCode 4 and assyCode
    // 15, so no two references share a code.
    int n = 0;
    for (int chapter = 0; chapter < 50; ++chapter) {
      out << "<pmEntry><pmEntryTitle>Chapter " << chapter << "</pmEntryTitle>\n";
      for (int section = 0; section < 10; ++section) {
        out << "<pmEntry><pmEntryTitle>Section " << section << "</pmEntryTitle>\n";
        for (int ref = 0; ref < 10; ++ref, ++n)
          out << "<dmRef><dmRefIdent><dmCode modelIdentCode=\"BIKE\" systemDiffCode=\"A\" systemCode=\""
              << 10 + chapter << "\" subSystemCode=\"" << section << "\" subSubSystemCode=\"0\" assyCode=\""
              << 10 + ref << "\" disassyCode=\"00\" disassyCodeVariant=\"A\" infoCode=\"040\" "
              << "infoCodeVariant=\"A\" itemLocationCode=\"D\"/><issueInfo issueNumber=\"001\" inWork=\"00\"/>"
              << "</dmRefIdent><dmRefAddressItems><dmTitle><techName>Front wheel " << n
              << "</techName><infoName>Description</infoName></dmTitle></dmRefAddressItems></dmRef>\n";
        out << "</pmEntry>\n";
      }
      out << "</pmEntry>\n";
    }
    out << "</content>\n</pm>\n";
    // The file must be closed before the head is analysed, since part of the text could otherwise
    // still sit in the stream's buffer.
    out.close();
    // The head is analysed here once and handed to every read later, which keeps the analysis out
    // of the timing.
    mpHead = std::make_unique<CFileHead>(sUtf8ToUtf16(msPath));
    // The cast gives the null pointer a definite type for choosing the overload.
    mpHead->oAnalyse(static_cast<CMessage::CBlock*>(nullptr));
  }
  ~CPmFile() {
    // The variant with an error code does not throw when the folder cannot be removed, as a
    // destructor must not let an exception out.
    std::error_code ec;
    std::filesystem::remove_all(msFolder, ec);
  }
  std::string msFolder;
  std::string msPath;
  std::unique_ptr<CFileHead> mpHead;
};

// Built on first use, so writing the file and analysing its head fall before the timed loop of the
// benchmark that comes first.
const CPmFile& rFile() {
  static const CPmFile file;
  return file;
}

std::wstring sText(xmlNodePtr node) {
  xmlChar* text = xmlNodeGetContent(node);
  std::wstring wide = sUtf8ToUtf16(reinterpret_cast<const char*>(text));
  xmlFree(text);
  return wide;
}

// Null means that the attribute is missing and yields an empty string. Walk relies on this,
// because it asks each code element for all eleven names whether it has them or not.
std::wstring sAttribute(xmlNodePtr node, const char* name) {
  xmlChar* value = xmlGetProp(node, BAD_CAST name);
  std::wstring wide = value != nullptr ? sUtf8ToUtf16(reinterpret_cast<const char*>(value)) : std::wstring();
  xmlFree(value);
  return wide;
}

// The type is compared first, so a text or comment node can never match by its name.
bool oNamed(xmlNodePtr node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name);
}

// The texts and attributes the reader takes, into wide strings.
void Walk(xmlNodePtr node, std::vector<std::wstring>& out) {
  // Elements that yield a value are not searched further; all others are only passed through. One
  // dmRef gives four values: the code, the issue, the technical name and the information name. The
  // walk starts at the root, so the title, code and issue of the publication module itself are
  // collected too.
  for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
    if (oNamed(child, "pmEntryTitle") || oNamed(child, "pmTitle") || oNamed(child, "techName") ||
        oNamed(child, "infoName")) {
      out.push_back(sText(child));
    } else if (oNamed(child, "dmCode") || oNamed(child, "pmCode")) {
      std::wstring code;
      // A hyphen follows every part, the last included: the reference above becomes
      // "BIKE-A-13-4-0-15-00-A-040-A-D-". A pmCode has only the first of these attributes, so it
      // gives "BIKE" and eleven hyphens.
      for (const char* name : kCodeAttributes) code += sAttribute(child, name) + L"-";
      out.push_back(code);
    } else if (oNamed(child, "issueInfo")) {
      out.push_back(sAttribute(child, "issueNumber") + L"-" + sAttribute(child, "inWork"));
    } else if (child->type == XML_ELEMENT_NODE) {
      Walk(child, out);
    }
  }
}

// Each pass constructs an empty entry for the path, fills it with oRead and destroys it again, all
// within the timing. Only the head is reused.
void BM_TocReadPm41(benchmark::State& state) {
  const CPmFile& file = rFile();
  const std::wstring path = sUtf8ToUtf16(file.msPath);
  for (auto _ : state) {
    CTocEntryPM toc(nullptr, nullptr, path);
    toc.oRead(false, false, file.mpHead.get());
    benchmark::DoNotOptimize(toc.rvGetTOC().size());
  }
}
BENCHMARK(BM_TocReadPm41)->Unit(benchmark::kMillisecond);

// The file is parsed anew and freed in every pass, so that opening and parsing count here as well.
void BM_TocReadBareLibxml2(benchmark::State& state) {
  const CPmFile& file = rFile();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadFile(file.msPath.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    std::vector<std::wstring> values;
    Walk(xmlDocGetRootElement(doc), values);
    benchmark::DoNotOptimize(values.size());
    xmlFreeDoc(doc);
  }
}
BENCHMARK(BM_TocReadBareLibxml2)->Unit(benchmark::kMillisecond);
}  // namespace toc_reader_bench
