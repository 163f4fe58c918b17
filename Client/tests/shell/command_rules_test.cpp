// The enabling rules of the main window's commands, each from a table
// written as the rules read: for every rule a state that enables it, and
// for every input it names a state that disables it by that input alone.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "quillon/shell/command_rules.h"

namespace {

struct SRuleRow {
  std::uint32_t muId;
  // Inputs joined by blanks, all needed; alternatives joined by "|".
  const char* mpcInputs;
};

// Inputs: project, nolabel, admin, flag2, s1000d, fw4 (flag word value 4),
// pflags (flag word not 0), lang, wf, att (option words), ctx, filt (context
// column), tocpane, docpane, notfolder (active list not in a folder frame),
// find (a search text), notuser3, docs<=n, gfx<=n, toc<=n, Fn.
const SRuleRow kRows[] = {
    // Project menu.
    {32945, "project"}, {32865, ""}, {32784, "admin"}, {32817, "project nolabel docs<=4"},
    {32819, "project nolabel gfx<=4"}, {32785, "project nolabel docs<=4|gfx<=4"},
    {32941, "s1000d project nolabel docs<=4 gfx<=4"}, {32942, "s1000d project nolabel docs<=4 gfx<=4 toc<=4"},
    {32943, "s1000d project nolabel docs<=4 gfx<=4 toc<=4"}, {32847, "nolabel admin|toc<=5|docs<=5|gfx<=5"},
    {32934, "att docs<=5|gfx<=5"}, {32862, "project toc<=1 docs<=1 gfx<=1"},
    {32826, "project nolabel admin|docs<=4|gfx<=4"},
    // Edit menu and the list's context menu.
    {32827, "F0"}, {32828, "F0"}, {32799, "F1 nolabel"}, {32800, "F1 nolabel"}, {32791, "F4 nolabel"},
    {32787, "F5 nolabel"}, {32788, "F6 nolabel"}, {32832, "F9 nolabel"}, {32820, "F15"},
    {32806, "nolabel docs<=4 gfx<=4"}, {32804, "F16"}, {32794, "F2 nolabel"}, {32795, "F2 nolabel"},
    {32816, "F24"}, {32821, "F25"}, {32933, "F14"}, {34221, "F11 ctx"}, {32805, "F12 ctx filt"},
    {32946, "F12 notfolder"}, {32789, "F7 nolabel"}, {32790, "F8 nolabel"}, {32792, "F13"}, {32793, "F11"},
    {32815, "F22"}, {32825, "F5"}, {32836, "F20"}, {32927, "F23 pflags"}, {32928, "F23 pflags"},
    // Tools menu.
    {32813, "lang nolabel F11"}, {32831, "lang nolabel F4"}, {32802, "F17"}, {32803, "F21"}, {32822, "F17"},
    {32786, "F17 nolabel"}, {32837, "s1000d F19"}, {32808, "F26"}, {32947, "F27 F77"}, {32948, "F28 F77"},
    {32835, "nolabel F18"}, {32954, "F12"}, {32955, "F10 F12"}, {32814, "nolabel F34"}, {32833, "nolabel F35"},
    {32829, "nolabel F33"}, {32810, "project nolabel F45"}, {32823, "F3"},
    // S1000D menu.
    {32937, "s1000d nolabel flag2"}, {32938, "s1000d nolabel flag2"}, {32807, "s1000d nolabel flag2"},
    {32935, "s1000d nolabel docs<=5 F11"}, {32936, "s1000d nolabel docs<=5 gfx<=5"},
    {32901, "s1000d nolabel docs<=4"}, {32796, "s1000d nolabel docs<=5"}, {32801, "s1000d nolabel F36"},
    {32830, "s1000d nolabel F40"}, {32834, "s1000d nolabel F42"}, {32809, "s1000d nolabel F39"},
    {32962, "s1000d nolabel F39"}, {32960, "s1000d nolabel F39"}, {32961, "s1000d nolabel F39"},
    {32953, "s1000d nolabel F39"}, {32952, "s1000d nolabel F38"}, {32824, "s1000d nolabel F38"},
    {32969, "fw4 nolabel F38"}, {32797, "s1000d nolabel F44"}, {32798, "s1000d nolabel docs<=3 F43"},
    {32818, "s1000d nolabel F37"}, {32940, "flag2 nolabel F41"},
    // TOC menu.
    {32879, "tocpane nolabel toc<=1"}, {32869, "tocpane nolabel toc<=1"}, {32896, "tocpane toc<=5"},
    {32895, "tocpane nolabel toc<=4 F78"}, {32930, "tocpane F79"}, {32899, "tocpane nolabel toc<=4 F68"},
    {32892, "tocpane nolabel toc<=4 F69"}, {32891, "tocpane toc<=5 F77"}, {32870, "tocpane nolabel toc<=5 F77"},
    {32874, "tocpane nolabel toc<=4"}, {32873, "tocpane toc<=5 F77"},
    {32882, "tocpane nolabel toc<=4 F77 F49 F50"}, {32889, "tocpane nolabel toc<=4 F77 F49 F51"},
    {32884, "tocpane nolabel toc<=4 F77 F49 F52"}, {32885, "tocpane nolabel toc<=4 F77 F49 F53"},
    {32886, "tocpane nolabel toc<=4 F77 F49 F54"}, {32887, "tocpane nolabel toc<=4 F77 F49 F55"},
    {32883, "tocpane nolabel toc<=4 F77 F49 F56"}, {32881, "tocpane nolabel toc<=4 F77 F49 F57"},
    {32880, "tocpane nolabel toc<=4 F77 F49 F58"}, {32944, "tocpane nolabel toc<=4 F77 F49 F59"},
    {32964, "tocpane nolabel toc<=4 F77 F49 F60"}, {32963, "tocpane nolabel toc<=4 F77 F49 F61"},
    {32888, "tocpane nolabel toc<=4 F77 F49 F62"}, {32872, "tocpane nolabel toc<=4 F63"},
    {32894, "tocpane nolabel toc<=4 F67"}, {32871, "tocpane nolabel toc<=4 F64"},
    {32893, "tocpane nolabel toc<=4 F77"}, {32876, "tocpane docpane F67|F62"}, {32875, "tocpane docpane F77"},
    {32878, "tocpane nolabel toc<=4 F65"}, {32877, "tocpane nolabel toc<=4 F66"}, {32898, "tocpane toc<=5 F77"},
    {32897, "tocpane toc<=5 F77"}, {32900, "tocpane toc<=5 F77"}, {32959, "tocpane toc<=5 F77"},
    {32890, "tocpane toc<=5 F77"}, {32929, "tocpane F77"}, {32939, "s1000d nolabel toc<=4"},
    // View menu.
    {32909, "toc<=5|docs<=5|gfx<=5"},
    // Workflow.
    {32842, "wf nolabel F29"}, {32840, "wf nolabel F32"}, {32839, "wf nolabel F30"}, {32841, "wf nolabel F31"},
    {32838, "wf nolabel F31"}, {32843, "wf nolabel toc<=5|docs<=5|gfx<=5"},
    {32925, "wf nolabel toc<=5|docs<=5|gfx<=5"}, {32921, "wf nolabel toc<=5|docs<=5|gfx<=5"},
    {32931, "wf nolabel toc<=5|docs<=5|gfx<=5"}, {32932, "wf nolabel toc<=5|docs<=5|gfx<=5"},
    {32923, "nolabel flag2"}, {32922, "nolabel flag2"}, {32924, "wf nolabel flag2"},
    // Administration.
    {32903, "notuser3"}, {32902, "admin"}, {32851, "admin"},
    // Folder trees.
    {32849, "nolabel F46"}, {32850, "nolabel F47"}, {32848, "nolabel F48"}, {32951, ""}, {32950, ""},
    {32868, "nolabel"},
    // Column header.
    {32855, "F70"}, {32858, "F71"}, {32860, "F73"}, {32856, "F76"}, {32859, "F74"}, {32857, "F75"},
    {32853, "F72"}, {32854, "F72"}, {32949, ""}, {32956, ""}, {32957, "find"}, {32958, "find"}, {32852, ""},
};

// Every input at its failing value: a label view, user 3, no rights.
SCommandState AllOff() {
  SCommandState state;
  state.mbNoLabel = false;
  state.mbActiveListInFolderView = true;
  state.miUserId = 3;
  return state;
}

std::int32_t& rLevel(SCommandState& state, char which) {
  return which == 'd' ? state.miDocs : which == 'g' ? state.miGraphics : state.miToc;
}

// Sets one input to its passing value (on) or its nearest failing one.
void Apply(SCommandState& state, const std::string& input, bool on) {
  if (input[0] == 'F' && input.size() > 1 && std::isdigit(static_cast<unsigned char>(input[1]))) {
    state.mFlags[std::stoul(input.substr(1))] = on ? 1 : 0;
  } else if (const auto at = input.find("<="); at != std::string::npos) {
    const int limit = std::stoi(input.substr(at + 2));
    rLevel(state, input[0]) = on ? limit : limit + 1;
  } else {
    const auto bit = [&](std::int32_t& word, std::int32_t value) { word = on ? (word | value) : (word & ~value); };
    const std::map<std::string, std::function<void()>> inputs = {
        {"project", [&] { state.mbProject = on; }},
        {"nolabel", [&] { state.mbNoLabel = on; }},
        {"admin", [&] { state.mbAdmin = on; }},
        {"flag2", [&] { state.mbFlag2 = on; }},
        {"s1000d", [&] { bit(state.miProjectFlags, 0x10000); }},
        {"fw4", [&] { bit(state.miProjectFlags, 4); }},
        {"pflags", [&] { state.miProjectFlags = on ? 1 : 0; }},
        {"lang", [&] { bit(state.miOptions1, 4); }},
        {"wf", [&] { bit(state.miOptions1, 0x10); }},
        {"att", [&] { bit(state.miOptions2, 1); }},
        {"ctx", [&] { state.mbContextColumn = on; }},
        {"filt", [&] { state.mbFilterable = on; }},
        {"tocpane", [&] { state.mbTocPane = on; }},
        {"docpane", [&] { state.mbDocumentsPane = on; }},
        {"notfolder", [&] { state.mbActiveListInFolderView = !on; }},
        {"find", [&] { state.mbHasFindText = on; }},
        {"notuser3", [&] { state.miUserId = on ? 7 : 3; }},
    };
    inputs.at(input)();
  }
}

std::vector<std::vector<std::string>> Terms(const char* inputs) {
  std::vector<std::vector<std::string>> terms;
  std::istringstream words(inputs);
  for (std::string word; words >> word;) {
    std::vector<std::string> alternatives;
    std::istringstream parts(word);
    for (std::string part; std::getline(parts, part, '|');) alternatives.push_back(part);
    terms.push_back(alternatives);
  }
  return terms;
}

bool oEnabled(std::uint32_t id, const SCommandState& state) {
  const FnCommandRule rule = pGetCommandRule(id);
  return rule && rule(state);
}

TEST(CommandRules, EachRuleIsEnabledByItsInputsAndDisabledByEachOfThem) {
  for (const SRuleRow& row : kRows) {
    const auto terms = Terms(row.mpcInputs);
    SCommandState enabled = AllOff();
    for (const auto& term : terms) Apply(enabled, term.front(), true);
    ASSERT_NE(pGetCommandRule(row.muId), nullptr) << row.muId;
    EXPECT_TRUE(oEnabled(row.muId, enabled)) << row.muId << " " << row.mpcInputs;
    for (const auto& term : terms) {
      SCommandState state = enabled;
      for (const auto& alternative : term) Apply(state, alternative, false);
      EXPECT_FALSE(oEnabled(row.muId, state)) << row.muId << " without " << term.front();
      // Each alternative of an "or" enables the rule alone.
      for (const auto& alternative : term) {
        SCommandState one = state;
        Apply(one, alternative, true);
        EXPECT_TRUE(oEnabled(row.muId, one)) << row.muId << " by " << alternative;
      }
      // A negative rights level counts as no access.
      for (const auto& alternative : term)
        if (alternative.find("<=") != std::string::npos) {
          SCommandState negative = state;
          rLevel(negative, alternative[0]) = -1;
          EXPECT_FALSE(oEnabled(row.muId, negative)) << row.muId << " with " << alternative << " at -1";
        }
    }
  }
}

TEST(CommandRules, TheTableHoldsTheRulesOfExactlyTheseCommands) {
  std::set<std::uint32_t> expected, actual;
  for (const SRuleRow& row : kRows) expected.insert(row.muId);
  std::size_t count = 0;
  const SCommandRule* rules = pGetCommandRules(count);
  for (std::size_t i = 0; i < count; ++i) actual.insert(rules[i].muId);
  EXPECT_EQ(actual, expected);
  // All at once, by position, as the update pass reads them.
  SCommandState state = AllOff();
  state.mbNoLabel = true;
  state.mFlags[0] = 1;
  std::array<bool, kCommandRuleCount> results{};
  EvaluateCommandRules(state, results);
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(results[i], rules[i].mpRule(state)) << rules[i].muId;
    EXPECT_EQ(iGetCommandRuleIndex(rules[i].muId), static_cast<int>(i));
  }
  EXPECT_TRUE(results[static_cast<std::size_t>(iGetCommandRuleIndex(32827))]);
  // Commands without a rule.
  for (std::uint32_t id : {32772u, 32773u, 32811u, 32866u, 32912u, 57665u, 34200u, 34161u})
    EXPECT_EQ(pGetCommandRule(id), nullptr) << id;
}

