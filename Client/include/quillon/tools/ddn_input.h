// The preparation of a dispatch note for its dialog: SGML and XML with a
// document type declaration become XML text through the converter and the
// local catalogue; a declaration naming its type in other than lower case is
// parsed through a lower-cased temporary copy in the same encoding and mark.
#pragma once

#include <string>

// The text with the name of its first "<!DOCTYPE name" lower-cased; false
// (text unchanged) when there is none or it is lower case already.
bool oLowerDoctypeName(std::wstring& text);

// A temporary file that goes when the guard goes (also on Cancel and throw).
class CTempFileGuard {
 public:
  CTempFileGuard() = default;
  ~CTempFileGuard();
  CTempFileGuard(const CTempFileGuard&) = delete;
  CTempFileGuard& operator=(const CTempFileGuard&) = delete;
  void Set(const std::wstring& path) { msPath = path; }
  const std::wstring& rsGetPath() const { return msPath; }
  // Removes the file now.
  void Remove();

 private:
  std::wstring msPath;
};

// The file to parse for an XML dispatch note: the file itself, or the
// lower-cased copy written into the guard's file (prefix "DDN" in the
// temporary folder). Throws CVXExceptionW when the copy cannot be written.
std::wstring sPrepareXmlDdn(const std::wstring& file, CTempFileGuard& copy);

// The dispatch note converted into XML text with the catalogue "catalog.soc"
// and the search folder dtdFolder; throws CVXExceptionW for parser errors.
std::wstring sConvertDdn(const std::wstring& file, bool sgml, const std::wstring& dtdFolder, CTempFileGuard& copy);
