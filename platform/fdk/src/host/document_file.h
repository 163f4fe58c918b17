// The host's files: its own XML form of a saved document, and plain text
// files, whose lines become a flow of string items and line ends.
#pragma once

#include <string>
#include <vector>

#include "fdk/types.h"
#include "host/host_state.h"

struct SFdkDocumentContent {
  std::vector<SFdkTextItem> vItems;
  std::vector<std::string> vInstructions;
  // The document's objects, the document first, with ids and children as
  // positions in this list counted from 1; empty for a text file.
  std::vector<SFdkObject> vObjects;
};

std::string sFdkDocumentXml(const SFdkDocumentContent& content);
// Reads a file: the host's XML form when it is one, else its lines.
// False when the file cannot be read.
bool oFdkReadDocumentFile(const std::string& path, SFdkDocumentContent& content);
