// A tree kept from the parse stands for its working copy read back: the
// same nodes, texts and attributes, whatever the parse did to the tree.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "module/mod_blanks.h"
#include "module/mod_kept_document.h"
#include "xml/document.h"
#include "xml/node.h"

namespace {
// The tree node by node: kinds, names, texts and attributes with whether
// they count as written; adjacent texts show as two lines, unlike in the
// serialised tree.
void Dump(const CXmlNode& node, int depth, std::wstring& out) {
  out += std::wstring(depth, L' ') + std::to_wstring(node.eType()) + L" " + node.sNodeName();
  if (node.eType() != eXmlElement) {
    out += L" [" + node.sNodeValue() + L"]\n";
    return;
  }
  const CXmlNamedNodeMap attributes = node.attributes();
  for (LONG i = 0; i < attributes.length(); ++i) {
    const CXmlNode attribute = attributes.item(i);
    out += L" " + attribute.sNodeName() + L"=" + attribute.sNodeValue() + (attribute.oIsSpecified() ? L"" : L"?");
  }
  out += L"\n";
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling()) Dump(child, depth + 1, out);
}

std::wstring sDump(const CXmlDocument& document) {
  std::wstring out;
  Dump(document.documentElement(), 0, out);
  return out;
}

// A module-like text with layout, word spaces, mixed content, a kept
// space, comments and character sections.
std::wstring sRandomText(std::mt19937& random) {
  const wchar_t* pieces[] = {L"\n  ", L" ", L"word", L"\t", L"<b>x</b>", L"<i/>", L"<!--c-->", L"<![CDATA[d]]>",
                             L"\n", L"&amp;"};
  std::uniform_int_distribution<int> piece(0, 9), count(0, 5), coin(0, 3);
  std::wstring text = L"<d>";
  for (int p = count(random) + 2; p > 0; --p) {
    text += coin(random) == 0 ? L"<p xml:space=\"preserve\">" : L"<p>";
    for (int i = count(random); i > 0; --i) text += pieces[piece(random)];
    text += L"</p>";
    text += pieces[piece(random) % 2];
  }
  return text + L"</d>";
}

std::vector<CXmlNode> vBelow(const CXmlNode& node) {
  std::vector<CXmlNode> nodes;
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling()) {
    nodes.push_back(child);
    for (const CXmlNode& below : vBelow(child)) nodes.push_back(below);
  }
  return nodes;
}

// What the parse does to a tree: elements and comments removed (their
// neighbours meet), empty and blank texts put in, attributes set.
void EditAsTheParse(CXmlDocument& document, std::mt19937& random) {
  std::uniform_int_distribution<int> edits(1, 6), kind(0, 3);
  for (int e = edits(random); e > 0; --e) {
    const std::vector<CXmlNode> nodes = vBelow(document.documentElement());
    if (nodes.empty()) return;
    CXmlNode node = nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(random)];
    CXmlNode parent = node.parentNode();
    switch (kind(random)) {
      case 0:
        if (node.eType() != eXmlText) parent.removeChild(node);
        break;
      case 1: parent.insertBefore(document.createTextNode(L""), node); break;
      case 2: parent.insertBefore(document.createTextNode(kind(random) % 2 ? L" " : L"\n "), node); break;
      default:
        if (node.eType() == eXmlElement) node.SetAttribute(L"id", L"a\nb");
    }
  }
}
}  // namespace

TEST(ModKeptDocument, KeptTreeIsTheTreeReadBack) {
  for (unsigned seed = 0; seed < 400; ++seed) {
    std::mt19937 random(seed);
    const std::wstring text = sRandomText(random);
    CXmlDocument kept = CXmlDocument::create();
    kept.SetPreserveWhiteSpace(true);
    ASSERT_TRUE(kept.loadXML(text)) << text;
    pressel_mod::RemoveLayoutBlanks(kept.documentElement());
    EditAsTheParse(kept, random);

    CXmlDocument readBack = CXmlDocument::create();
    readBack.SetPreserveWhiteSpace(true);
    ASSERT_TRUE(readBack.loadXML(kept.sXml())) << text;
    pressel_mod::RemoveLayoutBlanks(readBack.documentElement());

    pressel_mod::MakeAsReadBack(kept);
    EXPECT_EQ(sDump(kept), sDump(readBack)) << "seed " << seed << ": " << text;
    EXPECT_EQ(kept.sXml(), readBack.sXml()) << "seed " << seed;
  }
}

TEST(ModKeptDocument, BudgetBooksUpToItsSize) {
  using pressel_mod::kKeptDocumentsBudget;
  EXPECT_FALSE(pressel_mod::oBookKeptDocument(kKeptDocumentsBudget + 1));
  ASSERT_TRUE(pressel_mod::oBookKeptDocument(kKeptDocumentsBudget - 1));
  EXPECT_FALSE(pressel_mod::oBookKeptDocument(2));
  EXPECT_TRUE(pressel_mod::oBookKeptDocument(1));
  EXPECT_FALSE(pressel_mod::oBookKeptDocument(1));
  pressel_mod::ReturnKeptDocument(kKeptDocumentsBudget);
  EXPECT_TRUE(pressel_mod::oBookKeptDocument(kKeptDocumentsBudget));
  pressel_mod::ReturnKeptDocument(kKeptDocumentsBudget);
}
