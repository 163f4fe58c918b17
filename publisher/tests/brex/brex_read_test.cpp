// Reading BREX modules: the object, the parent reference, corrections of
// official modules, context rules, paths, values, ranges and descriptions.
#include "brex/brex_fixture.h"
#include "brex/brex_names.h"
#include "library/message_ids.h"
#include "fundel/message_ids.h"

#include <algorithm>
#include <random>

namespace brex_read_test {
using namespace brex_fixture;

// Looks a rule up by module type, then by path, and returns null if either is absent, so a test
// can also prove that a rule was dropped. The path must be given as the module stores it, with any
// "//" put before it on reading. The pointer leads into the module's own map and is good only
// while that map stays unchanged.
const CBrexObjRule* pRule(const CBrex& brex, eModType type, const std::wstring& path) {
  auto rules = brex.rmGetObjRules().find(type);
  if (rules == brex.rmGetObjRules().end()) return nullptr;
  auto rule = rules->second.find(path);
  return rule == rules->second.end() ? nullptr : &rule->second;
}

// Gives the values in the map's own order, so a comparison with a list checks that no other value
// was stored besides the expected ones.
std::vector<std::wstring> vKeys(const CBrexObjRule::MValues& values) {
  std::vector<std::wstring> keys;
  for (const auto& entry : values) keys.push_back(entry.first);
  return keys;
}

using BrexReadTest = BrexRunTest;

// Reads a module that names itself as its parent, with one context for every module type and one
// for descript alone, and checks where each rule lands.
TEST_F(BrexReadTest, ReadsStatusRulesAndNotationsOfASelfReferencingModule) {
  Add("brex.xml",
      sBrex4("SELF", "SELF",
             sContext4("", sRule4("R1", "//para/@color", "1", sVal4("single", "co01", "red | Warm colour")) +
                               sRule4("", "dmodule/content//para", "0"),
                       sNotation4("CGM", "1") + sNotation4("GIF", "0")) +
                 sContext4("descript.xsd", sRule4("R2", "//randomList/@listItemPrefix", "1",
                                              sVal4("single", "pf01", "Bullet (default) - Default value")))));
  Collect();
  const CBrex& brex = rBrex(sDmc("SELF"));
  EXPECT_TRUE(brex.oIsParsed());
  EXPECT_FALSE(brex.oIsBrexDefect());
  EXPECT_TRUE(brex.oIsFinalBrex());
  EXPECT_TRUE(brex.oIsStartBrex());
  EXPECT_TRUE(brex.rsGetBrexRef().empty());  // emptied by the cascade
  EXPECT_EQ(brex.rsGetTechname(), L"Rules SELF");
  EXPECT_EQ(brex.rsGetInfoname(), L"Business rules");
  EXPECT_EQ(brex.rsGetFile(), L"brex.xml");

  const CBrexObjRule* colour = pRule(brex, NONE, L"//para/@color");
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->miFlag, 1);
  EXPECT_EQ(colour->mvSources, (std::vector<std::wstring>{sDmc("SELF") + L" / R1"}));
  EXPECT_EQ(colour->mvUses, (std::vector<std::wstring>{L"Use"}));
  // The count is asserted first because at() throws on a missing key, which would hide the real
  // finding.
  ASSERT_EQ(colour->mmValues.count(L"co01"), 1u);
  // The description "red | Warm colour" is cut at the bar: "red" becomes the colour #FF0000 and
  // the rest stays as the text.
  EXPECT_EQ(colour->mmValues.at(L"co01"), (std::pair<std::wstring, std::wstring>{L"#FF0000", L"Warm colour"}));
  // 36607 for the relative path, stored with "//".
  const CBrexObjRule* forbidden = pRule(brex, NONE, L"//dmodule/content//para");
  ASSERT_NE(forbidden, nullptr);
  EXPECT_EQ(forbidden->miFlag, 0);
  EXPECT_EQ(vTexts(pressel_msg::kBREXRuleXPathDoesntStart).size(), 1u);
  // The descript context holds its own rule and the rules for every type.
  const CBrexObjRule* list = pRule(brex, DESCRIPT, L"//randomList/@listItemPrefix");
  ASSERT_NE(list, nullptr);
  // The words after "Bullet" do not matter here: "Bullet (default) - Default value" is still read
  // as the list type disc.
  EXPECT_EQ(list->mmValues.at(L"pf01").first, L"disc");
  EXPECT_NE(pRule(brex, DESCRIPT, L"//para/@color"), nullptr);
  // Sharing goes one way: a rule of the descript context must not appear under NONE, or it would
  // count for the other module types too.
  EXPECT_EQ(pRule(brex, NONE, L"//randomList/@listItemPrefix"), nullptr);
  // Notations: lower case, both sets, and 36617 for the key-0 entry.
  const auto& notations = brex.rmGetNotations().at(NONE);
  // The first set takes the notations with flag 1, the second those with flag 0: CGM goes to the
  // first, GIF to the second.
  EXPECT_EQ(notations.first, (std::set<std::wstring>{L"cgm"}));
  EXPECT_EQ(notations.second, (std::set<std::wstring>{L"gif"}));
  EXPECT_EQ(uCount(pressel_msg::kBREXNotationEntityNotationDefinitions), 1u);
}

