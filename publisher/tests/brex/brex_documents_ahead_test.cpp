// BREX documents loaded ahead beside the one being read: the same documents
// and failures as loaded in their turn, and a run's messages in the order of
// a run on one core.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>

#include "brex/brex_documents_ahead.h"
#include "brex/brex_fixture.h"
#include "brex/brex_names.h"
#include "library/message_ids.h"
#include "pressel/messages.h"

namespace brex_documents_ahead_test {
using namespace brex_fixture;

// Rules drawn from a seed: valid ones, and with errors where asked for (an
// unknown flag, a path that does not compile, a value given twice, a
// pattern that does not compile).
std::string sDrawnRules(std::mt19937& draw, bool faulty) {
  std::string text;
  const int rules = 20 + static_cast<int>(draw() % 30);
  for (int i = 0; i < rules; ++i) {
    const std::string n = std::to_string(draw() % 60);
    const int kind = faulty ? static_cast<int>(draw() % 6) : 0;
    const std::string value = sVal4("single", "v" + std::to_string(draw() % 5), "T" + n);
    switch (kind) {
      case 1: text += sRule4("F" + n, "//p" + n + "/@f", "7", value); break;
      case 2: text += sRule4("X" + n, "//p" + n + "[@x", "1", value); break;
      case 3: text += sRule4("D" + n, "//p" + n + "/@d", "1", value + value); break;
      case 4: text += sRule4("P" + n, "//p" + n + "/@q", "1", sVal4("pattern", "(a", "T")); break;
      default: text += sRule4(draw() % 2 ? "" : "R" + n, "//p" + n + "/@v", std::to_string(draw() % 3), value);
    }
  }
  return text;
}

// The schema folders a BREX module may name besides the one of the fixture,
// by what their lookup does: writes a Major (an exclusion pattern) and
// compiles, finds no file, throws (not well formed).
const char* const kSchemaFolders[] = {"S1000D_4-1", "S1000D_4-1-X", "S1000D_4-1-M", "S1000D_4-1-B"};
const char kExclusionBrexXsd[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
    "<xs:simpleType name=\"code\"><xs:restriction base=\"xs:string\"><xs:pattern value=\"[A-Z-[O]]\"/>"
    "</xs:restriction></xs:simpleType><xs:element name=\"dmodule\"><xs:complexType><xs:sequence>"
    "<xs:any minOccurs=\"0\" maxOccurs=\"unbounded\" processContents=\"lax\"/></xs:sequence>"
    "<xs:anyAttribute processContents=\"lax\"/></xs:complexType></xs:element></xs:schema>";

// A chain of BREX modules drawn from a seed, each referencing the next (the
// last, a system one, itself), some with faulty rules, one of the later ones
// not well formed, one deleted; its modules' file names in their drawn order.
// With mixedSchemas each module names one of kSchemaFolders.
struct SDrawnChain : BrexRunTest {
  void TestBody() override {}

  std::vector<std::string> vWriteChain(unsigned seed, bool mixedSchemas = false) {
    std::mt19937 draw(seed);
    const int count = 3 + static_cast<int>(draw() % 4);
    const int broken = 1 + static_cast<int>(draw() % (count - 1));
    const int deleted = static_cast<int>(draw() % count);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      const std::string modelic = "M" + std::string(1, static_cast<char>('A' + i));
      const std::string parent = i + 1 < count ? "M" + std::string(1, static_cast<char>('A' + i + 1)) : modelic;
      // The first and every third are faulty: errors in more than one module.
      const bool faulty = i % 3 == 0 || draw() % 2 == 0;
      std::string contexts = sContext4("", sDrawnRules(draw, faulty));
      if (draw() % 2) contexts += sContext4("proced.xsd", sDrawnRules(draw, faulty));
      std::string text = sBrex4(modelic, parent, contexts, i == deleted && i != broken ? "deleted" : "new");
      if (i == broken) text = sNotWellFormed(text);
      if (mixedSchemas) {
        const std::string folder = kSchemaFolders[draw() % std::size(kSchemaFolders)];
        text.replace(text.find("S1000D_4-1/"), 11, folder + "/");
      }
      names.push_back("b" + std::to_string(draw() % 1000) + "_" + std::to_string(i) + ".xml");
      if (i + 1 < count)
        Add(names.back(), text);
      else
        AddSystem(names.back(), text);
    }
    return names;
  }

  // The messages of the collection step on the cores given, as the run
  // writes them: a module's line, then what its reading wrote (on more than
  // one core the modules of another schema than those before them read
  // beside those). The documents are loaded ahead from the end of the
  // analysis on, as a run loads them.
  std::vector<std::wstring> vCollected(unsigned seed, DWORD cores, bool mixedSchemas = false) {
    const std::vector<std::string> names = vWriteChain(seed, mixedSchemas);
    if (mixedSchemas) {
      std::filesystem::create_directories(mDir.sPath("dtd/S1000D-Schema/S1000D_4-1-X"));
      std::filesystem::create_directories(mDir.sPath("dtd/S1000D-Schema/S1000D_4-1-B"));
      mDir.sWrite("dtd/S1000D-Schema/S1000D_4-1-X/brex.xsd", kExclusionBrexXsd);
      mDir.sWrite("dtd/S1000D-Schema/S1000D_4-1-B/brex.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">");
    }
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(cores);
    CFileList& list = *mRun.pCGetFileList();
    list.FillList(sToWString(mDir.sPath("in")), false);
    list.FillList(sToWString(mDir.sPath("dtd/BREX")), false);
    list.Analyse(mRun.pCGetDataSet()->fnAddInputFile(), false);
    EXPECT_EQ(list.rvGetBREXFiles().size(), names.size()) << seed;
    mListener.mvEvents.clear();
    mRun.pCGetDataSet()->LoadBrexesAhead();
    mRun.pCGetDataSet()->AddBrexes(list.rvGetBREXFiles(), [](const CFileHead* head) {
      rCGetMsgInst().Write(MSG_FILE, pressel_msg::kParseBREXModule, head->rsGetFile());
    });
    mRun.pCGetDataSet()->LinkBrexes();
    std::vector<std::wstring> lines = vEventLines(mListener.mvEvents, sToWString(mDir.sPath("")));
    for (const auto& brex : mRun.pCGetDataSet()->rvGetBrexes())
      lines.push_back(brex->rsGetFile() + L" parsed " + std::to_wstring(brex->oIsParsed()) + L" defect " +
                      std::to_wstring(brex->uGetDefect()));
    return lines;
  }
};

// The modules whose reading wrote an error or a major one.
std::size_t uModulesWithErrors(const std::vector<std::wstring>& lines) {
  std::size_t modules = 0;
  bool counted = true;
  for (const std::wstring& line : lines) {
    if (line.rfind(std::to_wstring(MSG_FILE) + L" 36434 ", 0) == 0) counted = false;
    const bool error = line.rfind(std::to_wstring(MSG_ERROR) + L" ", 0) == 0 ||
                       line.rfind(std::to_wstring(MSG_MAJOR) + L" ", 0) == 0;
    if (error && !counted) {
      ++modules;
      counted = true;
    }
  }
  return modules;
}

TEST(BrexDocumentsAheadRun, MessagesOnManyCoresInTheOrderOfOneCore) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::vector<std::wstring> one, many;
    {
      SDrawnChain run;
      one = run.vCollected(seed, 1);
    }
    {
      SDrawnChain run;
      many = run.vCollected(seed, 8);
    }
    EXPECT_GE(uModulesWithErrors(one), 2u) << seed;
    EXPECT_EQ(many, one) << seed;
  }
}

