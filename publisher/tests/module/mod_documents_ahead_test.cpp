// Modules' documents loaded ahead of the parse: the same modules and the
// same messages as a parse that loads each document itself, on one core and
// on several; the window bounds what is loaded ahead.
#include <algorithm>
#include <filesystem>

#include "../module/mod_fixture.h"
#include "dataset/data_set.h"
#include "module/mod_documents_ahead.h"

namespace mod_documents_ahead_test {

// A schema whose compilation writes a message (a pattern it cannot take).
const char kPatternSchema[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <xs:element name=\"dmodule\"><xs:complexType><xs:sequence>\n"
    "    <xs:any processContents=\"lax\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>\n"
    "  </xs:sequence><xs:anyAttribute processContents=\"lax\"/></xs:complexType></xs:element>\n"
    "  <xs:element name=\"bad\"><xs:simpleType><xs:restriction base=\"xs:string\">\n"
    "    <xs:pattern value=\"([a-z-[x]]{1})\"/></xs:restriction></xs:simpleType></xs:element>\n"
    "</xs:schema>\n";

// The kinds of module the job holds: sound ones of several schemas and
// sizes, and those whose load fails.
enum eKind { kSound, kNotWellFormed, kInvalid, kEntityGone, kFileGone, kSchemaWithMessage };

struct SCase {
  eKind kind;
  const char* schema;
  int paragraphs;
};

// The content element of the schema's modules.
std::string sContentOf(const std::string& schema) {
  if (schema == "proced") return "procedure";
  if (schema == "fault") return "faultReporting";
  return "description";
}

const SCase kCases[] = {
    {kSound, "descript", 40},     {kNotWellFormed, "descript", 3}, {kSound, "proced", 200},
    {kInvalid, "descript", 5},    {kSound, "descript", 1},          {kEntityGone, "descript", 2},
    {kSound, "proced", 60},       {kFileGone, "descript", 10},      {kSchemaWithMessage, "fault", 4},
    {kSound, "proced", 25},
};

class ModDocumentsAheadTest : public mod_test::ModTest {
 public:
  void TestBody() override {}

  // The heads of the cases' modules, written and analysed; the gone one's
  // file removed after the analysis.
  std::vector<const CFileHead*> vWriteModules() {
    mDir.sWrite("dtd/S1000D-Schema/S1000D_4-1/fault.xsd", kPatternSchema);
    std::vector<const CFileHead*> heads;
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      const SCase& c = kCases[i];
      std::string paragraphs;
      for (int p = 0; p < c.paragraphs; ++p) paragraphs += "<para>Paragraph " + std::to_string(p) + " of " + std::to_string(i) + "</para>\n";
      if (c.kind == kInvalid) paragraphs += "<bad>not a number</bad>";
      if (c.kind == kEntityGone) paragraphs += "<para>&gone;</para>";
      const std::string subset = c.kind == kEntityGone ? "<!ENTITY gone SYSTEM \"gone.xml\">" : "";
      std::string text = mod_test::sModule41(
          {c.schema, "<" + sContentOf(c.schema) + ">" + paragraphs + "</" + sContentOf(c.schema) + ">", subset, "new"});
      const std::string code = "0" + std::to_string(10 + i);
      text.replace(text.find("infoCode=\"041\""), 14, "infoCode=\"" + code + "\"");
      if (c.kind == kNotWellFormed) text.replace(text.find("</content>"), 10, "</contents>");
      const std::string file = "DMC-S1000DBIKE-AAA-D00-00-00-00AA-" + code + "A-D_002-01_EN-US.xml";
      heads.push_back(&rHead(file, text));
      if (c.kind == kFileGone) std::filesystem::remove(mDir.sPath("in/" + file));
    }
    return heads;
  }

  // The messages of the parse on the cores, with the documents loaded ahead
  // or not, and each module's outcome.
  std::vector<std::wstring> vParsed(DWORD cores, bool ahead) {
    const std::vector<const CFileHead*> heads = vWriteModules();
    CPubDataSet& set = *mRun.pCGetDataSet();
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(cores);
    for (const CFileHead* head : heads) EXPECT_NE(set.pCAddModule(head, nullptr), nullptr) << head->rsGetFile();
    CRecordingListener listener;
    if (ahead) {
      set.LoadModulesAhead(heads);
      pressel_mod::CModuleDocumentsAhead* documents = set.pGetModuleDocumentsAhead();
      EXPECT_EQ(documents != nullptr, cores > 1);
      if (documents != nullptr) {
        documents->WaitUntilLoaded();
        EXPECT_EQ(documents->uGetLoaded(), heads.size());
        // What the parse reads of a sound module is what was loaded ahead.
        for (std::size_t i = 0; i < heads.size(); ++i)
          if (kCases[i].kind == kSound) std::filesystem::remove(sToString(heads[i]->rsGetFileComplete()));
      }
    }
    set.ParseModules();
    std::vector<std::wstring> lines = vEventLines(listener.mvEvents, sToWString(mDir.sPath("")));
    for (const CMod* module : set.rvGetMods()) lines.push_back(L"parsed " + module->pGetFileHead()->rsGetFile());
    return lines;
  }
};

bool oIsSchemaLine(const std::wstring& line) { return line.find(L"Exclusion Pattern") != std::wstring::npos; }

TEST(ModDocumentsAhead, SameModulesAndMessagesAsLoadedInTheParse) {
  for (DWORD cores : {1u, 2u, 4u}) {
    std::vector<std::wstring> own, ahead;
    {
      ModDocumentsAheadTest run;
      own = run.vParsed(cores, false);
    }
    {
      ModDocumentsAheadTest run;
      ahead = run.vParsed(cores, true);
    }
    // The failed loads are reported and their modules left out.
    EXPECT_EQ(std::count_if(own.begin(), own.end(), [](const std::wstring& l) { return l.rfind(L"parsed ", 0) == 0; }), 6)
        << cores;
    // The schema's message comes out once, where the parse begins when the
    // schema was looked up ahead; all else in the same order.
    EXPECT_EQ(std::count_if(own.begin(), own.end(), oIsSchemaLine), 1) << cores;
    EXPECT_EQ(std::count_if(ahead.begin(), ahead.end(), oIsSchemaLine), 1) << cores;
    std::erase_if(own, oIsSchemaLine);
    std::erase_if(ahead, oIsSchemaLine);
    EXPECT_EQ(ahead, own) << cores;
  }
}

// Loaded ahead, a document is the one the parse would load, with its
// failure where it does not load; the window of documents and bytes bounds
// how many are loaded, one at the least when bytes alone stop them.
TEST(ModDocumentsAhead, WindowBoundsTheDocumentsLoaded) {
  ModDocumentsAheadTest run;
  const std::vector<const CFileHead*> heads = run.vWriteModules();
  const auto outcome = [](bool loaded, const CXmlDocument& document) {
    return loaded ? document.documentElement().sXml() : L"failed: " + document.parseError().sReason;
  };
  std::vector<std::wstring> own;
  for (const CFileHead* head : heads) {
    CXmlDocument document;
    const bool loaded = pressel_mod::oLoadModuleDocument(*head, head->pGetXmlDomSchema(false), document);
    own.push_back(outcome(loaded, document));
  }
  std::vector<pressel_mod::CModuleDocumentsAhead::SModule> modules;
  for (const CFileHead* head : heads) modules.push_back({head, 100});
  const std::size_t all = heads.size();
  const struct {
    std::size_t documents;
    std::uint64_t bytes;
    std::size_t threads;
    std::size_t loaded;
  } windows[] = {{0, 1000, 3, 0}, {3, 100000, 3, 3}, {100, 250, 2, 2}, {100, 50, 3, 1}, {100, 100000, 1, all},
                 {100, 100000, 4, all}};
  for (const auto& window : windows) {
    pressel_mod::CModuleDocumentsAhead ahead(modules, window.threads, {window.documents, window.bytes});
    ahead.WaitUntilLoaded();
    EXPECT_EQ(ahead.uGetLoaded(), window.loaded) << window.documents << " " << window.bytes;
    std::size_t taken = 0;
    for (std::size_t i = 0; i < heads.size(); ++i) {
      CXmlDocument document;
      bool loaded = false;
      if (!ahead.oTake(heads[i], document, loaded)) continue;
      ++taken;
      EXPECT_EQ(outcome(loaded, document), own[i]) << i;
      EXPECT_FALSE(ahead.oTake(heads[i], document, loaded)) << i;  // taken once
    }
    EXPECT_EQ(taken, window.loaded);
  }
}

}  // namespace mod_documents_ahead_test
