// Documents of the plain form read without the parser: the tree is the
// parser's to the node (names, namespaces, attributes, texts, lines,
// empty-element marks, the document's fields) for generated documents of
// every shape the form allows, with blanks kept and dropped; every other
// text is left to the parser.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "doc_impl.h"
#include "xml/document.h"
#include "xml/node.h"

namespace xml_plain_read_test {

std::string sText(const xmlChar* text) { return text != nullptr ? reinterpret_cast<const char*>(text) : "(null)"; }

// The parts of a node and its subtree the layer reads, as text.
void Describe(const xmlNode* node, std::string& out) {
  for (; node != nullptr; node = node->next) {
    out += "[" + std::to_string(node->type) + " " + sText(node->name) + " line " + std::to_string(node->line) +
           " extra " + std::to_string(node->extra) + " psvi " + std::to_string(reinterpret_cast<std::ptrdiff_t>(node->psvi));
    if (node->ns != nullptr) out += " ns " + sText(node->ns->href) + "/" + sText(node->ns->prefix);
    for (const xmlNs* ns = node->nsDef; ns != nullptr; ns = ns->next)
      out += " def " + sText(ns->href) + "/" + sText(ns->prefix) + " " + std::to_string(ns->type);
    if (node->type == XML_TEXT_NODE) out += " content {" + sText(node->content) + "}";
    if (node->type == XML_ELEMENT_NODE)
      for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
        out += " @" + sText(a->name) + (a->ns != nullptr ? "ns" : "") + " type " + std::to_string(a->atype) +
               " private " + std::to_string(a->_private != nullptr) + "=";
        Describe(a->children, out);
      }
    Describe(node->children, out);
    out += "]";
  }
}

std::string sDescribe(const xmlDoc* doc) {
  if (doc == nullptr) return "(no document)";
  std::string out = sText(doc->version) + " " + sText(doc->encoding) + " " + sText(doc->URL) + " standalone " +
                    std::to_string(doc->standalone) + " charset " + std::to_string(doc->charset) + " ids " +
                    std::to_string(doc->ids != nullptr) + " intSubset " + std::to_string(doc->intSubset != nullptr) +
                    " properties " + std::to_string(doc->properties);
  Describe(doc->children, out);
  return out;
}

// The parser's tree as a load leaves it, and the plain reader's.
struct SBothTrees {
  SBothTrees(const std::string& text, bool keepBlanks) {
    SParsePolicy policy;
    policy.oProhibitDTD = true;
    policy.oDropBlanks = !keepBlanks;
    std::vector<SXmlParseError> errors;
    parsed = pParseText(text, "/tmp/figure.svg", policy, errors, false);
    if (parsed != nullptr && !keepBlanks) StripBlankTexts(reinterpret_cast<xmlNodePtr>(parsed), false);
    plain = pReadPlainDocument(text, "/tmp/figure.svg", keepBlanks);
  }
  ~SBothTrees() {
    if (parsed != nullptr) xmlFreeDoc(parsed);
    if (plain != nullptr) xmlFreeDoc(plain);
  }
  SBothTrees(const SBothTrees&) = delete;
  SBothTrees& operator=(const SBothTrees&) = delete;
  xmlDocPtr parsed = nullptr;
  xmlDocPtr plain = nullptr;
};

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// A random document of the plain form: nested elements, attributes in both
// quotes with blanks and line feeds around them, texts with '>' and ']',
// blank texts, empty-element tags, a default namespace on the root or none.
std::string sPlainDocument(std::mt19937& random) {
  auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const char* names[] = {"svg", "g", "path", "text", "a_b", "x-1", "t.2"};
  const char* blanks[] = {" ", "  ", "\n", " \n\t", "\t"};
  const char* values[] = {"", "M1.5,2L3,4z", "fill:#FFF;stroke:none", "a>b", "1 2 3", "'", "\""};
  const char* texts[] = {"Text", " ", "\n  ", "a > b ] c", "x]y", "\n", "end."};
  std::string out = kDeclaration + (pick(2) ? "\n" : "");
  std::function<void(int, bool)> element = [&](int depth, bool root) {
    const std::string name = names[pick(7)];
    out += "<" + name;
    if (root && pick(2)) out += std::string(blanks[pick(5)]) + "xmlns=\"http://www.w3.org/2000/svg\"";
    const int count = pick(4);
    for (int i = 0; i < count; ++i) {
      const std::string value = values[pick(7)];
      const char quote = value == "\"" ? '\'' : (value == "'" ? '"' : (pick(2) ? '"' : '\''));
      out += std::string(blanks[pick(5)]) + "a" + std::to_string(i) + (pick(4) == 0 ? " = " : "=") + quote + value + quote;
    }
    if (pick(3) == 0) out += blanks[pick(5)];
    if (depth > 3 || pick(4) == 0) {
      out += "/>";
      return;
    }
    out += ">";
    for (int n = pick(4); n > 0; --n) {
      if (pick(2)) out += texts[pick(7)];
      else element(depth + 1, false);
    }
    out += "</" + name + (pick(5) == 0 ? " >" : ">");
  };
  element(0, true);
  if (pick(2)) out += "\n";
  return out;
}

