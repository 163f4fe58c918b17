// BREX documents loaded ahead, beside the run's other steps: the parse that
// takes them says and reads the same as one that loads them itself.
#include "brex/brex_fixture.h"
#include "brex/brex_document_preload.h"

#include <fstream>
#include <sstream>

namespace brex_document_preload_test {
using namespace brex_fixture;

// What a collection of the inputs said and read: the messages in order and
// per BREX its parse state and object rules.
struct SOutcome {
  std::vector<std::wstring> vMessages;
  std::vector<std::wstring> vBrexes;
  bool operator==(const SOutcome&) const = default;
};

// One run of the inputs below its own folder.
class CCollection : public BrexRunTest {
 public:
  void TestBody() override {}
  // A schema folder of its own whose BREX schema's compile has something to
  // say (an exclusion pattern it cannot rewrite).
  void AddSayingSchema() {
    const std::string folder = mDir.sPath("dtd/S1000D-Schema/S1000D_4-1");
    std::ifstream in(folder + "/brex.xsd");
    std::stringstream text;
    text << in.rdbuf();
    std::string schema = text.str();
    schema.insert(schema.rfind("</xs:schema>"),
                  "<xs:simpleType name=\"sayingType\"><xs:restriction base=\"xs:string\">"
                  "<xs:pattern value=\"[a-z-[aeiou]]+\"/></xs:restriction></xs:simpleType>");
    std::filesystem::create_directories(folder + "-A");
    std::ofstream(folder + "-A/brex.xsd") << schema;
  }
  SOutcome Collect(bool ahead) {
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(4);
    CFileList& list = *mRun.pCGetFileList();
    list.FillList(sToWString(mDir.sPath("in")), false);
    list.FillList(sToWString(mDir.sPath("dtd/BREX")), false);
    list.Analyse(mRun.pCGetDataSet(), false);
    std::vector<const CFileHead*> brexes;
    for (const CFileHead* head : vSortedHeads())
      if (head->eGetModType() == BREX) brexes.push_back(head);
    if (ahead) mRun.pCGetDataSet()->PreloadBrexDocuments(brexes);
    for (const CFileHead* head : brexes) mRun.pCGetDataSet()->AddBrex(head);
    mRun.pCGetDataSet()->LinkBrexes();
    SOutcome outcome;
    const std::wstring folder = sToWString(mDir.sPath(""));
    for (const SMsgEvent& e : mListener.mvEvents) {
      std::wstring text = e.sText;
      for (std::size_t at; (at = text.find(folder)) != std::wstring::npos;) text.replace(at, folder.size(), L"<dir>");
      outcome.vMessages.push_back(std::to_wstring(e.eType) + L" " + std::to_wstring(e.uId) + L" " + text);
    }
    for (const auto& brex : mRun.pCGetDataSet()->rvGetBrexes()) {
      std::wstring state = brex->rsGetDMC() + L" parsed " + std::to_wstring(brex->oIsParsed()) + L" defect " +
                           std::to_wstring(brex->uGetDefect());
      for (const auto& [type, rules] : brex->rmGetObjRules())
        for (const auto& [path, rule] : rules) state += L" " + std::to_wstring(type) + L":" + path;
      outcome.vBrexes.push_back(state);
    }
    return outcome;
  }

  // The inputs of every kind the parse meets: rules and ranges, a chain, a
  // deleted module, a missing schema, a broken module, two of one DMC, a
  // system module, and a schema whose compile says something.
  void AddInputs() {
    AddSayingSchema();
    Add("a.xml", sBrex4("AAA", "SYS",
                        sContext4("", sRule4("R1", "//para/@color", "1",
                                             sVal4("single", "co01", "red") + sVal4("range", "co51", "co53") +
                                                 sVal4("pattern", "[a-z", "bad pattern")))));
    Add("b.xml", sBrex4("AAA", "SYS", sContext4("", sRule4("R2", "//para/@size", "1"))));
    Add("deleted.xml", sBrex4("DEL", "DEL", "", "deleted"));
    std::string noSchema = sBrex4("NOXSD", "NOXSD", "");
    noSchema.replace(noSchema.find("S1000D_4-1"), 10, "S1000D_4-2");
    Add("noschema.xml", noSchema);
    Add("broken.xml", sNotWellFormed(sBrex4("BROKEN", "BROKEN", "")));
    std::string saying = sBrex4("SAY", "SAY", sContext4("", sRule4("R3", "//warning", "0")));
    saying.replace(saying.find("S1000D_4-1"), 10, "S1000D_4-1-A");
    Add("saying.xml", saying);
    AddSystem("sys.xml", sBrex4("SYS", "SYS", sContext4("", sRule4("S1", "//caution", "1"))));
  }
};

TEST(BrexPreload, TheParseOfDocumentsLoadedAheadSaysAndReadsTheSame) {
  SOutcome inPlace;
  {
    CCollection run;
    run.AddInputs();
    inPlace = run.Collect(false);
  }
  ASSERT_FALSE(inPlace.vBrexes.empty());
  // The schema's own message, said once by the parse that compiled it.
  EXPECT_EQ(std::count_if(inPlace.vMessages.begin(), inPlace.vMessages.end(),
                          [](const std::wstring& m) { return m.find(L" 36811 ") != std::wstring::npos; }),
            1);
  for (int round = 0; round < 3; ++round) {
    CCollection run;
    run.AddInputs();
    EXPECT_EQ(run.Collect(true), inPlace) << round;
  }
}

class BrexPreloadTest : public BrexRunTest {};

TEST_F(BrexPreloadTest, DocumentsNobodyTakesAreDroppedAndTakenOnlyOnce) {
  Add("a.xml", sBrex4("AAA", "AAA", ""));
  Add("b.xml", sBrex4("BBB", "BBB", ""));
  CFileList& list = *mRun.pCGetFileList();
  list.FillList(sToWString(mDir.sPath("in")), false);
  list.Analyse(mRun.pCGetDataSet(), false);
  const std::vector<const CFileHead*> heads = vSortedHeads();
  ASSERT_EQ(heads.size(), 2u);
  pressel_brex::PreloadDocuments(heads);
  const std::wstring file = heads.front()->rsGetFileComplete();
  std::future<CXmlDocument> taken = pressel_brex::TakePreloadedDocument(file);
  ASSERT_TRUE(taken.valid());
  EXPECT_TRUE(taken.get());
  EXPECT_FALSE(pressel_brex::TakePreloadedDocument(file).valid());
  EXPECT_FALSE(pressel_brex::TakePreloadedDocument(L"/nowhere.xml").valid());
  pressel_brex::DropPreloadedDocuments();
  EXPECT_FALSE(pressel_brex::TakePreloadedDocument(heads.back()->rsGetFileComplete()).valid());
}

}  // namespace brex_document_preload_test
