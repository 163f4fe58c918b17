// Literal find and replace, counting, and regular expressions.
//
// Literal replacement is non-overlapping, left to right, and never rescans
// inserted text. Regular expressions are ECMAScript, case-sensitive, compiled on
// every call; an invalid pattern throws std::regex_error.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "win/types.h"

// Every occurrence of search replaced; an empty search changes nothing. The
// std-string forms stop at an embedded NUL of search and repl.
void FindRepl(std::string& text, const std::string& search, const std::string& repl);
void FindRepl(std::string& text, const char* search, const char* repl);
void FindRepl(std::wstring& text, const std::wstring& search, const std::wstring& repl);
void FindRepl(std::wstring& text, const wchar_t* search, const wchar_t* repl);
// Every occurrence of the character at or after start replaced.
void FindRepl(std::string& text, char search, char repl, std::size_t start = 0);
void FindRepl(std::wstring& text, wchar_t search, wchar_t repl, std::size_t start = 0);

std::string sFindReplConst(const std::string& text, const std::string& search, const std::string& repl);
std::string sFindReplConst(const std::string& text, const char* search, const char* repl);
std::wstring sFindReplConst(const std::wstring& text, const std::wstring& search, const std::wstring& repl);
std::wstring sFindReplConst(const std::wstring& text, const wchar_t* search, const wchar_t* repl);

// Replaces only within the first pos units; throws std::out_of_range when pos
// is beyond the end.
std::string sFindReplToPosConst(const std::string& text, const char* search, const char* repl, std::size_t pos);
std::wstring sFindReplToPosConst(const std::wstring& text, const wchar_t* search, const wchar_t* repl,
                                 std::size_t pos);

// Non-overlapping occurrences; 0 for an empty search.
DWORD uCountOccurence(const std::string& text, const char* search);
DWORD uCountOccurence(const std::wstring& text, const wchar_t* search);

// Appends the text of the group (empty when it took no part or does not exist)
// for every match.
void FindRegex(const std::string& text, const char* pattern, std::vector<std::string>& out, DWORD group);
void FindRegex(const std::wstring& text, const wchar_t* pattern, std::vector<std::wstring>& out, DWORD group);
// The group's text in the first match; empty when there is none.
std::string sFindRegex(const std::string& text, const char* pattern, DWORD group);
std::wstring sFindRegex(const std::wstring& text, const wchar_t* pattern, DWORD group);
// Every match replaced by the ECMAScript format ("$1", "$&", "$$", ...).
void FindReplRegex(std::string& text, const char* pattern, const char* format);
void FindReplRegex(std::wstring& text, const wchar_t* pattern, const wchar_t* format);
// True when the pattern matches anywhere in the text.
bool oMatchesRegex(const std::string& text, const char* pattern);
bool oMatchesRegex(const std::wstring& text, const wchar_t* pattern);
