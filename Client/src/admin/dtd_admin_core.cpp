// The DTD administration's rules.
#include "quillon/admin/dtd_admin_core.h"

#include "fundel/exception.h"
#include "fundel/text_tests.h"
#include "junctor/name_checks.h"
#include "fenestra/messages.h"

// Compares exactly, including case, unlike oIsReservedDtdName.
bool oIsBuiltInDtd(const std::wstring& name) {
  return name == L"S1000D" || name == L"S1000D-Schema" || name == L"S1000D-XML";
}

bool oIsReservedDtdName(const std::wstring& name) {
  for (const wchar_t* reserved : {L"xml", L"html", L"TocStruct", L"MUROK"})
    if (oCompEqualNoCase(name, reserved)) return true;
  return false;
}

// The first matching flag wins, so a value with both the SGML and the XML bit reads as SGML.
std::wstring sDtdTypeText(std::int32_t flags) {
  if (flags & eDtdSgml) return L"SGML";
  if (flags & eDtdXml) return L"XML";
  if (flags & eDtdSchema) return L"Schema";
  return L"???";
}

// The checks run in order and the first failure is returned; a default result means accepted.
// skipId excludes the DTD being edited, which may therefore keep its own name.
SDtdCheck DtdPropertiesCheck(const std::wstring& name, const std::wstring& extraction, const SDtdList* dtds,
                             std::int32_t skipId) {
  if (name.empty() || extraction.empty()) return {39144, {}};
  if (name.find_first_of(L"/:\"<>|*?\\\t") != std::wstring::npos) return {37002, {}};
  if (oIsReservedDtdName(name)) return {50164, {}};
  for (std::int32_t i = 0; dtds && i < dtds->miCount; ++i) {
    const SDtd& dtd = dtds->pItems()[i];
    if (dtd.miId != skipId && dtd.mpwName && oCompEqualNoCase(dtd.mpwName, name)) return {37017, {}};
  }
  // This placeholder is accepted as it stands and bypasses the syntax test.
  if (extraction == L"%Entity%") return {};
  try {
    TestSGMLExtraction(extraction.c_str(), true, true);
  } catch (const CVXExceptionW& error) {
    return {error.uGetErrID(), error.sGetMsg(eGetUserLanguage())};
  }
  return {};
}

std::int32_t iEditedDtdFlags(std::int32_t oldFlags, bool schema, bool s1000d) {
  // Choosing schema discards the old flags. Otherwise the low 16 bits are kept, and a lone schema
  // flag becomes 0.
  std::int32_t flags = schema ? eDtdSchema : (oldFlags & 0xFFFF);
  if (!schema && flags == eDtdSchema) flags = 0;
  return s1000d ? flags | eDtdS1000D : flags;
}

std::set<std::int32_t> DtdIds(const SDtdList* dtds) {
  std::set<std::int32_t> ids;
  for (std::int32_t i = 0; dtds && i < dtds->miCount; ++i) ids.insert(dtds->pItems()[i].miId);
  return ids;
}

// The set is ordered, so the smallest new id is returned if there are several, and 0 if there is
// none.
std::int32_t iNewDtdId(const std::set<std::int32_t>& before, const SDtdList* after) {
  for (std::int32_t id : DtdIds(after))
    if (id != 0 && !before.count(id)) return id;
  return 0;
}
