// The host's files: its own XML form of a saved document, and plain text
// files, whose lines become a flow of string items and line ends.
#pragma once

#include <string>
#include <vector>

#include "fdk/types.h"

struct SFdkDocumentContent {
  std::vector<SFdkTextItem> vItems;
  std::vector<std::string> vInstructions;
};

std::string sFdkDocumentXml(const SFdkDocumentContent& content);
// Reads a file: the host's XML form when it is one, else its lines.
// False when the file cannot be read.
bool oFdkReadDocumentFile(const std::string& path, SFdkDocumentContent& content);
