// The cascade of BREX chains: order of the inherited rules, module types,
// flags and values of merged rules, missing parents and cycles.
#include <random>

#include "brex/brex_fixture.h"
#include "library/message_ids.h"

namespace brex_cascade_test {
using namespace brex_fixture;

using BrexCascadeTest = BrexRunTest;

const CBrexObjRule& rRule(const CBrex& brex, eModType type, const std::wstring& path) {
  static const CBrexObjRule none;
  auto rules = brex.rmGetObjRules().find(type);
  if (rules == brex.rmGetObjRules().end() || rules->second.count(path) == 0) {
    ADD_FAILURE() << "no rule " << sToString(path) << " for type " << type;
    return none;
  }
  return rules->second.at(path);
}

TEST_F(BrexCascadeTest, ChainOfThreeInheritsParentRulesFirst) {
  // A -> B -> C, C references itself; files in the order A, B, C.
  Add("a.xml", sBrex4("AAA", "BBB",
                      sContext4("", sRule4("RA", "//para/@color", "2", sVal4("single", "co51", "red"))) +
                          sContext4("proced.xsd", sRule4("PA", "//step", "0"))));
  Add("b.xml", sBrex4("BBB", "CCC", sContext4("", sRule4("RB", "//para/@color", "1", sVal4("single", "co52", "")))));
  Add("c.xml", sBrex4("CCC", "CCC",
                      sContext4("", sRule4("RC", "//para/@color", "2", sVal4("single", "co53", ""))) +
                          sContext4("descript.xsd", sRule4("DC", "//levelledPara", "1"))));
  Collect();
  const CBrex& a = rBrex(sDmc("AAA"));
  const CBrex& b = rBrex(sDmc("BBB"));
  const CBrex& c = rBrex(sDmc("CCC"));
  EXPECT_TRUE(c.oIsFinalBrex());
  EXPECT_TRUE(a.oIsStartBrex());
  EXPECT_FALSE(b.oIsStartBrex());
  EXPECT_FALSE(c.oIsStartBrex());
  EXPECT_FALSE(a.oIsBrexDefect());
  for (const CBrex* brex : {&a, &b, &c}) EXPECT_TRUE(brex->rsGetBrexRef().empty());
  // The sources in chain order: C, then B, then A.
  const CBrexObjRule& colour = rRule(a, NONE, L"//para/@color");
  EXPECT_EQ(colour.mvSources, (std::vector<std::wstring>{sDmc("CCC") + L" / RC", sDmc("BBB") + L" / RB",
                                                         sDmc("AAA") + L" / RA"}));
  EXPECT_EQ(colour.miFlag, 1);  // 2 in C, 1 in B
  EXPECT_EQ(colour.mmValues.size(), 3u);
  // A has no descript rules: a copy of its key-0 rules plus C's descript rules.
  EXPECT_EQ(rRule(a, DESCRIPT, L"//levelledPara").miFlag, 1);
  EXPECT_EQ(rRule(a, DESCRIPT, L"//para/@color").mvSources.size(), 3u);
  // A's procedure rules gain the key-0 rules of the chain.
  EXPECT_EQ(rRule(a, PROCED, L"//para/@color").mvSources.size(), 3u);
  EXPECT_EQ(rRule(a, PROCED, L"//step").miFlag, 0);
  // First the message for B and C, then for A and B.
  EXPECT_EQ(vTexts(pressel_msg::kEvaluationBREXCascade), (std::vector<std::wstring>{
                               L"Evaluation of BREX cascade: " + sDmc("BBB") + L" => " + sDmc("CCC"),
                               L"Evaluation of BREX cascade: " + sDmc("AAA") + L" => " + sDmc("BBB")}));
}

TEST_F(BrexCascadeTest, TypeTheChildLacksTakesTheParentsRulesThenItsCommonOnes) {
  Add("p.xml", sBrex4("PAR", "PAR", sContext4("descript.xsd", sRule4("PD", "//lp/@v", "2", sVal4("single", "v1", "Parent")))));
  Add("c.xml", sBrex4("CHI", "PAR",
                      sContext4("", sRule4("CC", "//lp/@v", "2", sVal4("single", "v1", "Child") +
                                                                     sVal4("single", "v2", "Two")))));
  Collect();
  const CBrex& child = rBrex(sDmc("CHI"));
  const CBrexObjRule& common = rRule(child, NONE, L"//lp/@v");
  const CBrexObjRule& merged = rRule(child, DESCRIPT, L"//lp/@v");
  EXPECT_EQ(merged.mvSources, (std::vector<std::wstring>{sDmc("PAR") + L" / PD", sDmc("CHI") + L" / CC"}));
  // The child's value texts win over the parent's.
  ASSERT_EQ(merged.mmValues.size(), 2u);
  EXPECT_EQ(merged.mmValues.at(L"v1"), common.mmValues.at(L"v1"));
  // The parent's rules of the type are left as they were read.
  EXPECT_EQ(rRule(rBrex(sDmc("PAR")), DESCRIPT, L"//lp/@v").mvSources,
            (std::vector<std::wstring>{sDmc("PAR") + L" / PD"}));
}

TEST_F(BrexCascadeTest, FlagsOfTheSamePathAcrossTheChain) {
  struct {
    const char* parent;
    const char* child;
    int expected;
  } cases[] = {{"2", "1", 1}, {"1", "2", 1}, {"0", "2", 0}, {"2", "0", 2}, {"0", "1", 0}};
  for (const auto& c : cases) {
    const std::string parent = std::string("P") + c.parent + c.child;
    const std::string child = std::string("C") + c.parent + c.child;
    // Flag 2 needs values to be kept.
    Add(parent + ".xml", sBrex4(parent, parent, sContext4("", sRule4("", "//x", c.parent, sVal4("single", "p", "")))));
    Add(child + ".xml", sBrex4(child, parent, sContext4("", sRule4("", "//x", c.child, sVal4("single", "c", "")))));
  }
  Collect();
  for (const auto& c : cases) {
    const std::string child = std::string("C") + c.parent + c.child;
    EXPECT_EQ(rRule(rBrex(sDmc(child)), NONE, L"//x").miFlag, c.expected) << child;
  }
}

TEST_F(BrexCascadeTest, ValuesAllowedAndForbiddenAcrossTheChainCancel) {
  Add("p.xml", sBrex4("PAR", "PAR",
                      sContext4("", sRule4("", "//a/@v", "1", sVal4("single", "x1", "") + sVal4("single", "x2", "")) +
                                        sRule4("", "//b/@v", "1", sVal4("single", "y1", ""))) +
                          sContext4("", "", sNotation4("cgm", "1") + sNotation4("png", "1"))));
  Add("c.xml", sBrex4("CHI", "PAR",
                      sContext4("", sRule4("", "//a/@v", "0", sVal4("single", "x1", "") + sVal4("single", "x3", "")) +
                                        sRule4("", "//b/@v", "0", sVal4("single", "y1", ""))) +
                          sContext4("", "", sNotation4("cgm", "0"))));
  Collect();
  const CBrex& child = rBrex(sDmc("CHI"));
  const CBrexObjRule& a = rRule(child, NONE, L"//a/@v");
  EXPECT_EQ(a.mmValues.count(L"x1") + a.mmValuesForbidden.count(L"x1"), 0u);
  EXPECT_EQ(a.mmValues.count(L"x2"), 1u);
  EXPECT_EQ(a.mmValuesForbidden.count(L"x3"), 1u);
  const CBrexObjRule& b = rRule(child, NONE, L"//b/@v");
  EXPECT_TRUE(b.mmValues.empty() && b.mmValuesForbidden.empty());
  // Only //a/@v still holds both lists.
  EXPECT_EQ(vTexts(pressel_msg::kBREXRuleContextRuleNotUnique), (std::vector<std::wstring>{L"BREX rule: context rule not unique after evaluation of BREX "
                                                      L"cascade (" + sDmc("CHI") + L")."}));
  const auto& notations = child.rmGetNotations().at(NONE);
  EXPECT_EQ(notations.first, (std::set<std::wstring>{L"png"}));
  EXPECT_TRUE(notations.second.empty());
  EXPECT_EQ(uCount(pressel_msg::kBREXNotationEntityNotationDefinitionsNot), 0u);
}

TEST_F(BrexCascadeTest, MissingParentSecondStartAndCycle) {
  Add("m.xml", sBrex4("MIS", "GONE", sContext4("", sRule4("", "//m", "1"))));  // GONE is no input
  Add("l.xml", sBrex4("LEAF", "MIS", sContext4("", sRule4("", "//l", "1"))));
  Add("x.xml", sBrex4("XXX", "YYY", sContext4("", sRule4("RX", "//x", "1"))));
  Add("y.xml", sBrex4("YYY", "XXX", sContext4("", sRule4("RY", "//y", "1"))));
  Add("s1.xml", sBrex4("SA", "BASE", sContext4("", sRule4("", "//s1", "1"))));
  Add("s2.xml", sBrex4("SB", "BASE", sContext4("", sRule4("", "//s2", "1"))));
  Add("base.xml", sBrex4("BASE", "BASE", sContext4("", sRule4("", "//base", "1"))));
  Collect();
  // A reference to a missing file is already refused while reading (36430);
  // its child inherits only the parent's own rules and defect.
  const CBrex& leaf = rBrex(sDmc("LEAF"));
  EXPECT_EQ(rRule(leaf, NONE, L"//m").miFlag, 1);
  EXPECT_EQ(leaf.uGetDefect(), CBrex::guDefectReference);
  // The cycle ends: each takes the other's rules as they stood.
  const CBrex& x = rBrex(sDmc("XXX"));
  const CBrex& y = rBrex(sDmc("YYY"));
  EXPECT_TRUE(x.rsGetBrexRef().empty() && y.rsGetBrexRef().empty());
  EXPECT_EQ(rRule(x, NONE, L"//x").miFlag, 1);
  EXPECT_EQ(rRule(x, NONE, L"//y").miFlag, 1);
  EXPECT_EQ(rRule(y, NONE, L"//x").miFlag, 1);
  EXPECT_EQ(uCount(pressel_msg::kBREXUsesMissingBREX), 0u);
  // BASE is evaluated once, through the first start BREX.
  EXPECT_EQ(rRule(rBrex(sDmc("SB")), NONE, L"//base").miFlag, 1);
  std::size_t baseMessages = 0;
  for (const std::wstring& text : vTexts(pressel_msg::kEvaluationBREXCascade)) baseMessages += text.find(sDmc("BASE") + L" => ") != std::wstring::npos;
  EXPECT_EQ(baseMessages, 0u);  // BASE references itself: no message of its own
  EXPECT_EQ(uCount(pressel_msg::kEvaluationBREXCascade), 1u + 2u + 2u);  // LEAF, the cycle's pair, SA and SB
}

TEST_F(BrexCascadeTest, ParentNotParsedGivesMissingBrex) {
  Add("p.xml", sBrex4("DELP", "DELP", sContext4("", sRule4("", "//p", "1")), "deleted"));
  Add("c.xml", sBrex4("KID", "DELP", sContext4("", sRule4("", "//k", "1"))));
  Collect();
  const CBrex& kid = rBrex(sDmc("KID"));
  EXPECT_EQ(kid.uGetDefect(), CBrex::guDefectMissing);
  EXPECT_EQ(vTexts(pressel_msg::kBREXUsesMissingBREX), (std::vector<std::wstring>{L"BREX '" + sDmc("KID") + L"' uses the missing BREX '*_" +
                                                      sDmc("DELP") + L"_*_*'."}));
  EXPECT_EQ(kid.rmGetObjRules().at(NONE).count(L"//p"), 0u);
}

// The rules taken over share their value tables with the rules they came
// from: a change in the taking BREX (a merge, values cancelled) leaves the
// parent's rules and the parent's own per-type copies as they were read.
TEST_F(BrexCascadeTest, ParentKeepsItsValuesWhenTheChildChangesWhatItTookOver) {
  Add("p.xml", sBrex4("PAR", "PAR",
                      sContext4("", sRule4("", "//a/@v", "1", sVal4("single", "x1", "one") + sVal4("single", "x2", ""))) +
                          sContext4("proced.xsd", sRule4("", "//b/@v", "1", sVal4("single", "y1", "")))));
  Add("c.xml", sBrex4("CHI", "PAR",
                      sContext4("", sRule4("", "//a/@v", "0", sVal4("single", "x1", "") + sVal4("single", "x3", ""))) +
                          sContext4("proced.xsd", sRule4("", "//a/@v", "1", sVal4("single", "x4", "new")))));
  Collect();
  auto keys = [](const CBrexObjRule::MValues& values) {
    std::vector<std::wstring> found;
    for (const auto& entry : values) found.push_back(entry.first);
    return found;
  };
  using VKeys = std::vector<std::wstring>;
  const CBrex& parent = rBrex(sDmc("PAR"));
  for (eModType type : {NONE, PROCED}) {
    const CBrexObjRule& a = rRule(parent, type, L"//a/@v");
    EXPECT_EQ(keys(a.mmValues), (VKeys{L"x1", L"x2"})) << type;
    EXPECT_EQ(a.mmValues.at(L"x1").first, L"one") << type;
    EXPECT_TRUE(a.mmValuesForbidden.empty()) << type;
  }
  EXPECT_EQ(keys(rRule(parent, PROCED, L"//b/@v").mmValues), (VKeys{L"y1"}));
  const CBrex& child = rBrex(sDmc("CHI"));
  const CBrexObjRule& common = rRule(child, NONE, L"//a/@v");
  EXPECT_EQ(keys(common.mmValues), (VKeys{L"x2"}));
  EXPECT_EQ(keys(common.mmValuesForbidden), (VKeys{L"x3"}));
  const CBrexObjRule& proc = rRule(child, PROCED, L"//a/@v");
  EXPECT_EQ(keys(proc.mmValues), (VKeys{L"x2", L"x4"}));
  EXPECT_EQ(proc.mmValues.at(L"x4").first, L"new");
  EXPECT_EQ(keys(proc.mmValuesForbidden), (VKeys{L"x3"}));
  EXPECT_EQ(keys(rRule(child, PROCED, L"//b/@v").mmValues), (VKeys{L"y1"}));
}

// A chain drawn from a seed: a parent of common rules and rules for five
// module types, a child of common and procedure rules, paths shared at random.
struct SDrawnChainRun : BrexRunTest {
  void TestBody() override {}

