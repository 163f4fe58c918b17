// CLoggingXML: head and end tag of an XML log.
#include <unistd.h>

#include "fundel/logging.h"
#include "fundel/paths.h"
#include "files/sys_text.h"

namespace {
// A path as a file URL: an absolute Linux path gets "file://" in front
// (sFileToURL only knows drive-letter paths).
std::string sFileUrl(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path.size() >= 1 && path[0] == '/' ? "file://" + path : path;
}

// The text safe inside a quoted XML attribute.
std::string sAttribute(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}
}  // namespace

CLoggingXML::~CLoggingXML() { Finish(); }

void CLoggingXML::WriteHead(eEncoding encoding, const std::string& root, const std::string& stylesheet) {
  msRoot = root;
  CloseFile();
  unlink(fundel::sSys(rsGetFilePath()).c_str());
  ResetRunningSize();
  std::string declaration = "<?xml version='1.0'";
  if (encoding == eEncodingLatin1) declaration += " encoding='iso-8859-1'";
  WriteLine(declaration + "?>");
  std::string normal = stylesheet.empty() ? std::string() : sNormalizeFilePath(stylesheet);
  if (!normal.empty()) WriteLine("<?xml-stylesheet type='text/xsl' href='" + sAttribute(sFileUrl(normal)) + "' ?>");
  WriteLine("<" + root + ">");
  if (normal.empty()) return;
  std::size_t cut = normal.rfind('/');
  std::string folder = cut == std::string::npos ? std::string() : normal.substr(0, cut + 1);
  std::string name = cut == std::string::npos ? normal : normal.substr(cut + 1);
  WriteLine("<script src=\"" + sAttribute(sFileUrl(folder) + "xslt-polyfill.bootstrap.js#stylesheet=" + name) +
            "\" xmlns=\"http://www.w3.org/1999/xhtml\"/>");
}

void CLoggingXML::Finish() {
  if (msRoot.empty()) return;
  std::string root;
  root.swap(msRoot);
  try {
    WriteLine("</" + root + ">");
  } catch (...) {  // closing a log never fails its caller
  }
  ForceClose();
}
