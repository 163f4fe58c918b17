// The saved form: <fdk-document> with <s> string items, <br/> line ends and
// <pi> kept instructions. The host's 8-bit texts are written byte for byte
// as printable ASCII, with "\\" for a backslash and "\xHH" for every other
// byte, so any text survives XML. The reader reads exactly what the writer
// writes; any other file is a text file.
#include "host/document_file.h"

#include <cstdio>
#include <cstring>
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

// The text of an element up to its end tag, with the writer's escapes
// undone; npos when the text is not as the writer writes it.
std::size_t uDecodeText(const std::string& bytes, std::size_t pos, const char* endTag, std::string& out) {
  out.clear();
  while (pos < bytes.size()) {
    const char c = bytes[pos];
    if (c == '<') return bytes.compare(pos, std::strlen(endTag), endTag) == 0 ? pos + std::strlen(endTag) : std::string::npos;
    if (c == '&') {
      std::size_t semicolon = bytes.find(';', pos);
      if (semicolon == std::string::npos) return std::string::npos;
      const std::string entity = bytes.substr(pos, semicolon + 1 - pos);
      if (entity == "&amp;") out += '&';
      else if (entity == "&lt;") out += '<';
      else if (entity == "&gt;") out += '>';
      else return std::string::npos;
      pos = semicolon + 1;
    } else if (c == '\\' && pos + 1 < bytes.size() && bytes[pos + 1] == '\\') {
      out += '\\';
      pos += 2;
    } else if (c == '\\' && pos + 3 < bytes.size() && bytes[pos + 1] == 'x' && iHexDigit(bytes[pos + 2]) >= 0 &&
               iHexDigit(bytes[pos + 3]) >= 0) {
      out += static_cast<char>(iHexDigit(bytes[pos + 2]) * 16 + iHexDigit(bytes[pos + 3]));
      pos += 4;
    } else {
      out += c;
      ++pos;
    }
  }
  return std::string::npos;
}

// Reads the form the writer writes, and nothing else.
bool oReadOwnForm(const std::string& bytes, SFdkDocumentContent& content) {
  std::size_t pos = std::strlen(kHeader);
  std::string text;
  while (pos < bytes.size()) {
    if (bytes[pos] == '\n') {
      ++pos;
    } else if (bytes.compare(pos, 3, "<s>") == 0) {
      pos = uDecodeText(bytes, pos + 3, "</s>", text);
      if (pos == std::string::npos) return false;
      content.vItems.push_back({kFdkTextString, text});
    } else if (bytes.compare(pos, 5, "<br/>") == 0) {
      content.vItems.push_back({kFdkTextLineEnd, {}});
      pos += 5;
    } else if (bytes.compare(pos, 4, "<pi>") == 0) {
      pos = uDecodeText(bytes, pos + 4, "</pi>", text);
      if (pos == std::string::npos) return false;
      content.vInstructions.push_back(text);
    } else {
      return bytes.compare(pos, std::string::npos, "</fdk-document>\n") == 0;
    }
  }
  return false;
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
  if (bytes.rfind(kHeader, 0) == 0 && oReadOwnForm(bytes, content)) return true;
  content = {};
  ReadLines(bytes, content);
  return true;
}
