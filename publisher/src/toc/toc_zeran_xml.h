// The element helpers of the own TOC format, shared by its publishing read
// and its item read. Not exported.
#pragma once

#include <string>

#include "win/types.h"
#include "xml/node.h"

namespace pressel_toc_zeran {
inline constexpr wchar_t kRootName[] = L"TocStruct";

// The first child element of that exact name; null when there is none.
CXmlNode pCChild(const CXmlNode& element, const wchar_t* name);
// The text of that child; empty without it.
std::wstring sChildText(const CXmlNode& element, const wchar_t* name);
// A decimal item type: missing or not a number gives 0, a number past 32
// bits saturates.
DWORD uItemType(const std::wstring& text);
}  // namespace pressel_toc_zeran