// Three modules that end up unparsed for different reasons: one marked deleted, one with a schema
// that cannot be found, one that is not well-formed. Only the last two count as defects.
TEST_F(BrexReadTest, DeletedModulesMissingSchemasAndLoadFailures) {
  Add("deleted.xml", sBrex4("DEL", "DEL", "", "deleted"));
  std::string noSchema = sBrex4("NOXSD", "NOXSD", "");
  // The 10 is the length of "S1000D_4-1". If the fixture no longer held that text, find would
  // return npos and replace would throw, so the test cannot pass by accident.
  noSchema.replace(noSchema.find("S1000D_4-1"), 10, "S1000D_4-2");
  Add("noschema.xml", noSchema);
  const std::string broken = sNotWellFormed(sBrex4("BROKEN", "BROKEN", ""));
  Add("broken.xml", broken);
  Collect();
  const CBrex& deleted = rBrex(sDmc("DEL"));
  EXPECT_FALSE(deleted.oIsParsed());
  EXPECT_FALSE(deleted.oIsBrexDefect());
  EXPECT_EQ(uCount(pressel_msg::kIssnoTYPEDeletedDataModule), 1u);
  const CBrex& noXsd = rBrex(sDmc("NOXSD"));
  EXPECT_FALSE(noXsd.oIsParsed());
  // A schema that is not there sets the same defect as broken XML; the two are told apart only by
  // the messages checked below.
  EXPECT_EQ(noXsd.uGetDefect(), CBrex::guDefectLoad);
  const CBrex& bad = rBrex(sDmc("BROKEN"));
  EXPECT_FALSE(bad.oIsParsed());
  EXPECT_EQ(bad.uGetDefect(), CBrex::guDefectLoad);
  // Only the load failure is a failure of CBrex::Parse.
  const std::vector<std::wstring> parse = vTexts(pressel_msg::kFunctionFailure);
  // Asserted, not just expected, because the next check reads element 0.
  ASSERT_EQ(parse.size(), 1u);
  // rfind from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(parse[0].rfind(L"CBrex::Parse: ", 0), 0u);
  const std::vector<DWORD> majors = vIds(MSG_MAJOR);
  EXPECT_EQ(std::count(majors.begin(), majors.end(), DWORD{pressel_msg::kFunctionFailure}), 1);
}

// Three kinds of parent reference that lead nowhere useful: none at all, one to a module of
// another type, and one to a module that is not in the list. In each case the cascade has to go on
// without a parent.
TEST_F(BrexReadTest, ReferencesWithoutTargetToOtherModulesAndToMissingModules) {
  Add("noref.xml", sBrex4("NOREF", "", sContext4("", sRule4("", "//para", "1"))));
  Add("toother.xml", sBrex4("TOOTHER", "TESTDM", ""));
  Add("tomissing.xml", sBrex4("TOMISS", "GONE", ""));
  std::string module = sModule4("TESTDM", "descript", "<description><para>A</para></description>");
  // The generated module has info code 040, while the reference in toother.xml uses the code that
  // sCode4 gives by default. Without this exchange the reference would find nothing and the case
  // would be the same as the missing module.
  module.replace(module.find(sCode4("TESTDM", "040")), sCode4("TESTDM", "040").size(), sCode4("TESTDM"));
  Add("dm.xml", module);
  Collect(false);
  EXPECT_EQ(vTexts(pressel_msg::kGivenReferenceContainsNoGuilty), (std::vector<std::wstring>{L"The given reference contains no guilty DMC. (brexDmRef)"}));
  const CBrex& other = rBrex(sDmc("TOOTHER"));
  EXPECT_EQ(other.uGetDefect(), CBrex::guDefectReference);
  EXPECT_TRUE(other.rsGetBrexRef().empty());
  // A bad parent reference marks the module as defective but does not stop its own rules from
  // being read.
  EXPECT_TRUE(other.oIsParsed());
  ASSERT_EQ(uCount(pressel_msg::kReferencedModuleNotTypeBREX), 1u);
  EXPECT_NE(vTexts(pressel_msg::kReferencedModuleNotTypeBREX)[0].find(L"(DESCRIPT)"), std::wstring::npos);
  const CBrex& missing = rBrex(sDmc("TOMISS"));
  EXPECT_EQ(missing.uGetDefect(), CBrex::guDefectReference);
  // Compares the whole list of errors, so a further error of any kind fails the test.
  EXPECT_EQ(vIds(MSG_ERROR), (std::vector<DWORD>{36431}));
  // Major with reference pursuit, as the job has it here.
  EXPECT_EQ(vIds(mRun.oIsRefPursuit() ? MSG_MAJOR : MSG_ERROR).back(), 36430u);
  // The fixed position ties the missing module's code to its place in the sentence; a text without
  // the code gives npos and fails as well.
  EXPECT_EQ(vTexts(pressel_msg::kReferencedModuleTypeBREXNot)[0].find(L"GONE-A-00-00-00-00A-022A-D"), 38u);
  EXPECT_TRUE(rBrex(sDmc("NOREF")).rsGetBrexRef().empty());
}

