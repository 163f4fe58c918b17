// Keeps the FrameMaker plug-in of this system current: at the start of the
// main view the plug-in in the plug-in folder of the newest FrameMaker
// installed is replaced by the server's copy when it is missing or older.
// The writable test of a target file is shared with the client's self-update.
#pragma once

#include <functional>
#include <string>

// The plug-in's file name, its folder below FrameMaker's "FMHome" and the
// server copy (relative to the server's own folder).
inline constexpr const wchar_t* kPluginFileName = L"libQuillonFM.so";
inline constexpr const wchar_t* kPluginFolder = L"/fminit/Plugins/";
inline constexpr const wchar_t* kFrameMakerKey = L"SOFTWARE\\Adobe\\FrameMaker";
inline constexpr const wchar_t* kFrameMakerLowest = L"7.0";

// The server's side of the update: the version of a server file and the
// download of one into a local file (each reports its own failures).
struct SPluginServer {
  std::function<bool(const std::wstring& serverPath, std::wstring& version)> fnVersion;
  std::function<bool(const std::wstring& localPath, const std::wstring& serverPath)> fnDownload;
};
// The server connection's calls (the download takes over the server's file time).
SPluginServer GetClientPluginServer();

// The plug-in update; errors are shown, never thrown.
void UpdateFrameMakerPlugin();
void UpdateFrameMakerPlugin(const SPluginServer& server);

// "FMHome" of the highest FrameMaker version (at least 7.0) of the registry
// store; false when there is none.
bool oFindFrameMakerHome(std::wstring& home);

// Returns when a file can be written at that place, else throws
// CVXExceptionW 39021 or 39022: the server connection's CheckWriteAccess.
void CheckFileWritable(const std::wstring& path);
