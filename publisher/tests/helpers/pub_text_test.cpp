// The plain file name check that every folder join of the library relies on.
#include <gtest/gtest.h>

#include "library/pub_text.h"
#include "win/utf8.h"

namespace pub_text_test {

TEST(PlainFileName, StaysInsideItsFolder) {
  const struct {
    const wchar_t* pcName;
    bool oPlain;
  } cases[] = {
      {L"a.xml", true},   {L"..a", true},      {L"a..", true},      {L"...", true},     {L"a b.CGM", true},
      {L"", false},       {L".", false},       {L"..", false},      {L"a/b", false},    {L"a\\b", false},
      {L"/a", false},     {L"\\a", false},     {L"a/", false},      {L"../a", false},   {L"..\\a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(pressel::oIsPlainFileName(c.pcName), c.oPlain) << sUtf16ToUtf8(c.pcName);
}

}  // namespace pub_text_test
