// The rules of the DTD administration without widgets: the kind word, the
// built-in and reserved names, the property check, the flags of an edit,
// the id of a created record.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "rpcmain/records_session.h"
#include "win/types.h"

enum eDtdKind : std::int32_t {
  eDtdNone = 0,
  eDtdSgml = 1,
  eDtdXml = 2,
  eDtdSchema = 4,
  eDtdReimported = 0x8000,  // only in the one request after the files were imported again
  eDtdS1000D = 0x10000,
};

// "S1000D", "S1000D-Schema", "S1000D-XML" (exactly): export only.
bool oIsBuiltInDtd(const std::wstring& name);
// "xml", "html", "TocStruct", "MUROK" in any letter case.
bool oIsReservedDtdName(const std::wstring& name);
// The Type cell: "SGML", "XML", "Schema" or "???".
std::wstring sDtdTypeText(std::int32_t flags);

// The result of the property check: 0 and no text when valid; else the
// message id and, for a refused extraction rule, the rule check's text.
struct SDtdCheck {
  DWORD uMessage = 0;
  std::wstring sText;
};
// Checks name and extraction (both trimmed already) against the list;
// skipId is the record edited (0 for a new one).
SDtdCheck DtdPropertiesCheck(const std::wstring& name, const std::wstring& extraction, const SDtdList* dtds,
                             std::int32_t skipId);

// The flags stored after an edit: 4 for a schema, else the lower 16 bits of
// the old flags (0 when they are 4); 0x10000 when the S1000D box is ticked.
std::int32_t iEditedDtdFlags(std::int32_t oldFlags, bool schema, bool s1000d);

// The ids of a list, and the id of the list that was not among the ids
// before (0 when there is no such id).
std::set<std::int32_t> DtdIds(const SDtdList* dtds);
std::int32_t iNewDtdId(const std::set<std::int32_t>& before, const SDtdList* after);
