// The saved form: <fdk-document> with <s> string items and <br/> line ends
// of the main flow, <pi> kept instructions and <o> for every object the
// document holds (the document first; ids count them from 1). The host's 8-bit texts are written byte for byte
// as printable ASCII, with "\\" for a backslash and "\xHH" for every other
// byte, so any text survives XML. The reader reads exactly what the writer
// writes; any other file is a text file.
#include "host/document_file.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The reader compares these exact bytes with the start of a file before it parses anything. If the
// constant changes, files saved earlier no longer match and are read as plain text lines.
constexpr const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fdk-document>";

// Looping over unsigned char keeps bytes above 0x7F positive, which the two-digit hex form depends
// on. The two bytes C3 A9 become \xC3\xA9, and a newline becomes \x0A, so XML line-end and
// attribute normalisation cannot alter it.
std::string sEncode(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    // Doubling the backslash keeps literal text apart from escapes: the four characters \x41 are
    // saved as \\x41 and come back unchanged instead of turning into A.
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      // Room for the backslash, the x, two digits and the terminating zero.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// The -1 lets sDecode check both digits before it combines them.
int iHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The writer's escapes undone.
std::string sDecode(const std::string& text) {
  std::string out;
  // One pass from left to right, with the doubled backslash tested first, so the second backslash
  // of a pair can never begin a hex escape. A backslash that starts neither form is kept as it
  // stands, so decoding cannot fail.
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] == '\\' && pos + 1 < text.size() && text[pos + 1] == '\\') {
      out += '\\';
      ++pos;
    } else if (text[pos] == '\\' && pos + 3 < text.size() && text[pos + 1] == 'x' && iHexDigit(text[pos + 2]) >= 0 &&
               iHexDigit(text[pos + 3]) >= 0) {
      // For C3 this gives 12 * 16 + 3 = 195. The loop's own increment passes the fourth character
      // of the escape.
      out += static_cast<char>(iHexDigit(text[pos + 2]) * 16 + iHexDigit(text[pos + 3]));
      pos += 3;
    } else {
      out += text[pos];
    }
  }
  return out;
}

// libxml hands back an allocated copy that must be released with xmlFree. It has already resolved
// the XML entities, so only the backslash escapes are left to undo.
std::string sContent(xmlNodePtr node) {
  xmlChar* text = xmlNodeGetContent(node);
  std::string out = text == nullptr ? std::string() : reinterpret_cast<const char*>(text);
  xmlFree(text);
  return sDecode(out);
}

// The value is returned with its backslash escapes intact, so callers reading a name pass it
// through sDecode. A missing attribute looks the same as an empty one.
std::string sAttribute(xmlNodePtr node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string out = value == nullptr ? std::string() : reinterpret_cast<const char*>(value);
  xmlFree(value);
  return out;
}

// A missing or non-numeric attribute counts as 0. For the o references that means no object.
int iAttribute(xmlNodePtr node, const char* name) { return std::atoi(sAttribute(node, name).c_str()); }

bool oIs(xmlNodePtr node, const char* name) { return xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0; }

// The order of the values is kept. Element names are not checked here, and text between the
// elements is skipped.
std::vector<std::string> vValues(xmlNodePtr node) {
  std::vector<std::string> values;
  for (xmlNodePtr v = node->children; v != nullptr; v = v->next)
    if (v->type == XML_ELEMENT_NODE) values.push_back(sContent(v));
  return values;
}

// Each child element goes to a container chosen by its name. References are stored as positions
// for now; uDocumentOf turns them into handles. An unknown element gives false, which makes the
// caller refuse the whole file as its own form. If a property is repeated within one kind, the
// last value wins.
bool oReadObject(xmlNodePtr node, SFdkObject& object) {
  object.iType = iAttribute(node, "t");
  object.sName = sDecode(sAttribute(node, "n"));
  object.oOwned = sAttribute(node, "owned") == "1";
  for (xmlNodePtr part = node->children; part != nullptr; part = part->next) {
    // The parser keeps whitespace as text nodes, which carry no data here.
    if (part->type != XML_ELEMENT_NODE) continue;
    const int prop = iAttribute(part, "p");
    if (oIs(part, "int")) object.mInts[prop] = iAttribute(part, "v");
    else if (oIs(part, "str")) object.mStrings[prop] = sContent(part);
    else if (oIs(part, "list")) object.mStringLists[prop] = vValues(part);
    else if (oIs(part, "id")) object.mIds[prop] = static_cast<FdkObj>(iAttribute(part, "o"));
    else if (oIs(part, "child")) object.vChildren.push_back(static_cast<FdkObj>(iAttribute(part, "o")));
    else if (oIs(part, "item")) object.vItems.push_back({iAttribute(part, "k"), sContent(part)});
    else if (oIs(part, "attr")) object.vAttributes.push_back({sDecode(sAttribute(part, "n")), vValues(part)});
    else return false;
  }
  return true;
}