TEST_F(BrexReadTest, SystemFilesWriteNoRuleMessagesButStillReportParseFailures) {
  // Has three things that bring a message in an ordinary module: an empty reference, a context for
  // dml.xsd and a path without leading slashes.
  AddSystem("sys.xml", sBrex4("SYS", "", sContext4("dml.xsd", "") + sContext4("", sRule4("", "para", "0"))));
  const std::string broken = sNotWellFormed(sBrex4("SYSBAD", "SYSBAD", ""));
  AddSystem("sysbad.xml", broken);
  Collect(false);
  const CBrex& sys = rBrex(sDmc("SYS"));
  EXPECT_TRUE(sys.pGetFileHead()->oIsSystemFile());
  EXPECT_TRUE(sys.oIsParsed());
  // Counts cannot be negative, so a sum of 0 proves that each of the three messages is absent.
  EXPECT_EQ(uCount(pressel_msg::kGivenReferenceContainsNoGuilty) + uCount(pressel_msg::kBREXRuleContextRuleNot) + uCount(pressel_msg::kBREXRuleXPathDoesntStart), 0u);
  EXPECT_EQ(uCount(pressel_msg::kFunctionFailure), 1u);  // CBrex::Parse of the broken system file
}

TEST_F(BrexReadTest, OfficialModuleCorrectionsAreReportedAndRead) {
  // The code in the older element form. Its parts make up DERVO3-C-01-00-0000-00A-022A-D, the code
  // by which the module is looked up below and for which the corrections are expected.
  const std::string avee =
      "<avee><modelic>DERVO3</modelic><sdc>C</sdc><chapnum>01</chapnum><section>0</section><subsect>0</subsect>"
      "<subject>0000</subject><discode>00</discode><discodev>A</discodev><incode>022</incode><incodev>A</incodev>"
      "<itemloc>D</itemloc></avee>";
  std::string text = sBrex2(
      "X", "X",
      sContext2("", sRule2("R1", "tgroup[not(cols)]", "0") +
                        sRule2("R2",
                               "esttime[substring(string(.), string-length(.) - 1, 2) != '\u00A0h' and "
                               "substring(string(.), string-length(.) - 1, 2) != '?h']",
                               "0") +
                        sRule2("R3", "//cable/@orig", "1",
                               sVal2("single", "orig66",
                                     "", "Ummantelung(Herstellerangaben) | Ummantelung(Herstellerangaben)"))));
  // The placeholder code can stand in the text more than once, as the module's own code and as its
  // reference, and all of them must change or the module would no longer refer to itself. The loop
  // ends because the new code does not contain the one searched for.
  for (std::size_t at = text.find(sAvee("X")); at != std::string::npos; at = text.find(sAvee("X")))
    text.replace(at, sAvee("X").size(), avee);
  Add("dervo3.xml", text);
  Collect();
  const std::wstring dmc = L"DERVO3-C-01-00-0000-00A-022A-D";
  const CBrex& brex = rBrex(dmc);
  ASSERT_TRUE(brex.oIsParsed());
  EXPECT_TRUE(brex.oHasBrexPLV());
  // One message for each of the three rules: cols becomes @cols, the question mark before h
  // becomes a narrow no-break space, and orig66 becomes orig67.
  EXPECT_EQ(uCount(pressel_msg::kOfficialBREXModuleContainsFollowing), 3u);
  EXPECT_NE(pRule(brex, NONE, L"//tgroup[not(@cols)]"), nullptr);
  EXPECT_NE(pRule(brex, NONE,
                  L"//esttime[substring(string(.), string-length(.) - 1, 2) != '\u00A0h' and "
                  L"substring(string(.), string-length(.) - 1, 2) != '\u202Fh']"),
            nullptr);
  const CBrexObjRule* orig = pRule(brex, NONE, L"//cable/@orig");
  ASSERT_NE(orig, nullptr);
  // The corrected value takes the place of the old one; orig66 must not remain beside it.
  EXPECT_EQ(vKeys(orig->mmValues), (std::vector<std::wstring>{L"orig67"}));
}

// The paths are evaluated on the run's cores before the rules are read: each
// refusal still belongs to its own rule, in the rules' order.
TEST_F(BrexReadTest, PathRefusalsInRuleOrderOnManyCores) {
  // Must be set before Collect, which reads the modules and so starts the threads.
  mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(8);
  std::string rules;
  std::vector<std::wstring> refused;
  // Enough rules for several threads (one per kBrexItemsPerThread).
  for (int i = 0; i < 160; ++i) {
    // Every third path, from 0 to 159, is a count() and yields a number instead of nodes, which
    // makes 54 refusals mixed in among 106 usable paths.
    const std::string path = i % 3 == 0 ? "count(//p" + std::to_string(i) + ")" : "//p" + std::to_string(i);
    rules += sRule4("R" + std::to_string(i), path, "1");
    if (i % 3 == 0)
      refused.push_back(L"BREX rule: XPath is invalid: '" + sToWString(path) +
                        L"', Reason: Expression does not return a DOM node: " + sToWString(path));
  }
  rules += sRule4("", "//p1", "0");  // the same path twice: tried once, kept by both rules
  Add("brex.xml", sBrex4("RULES", "RULES", sContext4("", rules)));
  Collect();
  const CBrex& brex = rBrex(sDmc("RULES"));
  ASSERT_TRUE(brex.oIsParsed());
  // The expected texts were gathered in the order of the rules, so this comparison fails on a
  // changed order as well as on a lost or repeated refusal. The second rule for //p1 must add
  // nothing here.
  EXPECT_EQ(vTexts(pressel_msg::kBREXRuleXPathInvalidReason), refused);
  // Takes 1, 4, 7 and so on up to 157, none of them a multiple of three, so each of these paths
  // must have been stored.
  for (int i = 1; i < 160; i += 3) EXPECT_NE(pRule(brex, NONE, L"//p" + std::to_wstring(i)), nullptr) << i;
  EXPECT_EQ(pRule(brex, NONE, L"count(//p0)"), nullptr);
}

