// The entity that stops a document's read, found at its reference in the
// document: a loop, an expansion bomb, an outside file; graphics' unparsed
// entities, character references and sound entities are no fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fundel/convert.h"
#include "input/unreadable.h"
#include "pressel_test_helpers.h"

namespace entity_faults_test {

std::string sDocument(const std::string& subset, const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE dmodule [\n" + subset + "\n]>\n<dmodule>\n<para>x</para>\n<para>" + body +
         "</para>\n</dmodule>\n";
}

// c0 is plain text and each later entity refers to the one before, so the last name is one less
// than the length: 5000 ends in c4999. The chain is deep but expands to just "end", neither a loop
// nor a bomb.
std::string sChain(int length) {
  std::string subset = "<!ENTITY c0 \"end\">";
  for (int i = 1; i < length; ++i)
    subset += "<!ENTITY c" + std::to_string(i) + " \"&c" + std::to_string(i - 1) + ";\">";
  return subset;
}

TEST(EntityFaults, TheReferenceThatSetsItOffAndWhy) {
  CHubReset reset;
  rCGetMsgInst().SetMsgLang(eLangEnglish);
  std::string bomb = "<!ENTITY b0 \"bomb\">";
  // Each level repeats the one below ten times. b0 has 4 characters, so b7 grows to 4 * 10^7 =
  // 40000000, far over the limit of 1000000, while &b0; in the same body is harmless and must not
  // be named.
  for (int i = 1; i < 8; ++i) {
    bomb += "<!ENTITY b" + std::to_string(i) + " '";
    for (int j = 0; j < 10; ++j) bomb += "&b" + std::to_string(i - 1) + ";";
    bomb += "'>";
  }
  struct SCase {
    const char* name;
    std::string subset, body;
    const wchar_t* reason;  // empty: no fault found
  } cases[] = {
      {"loop", "<!ENTITY a \"x&b;\">\n<!ENTITY b \"&a;\">", "&a; text", L"the entity &a; refers to itself"},
      {"bomb", bomb, "&b0; and &b7;", L"the entity &b7; grows to more than 1000000 characters"},
      {"outside file", "<!ENTITY s SYSTEM \"file:///etc/passwd\">", "&s;",
       L"the entity &s; reads the outside file 'file:///etc/passwd'"},
      {"outside file by a public name", "<!ENTITY p PUBLIC '-//X//EN' 'other.ent'>\n<!ENTITY q \"&p;\">", "&q;",
       L"the entity &q; reads the outside file 'other.ent'"},
      {"graphic", "<!NOTATION png SYSTEM \"png\">\n<!ENTITY ICN-1 SYSTEM \"ICN-1.png\" NDATA png>", "&#x2014; &amp;",
       L""},
      {"sound entities", "<!ENTITY % iso SYSTEM \"iso.ent\">%iso;\n<!ENTITY ok \"fine\">", "&ok; &undeclared;", L""},
      {"a chain deeper than followed", sChain(5000), "&c4999;", L""},
  };
  for (const SCase& c : cases) {
    const std::string text = sDocument(c.subset, c.body);
    SUnreadableFile why;
    // Known values beforehand, so that the case without a fault can show that the parser's own
    // reason is left alone.
    why.sReason = L"parser";
    why.iLine = 1;
    const bool found = pressel::oExplainEntityFault(why, text);
    EXPECT_EQ(found, *c.reason != L'\0') << c.name;
    if (!found) {
      EXPECT_EQ(why.sReason, L"parser") << c.name;
      continue;
    }
    // Only the start has to match; further text may follow the reason.
    EXPECT_EQ(why.sReason.rfind(c.reason, 0), 0u) << c.name << ": " << sToString(why.sReason);
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + text.rfind("<para>"), '\n')) + 1;
    EXPECT_EQ(why.iLine, line) << c.name;
    EXPECT_EQ(why.sSource, sToWString("<para>" + c.body + "</para>")) << c.name;
  }
}
}  // namespace entity_faults_test
