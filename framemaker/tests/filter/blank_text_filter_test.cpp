/*
 * Feeds reader events straight into a `CBlankTextFilterHandler`, without an import, and writes the
 * outcome of each as one letter, so that a case's expectation is a string as long as its steps.
 * The filter carries flags and counters from event to event, so set-up steps and tested steps must
 * go through the same object. In the steps, 1 is the import begin, 5 the component begin, 9 and 10
 * element start and end, 13 a record end, 14 an instruction and 15 text.
 */
#include <gtest/gtest.h>

#include "filter/blank_text_filter.h"
#include "host_test.h"

namespace {

// An object type of 0 means that the event comes without a conversion object.
struct SStep {
  int iKind;
  std::string sText;
  int iObjectType = 0;
};

class BlankTextFilter : public CHostTest {
 protected:
  // 'p' for each event passed on, 's' for each swallowed.
  std::string sRun(CBlankTextFilterHandler& filter, const std::vector<SStep>& steps) {
    std::string out;
    for (const SStep& step : steps) {
      FdkConvObj object = step.iObjectType == 0 ? 0 : uFdkNewConvObject(step.iObjectType, 0, {});
      SConvResult result = filter.OnEvent({step.iKind, step.sText}, object);
      out += result == SConvResult{0, 0} ? 's' : 'p';
    }
    return out;
  }
};

// The order counts: the DTD instruction has an effect only after the ident, and both only after
// the reader begin, which clears them.
const std::vector<SStep> kSystemS1000D = {
    {kFdkReaderBegin, ""}, {kFdkInstruction, "Fm Quillon-Ident"}, {kFdkInstruction, "Fm Quillon-DTD=S1000D"},
    {kFdkComponentBegin, ""}};

// The first list is taken by value, so the shared constant is extended in a copy.
std::vector<SStep> vThen(std::vector<SStep> first, const std::vector<SStep>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

TEST_F(BlankTextFilter, SwallowsBlanksAndRecordEndsWhereTheyDoHarm) {
  const int text = kFdkConvText;
  struct SCase {
    const char* pcName;
    std::vector<SStep> vSteps;
    std::string sExpected;  // for the steps after the set-up
  };
  // In the list item case the blank after the inner PARA end and the record end right after it are
  // swallowed, but the second record end passes: nine steps give "ppppssppp". A blank is thus
  // followed by at most one swallowed record end, and text in between cancels that, as "pspp"
  // shows. In the last case the import begin drops the ident and DTD of the set-up, so the blank
  // passes.
  const std::vector<SCase> cases = {
      {"blank after an inline end passes",
       {{9, "PARA"}, {15, "Text"}, {9, "emph"}, {15, "bold"}, {10, "emph"}, {15, " "}}, "pppppp"},
      {"blank right after the PARA start swallowed", {{9, "para"}, {15, " "}}, "ps"},
      {"empty text after the PARA start swallowed", {{9, "PARA"}, {15, ""}}, "ps"},
      {"blank outside paragraphs passes", {{9, "LEVEL"}, {15, " "}}, "pp"},
      {"empty kind 13 after a blank swallowed, the next passes",
       {{9, "PARA"}, {15, "a"}, {9, "EMPH"}, {10, "EMPH"}, {15, " "}, {13, "", text}, {13, "", text}}, "pppppsp"},
      {"kind 13 with a text is no record end", {{9, "PARA"}, {15, " "}, {13, "x", text}}, "psp"},
      {"list item: blank after the inner PARA end and its record end swallowed",
       {{9, "RANDLIST"}, {9, "ITEM"}, {9, "PARA"}, {10, "PARA"}, {15, " "}, {13, "", text}, {13, "", text},
        {10, "ITEM"}, {13, ""}},
       "ppppssppp"},
      {"record end directly in a list item swallowed", {{9, "SEQLIST"}, {9, "ITEM"}, {13, ""}}, "pps"},
      {"record end of a text after text in a table entry passes",
       {{9, "TABLE"}, {9, "ENTRY"}, {15, "x"}, {13, "", text}}, "pppp"},
      {"text ends the blank run", {{9, "PARA"}, {15, " "}, {15, "x"}, {13, "", text}}, "pspp"},
      {"counters reset at component begin",
       {{10, "PARA"}, {10, "PARA"}, {5, ""}, {9, "PARA"}, {15, " "}}, "pppps"},
      {"import begin clears the flags", {{1, ""}, {9, "PARA"}, {15, " "}}, "ppp"},
  };
  for (const SCase& c : cases) {
    // A new filter per case keeps flags from leaking into the next. The letters of the set-up run
    // are dropped; only the second run is compared.
    CBlankTextFilterHandler filter;
    sRun(filter, kSystemS1000D);
    EXPECT_EQ(sRun(filter, c.vSteps), c.sExpected) << c.pcName;
  }
}

TEST_F(BlankTextFilter, FiltersOnlySystemDataOfTheS1000DDtd) {
  struct SCase {
    const char* pcName;
    std::vector<SStep> vSetUp;
    std::string sExpected;
  };
  // Both a recognised ident and the DTD name are needed, in this order. The first case writes the
  // DTD in lower case and still filters, so case does not matter there.
  const std::vector<SCase> cases = {
      {"Quirevo-Ident", {{1, ""}, {14, "Fm Quirevo-Ident"}, {14, "Fm Quillon-DTD=s1000d"}}, "ps"},
      {"Presseler-Ident unfiltered", {{1, ""}, {14, "Fm Presseler-Ident"}, {14, "Fm Quillon-DTD=S1000D"}}, "pp"},
      {"Quillon-DTD= before the ident ignored", {{1, ""}, {14, "Fm Quillon-DTD=S1000D"}, {14, "Fm Quillon-Ident"}},
       "pp"},
      {"another DTD", {{1, ""}, {14, "Fm Quillon-Ident"}, {14, "Fm Quillon-DTD=VXXML"}}, "pp"},
      {"instruction without Fm", {{1, ""}, {14, "Xy Quillon-Ident"}, {14, "Fm Quillon-DTD=S1000D"}}, "pp"},
  };
  for (const SCase& c : cases) {
    CBlankTextFilterHandler filter;
    sRun(filter, c.vSetUp);
    // The same two steps for all cases: "ps" means the filter is on, "pp" that it is off.
    EXPECT_EQ(sRun(filter, {{9, "PARA"}, {15, " "}}), c.sExpected) << c.pcName;
  }
}

TEST_F(BlankTextFilter, TraceLinesWithQuillonDebug2) {
  CBlankTextFilterHandler filter;
  // The debug switch comes after the set-up, so only the events from there on can be traced. The
  // last two steps carry object types.
  sRun(filter, vThen(kSystemS1000D, {{14, "Fm Quillon-Debug2"}, {5, ""}, {9, "PARA", kFdkConvElement}, {15, " ", kFdkConvText}}));
  // Each line is searched on its own, so neither the order nor other trace lines in between are
  // checked.
  const std::string console = sFdkConsoleText();
  for (const char* line : {" --- QUILLON PARA - 9        - 9\n",
                           " -----------------------------------------------------------DOK--------------------\n",
                           " --->>> 0 1 0 0\n", " =================== TRUE 0 1 0 0 0 - 9\n",
                           " =================== not convert 0 1 0 0\n"})
    EXPECT_NE(console.find(line), std::string::npos) << line << console;
  EXPECT_EQ(console.find("Quillon-Ident"), std::string::npos) << "no trace before the switch";
}

}  // namespace