// Puts one example of many faults into a single module. Each faulty part must be reported and left
// out without harming the rules next to it.
TEST_F(BrexReadTest, ContextsPathsFlagsAndValueForms) {
  Add("brex.xml",
      sBrex4("RULES", "RULES",
             sContext4("dml.xsd", sRule4("D", "//dml", "0")) + sContext4("nosuchschema.xsd", sRule4("N", "//x", "0")) +
                 sContext4("",
                           sRule4("F2", "//skipped", "2") + sRule4("", "/dmodule/content", "1") +
                               sRule4("", "count(//para)", "1") + sRule4("X1", "//para[", "1") +
                               sRule4("X2", "//para[matches(., 'a')]", "1") + sRule4("", "//bad", "7") +
                               sRule4("", "//a/@b", "1",
                                      sVal4("wrong", "x", "") + sVal4("pattern", "[a-", "") +
                                          sVal4("single", "", "") + sVal4("range", "pf01|pf02", "")) +
                               sRule4("", "//pat/@p", "1", sVal4("pattern", "[a-z]+", "")) +
                               sRule4("", "//lst/@listItemPrefix", "2",
                                      sVal4("range", "pf03~pf01", "Dash") + sVal4("range", "pf01~em02", "") +
                                          sVal4("single", "pf02", "Hexagon")) +
                               sRule4("", "//lst/@listItemPrefix", "1", sVal4("single", "pf07", "Square")))));
  Collect();
  const CBrex& brex = rBrex(sDmc("RULES"));
  ASSERT_TRUE(brex.oIsParsed());
  EXPECT_EQ(vTexts(pressel_msg::kBREXRuleContextRuleNot), (std::vector<std::wstring>{L"BREX rule: context rule not relevant: 'dml.xsd'"}));
  // An unknown schema name has its own message, apart from the one for dml.xsd, which is known but
  // not relevant.
  EXPECT_EQ(uCount(pressel_msg::kBREXRuleContextRuleCannot), 1u);
  // Flag 2 without any values, as for //skipped, leaves nothing to check, so the rule is passed
  // over.
  EXPECT_EQ(uCount(pressel_msg::kBREXRuleNotRelevantSkipped), 1u);
  // The refused contexts must not leave empty entries behind for their module types.
  EXPECT_EQ(brex.rmGetObjRules().size(), 1u);  // only key 0
  EXPECT_NE(pRule(brex, NONE, L"/dmodule/content"), nullptr);
  EXPECT_EQ(pRule(brex, NONE, L"count(//para)"), nullptr);  // no node set: 36620
  // The two are count(//para), which compiles but gives no nodes, and the unclosed "//para[". The
  // path with matches() is reported separately as XPath 2.
  EXPECT_EQ(uCount(pressel_msg::kBREXRuleXPathInvalidReason), 2u);
  EXPECT_EQ(vTexts(pressel_msg::kBREXRuleXPathVersion2), (std::vector<std::wstring>{
                               L"BREX rule: XPath version 2.0 or higher cannot be evaluated (not supported yet): ID X2"}));
  ASSERT_NE(pRule(brex, NONE, L"//bad"), nullptr);
  // The unknown flag 7 is stored as 2. Unlike //skipped, which had flag 2 in the file, this rule
  // is kept although it has no values.
  EXPECT_EQ(pRule(brex, NONE, L"//bad")->miFlag, 2);
  EXPECT_EQ(uCount(pressel_msg::kBREXRuleInvalidFlagXPath), 1u);
  // Every value of //a/@b is refused: the rule is dropped.
  EXPECT_EQ(pRule(brex, NONE, L"//a/@b"), nullptr);
  // One message each for the unknown kind of value, the broken pattern and the empty value; the
  // range written with a pipe is counted on the next line.
  EXPECT_EQ(uCount(pressel_msg::kBREXAttributeValueWrongType) + uCount(pressel_msg::kBREXRuleInvalidRegularExpression) + uCount(pressel_msg::kBREXAttributeValueValueEmpty), 3u);
  EXPECT_EQ(uCount(pressel_msg::kBrexRangeWithPipes), 1u);
  // Patterns only: kept, compiled.
  const CBrexObjRule* patterns = pRule(brex, NONE, L"//pat/@p");
  ASSERT_NE(patterns, nullptr);
  ASSERT_EQ(patterns->msetPatterns.size(), 1u);
  EXPECT_TRUE(patterns->msetPatterns.begin()->oMatches(L"abc"));
  EXPECT_TRUE(patterns->msetPatternsForbidden.empty());
  // A swapped range (36600), divergent prefixes (36602), a refused list type
  // (36614), and the second rule of the path merged (36610, flags 2 + 1).
  const CBrexObjRule* list = pRule(brex, NONE, L"//lst/@listItemPrefix");
  ASSERT_NE(list, nullptr);
  // The swapped range pf03~pf01 still gives pf01 to pf03, the range from pf01 to em02 gives
  // nothing, and pf07 comes from the second rule with the same path.
  EXPECT_EQ(vKeys(list->mmValues), (std::vector<std::wstring>{L"pf01", L"pf02", L"pf03", L"pf07"}));
  EXPECT_EQ(list->mmValues.at(L"pf01").first, L"disclosure-closed");
  // pf02 was first given by the range as "Dash". The later single value replaces that, and since
  // "Hexagon" is no known list type the presentation is empty.
  EXPECT_EQ(list->mmValues.at(L"pf02").first, L"");
  EXPECT_EQ(list->mmValues.at(L"pf07").first, L"square");
  EXPECT_EQ(list->miFlag, 1);
  // Both merged rules lack an id and come from the same module, which leaves a single source
  // entry.
  EXPECT_EQ(list->mvSources.size(), 1u);
  EXPECT_EQ(uCount(pressel_msg::kBREXAttributeValueValuesSwapped) + uCount(pressel_msg::kBREXAttributeValueDivergentValues) + uCount(pressel_msg::kBREXAttributeValueUserDefinedList) + uCount(pressel_msg::kBREXRuleXPathDefinedMultiple) + uCount(pressel_msg::kBREXAttributeValueDuplicateValue), 5u);
}

