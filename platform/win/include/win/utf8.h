// The one UTF-8 codec of the system, and the Latin-1 forms used where narrow
// ("ANSI") text meets Linux.
//
// Wide strings hold UTF-16 code units, one per wchar_t, with surrogate pairs
// for characters beyond U+FFFF.
#pragma once

#include <string>
#include <string_view>

// UTF-16 units to UTF-8. A surrogate pair becomes one 4-byte sequence; a lone
// surrogate or a unit that is no UTF-16 unit (above 0xFFFF) becomes U+FFFD.
std::string sUtf16ToUtf8(std::wstring_view text);

// UTF-8 to UTF-16 units. Every invalid or truncated sequence (overlong forms,
// encoded surrogates, values above U+10FFFF) becomes one U+FFFD.
std::wstring sUtf8ToUtf16(std::string_view text);

// Latin-1 bytes to UTF-8 and back; bytes of UTF-8 that have no Latin-1 form
// become "?".
std::string sLatin1ToUtf8(std::string_view text);
std::string sUtf8ToLatin1(std::string_view text);
