// The export naming rule of a project without widgets: the prefix and suffix
// elements of one kind (documents or graphics) as the export page edits them,
// their list lines, the literal test, the positions sent to the server and
// the preview texts.
#pragma once

#include <string>
#include <vector>

#include "rpcmain/records_session.h"

// Kinds of an element.
enum class eExportElement : int { kLiteral = 0, kBuiltIn = 1, kMetaField = 2 };
// Values of a built-in element.
inline constexpr int kExportLanguage = 1;
inline constexpr int kExportVersion = 2;

struct SExportDefItem {
  std::wstring msText;  // the literal, or the placeholder's name without brackets
  eExportElement meKind = eExportElement::kLiteral;
  int miValue = 0;  // built-in: 1 Language, 2 Version; field: the definition's id
};

// A metadata definition as a placeholder offers it.
struct SExportField {
  int miId = 0;
  std::wstring msName;
};

// The name a metadata definition shows: its one name when it is language
// neutral, else the name of the interface language (German first).
std::wstring sMetaDefName(const SMetaDef& definition);

// The line of an element in its list: "<name>" for a placeholder; a literal
// in double quotes when it begins or ends with a blank.
std::wstring sExportLine(const SExportDefItem& item);
// The text of an element in the preview: as the line, but a literal unquoted.
std::wstring sExportPreview(const std::vector<SExportDefItem>& items);
// Whether a literal holds a character that file names may not carry.
bool oExportLiteralRefused(const std::wstring& text);

// The elements of one kind.
struct SExportRule {
  std::vector<SExportDefItem> mPrefix;  // left to right
  std::vector<SExportDefItem> mSuffix;
};

// The rule from the server's elements: a negative position goes to the front
// of the prefix, any other to the end of the suffix; a field's name is
// looked up among fields ("???" when it is gone), a built-in's among
// builtInNames (Language, Version).
SExportRule BuildExportRule(const SExportDef* elements, int count, const std::vector<SExportField>& fields,
                            const std::wstring (&builtInNames)[2]);
// The elements to store: the prefix from its last element to its first at
// -count .. -1, then the suffix at 1, 2, ...; texts only for literals. The
// texts point into rule, which must outlive the list.
std::vector<SExportDef> vExportElements(const SExportRule& rule);
