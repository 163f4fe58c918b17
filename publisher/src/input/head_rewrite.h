// The text operations of the head rewriting, apart from the file head so
// that they can be tested and fuzzed on their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pressel_input {
// Replaces every occurrence of what by with that lies wholly before headPos
// (all bits set: the whole text); headPos follows the changes.
void ReplaceInHead(std::wstring& text, const std::wstring& what, const std::wstring& with, std::uint64_t& headPos);
// Removes the notation declarations before headPos, each with the white
// space after it; a "!NOTATION" without "<" before or ">" after it stops the
// search. A declaration whose name keep accepts stays. headPos follows the
// removals.
void RemoveHeadNotations(std::wstring& text, std::uint64_t& headPos,
                         const std::function<bool(const std::wstring&)>& keep = nullptr);
// Character references for the ISO entity references of the whole text;
// headPos follows the changes of the head.
void ReplaceIsoEntities(std::wstring& text, std::uint64_t& headPos);
}  // namespace pressel_input
