// Reading a section of the set-up description (or an install log) into the
// ordered list of install commands: named sub-sections, conditional elements,
// included logs, one command object per Cmd element; and the pre-read that
// builds every command of the chosen section once for its size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/commands.h"

class CXmlNode;

// The command list of the run.
std::vector<std::unique_ptr<CInstCmdBase>>& rGetCommandList();
// Makes the node the top node, empties the command list and reads the node.
bool oReadSection(const CXmlNode& node, bool strict);
// Reads the children of a node; a null node gives false.
bool oReadSectionNodes(const CXmlNode& node, bool strict);
// Builds, parses and appends the command of one Cmd element.
bool oAddCmdElement(const CXmlNode& element, bool strict);
// A new, unparsed command of a command text (name, one separator,
// arguments); null after a reported error. With an element, its attribute
// bit sets the registry view.
std::unique_ptr<CInstCmdBase> pCreateInstCmd(const std::string& text, const CXmlNode* element = nullptr);
// Tabs become blanks, runs of blanks one blank, blanks after a line feed go,
// runs of line feeds one line feed.
void NormalizeBlanks(std::string& text);
// Builds every Cmd of the chosen section of the set-up description, weighs
// it and sends its progress to the frame, ending with 100. Returns 1.
unsigned uPreReadThreadProc();
