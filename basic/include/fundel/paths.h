// Paths and file names.
//
// "\" and "/" are both separators in every input; what these functions add
// is "/". There are no drives: a path is absolute when it starts with a
// separator. Narrow paths are Latin-1 and reach the system as UTF-8, wide
// paths are UTF-16; both forms of a function reach the same file. Nothing
// here throws (apart from std::bad_alloc): failures give false or "".
#pragma once

#include <string>

// Folder (trailing separators removed, the root kept), name without
// extension, extension without its dot; null outputs are skipped; outputs
// are assigned. A dot inside a folder name never starts an extension.
void SplitPath(const wchar_t* path, std::wstring* folder, std::wstring* name, std::wstring* ext);
void SplitPath(const std::wstring& path, std::wstring* folder, std::wstring* name, std::wstring* ext);
void SplitPath(const char* path, std::string* folder, std::string* name, std::string* ext);
void SplitPath(const std::string& path, std::string* folder, std::string* name, std::string* ext);
// Folder, and name "." extension (the name alone without an extension).
void SplitPath(const wchar_t* path, std::wstring* folder, std::wstring* fileName);
void SplitPath(const std::wstring& path, std::wstring* folder, std::wstring* fileName);
void SplitPath(const char* path, std::string* folder, std::string* fileName);
void SplitPath(const std::string& path, std::string* folder, std::string* fileName);
void SplitPath(const wchar_t* path, std::wstring* folder);
void SplitPath(const std::wstring& path, std::wstring* folder);
void SplitPath(const char* path, std::string* folder);
void SplitPath(const std::string& path, std::string* folder);

// Every "\" becomes "/", then each "/<folder>/../" becomes "/"; a "../" with
// no separator before its folder stays.
std::wstring sNormalizeFilePath(const std::wstring& path);
std::string sNormalizeFilePath(const std::string& path);

// The path when the base is empty or the path is absolute; the base when the
// path is empty; else base "/" path.
std::wstring sAddBaseToPath(const wchar_t* base, const wchar_t* path);
std::wstring sAddBaseToPath(const std::wstring& base, const std::wstring& path);
std::string sAddBaseToPath(const char* base, const char* path);
std::string sAddBaseToPath(const std::string& base, const std::string& path);

// The path relative to base when base (compared without case) is the path
// itself ("") or a real parent folder of it; else the path unchanged.
std::wstring sRemoveBaseFromPath(const wchar_t* base, const wchar_t* path);
std::wstring sRemoveBaseFromPath(const std::wstring& base, const std::wstring& path);
std::string sRemoveBaseFromPath(const char* base, const char* path);
std::string sRemoveBaseFromPath(const std::string& base, const std::string& path);

// An absolute path (the root alone passes, a trailing separator fails) with
// none of : " < > | * ? TAB and no character below 32; with wildcards
// allowed, * and ? may stand in the file name. The narrow form refuses
// every byte from 0x80 up.
bool oIsPathValid(const wchar_t* path, bool bWildcards);
bool oIsPathValid(const std::wstring& path, bool bWildcards);
bool oIsPathValid(const char* path, bool bWildcards);
bool oIsPathValid(const std::string& path, bool bWildcards);

// / : " < > | * ? \ TAB and every character below 32 become "_" (narrow:
// also every byte from 0x80 up).
void ReplaceInvalidFileChar(std::wstring& name);
void ReplaceInvalidFileChar(std::string& name);

// The extension, lower-cased, is one of exe, com, bat, cmd.
bool oIsExecutable(const std::wstring& path);
bool oIsExecutable(const std::string& path);

// The absolute path with each component in its spelling on disk (a
// component that does not exist as given is matched without case); false
// for a relative path, a missing component or a trailing separator; the
// output is untouched on false. The buffer form needs 261 characters.
bool oGetLongFileName(const wchar_t* path, wchar_t* out);
bool oGetLongFileName(const wchar_t* path, std::wstring& out);
bool oGetLongFileName(const char* path, char* out);
bool oGetLongFileName(const char* path, std::string& out);

// There are no short names here: true, path unchanged, when it exists.
bool oGetShortFileName(std::wstring& path);
bool oGetShortFileName(std::string& path);
bool oGetShortFileName(wchar_t* path);
bool oGetShortFileName(char* path);

// The name of the first entry the path (or pattern) finds; the name stays
// unchanged when none is found. Always true.
bool oGetRealFileName(const std::wstring& path, std::wstring& name);
bool oGetRealFileName(const std::string& path, std::string& name);

// There are no network shares here: always "".
std::wstring sResolveNetShareAlias(const wchar_t* share);
std::wstring sResolveNetShareAlias(const std::wstring& share);
std::string sResolveNetShareAlias(const char* share);
std::string sResolveNetShareAlias(const std::string& share);

// The running program's file (/proc/self/exe) and its folder.
std::wstring sGetExeFilenameW();
std::string sGetExeFilenameA();
std::wstring sGetExePathW();
std::string sGetExePathA();
std::wstring sGetCurrentDirW();
std::string sGetCurrentDirA();
// XDG_DESKTOP_DIR, else the desktop of ~/.config/user-dirs.dirs, else
// ~/Desktop; not created; "" without a home folder.
std::wstring sGetDesktopPathW();
std::string sGetDesktopPathA();
// The same for the downloads: XDG_DOWNLOAD_DIR, user-dirs.dirs, ~/Downloads.
std::wstring sGetDownloadPathW();
std::string sGetDownloadPathA();
// TMPDIR, else /tmp; no trailing separator.
std::wstring sGetTempPathW();
std::string sGetTempPathA();

// Creates a new empty file (mode 0600, O_EXCL) in the folder (the current
// folder when empty) named by the first three characters of the prefix, a
// hexadecimal number and "." plus the extension ("tmp" when null); returns
// its full path, "" when none could be made within a bounded number of tries.
std::wstring sGetTempFilename(const wchar_t* folder, const wchar_t* prefix, const wchar_t* ext);
std::string sGetTempFilename(const char* folder, const char* prefix, const char* ext);
