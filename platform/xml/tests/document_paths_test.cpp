// Paths evaluated from the holders of their first step against the same
// paths evaluated by selectNodes: the same nodes in the same order, or the
// same failure, over seeded documents and paths of many forms.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "xml/document.h"
#include "xml/document_paths.h"
#include "xml/error.h"

namespace xml_document_paths_test {

// First steps of every form (plain names, attributes, names that are not
// there, name tests that the walk does not take) followed by predicates
// (positional ones too), further steps, unions and failures.
const std::vector<std::wstring> kPaths = {
    L"//a", L"//b", L"//r", L"//none", L"//a[1]", L"//a[last()]", L"//b[position() > 1]", L"//a[2]/b",
    L"//a[@x]", L"//a[@x = '1']", L"//b[not(@y)]", L"//a[count(b) = 2]", L"//a[count(b)]",
    L"//a[string-length(@x)]", L"//a/b", L"//a//b", L"//a/b[1]/c", L"//a[b]/c[2]", L"//a/..", L"//b/ancestor::a",
    L"//b/ancestor-or-self::*[1]", L"//c/following-sibling::b[1]", L"//a/preceding::c", L"//a/text()",
    L"//@x", L"//@y", L"//@x[. = '1']", L"//@x/..", L"//@x[1]", L"//a/@y", L"//@none", L"//a | //b",
    L"//a|//c[1]", L"//b[1] | //@x", L"//a [1]", L"//a/ b", L"//p:a", L"//a[p:b]", L"//a/@p:x", L"//@p:x",
    L"//text()", L"//node()[1]", L"//child::a", L"//descendant::b[1]", L"//*", L"//*[@x]/a", L"//@*",
    L"//a/following::*[@y][1]", L"//b[../@x = 2]", L"//c[ancestor::a[@y]]/@x", L"//a-b", L"//a.c",
    // failures: an unknown function (met only where a exists), a result that
    // is no node set, bad syntax, an unknown prefix
    L"//a[nofunction()]", L"//none[nofunction()]", L"//a = 1", L"count(//a)", L"//a[", L"//a]", L"//q:a",
    L"//a[$v]", L"/r//a", L"//",
    // comparisons with every element's attribute, looked up (the forms
    // around them that bind more tightly or take more steps are not)
    L"//a[@x = //b/@x]", L"//a[not(@x = //b/@x or attribute::y = //a/attribute::y)]", L"//b[@x=//a/@x and @y]",
    L"//a[@x = //b/@x][1]", L"//a[(@x = //c/@x)]", L"//a[@x = //b/@x and @x = //c/@x]", L"//a[@y = //a-b/@y]",
    L"//a[@x = //none/@x]", L"//@x[. = //b/@x]", L"//a[@x != //b/@x]", L"//a[@x = //b/@x = true()]",
    L"//a[1 + @x = //b/@x]", L"//a[@x = //b/@x | //c/@x]", L"//a[@x = //b/@x/..]", L"//a[@x = //b/@x[1]]",
    L"//a['@x = //b/@x' and @x = //c/@x]", L"//a[@x = //p:b/@x]", L"//a[@x = //b/@p:x]", L"//a[b/@x = //b/@x]",
    L"//b[count(@x = //a/@x)]", L"//a[nofunction() or @x = //b/@x]", L"//b[@x = //a/@x or nofunction()]",
    L"//a[zeran-value-in(@x, 0)]",
    // tests of what is at or below the context, looked up where only their
    // truth is read (the forms around them that read more are not): from
    // elements, attributes, texts and the document, nested and negated
    L"//a[descendant-or-self::*[@x or @y]]", L"//a[not(descendant-or-self::b)]", L"//b[descendant-or-self::c or @x]",
    L"//a[@y and descendant-or-self::*[attribute::x]]", L"//a[b[descendant-or-self::*[ @y or attribute::x ]]]",
    L"//c[ancestor::node()[descendant-or-self::*[@y]]]", L"//@x[descendant-or-self::*[@x]]",
    L"//a[text()[descendant-or-self::a]]", L"//a[(descendant-or-self::c or descendant-or-self::a-b) and @x]",
    L"//a[not (descendant-or-self::*[@x]) or descendant-or-self::d]", L"//b[descendant-or-self::*[@none]]",
    L"//a[descendant-or-self::*[@x][1]]", L"//a[count(descendant-or-self::b)]", L"//a[descendant-or-self::b = 'text']",
    L"//a[descendant-or-self::*[@p:x]]", L"//a[descendant-or-self::p:a]", L"//a[descendant-or-self::*[@x or ]]",
    L"//a[(descendant-or-self::b)[1]]", L"//a[descendant-or-self::b/c]", L"//a[descendant-or-self::*[@x]/@y]",
    L"//a[descendant-or-self::node()]", L"//a[string(descendant-or-self::*[@x])]",
    L"//a[1 = descendant-or-self::b or @x]",
    L"//a[descendant-or-self::*[@x or @y = '1']]", L"//a[zeran-at-or-above(0)]",
    // plain child steps, answered by the walk (nested, in default and
    // prefixed namespaces), and the forms next to them that are not
    L"//a/b/c", L"//b/a/b", L"//a/a", L"//a/b/@x", L"//a-b/a.c/@y", L"//r/a", L"//a/b/none", L"//a/b/@none",
    L"//a/b/@p:x", L"//a/p:a", L"//a/b/", L"//a//@x", L"//a/@x/b", L"//@x/a", L"//a/ b/c", L"//a/b/c | //a",
};

// The element names of the documents, some more often than others.
constexpr const wchar_t* kNames[] = {L"a", L"b", L"c", L"a", L"b", L"p:a", L"d", L"a-b", L"a.c"};

// A document of the names the paths use, nested up to five deep, with
// attributes (plain and prefixed), prefixed and default-namespace elements,
// texts, comments and processing instructions; seeded.
std::wstring sDocument(std::mt19937& random) {
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::wstring text;
  auto element = [&](auto&& self, int depth) -> void {
    const std::wstring name = kNames[pick(9)];
    text += L"<" + name;
    if (pick(3) == 0) text += L" x='" + std::to_wstring(pick(3)) + L"'";
    if (pick(4) == 0) text += L" y='y'";
    if (pick(6) == 0) text += L" p:x='1'";
    if (pick(10) == 0) text += L" xmlns='urn:d'";
    text += L">";
    const int children = depth < 5 ? pick(4) : 0;
    for (int i = 0; i < children; ++i) {
      switch (pick(6)) {
        case 0: text += L"text"; break;
        case 1: text += L"<!-- a -->"; break;
        case 2: text += L"<?a pi?>"; break;
        default: self(self, depth + 1);
      }
    }
    text += L"</" + name + L">";
  };
  text += pick(4) == 0 ? L"<a xmlns:p='urn:p'>" : L"<r xmlns:p='urn:p'>";
  const std::wstring closing = text.compare(1, 1, L"a") == 0 ? L"</a>" : L"</r>";
  for (int i = 0, n = 1 + pick(5); i < n; ++i) element(element, 1);
  return text + closing;
}

struct SOutcome {
  std::vector<_xmlNode*> vNodes;
  bool oFailed = false;
  std::wstring sFailure;
};

template <class F>
SOutcome oOutcome(F&& select) {
  SOutcome outcome;
  try {
    for (const CXmlNode& node : select()) outcome.vNodes.push_back(node.pGetRaw());
  } catch (const CXmlError& failure) {
    outcome.oFailed = true;
    outcome.sFailure = failure.rsGetText();
  }
  return outcome;
}

void ExpectAsSelectNodes(const CXmlDocument& doc, const std::wstring& from, const std::wstring& context) {
  const CXmlNode node = doc.documentElement().selectSingleNode(from);
  ASSERT_TRUE(node) << context;
  static const std::vector<CXmlFirstStep> steps(kPaths.begin(), kPaths.end());
  std::vector<const CXmlFirstStep*> walked;
  for (const CXmlFirstStep& step : steps) walked.push_back(&step);
  const CXmlDocumentPaths paths(node, walked);
  for (const CXmlFirstStep& step : steps) {
    const std::wstring& path = step.rsPath();
    const SOutcome plain = oOutcome([&] { return node.selectNodes(path); });
    const SOutcome held = oOutcome([&] { return paths.select(path, step); });
    EXPECT_EQ(held.vNodes, plain.vNodes) << context << " from " << from << " path " << path;
    EXPECT_EQ(held.oFailed, plain.oFailed) << context << " path " << path;
    EXPECT_EQ(held.sFailure, plain.sFailure) << context << " path " << path;
  }
}

TEST(XmlDocumentPaths, SelectsWhatSelectNodesSelectsOnSeededDocuments) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    const std::wstring text = sDocument(random);
    CXmlDocument doc = CXmlDocument::create();
    doc.SetSelectionNamespaces(L"xmlns:p='urn:p'");
    ASSERT_TRUE(doc.loadXML(text)) << text;
    // From the document element and from an inner node: the paths are absolute.
    ExpectAsSelectNodes(doc, L".", L"seed " + std::to_wstring(seed) + L": " + text);
    ExpectAsSelectNodes(doc, L"(.//*)[last()] | self::*[not(*)]", L"seed " + std::to_wstring(seed));
  }
}