// The older form gives a range as two separate values instead of one text with a tilde. Both forms
// must lead to the same kind of stored values.
TEST_F(BrexReadTest, OlderVocabularyRangesAndTheirLimits) {
  Add("brex2.xml",
      sBrex2("OLD", "OLD",
             sContext2("", sRule2("R1", "//randlist/@prefix", "1",
                                  sVal2("range", "pf01", "pf03", "Bullet") + sVal2("range", "1", "100", "") +
                                      sVal2("single", "pf09", "pf10", "") +
                                      sVal2("range", "x1", "x99999999999999999999", "")))));
  Collect();
  const CBrex& brex = rBrex(sDmc("OLD"));
  ASSERT_TRUE(brex.oIsParsed());
  const CBrexObjRule* rule = pRule(brex, NONE, L"//randlist/@prefix");
  ASSERT_NE(rule, nullptr);
  // pf01 to pf03 make 3, the numbers 1 to 100 make 100, and pf09 makes 1. The exact sum also shows
  // that pf10, the second value of a single entry, was not stored.
  EXPECT_EQ(rule->mmValues.size(), 3u + 100u + 1u);
  // Numbers are filled with zeros to the width of the upper bound, so in the range from 1 to 100
  // the first key is 001.
  EXPECT_EQ(rule->mmValues.count(L"001"), 1u);
  EXPECT_EQ(rule->mmValues.count(L"100"), 1u);
  EXPECT_EQ(rule->mmValues.at(L"pf02").first, L"disc");
  EXPECT_EQ(rule->mmValues.count(L"pf09"), 1u);
  EXPECT_EQ(uCount(pressel_msg::kBREXAttributeValueValue2), 1u);
  // The overlong range is refused like divergent bounds.
  EXPECT_EQ(uCount(pressel_msg::kBREXAttributeValueDivergentValues), 1u);
  // The upper bound is larger than a signed 64-bit number can hold; the range must be refused as a
  // whole, without its first value being kept.
  EXPECT_EQ(rule->mmValues.count(L"x1"), 0u);
}

// Values given again, singly or by overlapping ranges: each repeat is named
// once, in the order of the values, and the last description counts.
TEST_F(BrexReadTest, RepeatedValuesAreNamedAndTheLastDescriptionCounts) {
  Add("brex.xml", sBrex4("REP", "REP",
                         sContext4("", sRule4("", "//x/@v", "1",
                                              sVal4("range", "a03~a05", "first") + sVal4("single", "a04", "second") +
                                                  sVal4("range", "a01~a03", "third") + sVal4("single", "a09", "fourth")))));
  Collect();
  const CBrexObjRule* rule = pRule(rBrex(sDmc("REP")), NONE, L"//x/@v");
  ASSERT_NE(rule, nullptr);
  const std::pair<const wchar_t*, const wchar_t*> expected[] = {
      {L"a01", L"third"}, {L"a02", L"third"}, {L"a03", L"third"}, {L"a04", L"second"}, {L"a05", L"first"}, {L"a09", L"fourth"}};
  // With the number of entries fixed at six, the loop over the expected values also proves that
  // there are no others.
  ASSERT_EQ(rule->mmValues.size(), std::size(expected));
  for (const auto& [value, description] : expected) EXPECT_EQ(rule->mmValues.at(value).first, description) << sToString(value);
  const std::vector<std::wstring> repeats = vTexts(pressel_msg::kBREXAttributeValueDuplicateValue);
  // a04 is repeated by the single value and a03 by the second range, in that order of reading,
  // although a03 sorts before a04 in the map.
  ASSERT_EQ(repeats.size(), 2u);
  EXPECT_NE(repeats[0].find(L"a04"), std::wstring::npos);
  EXPECT_NE(repeats[1].find(L"a03"), std::wstring::npos);
}