  static std::string sDrawnRules(std::mt19937& draw, int rules) {
    const char* const flags[] = {"0", "1", "2"};
    std::string text;
    for (int i = 0; i < rules; ++i) {
      const std::string n = std::to_string(draw() % 90);
      text += sRule4(draw() % 2 ? "" : "R" + std::to_string(i), "//p" + n + "/@v", flags[draw() % 3],
                     sVal4("single", "v" + std::to_string(draw() % 6), "T" + std::to_string(draw() % 4)));
    }
    return text;
  }

  // The child's rules after the link on the cores given, a line each.
  std::vector<std::wstring> vLinkedChild(unsigned seed, DWORD cores) {
    std::mt19937 draw(seed);
    std::string parent = sContext4("", sDrawnRules(draw, 60));
    for (const char* type : {"proced.xsd", "descript.xsd", "ipd.xsd", "fault.xsd", "crew.xsd"})
      parent += sContext4(type, sDrawnRules(draw, 40));
    Add("p.xml", sBrex4("PAR", "PAR", parent));
    const std::string child = sContext4("", sDrawnRules(draw, 50)) + sContext4("proced.xsd", sDrawnRules(draw, 20));
    Add("c.xml", sBrex4("CHI", "PAR", child));
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(cores);
    Collect();
    std::vector<std::wstring> lines;
    for (const auto& [type, rules] : rBrex(sDmc("CHI")).rmGetObjRules())
      for (const auto& [path, rule] : rules) {
        std::wstring line = std::to_wstring(type) + L" " + path + L" " + std::to_wstring(rule.miFlag);
        for (const std::wstring& source : rule.mvSources) line += L" <" + source + L">";
        for (const auto& [value, texts] : rule.mmValues) line += L" +" + value + L"=" + texts.first;
        for (const auto& [value, texts] : rule.mmValuesForbidden) line += L" -" + value;
        lines.push_back(line);
      }
    return lines;
  }
};

// The module types are merged on the run's cores: the rules are those of a
// run on one core.
TEST(BrexCascadeCores, RulesLinkedOnSeveralCoresAreThoseOfOneCore) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::vector<std::wstring> one, many;
    {
      SDrawnChainRun run;
      one = run.vLinkedChild(seed, 1);
    }
    {
      SDrawnChainRun run;
      many = run.vLinkedChild(seed, 8);
    }
    EXPECT_GT(one.size(), 60u) << seed;
    EXPECT_EQ(many, one) << seed;
  }
}

}  // namespace brex_cascade_test
