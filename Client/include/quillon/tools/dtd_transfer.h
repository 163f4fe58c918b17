// The DTD copies of the local cache: a DTD's server folder "..\DTDs\<name>"
// downloaded below "<cache root>/__Publish/DTDs/<name>" with its version file
// "<name>.vs" beside it, the shared XML files, and the upload of a local
// folder as the new content of a DTD. Server paths keep "\" steps; local
// paths are built with "/".
#pragma once

#include <string>
#include <vector>

// The local DTD folder of a DTD name (or kind) below the cache root.
std::wstring sLocalDtdFolder(const std::wstring& name);

// True for a relative name from the server that may become a local path: not
// empty, not absolute, no ".." step, no NUL, no drive-like prefix.
bool oIsSafeRelativeName(const std::wstring& name);

// Brings the local DTD folder and the shared XML files up to date (with
// attlist also "ATTLIST_Uppercase.txt"; "xml.dcl" when the project's flag
// word has bit 2); true on success.
bool oUpdateLocalDtd(const std::wstring& name, bool attlist);

// Copies every file of the server folder into the local folder, with a
// progress window; true when all arrived. A listed name that fails
// oIsSafeRelativeName stops the transfer as a failed download (39018).
bool oDownloadServerFolder(const std::wstring& localFolder, const std::wstring& serverFolder);

// Downloads the file when the local copy is missing or its time differs from
// the server's; downloaded tells whether it did.
bool oDownloadIfChanged(const std::wstring& localFile, const std::wstring& serverFile, bool* downloaded = nullptr);

// Uploads the files (below localFolder) as the new content of the DTD, with
// a progress window; the first failure ends the transfer without commit.
bool oUploadDtdFiles(const std::vector<std::wstring>& files, const std::wstring& localFolder, const std::wstring& name);
