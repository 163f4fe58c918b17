// Fixture paths, temporary folders and the well-formedness check.
#pragma once

#include <string>

#include "win/utf8.h"

std::string sDataPath(const std::string& name);
std::wstring sDataPathW(const std::string& name);
// Debian's ISO 8879 entity catalogue.
extern const char* const gpcIsoCatalog;
// Debian's folder of SGML declarations (xml.dcl).
extern const char* const gpcDeclarationDir;

// A fresh temporary folder, removed with the object.
class CTempDir {
 public:
  CTempDir();
  ~CTempDir();
  const std::string& rsPath() const { return msPath; }
  std::string sFile(const std::string& name) const { return msPath + "/" + name; }
  // Writes a file below the folder and returns its path.
  std::string sWrite(const std::string& name, const std::string& content) const;

 private:
  std::string msPath;
};

std::string sReadAll(const std::string& path);
// Empty when the UTF-8 text is well-formed XML, else libxml2's first message.
std::string sXmlProblem(const std::string& utf8);
