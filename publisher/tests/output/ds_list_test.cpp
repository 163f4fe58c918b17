// The two rewrites of a viewer preview's data-set list and the language
// that may enter its style-sheet text.
#include <gtest/gtest.h>

#include <string>

#include "output/ds_list.h"

namespace out_test {

// A line counts only if the tag opens at its very start and nothing but the line end follows the
// tag. The script goes behind that line end, so CR LF stays with the tag, and a tag broken over
// two lines gets the script after its last line.
TEST(ModWriteDsList, ScriptLineFollowsEachStartTagLine) {
  // The text holds $1 and $&, which a regular expression replacement would expand. It must arrive
  // in the output character by character.
  const std::string script = "<script src=\\\"$1$&\\\"/>\r\n";
  struct SCase {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"LF", "<dslist>\n<ds/>\n", "<dslist>\n" + script + "<ds/>\n"},
      {"CR LF and attributes", "<x/>\n<dslist a='1'>\r\n</dslist>", "<x/>\n<dslist a='1'>\r\n" + script + "</dslist>"},
      {"not at a line start", " <dslist>\n", " <dslist>\n"},
      {"more after the tag on the line", "<dslist><ds/>\n", "<dslist><ds/>\n"},
      {"no line end", "<dslist>", "<dslist>"},
      {"tag spanning lines", "<dslist\na='1'>\n", "<dslist\na='1'>\n" + script},
      {"every matching line", "<dslist>\n<dslist>\n", "<dslist>\n" + script + "<dslist>\n" + script},
  };
  for (const SCase& c : cases) EXPECT_EQ(pressel_output::sInsertAfterDsListLines(c.text, script), c.expected) << c.name;
}

// The attribute needs white space before it and a name that is not empty and has no dot of its
// own, so a.b.htm stays. Only the matched ending is exchanged: a.htmx becomes a.xmlx.
TEST(ModWriteDsList, HtmlReferencesNameXml) {
  struct SCase {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"htm", "<ds filename='a.htm'/>", "<ds filename='a.xml'/>"},
      {"html", "<ds\tfilename='a.html'/>", "<ds\tfilename='a.xml'/>"},
      {"name with a dot", "<ds filename='a.b.htm'/>", "<ds filename='a.b.htm'/>"},
      {"no white space before", "<ds xfilename='a.htm'/>", "<ds xfilename='a.htm'/>"},
      {"other extension", "<ds filename='a.pdf'/>", "<ds filename='a.pdf'/>"},
      {"empty name", "<ds filename='.htm'/>", "<ds filename='.htm'/>"},
      {"longer extension keeps its rest", "<ds filename='a.htmx'/>", "<ds filename='a.xmlx'/>"},
      {"several", " filename='a.htm' filename='b.html'", " filename='a.xml' filename='b.xml'"},
      {"the name may run over the quote", " filename='a' x='b.htm'", " filename='a' x='b.xml'"},
  };
  for (const SCase& c : cases) EXPECT_EQ(pressel_output::sHtmlRefsToXml(c.text), c.expected) << c.name;
}

// Each of the 20000 openings could start a name that runs on to the end, past a million letters.
// Scanning to the end anew from each would take over 20 billion steps. No time is measured; such a
// rewrite would show by its running time.
TEST(ModWriteDsList, LongInputWithoutDotsStaysLinear) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += " filename='";
  text += std::string(1 << 20, 'a');
  EXPECT_EQ(pressel_output::sHtmlRefsToXml(text), text);
  EXPECT_EQ(pressel_output::sInsertAfterDsListLines(text, "x"), text);
}

// Anything but two or three plain letters falls back to "en": too short, too long, other
// characters, the empty text, and a letter outside ASCII.
TEST(ModWriteDsList, StyleLanguageIsTwoOrThreeLetters) {
  // The first entry names the pair type, which the bare braces after it take over.
  for (auto [in, out] : {std::pair{L"de", L"de"}, {L"eng", L"eng"}, {L"e", L"en"}, {L"engl", L"en"},
                         {L"d/", L"en"}, {L"$1", L"en"}, {L"", L"en"}, {L"\u00E4e", L"en"}})
    EXPECT_EQ(pressel_output::sSafeStyleLanguage(in), out) << std::wstring(in).size();
}

}  // namespace out_test
