// Free helpers of the module XML annotations: the tooltip of a parts-data
// item and the insertion of a repository's warning or caution into a module.
#pragma once

#include <string>

#include "pressel/tag.h"
#include "xml/document.h"

class CFileHead;
class CTagISN;

// "NSN|MFC|PNR|IPP|CSN|ISN|description" of the item, every field written
// also when empty; empty for no item.
std::wstring sGetISNTooltip(const CTagISN* item);

// Turns the stored XML of one warning or caution specification into an
// element of the produced kind (the specification name in its tags replaced
// by the produced name) and inserts it into the parent: before the reference
// node (null: at the end) with insertBefore, else as the last child. The id
// of its ident child moves to the new element. The text is parsed in a
// document of its own with the layer's safe defaults (no document type
// declaration, no external entities, no network); a text that does not
// parse is skipped with the warning 39035 naming the parse error and the
// ident number. Failures of the XML layer pass to the caller. Returns the
// new element (null when the text was skipped).
CXmlNode InsertWaCaSpec(const CXmlNode& output, const CXmlNode& parent, const CXmlNode& reference,
                    const std::wstring& spec, CTag::eName specName, CTag::eName elementName, CTag::eName identName,
                    bool insertBefore, const CFileHead* head, const std::wstring& identNumber);