// The prefix of a value decides how its description is read: co and dt as colours, pf as list
// types, em as emphasis. For the prefix x the path of the hole type leads to a colour. An unknown
// colour or list type gives an empty text, an unknown emphasis keeps its own text, and all three
// warn.
TEST(BrexPresentation, DescriptionsByPrefix) {
  struct {
    const wchar_t* description;
    const wchar_t* prefix;
    const wchar_t* path;
    const wchar_t* expected;
    // The id of the message to write, or 0 if the description was understood or empty.
    DWORD warning;
  } cases[] = {
      {L"red", L"co", L"//@color", L"#FF0000", 0},
      {L"Blue (Default)", L"co", L"//@color", L"#0000FF", 0},
      {L"#00ff00 (green)", L"dt", L"//@x", L"#00FF00", 0},
      {L"green (hole)", L"x", L"//hole/@drilltyp", L"#008000", 0},
      {L"no colour", L"co", L"//@color", L"", 36609},
      {L"Bullet (default) - Default value", L"pf", L"//@p", L"disc", 0},
      {L"Dash", L"pf", L"//@p", L"disclosure-closed", 0},
      {L"Random list - Lower Roman", L"pf", L"//@p", L"lower-roman", 0},
      {L"Simple (no marks)", L"pf", L"//@p", L"none", 0},
      {L"Hexagon", L"pf", L"//@p", L"", 36614},
      {L"Bold (strong)", L"em", L"//@e", L"bold", 0},
      {L"Blink", L"em", L"//@e", L"Blink", 36615},
      {L"Anything - default value", L"xy", L"//@z", L"Anything", 0},
      {L"", L"co", L"//@color", L"", 0},
  };
  for (const auto& c : cases) {
    // Starts at 1, a value no case expects, so a result of 0 proves that the function sets it
    // itself.
    DWORD warning = 1;
    EXPECT_EQ(pressel_brex::sBrexPresentation(c.description, c.prefix, c.path, warning), c.expected)
        << sToString(c.description);
    EXPECT_EQ(warning, c.warning) << sToString(c.description);
  }
}

TEST(BrexPaths, NormalisationAndValueSplit) {
  struct {
    const wchar_t* path;
    const wchar_t* expected;
  } cases[] = {
      {L"dmodule/content//para", L"//dmodule/content//para"},
      {L"/content/para", L"//content/para"},
      {L"//para", L"//para"},
      {L"/dmodule/content", L"/dmodule/content"},
      {L"/*/content", L"/*/content"},
      {L"(//a | //b)", L"(//a | //b)"},
      {L"/(//a)", L"/(//a)"},
      {L"count(//para)", L"count(//para)"},
      {L"Not(//x)", L"Not(//x)"},
      {L"para(x)", L"//para(x)"},
  };
  for (const auto& c : cases) {
    // The function changes its argument in place, so each case works on a copy and the original
    // remains for comparison.
    std::wstring path = c.path;
    const bool changed = pressel_brex::oNormaliseBrexPath(path, L"dmodule");
    EXPECT_EQ(path, c.expected);
    // The return value must say exactly whether the text was changed.
    EXPECT_EQ(changed, path != c.path) << sToString(c.path);
  }
  struct {
    const wchar_t* value;
    const wchar_t* prefix;
    const wchar_t* number;
  } splits[] = {{L"pf02", L"pf", L"02"}, {L"12", L"", L"12"}, {L"bold", L"bold", L""}, {L"a1b2", L"a1b", L"2"}};
  // Only the digits at the end form the number: a1b2 is split into a1b and 2, and the inner 1
  // stays in the prefix. Either part may be empty.
  for (const auto& s : splits) {
    std::wstring prefix, number;
    pressel_brex::SplitBrexValue(s.value, prefix, number);
    EXPECT_EQ(prefix, s.prefix);
    EXPECT_EQ(number, s.number);
  }
}

