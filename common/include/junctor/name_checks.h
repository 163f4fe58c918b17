// Checks shared by client and server: DMC and ICN file names, parsable
// extensions, extraction rules; and two text conversions for one-line
// displays and XML attribute values. Narrow forms compare bytes, wide forms
// UTF-16 units; only ASCII letters and digits count as such.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

// True for a data module code file name: 8 or 10 "-" parts, optionally after
// "DMC-"/"DME-" or "DMC_"/"DME_" (any case).
bool oCheckValidDMCName(const std::string& path);
bool oCheckValidDMCName(const std::wstring& path);

// True for an illustration control number file name.
bool oCheckValidICNName(const std::string& path);
bool oCheckValidICNName(const std::wstring& path);

// Fault bits of the ICN fields (0 when valid), or 0xFFFF for a wrong number of
// fields. A leading "ICN" field is skipped.
constexpr DWORD ICN_FAULT_MI = 0x001, ICN_FAULT_SDC = 0x002, ICN_FAULT_SNS = 0x004, ICN_FAULT_RPC = 0x008,
                ICN_FAULT_ORIG = 0x010, ICN_FAULT_SEQUENCE = 0x020, ICN_FAULT_VARIANT = 0x040,
                ICN_FAULT_VERSION = 0x080, ICN_FAULT_SECURITY = 0x100, ICN_FAULT_FIELD_COUNT = 0xFFFF;
DWORD uCheckValidICNName(const std::vector<std::string>& fields);
DWORD uCheckValidICNName(const std::vector<std::wstring>& fields);

// Extension without the dot; flag 0x1 allows "sgm"/"sgml", 0x2 or 0x4 "xml".
bool oIsParsable(const std::string& extension, DWORD flags);
bool oIsParsable(const std::wstring& extension, DWORD flags);

// Throws CVXExceptionA / CVXExceptionW (37007 for a rule not starting with
// "/", 37009 with the first offending character) for a malformed rule.
void TestSGMLExtraction(const char* rule, bool attributeAllowed, bool descendantAllowed);
void TestSGMLExtraction(const wchar_t* rule, bool attributeAllowed, bool descendantAllowed);

// CR LF, LF and CR become the pilcrow (0xB6), tabs a blank; false and no
// change when the text holds none of them.
bool MultilineStrAsOneliner(std::string& text);
bool MultilineStrAsOneliner(std::wstring& text);
std::string sMultilineStrAsOneliner(const std::string& text);
std::wstring sMultilineStrAsOneliner(const std::wstring& text);

// sReplaceCharForXML, then LF as "&#xA;" and CR as "&#xD;".
std::string sReplaceCharForXmlWS(const std::string& text, bool escapeMarkup, bool escapeNonAscii);
std::wstring sReplaceCharForXmlWS(const std::wstring& text, bool escapeMarkup, bool escapeNonAscii);
