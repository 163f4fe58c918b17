// The XPath texts of a style sheet's tree prepared for a shared compiled sheet.
#include "xslt_sheet_sharing.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "xpath_position_filters.h"

namespace {

// Walks a style sheet's tree once, passes the expression and value template texts it finds through
// the functions of xpath_position_filters.h and stores back those that changed. Sheet picks the
// elements to start from, Element recurses and sorts attributes into expressions, templates and
// the rest, and Rewrite replaces one text. The extension namespaces in scope travel down the
// recursion in one vector, while findings that rule out sharing clear a flag that is read after
// the walk. The tree itself is modified, so this has to run before the sheet is compiled.
const xmlChar* const kXsltNamespace = BAD_CAST "http://www.w3.org/1999/XSL/Transform";

bool oXslt(const xmlNode* node) { return node->ns != nullptr && xmlStrEqual(node->ns->href, kXsltNamespace); }

bool oNamed(const xmlChar* name, const char* expected) { return xmlStrEqual(name, BAD_CAST expected); }

// The attributes of XSLT elements that hold an expression or a pattern.
bool oXPathAttribute(const xmlChar* name) {
  for (const char* attribute : {"select", "test", "match", "use", "count", "from", "value"})
    if (oNamed(name, attribute)) return true;
  return false;
}

// The attributes of XSLT elements that are attribute value templates.
bool oTemplateAttribute(const xmlNode* element, const xmlChar* name) {
  struct SAttributes {
    const char* element;
    std::vector<const char*> names;
  };
  static const SAttributes kTemplates[] = {
      {"element", {"name", "namespace"}},
      {"attribute", {"name", "namespace"}},
      {"processing-instruction", {"name"}},
      {"number", {"format", "lang", "letter-value", "grouping-separator", "grouping-size"}},
      {"sort", {"lang", "data-type", "order", "case-order"}},
  };
  // Element and attribute name have to match together: name is a template on xsl:element, but on
  // xsl:template it is a plain name and stays as it is.
  for (const SAttributes& entry : kTemplates)
    if (oNamed(element->name, entry.element))
      for (const char* attribute : entry.names)
        if (oNamed(name, attribute)) return true;
  return false;
}

class CSheetSharing {
 public:
  bool oShared() const { return moShared; }

  void Sheet(xmlDocPtr doc) {
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (root == nullptr) return;
    std::vector<const xmlChar*> extensions;
    if (!oXslt(root) || !(oNamed(root->name, "stylesheet") || oNamed(root->name, "transform"))) {
      Element(root, extensions);  // a literal result element as the sheet
      return;
    }
    // On an XSLT root this attribute has no namespace, while on a literal result element it is
    // looked up in the XSLT one. What is added here stays in scope for the whole walk.
    AddExtensions(root, xmlHasNsProp(root, BAD_CAST "extension-element-prefixes", nullptr), extensions);
    for (xmlNodePtr child = root->children; child != nullptr; child = child->next)
      if (child->type == XML_ELEMENT_NODE && oXslt(child)) Element(child, extensions);
  }