// Object rules of every kind of fault, drawn from a seed: a few paths (so
// that rules of the same path merge), flags, value forms, ranges in either
// order, patterns that do and do not compile; and contexts that are refused.
std::string sDrawnRules(std::mt19937& draw, int rules) {
  // With only six paths, repeats are frequent and rules get merged. "//para[" does not compile and
  // count(//e) gives no nodes, so refusals are mixed in as well.
  const char* const paths[] = {"//a/@v", "//b/@v", "//c", "//para[", "//d/@listItemPrefix", "count(//e)"};
  const char* const flags[] = {"0", "1", "2", "", "9"};
  // Takes the list by reference to keep its array type; sizeof would not give the number of
  // entries for a pointer.
  auto pick = [&draw](auto& list) { return list[draw() % (sizeof list / sizeof list[0])]; };
  std::string contexts, group;
  for (int i = 0; i < rules; ++i) {
    std::string values;
    for (unsigned v = draw() % 4; v > 0; --v) {
      const std::string n = std::to_string(draw() % 60);
      switch (draw() % 7) {
        case 0: values += sVal4("single", "pf" + n, "Text " + n); break;
        case 1: values += sVal4("range", "pf" + n + "~pf" + std::to_string(draw() % 60), "Range"); break;
        case 2: values += sVal4("pattern", draw() % 2 ? "[a-z]+" + n : "((" + n, ""); break;
        case 3: values += sVal4("wrong", n, ""); break;
        case 4: values += sVal4("single", "", ""); break;
        case 5: values += sVal4("range", "pf" + n, ""); break;
        // Remainder 6: the same value twice in one rule, which calls for the message about
        // duplicates.
        default: values += sVal4("single", n, "") + sVal4("single", n, "again"); break;
      }
    }
    // The compiler chooses the order in which these arguments are evaluated, so a seed may give
    // other rules elsewhere. That does no harm, as both modules of a pair receive the same
    // finished text.
    group += sRule4(draw() % 3 ? "" : "R" + std::to_string(i), pick(paths), pick(flags), values);
    if (draw() % 9 == 0) {
      const char* const refused[] = {"dml.xsd", "nosuchschema.xsd"};
      contexts += sContext4(draw() % 2 ? "" : "proced.xsd", group) + sContext4(pick(refused), sRule4("", "//z", "1"));
      // Without this the rules already written would be repeated in the next context.
      group.clear();
    }
  }
  return contexts + sContext4("", group);
}

// The rules are read on the run's cores: the messages, in their order, and
// the rules stored are those of a run on one core.
TEST_F(BrexReadTest, RulesReadOnSeveralCoresGiveTheMessagesAndRulesOfOneCore) {
  // The seeds 1 to 6 give 50, 80 and so on up to 200 rules.
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 draw(seed);
    // From one thread to several (one per kBrexItemsPerThread rules).
    const std::string rules = sDrawnRules(draw, 20 + static_cast<int>(seed) * 30);
    const std::string one = "ONE" + std::to_string(seed), many = "MANY" + std::to_string(seed);
    Add("a" + std::to_string(seed) + ".xml", sBrex4(one, one, rules));
    Add("b" + std::to_string(seed) + ".xml", sBrex4(many, many, rules));
  }
  // The list is filled and analysed here step by step because the number of cores has to change
  // between one module and the next.
  CFileList& list = *mRun.pCGetFileList();
  list.FillList(sToWString(mDir.sPath("in")), false);
  list.Analyse(mRun.pCGetDataSet()->fnAddInputFile(), false);
  // The messages each module's reading wrote, its code made neutral.
  std::map<std::wstring, std::vector<std::wstring>> written;
  for (const CFileHead* head : vSortedHeads()) {
    const std::wstring& dmc = head->rsGetDMC();
    // Has to come before AddBrex, which reads the module. The ONE modules are read on one core,
    // the MANY modules on up to eight.
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(dmc.rfind(L"ONE", 0) == 0 ? 1 : 8);
    // The listener keeps the events of all modules, so the ones from this index onwards belong to
    // the module read next.
    const std::size_t before = mListener.mvEvents.size();
    mRun.pCGetDataSet()->AddBrex(head);
    const std::wstring modelic = dmc.substr(0, dmc.find(L'-'));
    for (std::size_t i = before; i < mListener.mvEvents.size(); ++i) {
      std::wstring text = std::to_wstring(mListener.mvEvents[i].uId) + L" " + mListener.mvEvents[i].sText;
      // Replaces the module's own name with X wherever it stands, as ONE1 and MANY1 would
      // otherwise make equal messages differ. It ends because X does not contain the name.
      for (std::size_t at; (at = text.find(modelic)) != std::wstring::npos;) text.replace(at, modelic.size(), L"X");
      written[modelic].push_back(text);
    }
  }
  // Writes each stored rule as one line of text with its type, path, flag, sources, values and
  // patterns, so that two modules can be compared as lists. Sources are cut at the first hyphen to
  // leave out the module's name.
  auto rulesOf = [this](const std::string& modelic) {
    std::vector<std::wstring> lines;
    for (const auto& [type, rules] : rBrex(sDmc(modelic)).rmGetObjRules())
      for (const auto& [path, rule] : rules) {
        std::wstring line = std::to_wstring(type) + L" " + path + L" " + std::to_wstring(rule.miFlag);
        for (const std::wstring& source : rule.mvSources) line += L" <" + source.substr(source.find(L'-')) + L">";
        for (const auto& [value, texts] : rule.mmValues) line += L" +" + value + L"=" + texts.first;
        for (const auto& [value, texts] : rule.mmValuesForbidden) line += L" -" + value;
        for (const CBrexPattern& pattern : rule.msetPatterns) line += L" ~" + pattern.rsGetText();
        lines.push_back(line);
      }
    return lines;
  };
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const std::string one = "ONE" + std::to_string(seed), many = "MANY" + std::to_string(seed);
    // Two empty lists would be equal too, and operator[] creates an empty one for an unknown name,
    // so the comparison below means something only after this check.
    EXPECT_FALSE(written[sToWString(one)].empty()) << seed;
    EXPECT_EQ(written[sToWString(many)], written[sToWString(one)]) << seed;
    EXPECT_FALSE(rulesOf(one).empty()) << seed;
    EXPECT_EQ(rulesOf(many), rulesOf(one)) << seed;
  }
}

}  // namespace brex_read_test

