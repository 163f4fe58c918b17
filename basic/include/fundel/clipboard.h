// Plain text to and from the clipboard, and an HTML fragment with its plain
// form. Every failure is false; nothing throws. The clipboard is the provider
// installed in clipboard/clipboard.h; without one every function gives false.
#pragma once

#include <string>

// The clipboard then holds only the text (CF_TEXT / CF_UNICODETEXT).
bool oClipboardCopyTo(const std::string& text);
bool oClipboardCopyTo(const std::wstring& text);

// The clipboard's text up to its first zero; `text` is unchanged on false.
bool oClipboardCopyFrom(std::string& text);
bool oClipboardCopyFrom(std::wstring& text);

// The text as CF_TEXT and the fragment (UTF-8) as "HTML Format" with its
// header of byte offsets; false for a fragment whose offsets need more than
// eight digits. When the HTML part fails the plain text stays.
bool oClipboardCopyToHTML(const std::string& text, const std::string& html);

// The "HTML Format" content for a fragment (header, document, fragment).
std::string sClipboardHtmlContent(const std::string& html);
