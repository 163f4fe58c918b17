// Sequential lists, cascades of paragraphs and steps, and the module's
// applicability objects with their references.
#include <gtest/gtest.h>

#include <functional>

#include "library/message_ids.h"
#include "mod_fixture.h"
#include "module/mod_types.h"
#include "pressel/run.h"
#include "tags/tag_applic.h"
#include "tags/tag_proc.h"

namespace mod_test {

// A description module whose cascade hook runs the builder a test chooses.
class CCascadeProbe : public CModDesc {
 public:
  using FHook = std::function<void(CCascadeProbe&, const CXmlNode&)>;
  // Head and run are set here because oParse works on the finished probe; both must outlive it.
  CCascadeProbe(const CFileHead* head, CPubMainBase* run, FHook hook) : mHook(std::move(hook)) {
    mpCFileHead = head;
    mpRun = run;
  }
  // The probe owns the cascades that the builders append to mvpCascades as plain pointers. A hook
  // that passes another vector must free them itself.
  ~CCascadeProbe() override {
    for (CTagCascade* cascade : mvpCascades) delete cascade;
  }
  // Reached during CMod::oParse, so the hook sees a module whose root already exists and can pass
  // pRoot() as parent.
  void ParseCascade(const CXmlNode& typeElement) override { mHook(*this, typeElement); }
  using CMod::AddCasc;
  using CMod::AddCascRec;
  CTagElement* pRoot() { return mpCRoot; }

  std::vector<CTagCascade*> mvpCascades;

