// Checking modules against business rules: structure and value rules with
// explicit and defaulted values, notations, and checks from many threads.
#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

#include "brex/brex_fixture.h"

namespace brex_check_test {
using namespace brex_fixture;

// Counts the messages of the business-rules check, from any thread.
class CCountingListener : public CMessageListener {
 public:
  // mCount has its initializer, so it is already zero when the constructor body registers the
  // object. From here until the destructor removes it, each message counts, so the place where a
  // listener is created decides what it sees.
  CCountingListener() { rCGetMsgInst().AddListener(this); }
  ~CCountingListener() override { rCGetMsgInst().RemoveListener(this); }
  void Listen(const SMsgEvent* event) override {
    // Both ends are included. The range covers the ids these tests expect, 36591 to 36629, and
    // leaves out whatever else is logged, so the count depends on findings alone.
    if (event->uId >= 36580 && event->uId <= 36630) ++mCount;
  }
  void EndBlock() override {}
  // Atomic because the threads of one test can report at the same moment; a plain counter could
  // lose increments.
  std::atomic<unsigned> mCount{0};
};

// Holds one BREX with a context for any schema (empty name) and one for proced.xsd, so a test
// picks its rules through the module type it passes to the check.
class BrexCheckTest : public BrexRunTest {
 protected:
  void SetUp() override {
    // The third argument of sRule4 is the object flag: "0" forbids the object, "1" requires it,
    // and "2" judges its values alone. With values listed, "0" forbids those values instead of the
    // object: emphasisType as such is accepted, em01 is not. The rule on listItemPrefix has no
    // values and so forbids the attribute itself.
    Add("brex.xml",
        sBrex4("CHK", "CHK",
               sContext4("", sRule4("", "//warning", "1") + sRule4("", "//caution", "0") +
                                 sRule4("", "//randomList/@listItemPrefix", "0") +
                                 sRule4("", "//para/@color", "1",
                                        sVal4("single", "co51", "red") + sVal4("single", "co52", "black")) +
                                 sRule4("", "//emphasis/@emphasisType", "0", sVal4("single", "em01", "")) +
                                 sRule4("", "//title", "2", sVal4("single", "Alpha", "")) +
                                 sRule4("", "//note/text()", "2", sVal4("single", "n", "")) +
                                 sRule4("", "//@quantityUnitOfMeasure", "2", sVal4("single", "um51", "")) +
                                 sRule4("", "//pat/@p", "0",
                                        sVal4("pattern", "[a-c]+", "") + sVal4("single", "bad", "")),
                         sNotation4("cgm", "1") + sNotation4("png", "1")) +
                   sContext4("proced.xsd", sRule4("", "//step", "1"), sNotation4("gif", "0"))));
    Collect();
    // Looked up after Collect(), which reads the files added above; the pointer does not own the
    // BREX.
    mpBrex = &rBrex(sDmc("CHK"));
    // Drops what the collection itself reported, so that the tests can compare the whole event
    // list with the findings of a check.
    mListener.mvEvents.clear();
  }
  const CBrex* mpBrex = nullptr;
};

// Each piece meets one rule. There is no warning although one is required; 'abc' matches the
// forbidden pattern [a-c]+ while 'def' does not; co99 is outside co51 and co52, and the second
// para gets its colour from the schema. Of the quantities um52 is reported, while um51 and kg
// pass. The randomList has just a defaulted prefix, which does not count as the forbidden
// attribute.
const char kModuleContent[] =
    "<description><title>Beta</title><caution>C</caution>"
    "<para color='co99'>A <emphasis emphasisType='em01'>x</emphasis><pat p='abc'/><pat p='def'/></para>"
    "<para>Defaulted colour</para><para color='co51'>Allowed</para>"
    "<randomList><listItem/></randomList><note>N</note>"
    "<quantity quantityUnitOfMeasure='kg'/><quantity quantityUnitOfMeasure='um52'/>"
    "<quantity quantityUnitOfMeasure='um51'/></description>";

TEST_F(BrexCheckTest, StructureAndValueRulesWithExplicitAndDefaultedValues) {
  CXmlDocument doc = Load(sModule4("DM", "descript", kModuleContent));
  // The schema added the colour of the second para and the list prefix.
  ASSERT_FALSE(doc.documentElement().selectSingleNode(L"//para[2]/@color").oIsSpecified());
  const DWORD bits = mpBrex->uCheckDmStructRules(doc.documentElement(), DESCRIPT, MSG_WARN);
  // The nine messages below fold into five bits, 0xF8 together, because findings of one kind share
  // a bit: 36591 alone comes three times, for um52, co99 and the title.
  EXPECT_EQ(bits, 0x08u | 0x10u | 0x20u | 0x40u | 0x80u);
  const std::wstring uses = L"Use", source = sDmc("CHK");
  // The order is part of the test, since entries are compared by index. Messages follow the sorted
  // rule paths ('@' before 'c', //warning last), not the order in SetUp. Single values also come
  // before patterns in the lists: {bad, [a-c]+}, although the pattern was added first.
  struct {
    DWORD id;
    std::wstring text;
  } expected[] = {
      {36591, L"BREX rule: value not permitted: @quantityUnitOfMeasure='um52' - rule: Use (see " + source +
                  L"), permitted values: {um51}"},
      {36593, L"BREX rule: tag not permitted: '//caution' - rule: Use (see " + source + L")"},
      {36629, L"BREX rule: value forbidden: @emphasisType='em01' - rule: Use (see " + source +
                  L"), forbidden values: {em01}"},
      {36604, L"BREX rule must contain an attribute or a tag element: '//note/text()' - rule: Use (see " + source + L")"},
      {36591, L"BREX rule: value not permitted: @color='co99' - rule: Use (see " + source +
                  L"), permitted values: {co51, co52}"},
      {36616, L"BREX attribute value: data module contains an implicit default value, which is not defined in the "
              L"BREX module: '@color => 'co01'' - rule: Use (see " + source + L"), allowed values: {co51, co52}"},
      {36629, L"BREX rule: value forbidden: @p='abc' - rule: Use (see " + source +
                  L"), forbidden values: {bad, [a-c]+}"},
      {36591, L"BREX rule: value not permitted: <title>Beta</title> - rule: Use (see " + source +
                  L"), permitted values: {Alpha}"},
      {36592, L"BREX rule: tag missing: '//warning' - rule: Use (see " + source + L")"},
  };
  std::vector<std::pair<DWORD, std::wstring>> got;
  for (const SMsgEvent& e : mListener.mvEvents) got.emplace_back(e.uId, e.sText);
  // Must stop the test on a mismatch, because the loop below indexes got by the position in
  // expected.
  ASSERT_EQ(got.size(), std::size(expected));
  std::size_t i = 0;
  for (const auto& e : expected) {
    EXPECT_EQ(got[i].first, e.id) << i;
    EXPECT_EQ(got[i].second, e.text) << i;
    ++i;
  }
  // The implicit default is a warning whatever type the check is given.
  mListener.mvEvents.clear();
  mpBrex->uCheckDmStructRules(doc.documentElement(), DESCRIPT, MSG_ERROR);
  // The other eight findings follow the type passed in and so are missing from the warnings.
  EXPECT_EQ(vIds(MSG_WARN), (std::vector<DWORD>{36616}));
}

TEST_F(BrexCheckTest, TypeMapsNotationsAndTheWholeCheck) {
  // A procedure is checked against its own map only (which holds the key-0 rules).
  CXmlDocument proced = Load(sModule4("DM", "proced", "<procedure><warning/></procedure>"), "S1000D_4-1", "proced");
  // The module has a warning, so the general rule that requires one is met and the missing step is
  // the single finding.
  EXPECT_EQ(mpBrex->uCheckDmStructRules(proced.documentElement(), PROCED, MSG_WARN), 0x20u);  // //step
  struct {
    const char* name;
    eModType type;
    // Entity name to notation name. Case does not matter: CGM is accepted by the rule for cgm, and
    // GIF hits the one for gif. In the first case jpeg is neither cgm nor png, which gives 0x200
    // and one 36619.
    std::map<std::wstring, std::wstring> entities;
    DWORD bits;
    std::vector<DWORD> ids;
  } cases[] = {
      {"allowed only", DESCRIPT, {{L"e1", L"CGM"}, {L"e2", L"jpeg"}}, 0x200, {36619}},
      {"nothing to complain", DESCRIPT, {{L"e1", L"png"}}, 0, {}},
      // A forbidden set switches the allowed check off: png is neither.
      {"forbidden set", PROCED, {{L"a", L"GIF"}, {L"b", L"png"}, {L"c", L"tiff"}}, 0x100, {36618}},
      {"no entities", PROCED, {}, 0, {}},
  };
  for (const auto& c : cases) {
    mListener.mvEvents.clear();
    EXPECT_EQ(mpBrex->uCheckDmNotations(c.type, MSG_ERROR, c.entities), c.bits) << c.name;
    EXPECT_EQ(vIds(MSG_ERROR), c.ids) << c.name;
  }
  // The whole check: Warn, notations and structure ORed.
  mListener.mvEvents.clear();
  const DWORD all = mpBrex->uCheckDM(proced.documentElement(), {{L"g", L"gif"}}, PROCED);
  // 0x100 for the forbidden gif plus 0x20 for the missing step. The id list below also fixes the
  // order: notations report before structure.
  EXPECT_EQ(all, 0x120u);
  EXPECT_EQ(vIds(MSG_WARN), (std::vector<DWORD>{36618, 36592}));
  // No rules for the type and none for key 0: nothing.
  CBrex empty(mpBrex->pGetFileHead());
  EXPECT_EQ(empty.uCheckDM(proced.documentElement(), {{L"g", L"gif"}}, PROCED), 0u);
}

TEST_F(BrexCheckTest, EightThreadsGiveTheBitsAndMessagesOfOne) {
  // Each thread checks modules of its own, as the module workers do.
  std::vector<std::vector<CXmlDocument>> modules(9);
  for (int i = 0; i < 100; ++i) {
    std::string content = kModuleContent;
    // The replaced text is exactly 20 characters long. The swap removes two findings at once, the
    // forbidden caution and the missing warning. The next line turns co99 into the permitted co52,
    // so module 15, divisible by both 3 and 5, has three findings fewer than module 1.
    if (i % 3 == 0) content.replace(content.find("<caution>C</caution>"), 20, "<warning/>");
    if (i % 5 == 0) content.replace(content.find("co99"), 4, "co52");
    // Each set gets its own parse of the same text, so no document is shared: sets 0 to 7 go to
    // the threads, set 8 to the single run.
    for (auto& set : modules) set.push_back(Load(sModule4("DM", "descript", content)));
  }
  CHubReset::Reset();
  rCGetMsgInst().SetDebug(true);
  std::vector<DWORD> single;
  CCountingListener counter;
  for (const CXmlDocument& doc : modules[8])
    single.push_back(mpBrex->uCheckDM(doc.documentElement(), {{L"e", L"cgm"}}, DESCRIPT));
  // Reads the count of the single run and zeroes it in one step, so the threads start from 0.
  const unsigned perRound = counter.mCount.exchange(0);
  // Guards the comparison at the end, which would also hold if nothing were reported at all.
  ASSERT_GT(perRound, 100u);
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  // t is captured by value because the loop changes it while threads run; the rest is captured by
  // reference and must outlive the joins below.
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      const std::vector<CXmlDocument>& own = modules[static_cast<std::size_t>(t)];
      for (std::size_t i = 0; i < own.size(); ++i)
        if (mpBrex->uCheckDM(own[i].documentElement(), {{L"e", L"cgm"}}, DESCRIPT) != single[i]) ++mismatches;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
  // Equal bits alone would not show a lost or doubled message; the total does.
  EXPECT_EQ(counter.mCount.load(), 8 * perRound);
}

// Rules of many path forms, each once as a forbidden object (flag 0) and
// once as a needed one (flag 1), on seeded modules: the findings are those
// the plain evaluation of each path gives (a forbidden object found that is
// not only a defaulted attribute; a needed object not found).
class BrexSeededCheckTest : public BrexRunTest {};

TEST_F(BrexSeededCheckTest, FindingsOfEveryPathFormAreThoseOfThePlainEvaluation) {
  const std::vector<std::string> paths = {
      "//para", "//para[1]", "//para[last()]/emphasis", "//para[@color = 'co51']", "//para/@color", "//@color",
      "//emphasis[2]", "//para//emphasis", "//title | //note", "//note|//para[2]", "//none", "//note[none]",
      "//para[emphasis]/emphasis[1]/@emphasisType", "//listItem/..", "//emphasis/ancestor::para[1]",
      "//@emphasisType[. = 'em02']", "//para[not(@color)]", "//*[@color]", "//@xlink:href", "//para/@xlink:href",
      "//para[count(emphasis) = 2]", "//randomList/@listItemPrefix", "/dmodule//note", "//para[position() > 1]",
      "//descendant::para[1]", "//para/text()[1]/..", "//randomList[listItem][1]"};
  std::string forbidden, needed;
  for (const std::string& path : paths) {
    forbidden += sRule4("", path, "0");
    needed += sRule4("", path, "1");
  }
  Add("forbidden.xml", sBrex4("FORB", "FORB", sContext4("", forbidden)));
  Add("needed.xml", sBrex4("NEED", "NEED", sContext4("", needed)));
  Collect();
  // The position matters: the loop below takes entry 0 as the forbidding BREX.
  const CBrex* brexes[] = {&rBrex(sDmc("FORB")), &rBrex(sDmc("NEED"))};
  for (unsigned seed = 1; seed <= 25; ++seed) {
    std::mt19937 random(seed);
    // The standard fixes the output of mt19937 for a seed, and a plain remainder keeps that, so
    // the seed named in a failure rebuilds the same module on any platform.
    auto pick = [&random](unsigned n) { return random() % n; };
    std::string content;
    // The lambda receives itself as self, since it cannot name itself. Depth starts at 1 and
    // elements at depth 4 get no children, so with at most 3 children each a top element grows to
    // 1 + 3 + 9 + 27 = 40 elements at most.
    auto element = [&](auto&& self, int depth) -> void {
      static const char* kNames[] = {"para", "emphasis", "note", "title", "randomList", "listItem", "para"};
      const std::string name = kNames[pick(7)];
      content += "<" + name;
      // Half of the paras get no colour here and take the schema's default, which gives the
      // defaulted attributes that the two counts below treat differently.
      if (name == "para" && pick(2) == 0) content += pick(2) == 0 ? " color='co51'" : " color='co52'";
      if (name == "emphasis") content += pick(2) == 0 ? " emphasisType='em01'" : " emphasisType='em02'";
      if (name == "randomList" && pick(2) == 0) content += " listItemPrefix='pf03'";
      if (pick(8) == 0) content += " xlink:href='x'";
      content += ">";
      for (unsigned i = 0, n = depth < 4 ? pick(4) : 0; i < n; ++i) {
        if (pick(4) == 0) content += "text";
        self(self, depth + 1);
      }
      content += "</" + name + ">";
    };
    // The prefix must be declared here, as any element below may carry xlink:href.
    content = "<description xmlns:xlink='http://www.w3.org/1999/xlink'>";
    for (unsigned i = 0, n = 1 + pick(4); i < n; ++i) element(element, 1);
    content += "</description>";
    const CXmlDocument doc = Load(sModule4("DM", "descript", content));
    const CXmlNode root = doc.documentElement();
    for (const CBrex* brex : brexes) {
      const bool forbid = brex == brexes[0];
      std::vector<std::pair<DWORD, std::wstring>> expected;
      for (const std::string& path : paths) {
        // found leaves out defaulted attributes, selected counts them. If each para has just a
        // defaulted colour, //para/@color gives found 0 and selected above 0, so neither BREX may
        // report it: it is not forbidden, and not missing either.
        LONG found = 0;
        for (const CXmlNode& node : root.selectNodes(sToWString(path)))
          if (node.eType() != eXmlAttribute || node.oIsSpecified()) ++found;
        const LONG selected = root.selectNodes(sToWString(path)).length();
        if (forbid && found > 0) expected.emplace_back(36593, sToWString(path));
        if (!forbid && selected == 0) expected.emplace_back(36592, sToWString(path));
      }
      mListener.mvEvents.clear();
      brex->uCheckDmStructRules(root, DESCRIPT, MSG_WARN);
      std::vector<std::pair<DWORD, std::wstring>> got;
      for (const SMsgEvent& e : mListener.mvEvents) {
        // Cuts the path out of the message, from after the first apostrophe to the last "' -
        // rule". Searching for the next apostrophe would cut //para[@color = 'co51'] short.
        const std::size_t start = e.sText.find(L'\'') + 1, end = e.sText.rfind(L"' - rule");
        got.emplace_back(e.uId, e.sText.substr(start, end - start));
      }
      // Messages need not come in the order of paths, so both lists are sorted. Duplicates stay
      // in, so a path reported twice still fails.
      std::sort(expected.begin(), expected.end());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, expected) << "seed " << seed << (forbid ? " forbidden" : " needed") << ": " << content;
    }
  }
}

}  // namespace brex_check_test
