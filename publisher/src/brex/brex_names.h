// Vocabulary entries and small text helpers of the business rules.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "brex/brex_documents_ahead.h"
#include "input/file_head.h"
#include "pressel/tag.h"
#include "xml/document.h"
#include "xml/schema.h"

namespace pressel_brex {
enum eBrexName : unsigned {
  kNmDmodule = 2,
  kNmId = 3,
  kNmDrillType = 15,
  kNmIdStatus = 17,
  kNmBrexRef = 29,
  kNmContent = 32,
  kNmRefs = 33,
  kNmRefDm = 186,
  kNmTarget = 187,
  kNmColour = 343,
  kNmContextRules = 358,
  kNmContext = 359,
  kNmNotRule = 360,
  kNmNotName = 361,
  kNmNotAppl = 362,
  kNmObjRule = 363,
  kNmObjPath = 364,
  kNmObjAppl = 365,
  kNmObjUse = 366,
  kNmObjVal = 367,
  kNmValType = 368,
  kNmVal1 = 369,
  kNmVal2 = 370,
  kNmSingle = 371,
  kNmRange = 372,
  kNmPattern = 373,
  kNmQtyUom = 374,
  kNmUnitPrefix = 375,
};
enum eBrexRelPath : unsigned { kRelAddress = 19, kRelStatus = 22 };
enum eBrexVXName : unsigned { kVxBrexPrefix = 22, kVxBrex = 23, kVxToolTip = 24 };

inline const std::wstring& rsName(eBrexName id, const CFileHead* head) {
  return CTag::rsGet(static_cast<CTag::eName>(id), head);
}
inline const std::wstring& rsRelPath(eBrexRelPath id, const CFileHead* head) {
  return CTag::rsGet(static_cast<CTag::eRelPath>(id), head);
}
inline const std::wstring& rsVxName(eBrexVXName id) { return CTag::rsGet(static_cast<CTag::eVXName>(id)); }

// The selection namespaces of BREX and module documents.
extern const wchar_t gcBrexSelectionNamespaces[];
// The BREX file loaded and validated against the schemas, with the selection
// namespaces and every load error kept; a load failure throws CVXExceptionW
// 39031 with the parse errors.
CXmlDocument LoadBrexDocument(const CXmlSchemaCollection& schemas, const std::wstring& path);
// The BREX file's schemas, as its reading looks them up (Major messages).
CXmlSchemaCollection LookUpBrexSchemas(const CFileHead& head);
// The run's BREX files as the documents loaded ahead take them, in the
// order of heads.
std::vector<SAheadFile> vAheadFiles(const std::vector<const CFileHead*>& heads);
// The text of a failure caught while a BREX is read or written: the
// exception's text in the library's language, the description of an XML
// layer error ("COM error" when it has none), or general for anything else.
// False for an aborted operation (CVXAbort), which has no text.
bool oBrexFailureText(std::exception_ptr failure, const std::wstring& general, std::wstring& text);

// What selectSingleNode(name) finds from the parent, for a name of a child:
// the first child element of that name without a namespace (null: none),
// found without compiling an XPath; anything but a plain name is selected.
CXmlNode pBrexChild(const CXmlNode& parent, const std::wstring& name);

// Prefix and the trailing run of digits of a value ("pf02": "pf", "02").
void SplitBrexValue(const std::wstring& value, std::wstring& prefix, std::wstring& number);
// The object path as stored: "//" in front unless it starts with "//", the
// root element, "/*", a group or an XPath function; true when changed.
bool oNormaliseBrexPath(std::wstring& path, const std::wstring& rootName);
// The object path of a rule as stored, from its objectPath element (empty:
// none); authored gets the path as written (trimmed), changed whether the
// stored one differs from it.
std::wstring sStoredRulePath(const CXmlNode& pathNode, const CFileHead* head, std::wstring& authored, bool& changed);
// The presentation value of a value description by the value's prefix
// (colours, list types, emphasis); warning is the id of a refusal (0: none).
std::wstring sBrexPresentation(const std::wstring& description, const std::wstring& prefix,
                               const std::wstring& path, DWORD& warning);

// The check of one bound against the ranges S1000D predefines; calls warn
// with the message id and the value for each finding; true when it warned.
bool oCheckBrexBound(const CFileHead* head, bool final, const std::wstring& prefix, const std::wstring& number,
                     const std::wstring& path, const std::function<void(DWORD, const std::wstring&)>& warn);

inline bool oBrexStartsWith(const std::wstring& text, const wchar_t* part) {
  return text.rfind(part, 0) == 0;
}
inline bool oBrexEndsWith(const std::wstring& text, const std::wstring& part) {
  return text.size() >= part.size() && text.compare(text.size() - part.size(), part.size(), part) == 0;
}
}  // namespace pressel_brex