 private:
  // The namespaces of the prefixes listed in the attribute, in scope at the
  // element.
  static void AddExtensions(xmlNodePtr element, xmlAttrPtr attribute, std::vector<const xmlChar*>& extensions) {
    if (attribute == nullptr) return;
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attribute));
    if (value == nullptr) return;
    const std::string list(reinterpret_cast<const char*>(value));
    xmlFree(value);
    std::size_t pos = 0;
    while (pos < list.size()) {
      const std::size_t begin = list.find_first_not_of(" \t\r\n", pos);
      if (begin == std::string::npos) break;
      // The last prefix may have no blank after it, so npos is cut to the list's length: for "a b"
      // the second round begins at 2 and ends at 3.
      const std::size_t end = std::min(list.find_first_of(" \t\r\n", begin), list.size());
      const std::string prefix = list.substr(begin, end - begin);
      const xmlNs* ns = xmlSearchNs(element->doc, element, prefix == "#default" ? nullptr : BAD_CAST prefix.c_str());
      // A prefix without a declaration in scope is passed over. The pointers belong to the tree's
      // namespace declarations, which Rewrite leaves alone, so they are neither copied nor freed.
      if (ns != nullptr && ns->href != nullptr) extensions.push_back(ns->href);
      pos = end;
    }
  }

  static bool oExtension(const xmlNode* element, const std::vector<const xmlChar*>& extensions) {
    if (element->ns == nullptr) return false;
    for (const xmlChar* uri : extensions)
      if (xmlStrEqual(uri, element->ns->href)) return true;
    return false;
  }

  void Element(xmlNodePtr element, std::vector<const xmlChar*>& extensions) {
    // The vector serves as a stack: what this element adds holds for its descendants and is cut
    // off again before its next sibling is visited.
    const std::size_t inScope = extensions.size();
    if (oXslt(element)) {
      const bool sort = oNamed(element->name, "sort");
      for (xmlAttrPtr attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        if (attribute->ns != nullptr) continue;
        // Tested first and without regard to the element: select on xsl:sort is taken as an
        // expression here, while its order goes on to the template test.
        if (oXPathAttribute(attribute->name)) {
          Rewrite(element, attribute, false);
        } else if (oTemplateAttribute(element, attribute->name)) {
          // The library keeps a sort key's data type, order and language
          // in the compiled sort while it sorts.
          if (sort && !oNamed(attribute->name, "case-order") && oHasExpression(attribute)) moShared = false;
          Rewrite(element, attribute, true);
        }
      }
    } else if (!oExtension(element, extensions)) {
      for (xmlAttrPtr attribute = element->properties; attribute != nullptr; attribute = attribute->next)
        if (attribute->ns == nullptr || !xmlStrEqual(attribute->ns->href, kXsltNamespace))
          Rewrite(element, attribute, true);
      AddExtensions(element, xmlHasNsProp(element, BAD_CAST "extension-element-prefixes", kXsltNamespace),
                    extensions);
    }
    // Extension elements get here too: their own attributes stay untouched, but instructions
    // nested in them are still rewritten.
    for (xmlNodePtr child = element->children; child != nullptr; child = child->next)
      if (child->type == XML_ELEMENT_NODE) Element(child, extensions);
    extensions.resize(inScope);
  }

  // Whether the value holds "{" (an escaped "{{" counts too: such a sort is
  // kept as copies, which is never wrong).
  static bool oHasExpression(xmlAttrPtr attribute) {
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attribute));
    const bool expression = value != nullptr && std::strchr(reinterpret_cast<const char*>(value), '{') != nullptr;
    xmlFree(value);
    return expression;
  }

  void Rewrite(xmlNodePtr element, xmlAttrPtr attribute, bool valueTemplate) {
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attribute));
    if (value == nullptr) return;
    const std::string_view text(reinterpret_cast<const char*>(value));
    const SXPathForSharing rewritten = valueTemplate ? AttributeTemplateForSharing(text) : XPathForSharing(text);
    if (rewritten.oNamesDecimalFormat) moShared = false;
    // The view points into value, so the comparison has to come before xmlFree.
    const bool changed = rewritten.sText != text;
    xmlFree(value);
    // The existing attribute node takes the new value and keeps its place in the list, so the
    // caller's loop can go on from it.
    if (changed) xmlSetNsProp(element, attribute->ns, attribute->name, BAD_CAST rewritten.sText.c_str());
  }

  // Once false it stays false, but the walk goes on, so the tree is rewritten to its end either
  // way.
  bool moShared = true;
};

}  // namespace

// A null sheet gives true, since nothing was found that rules out sharing.
bool oPrepareSheetForSharing(xmlDocPtr sheet) {
  CSheetSharing sharing;
  if (sheet != nullptr) sharing.Sheet(sheet);
  return sharing.oShared();
}
