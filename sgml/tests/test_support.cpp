#include "test_support.h"

#include <libxml/parser.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

const char* const gpcIsoCatalog = "/usr/share/sgml/entities/sgml-iso-entities-8879.1986/catalog";
const char* const gpcDeclarationDir = "/usr/share/sgml/declaration";

std::string sDataPath(const std::string& name) { return std::string(ZERAN_TEST_DATA) + "/" + name; }
std::wstring sDataPathW(const std::string& name) { return sUtf8ToUtf16(sDataPath(name)); }

CTempDir::CTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "parsimo-XXXXXX").string();
  if (char* made = mkdtemp(pattern.data())) msPath = made;
}

CTempDir::~CTempDir() {
  std::error_code ec;
  if (!msPath.empty()) std::filesystem::remove_all(msPath, ec);
}

std::string CTempDir::sWrite(const std::string& name, const std::string& content) const {
  const std::string path = sFile(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

std::string sReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string sXmlProblem(const std::string& utf8) {
  xmlResetLastError();
  xmlDocPtr doc = xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), "converted.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  std::string problem;
  if (!doc) {
    const xmlError* error = xmlGetLastError();
    problem = error && error->message ? error->message : "not well-formed";
  }
  xmlFreeDoc(doc);
  return problem;
}
