// Keeps the FrameMaker plug-in of this system current: at the start of the
// main view the plug-in in the plug-in folder of the newest FrameMaker
// installed is replaced by the server's copy when it is missing or older.
// The writable test of a target file is shared with the client's self-update.
#pragma once

#include <string>

// The plug-in's file name, its folder below FrameMaker's "FMHome" and the
// server copy (relative to the server's own folder).
inline constexpr const wchar_t* kPluginFileName = L"libQuillonFM.so";
inline constexpr const wchar_t* kPluginFolder = L"/fminit/Plugins/";
inline constexpr const wchar_t* kFrameMakerKey = L"SOFTWARE\\Adobe\\FrameMaker";
inline constexpr const wchar_t* kFrameMakerLowest = L"7.0";

// The plug-in update; errors are shown, never thrown.
void UpdateFrameMakerPlugin();

// "FMHome" of the highest FrameMaker version (at least 7.0) of the registry
// store; false when there is none.
bool oFindFrameMakerHome(std::wstring& home);

// Returns when a file can be written at that place (missing folders are
// created; a probe file is created exclusively, never through a link, and
// removed again). Otherwise throws CVXExceptionW: 39021 (file name, folder)
// for an administrator, 39022 (file name) for anyone else.
void CheckFileWritable(const std::wstring& path);
void CheckFileWritable(const std::wstring& path, bool administrator);