 private:
  FHook mHook;
};

class ModCascadesTest : public ModTest {
 protected:
  // A copy by value of what the tests compare, since the cascades themselves are deleted with the
  // probe.
  struct SCascade {
    std::wstring sLinkNum;
    int iLevel;
    std::size_t uChildren;
    bool operator==(const SCascade& other) const {
      return sLinkNum == other.sLinkNum && iLevel == other.iLevel && uChildren == other.uChildren;
    }
  };
  // Parses the text with a fresh probe and returns its cascades in the order they were appended.
  // Everything is copied out before the probe goes out of scope.
  std::vector<SCascade> vCascades(const std::string& file, const std::string& text, CCascadeProbe::FHook hook) {
    CCascadeProbe probe(&rHead(file, text), &mRun, std::move(hook));
    // EXPECT, not ASSERT: the fatal form returns without a value and does not compile in a
    // function with a result.
    EXPECT_TRUE(CMod::oParse(&probe));
    std::vector<SCascade> out;
    for (const CTagCascade* c : probe.mvpCascades) out.push_back({c->sGetLinkNum(), c->miLevel, c->rvGetChildren().size()});
    return out;
  }
};

// With wrapper 46, the two steps inside proceduralStepAlts share the number 2 and the step after
// them gets 3. In nowrapper.xml the same kind of group is read with 390 as wrapper, so its steps
// count on as 2 and 3.
TEST_F(ModCascadesTest, NestedCascadesNumberLevelByLevel) {
  struct SCase {
    const char* file;
    std::string text;
    // Cast to CTag::eName below: the element that becomes a cascade, and the wrapper whose
    // children share one number.
    unsigned name, wrapper;
    std::vector<std::wstring> numbers;
  } cases[] = {
      {"paras.xml",
       sModule23({"descript", "<descript><para0>A<subpara1>B</subpara1><subpara1>C</subpara1></para0><para0>D</para0>"
                              "</descript>", ""}),
       34, 390, {L"1", L"1.1", L"1.2", L"2"}},
      {"alts.xml",
       sModule41({"descript", "<description><proceduralStep/><proceduralStepAlts><proceduralStep/><proceduralStep/>"
                              "</proceduralStepAlts><proceduralStep/></description>", ""}),
       45, 46, {L"1", L"2", L"2", L"3"}},
      // A new wrapper starts a new number.
      {"twoalts.xml",
       sModule41({"descript", "<description><proceduralStep/><proceduralStepAlts><proceduralStep/><proceduralStep/>"
                              "</proceduralStepAlts><proceduralStepAlts><proceduralStep/></proceduralStepAlts>"
                              "<proceduralStep/></description>", ""}),
       45, 46, {L"1", L"2", L"2", L"3", L"4"}},
      {"nowrapper.xml",
       sModule41({"descript", "<description><proceduralStep/><proceduralStepAlts><proceduralStep/><proceduralStep/>"
                              "</proceduralStepAlts></description>", ""}),
       45, 390, {L"1", L"2", L"3"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::wstring> numbers;
    for (const SCascade& s : vCascades(c.file, c.text, [&](CCascadeProbe& m, const CXmlNode& type) {
           // The recursion starts below the root at level 0. The lambda holds the row by
           // reference, which is fine because it runs before vCascades returns.
           m.AddCascRec(type, CTag::eName(c.name), CTag::eName(c.wrapper), m.pRoot(), 0, L"", eXREFPara, m.mvpCascades);
         }))
      numbers.push_back(s.sLinkNum);
    EXPECT_EQ(numbers, c.numbers);
  }
  // The first row's text again, now with level and child count. The order is depth first: "1" has
  // two children at level 1, which come before "2".
  const auto paras = vCascades("levels.xml", cases[0].text, [](CCascadeProbe& m, const CXmlNode& type) {
    m.AddCascRec(type, CTag::eName(34), CTag::eName(390), m.pRoot(), 0, L"", eXREFPara, m.mvpCascades);
  });
  EXPECT_EQ(paras, (std::vector<SCascade> {{L"1", 0, 2}, {L"1.1", 1, 0}, {L"1.2", 1, 0}, {L"2", 0, 0}}));
}

TEST_F(ModCascadesTest, FlatSelectionsNestByTheirEnclosingCascades) {
  const std::string text =
      sModule23({"descript", "<descript><para0>X<subpara1>Y</subpara1><subpara1>Z</subpara1></para0><para0>W</para0>"
                             "</descript>", ""});
  EXPECT_EQ(vCascades("deep.xml", text,
                      [](CCascadeProbe& m, const CXmlNode& type) {
                        // Without a parent, AddCasc looks for the enclosing cascade: the para with
                        // Y lies in the first para0, so it becomes that cascade's child with
                        // number 1.1 and level 1, although level 0 was passed.
                        m.AddCasc(type, CTag::eName(74), nullptr, 0, eXREFPara, m.mvpCascades, true);
                      }),
            (std::vector<SCascade> {{L"1", 0, 2}, {L"1.1", 1, 0}, {L"1.2", 1, 0}, {L"2", 0, 0}}));
  // With the root as parent: the given level and the position as number.
  EXPECT_EQ(vCascades("root.xml", text,
                      [](CCascadeProbe& m, const CXmlNode& type) {
                        // The same para with Y now gets 2 instead of 1.1, and no cascade has
                        // children, since nesting is not looked at.
                        m.AddCasc(type, CTag::eName(74), m.pRoot(), 3, eXREFPara, m.mvpCascades, true);
                      }),
            (std::vector<SCascade> {{L"1", 3, 0}, {L"2", 3, 0}, {L"3", 3, 0}, {L"4", 3, 0}}));
}

// The prefix of an inner list is the number of the item that holds it. Item b is the second of the
// outer list, so its list has "2."; c is the first in there, so the innermost list has "2.1.".
TEST_F(ModCascadesTest, ListsNestWithLevelsAndPrefixes) {
  struct SCase {
    const char* file;
    std::string text;
  } cases[] = {
      {"lists23.xml", sModule23({"descript", "<descript><para0><seqlist><item>a</item><item>b<seqlist><item>c<seqlist>"
                                             "<item>d</item></seqlist></item></seqlist></item></seqlist></para0></descript>", ""})},
      {"lists41.xml", sModule41({"descript", "<description><sequentialList><listItem>a</listItem><listItem>b"
                                             "<sequentialList><listItem>c<sequentialList><listItem>d</listItem>"
                                             "</sequentialList></listItem></sequentialList></listItem></sequentialList>"
                                             "</description>", ""})},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.file);
    std::unique_ptr<CMod> module = pParsed(c.file, c.text);
    ASSERT_TRUE(module);
    const auto& lists = module->rvGetSeqLists();
    // Fatal, because the loop below reads three lists by index.
    ASSERT_EQ(lists.size(), 3u);
    const int levels[] = {0, 1, 2};
    const wchar_t* prefixes[] = {L"", L"2.", L"2.1."};
    const std::size_t items[] = {2, 1, 1};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(lists[i]->miLevel, levels[i]);
      EXPECT_EQ(lists[i]->msNumPrefix, prefixes[i]);
      EXPECT_EQ(lists[i]->rvGetItems().size(), items[i]);
    }
    // Prefix "2.1." plus position 1.
    EXPECT_EQ(lists[2]->rvGetItems()[0]->sGetLinkNum(), L"2.1.1");
  }
}

TEST_F(ModCascadesTest, StatusApplicabilityPairsModelsAndReferencesMarkUse) {
  std::string text = sModule23(
      {"descript", "<descript><para0><title>T</title><para refapplic=\"i1\">x</para><para refapplic=\"m\">y</para>"
                   "<para><applic><model model=\"ALL2\"/></applic>z</para></para0></descript>", ""});
  // sModule23 is given no status content here, so it is spliced in before the closing tag. Without
  // that tag, find would give npos and insert would throw.
  text.insert(text.find("</status>"),
              "<applic id=\"m\"><model model=\"ALL1\"/></applic><inlineapplics><applic id=\"i1\">"
              "<model model=\"INLINE2\"/></applic><applic id=\"i2\"><model model=\"INLINE2\"/></applic></inlineapplics>");
  CRecordingListener listener;
  bool result = false;
  std::unique_ptr<CMod> module = pParsed("status.xml", text, &result);
  ASSERT_TRUE(module);
  EXPECT_TRUE(result);
  const CTagApplic* main = module->pGetApplic();
  ASSERT_NE(main, nullptr);
  // Checked first, or two null pointers would pass as a pair in the comparison below.
  ASSERT_NE(main->pCGetModelBez1(), nullptr);
  const auto& inlines = module->rvpGetInlineApplics();
  ASSERT_EQ(inlines.size(), 3u) << "the content's applic joined the group";
  EXPECT_EQ(inlines[0]->rsGetId(), L"i1");
  // The model of i1 points to the very model object of the status applicability, not to an equal
  // one.
  EXPECT_EQ(inlines[0]->rvGetModels()[0]->pCGetAndModel(), main->pCGetModelBez1());
  EXPECT_EQ(inlines[0]->iGetLinkState(), 0) << "referenced";
  // No refapplic names i2, so it stays unused.
  EXPECT_TRUE(inlines[1]->oIsStateUnused());
  // The applic taken from the third paragraph counts as referenced by the paragraph it stood in.
  EXPECT_EQ(inlines[2]->iGetLinkState(), 0);
  // The id "m" exists but belongs to the status applicability itself. That has its own message,
  // apart from those for an unknown id and for the id of some other element, which must stay away.
  EXPECT_TRUE(listener.oHas(MSG_ERROR, pressel_msg::kRefapplicRefersApplicInsteadInlineapplics));
  EXPECT_FALSE(listener.oHas(MSG_ERROR, pressel_msg::kRefapplicNotFoundGivenInlineapplics));
  EXPECT_FALSE(listener.oHas(MSG_ERROR, pressel_msg::kRefapplicRefersInsteadInlineapplics));
}

}  // namespace mod_test