// The lines of the id.
std::size_t uLinesOf(const std::vector<std::wstring>& lines, unsigned id) {
  const std::wstring field = L" " + std::to_wstring(id) + L" ";
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&field](const std::wstring& line) { return line.find(field) != std::wstring::npos; }));
}

// Modules of several schemas, loaded ahead with their schemas looked up
// beside the reading of those before them: what a lookup writes (or, when it
// fails, what the lookup in the module's turn writes) comes where the module
// asks for its schema, as on one core.
TEST(BrexDocumentsAheadRun, SchemaMessagesOnManyCoresInTheOrderOfOneCore) {
  std::size_t incompatible = 0, notFound = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::vector<std::wstring> one, many;
    {
      SDrawnChain run;
      one = run.vCollected(seed, 1, true);
    }
    {
      SDrawnChain run;
      many = run.vCollected(seed, 8, true);
    }
    EXPECT_EQ(many, one) << seed;
    incompatible += uLinesOf(one, 36811);
    notFound += uLinesOf(one, 39014);
  }
  // The drawn schemas wrote on their lookup.
  EXPECT_GT(incompatible, 0u);
  EXPECT_GT(notFound, 0u);
}

// Loaded ahead or in its turn, a module gives the same document, and the
// same failure where it cannot be loaded (not well formed, gone);
// a deleted module or one of another schema is not loaded ahead, and a head
// outside the list is loaded in its turn.
using BrexDocumentsAhead = BrexRunTest;

