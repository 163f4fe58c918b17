// Schema locations and DTD lines turned into module types, relative schema
// paths and the schema's issue.
#include <cwctype>

#include "library/message_ids.h"
#include "fundel/convert.h"
#include "fundel/files.h"
#include "fundel/strings.h"
#include "input/schema_tables.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"

namespace pressel_input {
// Derives a module type and a relative schema path of the form folder\file from what a file head
// states. oGetSchema starts from a schema location and looks its file name up; oGetSchemaOfDtd
// starts from a DTD line and goes through the DTD table first. Both use normaliseSchemaLocation
// for the path. GetSchemaVersion then reads the issue out of msSchema, and oIsSchemaVersSupported
// judges the major number it stored, so it has to be called afterwards.
void ReportUnsupportedSchema(const std::string& name, const std::wstring& file) {
  rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kSchemaNotSupported, sToWString(name), file);
  CPubMainBase::gmVXInternalLog.WriteLine(L"Das Schema '" + sToWString(name) + L"' wird nicht unterst\u00FCtzt. (" +
                                          file + L")");
}
}  // namespace pressel_input

// The location is both input and output, and its rewriting doesn't depend on whether the type was
// found; type is written only on a hit.
bool CFileHead::oGetSchema(std::wstring& location, eModType& type, bool bQuiet, bool bReport) const {
  bool found = false;
  const std::size_t sep = location.find_last_of(L"/\\");
  // A bare file name is looked up only in quiet mode.
  if (sep != std::wstring::npos || bQuiet) {
    const std::size_t start = sep == std::wstring::npos ? 0 : sep + 1;
    const std::size_t dot = location.find(L'.', start);
    if (dot != std::wstring::npos) {
      std::string key = sToString(location.substr(start, dot - start));
      ToLower(key);
      // "descriptSchema.xsd" arrives here as "descriptschema" and is looked up as "descript".
      if (key.size() >= 6 && key.compare(key.size() - 6, 6, "schema") == 0) key.resize(key.size() - 6);
      auto it = gmapSchemaModTypes.find(key);
      if (it != gmapSchemaModTypes.end()) {
        type = it->second;
        found = true;
      } else if (!bQuiet && bReport) {
        pressel_input::ReportUnsupportedSchema(key, msFile);
      }
    }
  }
  if (location.compare(0, 7, L"http://") == 0) {
    const std::size_t slash = location.find(L'/', 7);
    if (slash != std::wstring::npos) {
      location = location.substr(slash + 1);
      normaliseSchemaLocation(location, mpSettings);
    }
  }
  return found;
}

// For example, "S1000D_4-0/xml_schema_flat/descriptSchema.xsd" becomes "S1000D_4-0\descript.xsd".
void CFileHead::normaliseSchemaLocation(std::wstring& location, const CPubSettings* settings) {
  for (wchar_t& c : location)
    if (c == L'/') c = L'\\';
  static const std::wstring kSuffix = L"schema.xsd";
  if (location.size() >= kSuffix.size()) {
    std::wstring tail = location.substr(location.size() - kSuffix.size());
    ToLower(tail);
    if (tail == kSuffix) location.replace(location.size() - kSuffix.size(), kSuffix.size(), L".xsd");
  }
  const std::size_t first = location.find(L'\\');
  const std::size_t last = location.rfind(L'\\');
  if (first != std::wstring::npos && first != last) location.erase(first, last - first);
  // first is still right after the erase, since the last separator has moved to that position. The
  // suffix thus lands at the end of the folder name, and is kept only when such a file exists.
  if (settings == nullptr || first == std::wstring::npos) return;
  const std::wstring suffix = settings->rCGetIniTOC().sGetSchemaSuffix();
  if (suffix.empty()) return;
  std::wstring candidate = location;
  candidate.insert(first, suffix);
  if (oFileExist(settings->rCGetIniMain().rsGetDTDCatalogSchema() + L"/" + candidate)) location = candidate;
}

bool CFileHead::oGetSchemaOfDtd(const std::string& line, std::wstring& schema, eModType& type, bool bReport) const {
  // Rows count from 1, as 0 means no match.
  const std::size_t row = pressel_input::uFindDtdRow(line);
  if (row == 0) return false;
  const SDtdSchema& dtd = rvGetDtdSchemas()[row - 1];
  std::wstring folder = L"S1000D_" + sToWString(dtd.msIssue);
  for (wchar_t& c : folder)
    if (c == L'.') c = L'-';
  // For these issues the table holds a schema name, otherwise a document kind that gmapDtdKinds
  // translates.
  if (dtd.msIssue == "2.0" || dtd.msIssue == "2.2" || dtd.msIssue == "2.3") {
    std::string key = dtd.msName;
    ToLower(key);
    if (key.size() >= 6 && key.compare(key.size() - 6, 6, "schema") == 0) key.resize(key.size() - 6);
    auto it = gmapSchemaModTypes.find(key);
    if (it == gmapSchemaModTypes.end()) {
      if (bReport) pressel_input::ReportUnsupportedSchema(key, msFile);
      return false;
    }
    type = it->second;
    schema = folder + L"\\" + sToWString(dtd.msName) + L".xsd";
  } else {
    auto it = gmapDtdKinds.find(dtd.msName);
    if (it == gmapDtdKinds.end()) {
      if (bReport) pressel_input::ReportUnsupportedSchema(dtd.msName, msFile);
      return false;
    }
    type = it->second.first;
    schema = folder + L"\\" + it->second.second;
    // Replaces the four characters of ".xsd": "descript.xsd" with "-ext" becomes
    // "descript-ext.xsd".
    if (!dtd.msSuffix.empty()) schema.replace(schema.size() - 4, 4, sToWString(dtd.msSuffix) + L".xsd");
  }
  normaliseSchemaLocation(schema, mpSettings);
  return true;
}

void CFileHead::GetSchemaVersion() {
  if (msSchema.size() < 7) return;
  const std::size_t at = msSchema.find(L"S1000D_");
  if (at == std::wstring::npos) return;
  const std::size_t begin = at + 7;
  // Needs the backslash form. "S1000D_4-0\descript.xsd" gives "4-0", stored as "4.0" with major 4;
  // without a closing separator both fields keep their values.
  const std::size_t end = msSchema.find_first_of(L"\\_", begin + 1);
  if (end == std::wstring::npos) return;
  std::wstring version = msSchema.substr(begin, end - begin);
  for (wchar_t& c : version)
    if (c == L'-') c = L'.';
  msSchemaVersion = version;
  unsigned long major = 0;
  for (wchar_t c : version) {
    if (c < L'0' || c > L'9') break;
    major = major * 10 + static_cast<unsigned long>(c - L'0');
    if (major > 0xFFFFFFFFul) break;
  }
  muSchemaMajor = major;
}

bool CFileHead::oIsSchemaVersSupported() const {
  return muSchemaMajor == 1 || muSchemaMajor == 2 || (muSchemaMajor >= 4 && muSchemaMajor <= 7);
}
