// The saved form: <fdk-document> with <s> string items, <br/> line ends and
// <pi> kept instructions. The host's 8-bit texts are written byte for byte
// as printable ASCII, with "\\" for a backslash and "\xHH" for every other
// byte, so any text survives XML.
#include "host/document_file.h"

#include <libxml/parser.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fdk-document>";

std::string sEncode(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

int iHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string sDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && iHexDigit(text[i + 2]) >= 0 &&
               iHexDigit(text[i + 3]) >= 0) {
      out += static_cast<char>(iHexDigit(text[i + 2]) * 16 + iHexDigit(text[i + 3]));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string sNodeText(xmlNodePtr node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return sDecode(text);
}

bool oReadXmlForm(const std::string& bytes, SFdkDocumentContent& content) {
  xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) return false;
  for (xmlNodePtr node = xmlDocGetRootElement(doc)->children; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    std::string name = reinterpret_cast<const char*>(node->name);
    if (name == "s") content.vItems.push_back({kFdkTextString, sNodeText(node)});
    if (name == "br") content.vItems.push_back({kFdkTextLineEnd, {}});
    if (name == "pi") content.vInstructions.push_back(sNodeText(node));
  }
  xmlFreeDoc(doc);
  return true;
}

void ReadLines(const std::string& bytes, SFdkDocumentContent& content) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) content.vItems.push_back({kFdkTextString, line});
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
  out += "</fdk-document>\n";
  return out;
}

bool oFdkReadDocumentFile(const std::string& path, SFdkDocumentContent& content) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string bytes = buffer.str();
  if (bytes.rfind(kHeader, 0) == 0 && oReadXmlForm(bytes, content)) return true;
  content = {};
  ReadLines(bytes, content);
  return true;
}
