// Where a FrameMaker XML file's content starts in a transformation result.
#include <gtest/gtest.h>

#include <string>

#include "output/fxml_cut.h"

namespace out_test {

// The result is the offset of the root's opening bracket. The declaration takes 21 characters, the
// line feed and two spaces 3 more, which makes 24.
TEST(ModWriteFxmlCut, RootStartTagAfterTheProlog) {
  // Input without a root start tag, or with a prolog part that never ends, gives npos. An offset
  // of 0 is a valid result, so it cannot stand for failure.
  const std::size_t none = std::string::npos;
  struct SCase {
    const char* name;
    std::string text;
    std::size_t expected;
  } cases[] = {
      {"bare root", "<dmodule a='1'/>", 0},
      {"declaration and white space", "<?xml version=\"1.0\"?>\n  <dmodule/>", 24},
      {"comment naming the root", "<!-- <dmodule x --><dmodule/>", 19},
      {"instruction naming the root", "<?pi <dmodule ?><dmodule/>", 16},
      {"document type with a subset naming the root",
       "<!DOCTYPE dmodule [<!ENTITY e \"<dmodule >\"><!-- ]> <dmodule --><?p ]>?>]><r/>", 73},
      {"quoted system id with a bracket", "<!DOCTYPE d SYSTEM \"a[b>\"><d/>", 26},
      {"other root name", "<?xml version='1.0'?><pm/>", 21},
      {"text only", "just text", none},
      {"unterminated comment", "<!-- <dmodule ", none},
      {"unterminated subset", "<!DOCTYPE d [ <dmodule ", none},
      {"empty", "", none},
  };
  for (const SCase& c : cases) EXPECT_EQ(pressel_output::uFindRootStart(c.text), c.expected) << c.name;
}

}  // namespace out_test
