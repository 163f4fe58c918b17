// Reading the viewer's replies; no messages here.
#include <cctype>

#include "fundel/convert.h"
#include "fundel/strings.h"
#include "viewer/viewer.h"
#include "xml/document.h"
#include "xml/node.h"

namespace {
CXmlDocument docLoadViewerReply(const std::string& body) {
  CXmlDocument doc = CXmlDocument::create();
  doc.SetValidateOnParse(false);
  if (!doc.loadXML(sMultiByteToWString(body))) return CXmlDocument();
  return doc;
}
}  // namespace

namespace pressel {
eViewerReply eClassifyViewerReply(const std::string& body, std::wstring& resultText) {
  resultText.clear();
  if (body == "OK") return VIEWER_OK;
  CXmlDocument doc = docLoadViewerReply(body);
  if (!doc || !doc.documentElement()) return VIEWER_NOT_XML;
  CXmlNode result = doc.documentElement().selectSingleNode(L"result");
  if (!result) return VIEWER_OTHER;
  const std::wstring type = result.sGetAttribute(L"type");
  resultText = result.sText();
  if (type == L"pass") return VIEWER_PASS;
  if (type == L"fail") return result.sGetAttribute(L"except") == L"yes" ? VIEWER_FAIL_RETRY : VIEWER_FAIL;
  return VIEWER_OTHER;
}

bool oGetViewerConnText(const std::string& reply, std::string& text) {
  static const std::string kMarker = "action='GetDbConnStr'>";
  text.clear();
  const std::size_t start = reply.find(kMarker);
  if (start == std::string::npos) return false;
  const std::size_t from = start + kMarker.size();
  const std::size_t end = reply.find("</result>", from);
  text = reply.substr(from, end == std::string::npos ? std::string::npos : end - from);
  return true;
}

bool oReadViewerProgress(const std::string& reply, long& progress, std::wstring& type, std::wstring& text) {
  progress = -1;
  type.clear();
  text.clear();
  CXmlDocument doc = docLoadViewerReply(reply);
  if (!doc || !doc.documentElement()) return false;
  CXmlNode root = doc.documentElement();
  if (CXmlNode node = root.selectSingleNode(L"//progress"); node) {
    const std::wstring digits = node.sText();
    std::size_t i = 0;
    while (i < digits.size() && (digits[i] == L' ' || digits[i] == L'\t' || digits[i] == L'\n' || digits[i] == L'\r')) ++i;
    long value = 0;
    bool any = false;
    for (; i < digits.size() && digits[i] >= L'0' && digits[i] <= L'9' && value < 100000000; ++i) {
      value = value * 10 + (digits[i] - L'0');
      any = true;
    }
    if (any) progress = value;
  }
  if (CXmlNode result = root.selectSingleNode(L"result"); result) {
    type = result.sGetAttribute(L"type");
    text = result.sText();
  }
  return true;
}

std::wstring sMaskConnString(const std::wstring& connection) {
  std::wstring out;
  std::size_t pos = 0;
  while (pos <= connection.size()) {
    std::size_t end = connection.find(L';', pos);
    if (end == std::wstring::npos) end = connection.size();
    std::wstring part = connection.substr(pos, end - pos);
    const std::size_t eq = part.find(L'=');
    if (eq != std::wstring::npos) {
      std::wstring key = part.substr(0, eq);
      for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(c));
      while (!key.empty() && key.front() == L' ') key.erase(0, 1);
      while (!key.empty() && key.back() == L' ') key.pop_back();
      if (key == L"pwd" || key == L"password") part = part.substr(0, eq + 1) + L"***";
    }
    out += part;
    if (end < connection.size()) out += L';';
    pos = end + 1;
  }
  return out;
}
}  // namespace pressel