TEST(CommandRules, EdgeCasesOfProjectLabelAndLevels) {
  SCommandState state;  // no project, no label, no rights
  for (std::uint32_t id : {32817u, 32819u, 32785u, 32941u, 32942u, 32943u, 32862u, 32826u, 32810u, 32945u})
    EXPECT_FALSE(oEnabled(id, state)) << id;
  EXPECT_TRUE(oEnabled(32865, state));

  // A label view: the rules that name no label go on following the rest.
  state = {};
  state.mbProject = true;
  state.miDocs = state.miGraphics = state.miToc = 0;
  state.mbNoLabel = false;
  state.mFlags.fill(1);
  for (std::uint32_t id : {32827u, 32802u, 32822u, 32816u, 32821u, 32793u, 32909u}) EXPECT_TRUE(oEnabled(id, state)) << id;
  for (std::uint32_t id : {32799u, 32791u, 32787u, 32794u, 32817u, 32849u}) EXPECT_FALSE(oEnabled(id, state)) << id;

  // A row of the documents list checked out to the user offers Check In and
  // Undo Checkout, not Reactivate; the reactivation list's rows do.
  state = {};
  state.mFlags[5] = state.mFlags[9] = 1;
  EXPECT_TRUE(oEnabled(32787, state));
  EXPECT_FALSE(oEnabled(32825, state));
  state.mFlags[9] = 0;
  EXPECT_TRUE(oEnabled(32825, state));

  // An S1000D project, documents level 5, graphics 6.
  state = {};
  state.miProjectFlags = 0x10000;
  state.miDocs = 5;
  EXPECT_TRUE(oEnabled(32796, state));
  EXPECT_FALSE(oEnabled(32901, state));
  EXPECT_FALSE(oEnabled(32806, state));

  // INWORK follows the flag word's value 4, not the S1000D value.
  state.mFlags[38] = 1;
  EXPECT_TRUE(oEnabled(32952, state));
  EXPECT_FALSE(oEnabled(32969, state));
  state.miProjectFlags = 4;
  EXPECT_TRUE(oEnabled(32969, state));

  // The TOC pane hidden: every TOC command is grey except 32939.
  state = {};
  state.miProjectFlags = 0x10000;
  state.miToc = 0;
  state.mFlags.fill(1);
  state.mbDocumentsPane = true;
  for (std::uint32_t id : {32879u, 32869u, 32896u, 32895u, 32882u, 32876u, 32875u, 32929u, 32890u})
    EXPECT_FALSE(oEnabled(id, state)) << id;
  EXPECT_TRUE(oEnabled(32939, state));
}

}  // namespace
