// The application's profile sections in the registry store: values of a
// section below the client key (HKEY_CURRENT_USER), read with a default and
// written as text or number, and whole keys renamed or deleted.
#pragma once

#include <string>

#include "registry/registry.h"
#include "win/types.h"

// The text of the value; the default when it is missing or not a text.
std::wstring sGetProfileString(const wchar_t* section, const wchar_t* value, const std::wstring& fallback = {});
// The number of the value; the default when it is missing. A text value is
// converted like a decimal text in C (a non-number gives 0).
int iGetProfileInt(const wchar_t* section, const wchar_t* value, int fallback);
// The writers create the section when it is missing.
bool oWriteProfileString(const wchar_t* section, const wchar_t* value, const std::wstring& text);
bool oWriteProfileInt(const wchar_t* section, const wchar_t* value, int number);

// Deletes the key with all its sub-keys; true when it is gone afterwards.
bool oDeleteRegTree(HKEY root, const std::wstring& path);
// Renames the last part of the key path: the key is copied with its values
// and sub-keys under the new name, then deleted. False when the key does not
// exist, a key of the new name exists already or the copy fails (a partial
// copy is removed again).
bool oRenameRegKey(HKEY root, const std::wstring& path, const std::wstring& newName);