namespace brex_read_test {

// Checks the bounds of a value by prefix and number: an unknown prefix gives 36594, while 5 and
// 123, which do not have two digits, give 36595, the latter followed by 36596. A value without a
// number passes.
TEST(BrexBounds, PredefinedRangesOfBothVocabularies) {
  const CFileHead issue4 = CFileHead::create(DESCRIPT, 4.1);
  struct {
    const char* name;
    bool final;
    const wchar_t* prefix;
    const wchar_t* number;
    const wchar_t* path;
    std::vector<DWORD> ids;
  } cases[] = {
      {"S1000D range, non-final: the project uses S1000D's value", false, L"pf", L"02", L"//@listItemPrefix", {}},
      {"S1000D range, final", true, L"pf", L"02", L"//@listItemPrefix", {}},
      {"one digit", false, L"pf", L"5", L"//@listItemPrefix", {36595}},
      {"project range", false, L"pf", L"51", L"//@listItemPrefix", {}},
      {"three digits", true, L"pf", L"123", L"//@listItemPrefix", {36595, 36596}},
      {"unknown prefix", true, L"zz", L"51", L"//@listItemPrefix", {36594}},
      {"no number", true, L"pf", L"", L"//@listItemPrefix", {}},
      {"unit symbol", false, L"kg", L"", L"//x/@quantityUnitOfMeasure", {}},
      {"unit code", false, L"um", L"07", L"//x/@quantityUnitOfMeasure", {}},
  };
  for (const auto& c : cases) {
    std::vector<DWORD> ids;
    // Messages go to the callback, so the test can collect their ids without a run or a listener.
    const bool warned = pressel_brex::oCheckBrexBound(&issue4, c.final, c.prefix, c.number, c.path,
                                                      [&](DWORD id, const std::wstring&) { ids.push_back(id); });
    EXPECT_EQ(ids, c.ids) << c.name;
    // The return value is true exactly when at least one message was written.
    EXPECT_EQ(warned, !c.ids.empty()) << c.name;
  }
}

// A BREX module referencing the AE default module.
std::string sBrexReferencingTheDefault(const std::string& modelic) {
  const std::string ae =
      "<dmCode modelIdentCode=\"AE\" systemDiffCode=\"A\" systemCode=\"04\" subSystemCode=\"1\" "
      "subSubSystemCode=\"0\" assyCode=\"0301\" disassyCode=\"00\" disassyCodeVariant=\"A\" infoCode=\"022\" "
      "infoCodeVariant=\"A\" itemLocationCode=\"D\"/>";
  std::string text = sBrex4(modelic, "AEREF", "");
  // The module is first built with the placeholder code AEREF as its reference, which is then
  // exchanged for the full AE code with its longer parts.
  return text.replace(text.find(sCode4("AEREF")), sCode4("AEREF").size(), ae);
}

// With the profile PLV_3.3.1 selected, a project module that refers to the AE default must end up
// with the DERVO module as its parent and say so in a message.
TEST_F(BrexReadTest, ProfileRedirectsTheDefaultReference) {
  CIniTOC& toc = mRun.pCGetPubSetsNotConst()->rGetIniTOC();
  toc.Clear();
  toc.AddToMandatorList(L"NONE");
  toc.AddToMandatorList(L"PLV_3.3.1");
  // The profile has to be in the list and selected before Collect, since the reference is
  // redirected while the module is read.
  toc.SetMandator(L"PLV_3.3.1", 0);
  Add("project.xml", sBrexReferencingTheDefault("PROJ"));
  Collect(false);
  const CBrex& brex = rBrex(sDmc("PROJ"));
  EXPECT_EQ(brex.rsGetBrexRef(), L"*_DERVO-C-01-00-0000-01A-022A-D_*_*");
  EXPECT_EQ(vTexts(pressel_msg::kProjectBREXPLV33), (std::vector<std::wstring>{L"Project BREX '" + sDmc("PROJ") +
                                                      L"': PLV_3.3.1 BREX is referenced."}));
  // The redirected reference still leads to another module, so the cascade does not end here.
  EXPECT_FALSE(brex.oIsFinalBrex());
}

TEST_F(BrexReadTest, OldestGenerationTurnsTheDefaultReferenceIntoASelfReference) {
  std::filesystem::copy(std::string(ZERAN_TEST_DATA) + "/input/dm19_age.xml", mDir.sPath("in/dm19.xml"));
  Add("project.xml", sBrexReferencingTheDefault("OLDP"));
  Collect(false);
  // The premise of the test: the copied module must bring the list to schema version 1, or the
  // checks below would say nothing about the oldest generation.
  ASSERT_EQ(mRun.pCGetFileList()->uGetSchemaVersMax(), 1u);
  // The same AE reference as in the test before, but here it counts as a reference to the module
  // itself, so the cascade ends without a defect.
  EXPECT_TRUE(rBrex(sDmc("OLDP")).oIsFinalBrex());
  EXPECT_FALSE(rBrex(sDmc("OLDP")).oIsBrexDefect());
}

}  // namespace brex_read_test