TEST_F(BrexDocumentsAhead, SameDocumentsAndFailuresAsLoadedInTurn) {
  std::mt19937 draw(7);
  const std::string valid = sBrex4("MA", "MA", sContext4("", sDrawnRules(draw, true)));
  Add("a.xml", valid);
  Add("b.xml", sNotWellFormed(valid));
  Add("c.xml", sBrex4("MC", "MC", sContext4("", sDrawnRules(draw, false))));
  Add("d.xml", valid);
  Add("e.xml", sBrex4("ME", "ME", sContext4("", sDrawnRules(draw, false))));
  Add("f.xml", sBrex4("MF", "MF", sContext4("", sDrawnRules(draw, false)), "deleted"));
  Add("g.xml", sBrex2("MG", "MG", sContext2("", "")));
  CFileList& list = *mRun.pCGetFileList();
  list.FillList(sToWString(mDir.sPath("in")), false);
  list.Analyse(mRun.pCGetDataSet()->fnAddInputFile(), false);
  const std::vector<const CFileHead*> heads = vSortedHeads();
  ASSERT_EQ(heads.size(), 7u);
  const CXmlSchemaCollection schemas = heads.front()->pGetXmlDomSchema(false);
  ASSERT_TRUE(schemas);
  std::filesystem::remove(mDir.sPath("in/d.xml"));  // gone after the analysis

  const auto outcome = [](auto load) {
    try {
      return load().documentElement().sXml();
    } catch (...) {
      std::wstring text;
      EXPECT_TRUE(pressel_brex::oBrexFailureText(std::current_exception(), L"General", text));
      return L"failed: " + text;
    }
  };
  std::vector<std::wstring> inTurn;
  for (const CFileHead* head : heads)
    inTurn.push_back(outcome([&] { return pressel_brex::LoadBrexDocument(schemas, head->rsGetFileComplete()); }));
  for (std::size_t window : {0u, 1u, 3u, 8u}) {
    pressel_brex::CDocumentsAhead ahead(pressel_brex::vAheadFiles({heads.begin() + 1, heads.end()}), window,
                                        pressel_brex::LoadBrexDocument, pressel_brex::LookUpBrexSchemas);
    std::vector<std::wstring> taken;
    for (const CFileHead* head : heads)
      taken.push_back(outcome([&] { return ahead.Load(head, head->rsGetFileComplete(), schemas); }));
    EXPECT_EQ(taken, inTurn) << window;
  }
  EXPECT_EQ(inTurn[1].rfind(L"failed: ", 0), 0u);
  EXPECT_EQ(inTurn[3].rfind(L"failed: ", 0), 0u);
  for (std::size_t valid : {0, 2, 4, 5}) EXPECT_NE(inTurn[valid].rfind(L"failed: ", 0), 0u) << valid;
}

}  // namespace brex_documents_ahead_test