TEST(XmlDocumentPaths, FirstStepsThatTheWalkTakes) {
  const struct {
    const wchar_t* path;
    bool held;
  } cases[] = {
      {L"//a", true},         {L"//a[1]/b", true},     {L"//@x", true},         {L"//a | //b", true},
      {L"//a [1]", true},     {L"//a-b.c", true},      {L"//p:a", false},       {L"//@p:x", false},
      {L"//text()", false},   {L"//child::a", false},  {L"//*", false},         {L"/r//a", false},
      {L"//a[$v]", false},    {L"count(//a)", false},  {L"//", false},          {L"//a (", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CXmlFirstStep(c.path).oHeld(), c.held) << c.path;
}

TEST(XmlDocumentPaths, EntityReferencesAndTheSnapshot) {
  CXmlDocument doc = CXmlDocument::create();
  doc.SetProhibitDTD(false);
  doc.SetSelectionNamespaces(L"xmlns:p='urn:p'");
  ASSERT_TRUE(doc.loadXML(
      LR"(<!DOCTYPE r [<!ENTITY e "<a x='1'><b/></a>">]><r xmlns:p='urn:p'><a>&e;<b x='2'/></a>&e;<c/></r>)"));
  ExpectAsSelectNodes(doc, L".", L"entities");
  // Attribute values may change after the walk: the paths see them. A step
  // not walked for, or given with another path, leaves the path to
  // selectNodes.
  const CXmlFirstStep changed(L"//a[@x = '3']"), other(L"//b"), none;
  const CXmlDocumentPaths paths(doc.documentElement(), {&changed, nullptr});
  doc.documentElement().selectSingleNode(L"a").SetAttribute(L"x", L"3");
  EXPECT_EQ(paths.select(L"//a[@x = '3']", changed).length(), 1);
  const LONG b = doc.documentElement().selectNodes(L"//b").length();
  EXPECT_EQ(paths.select(L"//b", other).length(), b);
  EXPECT_EQ(paths.select(L"//b", changed).length(), b);
  EXPECT_EQ(paths.select(L"//b", none).length(), b);
  // A compared attribute's value is read when the path is selected.
  const CXmlFirstStep compared(L"//a[@x = //b/@x]");
  const CXmlDocumentPaths comparing(doc.documentElement(), {&compared});
  EXPECT_EQ(comparing.select(compared.rsPath(), compared).length(), 0);
  doc.documentElement().selectSingleNode(L"a/b").SetAttribute(L"x", L"3");
  EXPECT_EQ(comparing.select(compared.rsPath(), compared).length(), 1);
  EXPECT_THROW(CXmlDocumentPaths(CXmlNode(), {&changed}), CXmlError);
}
}  // namespace xml_document_paths_test
