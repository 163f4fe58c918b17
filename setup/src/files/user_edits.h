// Files the user changed since they were installed: the install log's File
// entry of a logged copy carries the digest (MD5, hex) of the bytes it
// installed; an update keeps a file whose bytes differ from it and writes the
// new one beside it as "<name>.new", and a removal leaves such a file.
#pragma once

#include <string>
#include <vector>

#include "xml/document.h"

// The digest of a regular file's bytes (an installer path, taken below the
// system root); empty for anything else.
std::string sFileDigest(const std::string& path);
// Reads the digests of the installed log's File entries (an update's start);
// forgets the files kept by an earlier run.
void LoadInstalledDigests(const CXmlNode& logRoot);
// True when the installed log holds a digest of the file (an installer path)
// and its bytes now have another one.
bool oIsChangedByUser(const std::string& path);
// A removal's File entry with the digest the install recorded: true (the
// file stays, named in the verbose log and kept for the end page) when the
// file's bytes now have another digest; false when it is to go.
bool oKeepIfChangedByUser(const std::string& path, const std::string& digest);
// The files an update or a removal kept for the user, for its end page.
void RecordKeptFile(const std::string& path);
std::vector<std::string> vGetKeptFiles();
