// A command's rule over the command-enable flags alone: only the flags it
// reads refuse it.
#include <gtest/gtest.h>

#include "quillon/base/command_flags.h"
#include "quillon/base/commands.h"

namespace {

using C = eCommand;
using V = eViewFlag;

TEST(CommandFlags, OnlyTheFlagsTheRuleReadsRefuse) {
  CommandFlags open{};
  rFlag(open, V::kTocOpen) = 1;
  CommandFlags entry = open;
  // Only the pop-up and the chapter kind are set, so a new chapter is allowed while a new
  // appendix, whose kind is still 0, is refused.
  rFlag(entry, V::kTocNewSubmenu) = rFlag(entry, V::kTocNewChapter) = 1;
  const struct {
    const char* what;
    C command;
    CommandFlags flags;
    bool allowed;
  } cases[] = {
      {"a rule over the open TOC, no TOC", C::kTocVariables, {}, false},
      {"a rule over the open TOC", C::kTocVariables, open, true},
      {"a new entry without its kind", C::kTocAppendix, entry, false},
      {"a new entry with its kind and the pop-up", C::kTocChapter, entry, true},
      {"a rule of rights and panes alone", C::kTocNew, {}, true},
      {"a command without a rule", C::kSettings, {}, true},
      {"an id that is no command", C{1}, open, false},
  };
  // Having no rule and being no command are different outcomes: kSettings passes even with all
  // flags 0, but the id 1 is refused although the TOC is open.
  for (const auto& c : cases) EXPECT_EQ(oFlagsAllow(uCommandId(c.command), c.flags), c.allowed) << c.what;
}

}  // namespace