// Reads the form the writer writes, and nothing else.
bool oReadOwnForm(const std::string& bytes, SFdkDocumentContent& content) {
  // Malformed XML gives a null document, and so false, without libxml printing anything or
  // fetching from the network.
  xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) return false;
  bool ok = true;
  xmlNodePtr root = xmlDocGetRootElement(doc);
  if (root == nullptr || !oIs(root, "fdk-document")) ok = false;
  // A failure ends the loop instead of returning, so the tree is freed in one place. By then the
  // content may be partly filled, and the caller has to reset it.
  for (xmlNodePtr node = ok ? root->children : nullptr; node != nullptr && ok; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (oIs(node, "s")) {
      content.vItems.push_back({kFdkTextString, sContent(node)});
    } else if (oIs(node, "br")) {
      content.vItems.push_back({kFdkTextLineEnd, {}});
    } else if (oIs(node, "pi")) {
      content.vInstructions.push_back(sContent(node));
    } else if (oIs(node, "o")) {
      // The object's place in this list is the id other objects refer to, so each o element must
      // add exactly one entry, in file order.
      content.vObjects.emplace_back();
      ok = oReadObject(node, content.vObjects.back());
    } else {
      ok = false;
    }
  }
  xmlFreeDoc(doc);
  return ok;
}

// The element names and attributes must match what oReadObject accepts, because one unknown name
// makes the reader reject the file. An integer property 3 with value 7 becomes an int element with
// p 3 and v 7. The owned mark is written only when set, and its absence reads back as false.
std::string sObjectXml(const SFdkObject& object) {
  std::string out = "<o t=\"" + std::to_string(object.iType) + "\" n=\"" + sEncode(object.sName) + "\"" +
                    (object.oOwned ? " owned=\"1\"" : "") + ">";
  // Shared by string lists and attributes. An empty list writes no v elements, yet its enclosing
  // element is still written, so the entry survives a round trip.
  auto values = [](const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& value : list) text += "<v>" + sEncode(value) + "</v>";
    return text;
  };
  for (const auto& [prop, value] : object.mInts)
    out += "<int p=\"" + std::to_string(prop) + "\" v=\"" + std::to_string(value) + "\"/>";
  for (const auto& [prop, value] : object.mStrings) out += "<str p=\"" + std::to_string(prop) + "\">" + sEncode(value) + "</str>";
  for (const auto& [prop, list] : object.mStringLists) out += "<list p=\"" + std::to_string(prop) + "\">" + values(list) + "</list>";
  for (const auto& [prop, id] : object.mIds)
    out += "<id p=\"" + std::to_string(prop) + "\" o=\"" + std::to_string(id) + "\"/>";
  for (FdkObj child : object.vChildren) out += "<child o=\"" + std::to_string(child) + "\"/>";
  for (const SFdkTextItem& item : object.vItems)
    out += "<item k=\"" + std::to_string(item.iKind) + "\">" + sEncode(item.sText) + "</item>";
  for (const SFdkAttribute& attribute : object.vAttributes)
    out += "<attr n=\"" + sEncode(attribute.sName) + "\">" + values(attribute.vValues) + "</attr>";
  return out + "</o>\n";
}

// The bytes "a\r\n\r\nb" give string a, two line ends and string b: an empty line adds only its
// line end. The carriage return is dropped only directly before the break or at the end of the
// file.
void ReadLines(const std::string& bytes, SFdkDocumentContent& content) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) content.vItems.push_back({kFdkTextString, line});
    // A last line without a newline gets no line end, so "a" and "a\n" produce different flows.
    if (end == std::string::npos) break;
    content.vItems.push_back({kFdkTextLineEnd, {}});
    start = end + 1;
  }
}

}  // namespace

std::string sFdkDocumentXml(const SFdkDocumentContent& content) {
  std::string out = kHeader;
  out += "\n";
  for (const SFdkTextItem& item : content.vItems)
    out += item.iKind == kFdkTextLineEnd ? "<br/>\n" : "<s>" + sEncode(item.sText) + "</s>";
  for (const std::string& instruction : content.vInstructions) out += "<pi>" + sEncode(instruction) + "</pi>\n";
  // Objects keep their list order because their ids are not written; the reader finds them by
  // counting.
  for (const SFdkObject& object : content.vObjects) out += sObjectXml(object);
  out += "</fdk-document>\n";
  return out;
}

// The error_code overload reports a failed lookup as false instead of throwing, so missing paths
// and directories both end here. An empty file still succeeds, with no items.
bool oFdkReadDocumentFile(const std::string& path, SFdkDocumentContent& content) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string bytes = buffer.str();
  // The prefix test spares other files the XML parse. A file that has the header but fails to
  // parse falls through to the line reader.
  if (bytes.rfind(kHeader, 0) == 0 && oReadOwnForm(bytes, content)) return true;
  // Drops whatever a failed parse left behind, which would otherwise be mixed with the text lines.
  content = {};
  ReadLines(bytes, content);
  return true;
}