TEST(XmlPlainRead, PlainDocumentsGiveTheParsersTree) {
  std::mt19937 random(20261229);
  for (int i = 0; i < 3000; ++i) {
    const std::string text = sPlainDocument(random);
    for (const bool keepBlanks : {false, true}) {
      const SBothTrees trees(text, keepBlanks);
      ASSERT_NE(trees.parsed, nullptr) << text;
      ASSERT_NE(trees.plain, nullptr) << "the plain form is read without the parser: " << text;
      ASSERT_EQ(sDescribe(trees.plain), sDescribe(trees.parsed)) << text << (keepBlanks ? " (blanks kept)" : "");
    }
    // A byte that is plain nowhere, anywhere: declined.
    std::string spoilt = text;
    spoilt.insert(std::uniform_int_distribution<std::size_t>(0, text.size())(random), 1, "&\r\x01\x80\xFF"[i % 5]);
    ASSERT_EQ(pReadPlainDocument(spoilt, "", false), nullptr) << spoilt;
  }
}

TEST(XmlPlainRead, LongDocumentsCountTheirLinesAsTheParser) {
  std::string text = kDeclaration + "<svg>";
  for (int i = 0; i < 70000; ++i) text += "\n<path d='M1,2'/>";
  text += "\n<text>t</text></svg>";
  const SBothTrees trees(text, false);
  ASSERT_NE(trees.plain, nullptr);
  const std::string plain = sDescribe(trees.plain), parsed = sDescribe(trees.parsed);
  const auto at = static_cast<std::size_t>(std::mismatch(plain.begin(), plain.end(), parsed.begin(), parsed.end()).first - plain.begin());
  EXPECT_EQ(plain.substr(at < 200 ? 0 : at - 200, 400), parsed.substr(at < 200 ? 0 : at - 200, 400));
}

// Texts outside the plain form, well-formed or not: the reader declines
// them all and the parser decides.
TEST(XmlPlainRead, OtherTextsAreLeftToTheParser) {
  const char* bodies[] = {
      "<svg>&amp;</svg>", "<svg a='&#65;'/>", "<svg>\xC3\xA9</svg>", "<svg a='\xC3\xA9'/>", "<svg>\r\n</svg>",
      "<svg><!-- c --></svg>", "<svg><?pi x?></svg>", "<svg><![CDATA[x]]></svg>", "<svg>a]]>b</svg>",
      "<svg a='1\tb'/>", "<svg a='x\ny'/>", "<svg a='<'/>", "<svg a='1' a='2'/>", "<svg a='1'b='2'/>",
      "<svg xmlns:x='urn:x'/>", "<x:svg xmlns:x='urn:x'/>", "<svg x:a='1'/>", "<svg xmlns='urn:x'/>",
      "<svg xmlns=''/>", "<svg><g xmlns='http://a.b/c'/></svg>", "<svg></g>", "<svg>", "<svg/><svg/>",
      "<svg/>x", "<svg a=1/>", "<svg a='1/>", "<1svg/>", "<svg>\x01</svg>", "", "<svg/",
      "<svg a='1' / >", "</svg>"};
  for (const char* body : bodies) {
    const std::string text = kDeclaration + body;
    EXPECT_EQ(pReadPlainDocument(text, "", false), nullptr) << body;
  }
  for (const char* head : {"<?xml version='1.0' encoding='UTF-8'?><svg/>", "<svg/>",
                           "<?xml version=\"1.0\"?><svg/>", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><svg/>",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE svg><svg/>"})
    EXPECT_EQ(pReadPlainDocument(head, "", false), nullptr) << head;
  // Nesting as deep as the parser reads is read; one level deeper is left to
  // the parser, which refuses it.
  for (const std::size_t depth : {std::size_t{256}, std::size_t{257}, std::size_t{100000}}) {
    std::string text = kDeclaration;
    for (std::size_t i = 0; i < depth; ++i) text += "<g>";
    for (std::size_t i = 0; i < depth; ++i) text += "</g>";
    xmlDocPtr doc = pReadPlainDocument(text, "", false);
    EXPECT_EQ(doc != nullptr, depth <= 256) << depth;
    if (doc != nullptr) xmlFreeDoc(doc);
  }
}

// A load with plain reading gives the tree of one without, for a file of
// the plain form and for one the parser reads.
TEST(XmlPlainRead, LoadWithPlainReadingGivesTheSameDocument) {
  const std::string file = testing::TempDir() + "plain_read_test.svg";
  for (const std::string& text :
       {kDeclaration + "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 8\">\n<path d=\"M1,2L3,4z\" "
                       "style=\"fill:#FFF\"/><text x=\"1\">A &gt; B</text><text>a]b</text></svg>",
        kDeclaration + "<svg><g>  <path d='M1,2'/>  </g></svg>"}) {
    std::ofstream(file, std::ios::binary) << text;
    std::string seen[2];
    for (const bool plain : {false, true}) {
      CXmlDocument doc = CXmlDocument::create();
      doc.SetPlainReading(plain);
      ASSERT_TRUE(doc.load(std::wstring(file.begin(), file.end()))) << text;
      seen[plain] = sDescribe(doc.pGetImpl()->pDoc);
    }
    EXPECT_EQ(seen[1], seen[0]) << text;
  }
  std::remove(file.c_str());
}

}  // namespace xml_plain_read_test
