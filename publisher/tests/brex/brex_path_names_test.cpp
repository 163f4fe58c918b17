// The names an object path needs and the module's element and attribute
// names: a path skipped for a missing name selects nothing when evaluated,
// over generated paths and modules.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "brex/brex_path_names.h"
#include "win/utf8.h"
#include "xml/document.h"

namespace brex_path_names_test {
using pressel_brex::CDocumentNames;
using pressel_brex::vNeededNames;

TEST(BrexPathNames, NeededNamesOfPlainPathsOnly) {
  struct SCase {
    const wchar_t* path;
    std::vector<std::string> names;
  };
  const SCase cases[] = {
      {L"//dmodule", {"dmodule"}},
      {L"/dmodule/content//para", {"dmodule", "content", "para"}},
      {L"//figure[attribute::changeMark=\"1\" and child::graphic[position() = 2]]/title", {"figure", "title"}},
      {L"//internalRef[@a = \"]\" and not(@b = //figure/@id)]", {"internalRef"}},
      {L"//para/@color", {"para", "@color"}},
      {L"//child::a/descendant::b/descendant-or-self::c/attribute::d", {"a", "b", "c", "@d"}},
      {L"//@changeMark", {"@changeMark"}},
      {L"//levelledPara[1][@id]", {"levelledPara"}},
      {L"//n\u00E4me", {"n\xC3\xA4me"}},
      // Nothing known: other axes, wildcards, prefixes, node tests, unions,
      // relative paths, variables, an attribute before the end, unclosed parts.
      {L"//*/changeInline", {}},
      {L"//a/..", {}},
      {L"//a/parent::b", {}},
      {L"//x:a", {}},
      {L"//a/text()", {}},
      {L"//a | //b", {}},
      {L"a/b", {}},
      {L"//a[$v]", {}},
      {L"//@a/b", {}},
      {L"//a[@b = 'c]", {}},
      {L"//a[", {}},
      {L"//a/", {}},
      {L"", {}},
  };
  for (const SCase& c : cases) EXPECT_EQ(vNeededNames(c.path), c.names) << sUtf16ToUtf8(c.path);
}

TEST(BrexPathNames, NamesOfTheWholeDocumentAndItsEntities) {
  CXmlDocument doc = CXmlDocument::create();
  doc.SetProhibitDTD(false);
  ASSERT_TRUE(doc.loadXML(
      L"<!DOCTYPE r [<!ENTITY e \"<inner in='1'/>\">]><r xmlns:p='urn:p'><a p:q='1'><b c='2'/></a>&e;</r>"));
  CDocumentNames names(doc.documentElement().firstChild());
  EXPECT_TRUE(names.oHasAll({"r", "a", "b", "inner", "@c", "@q", "@in"}));
  EXPECT_TRUE(names.oHasAll({}));
  EXPECT_FALSE(names.oHasAll({"a", "c"}));
  EXPECT_FALSE(names.oHasAll({"a", "@b"}));
  // An attribute set since, by its qualified name; only a name the walk
  // did not find counts as noted.
  EXPECT_FALSE(names.oNeedsNoted({"@added"}));
  names.NoteAttribute(L"p:added");
  names.NoteAttribute(L"c");
  EXPECT_TRUE(names.oHasAll({"@added"}));
  EXPECT_TRUE(names.oNeedsNoted({"a", "@added"}));
  EXPECT_FALSE(names.oNeedsNoted({"added", "@c"}));
}

// Generated paths over a small vocabulary, plain and not, against generated
// modules: a path whose needed names a module lacks selects nothing there.
TEST(BrexPathNames, SkippedPathsSelectNothing) {
  std::mt19937 random(143);
  const std::vector<std::wstring> vocabulary = {L"a", L"b", L"c", L"d", L"e"};
  auto pick = [&](const std::vector<std::wstring>& from) { return from[random() % from.size()]; };
  auto element = [&](auto& self, int depth) -> std::wstring {
    const std::wstring name = pick(vocabulary);
    std::wstring text = L"<" + name + (random() % 2 ? L" x='1'" : L"") + L">";
    if (depth < 4)
      for (unsigned n = random() % 3; n > 0; --n) text += self(self, depth + 1);
    return text + L"</" + name + L">";
  };
  const std::vector<std::wstring> axes = {L"", L"", L"child::", L"descendant::", L"descendant-or-self::", L"parent::"};
  const std::vector<std::wstring> predicates = {L"", L"", L"[@x]", L"[2]", L"[not(//b)]", L"[child::c or @x = ']']"};
  int skipped = 0, known = 0;
  for (int module = 0; module < 40; ++module) {
    CXmlDocument doc = CXmlDocument::create();
    ASSERT_TRUE(doc.loadXML(element(element, 0)));
    const CDocumentNames names(doc.documentElement());
    for (int trial = 0; trial < 60; ++trial) {
      std::wstring path;
      for (unsigned steps = 1 + random() % 3; steps > 0; --steps)
        path += (random() % 2 ? L"//" : L"/") + pick(axes) + (random() % 8 ? pick(vocabulary) : L"*") + pick(predicates);
      if (random() % 3 == 0) path += random() % 2 ? L"/@x" : L"//@y";
      if (random() % 10 == 0) path += L" | //a";
      const std::vector<std::string> needed = vNeededNames(path);
      known += needed.empty() ? 0 : 1;
      if (names.oHasAll(needed)) continue;
      ++skipped;
      EXPECT_EQ(doc.asNode().selectNodes(path).length(), 0) << sUtf16ToUtf8(path) << " on " << sUtf16ToUtf8(doc.sXml());
    }
  }
  // The generator reaches both sides.
  EXPECT_GT(known, 100);
  EXPECT_GT(skipped, 50);
}
}  // namespace brex_path_names_test
