// Drives a book builder with events and dumps its model as lines.
#pragma once

#include <string>
#include <vector>

#include "quillonfm/book_build_handler.h"

// Import and book begin, then each instruction as "Fm <text>", with "|"
// standing for a component begin.
void FeedBook(CBookBuildHandler& builder, const std::vector<std::string>& steps);
// "title|front <n> <file> <numbering>", "list <n> <type> <file> <numbering>",
// "chapter <n> <level> [<name>] <numbering>", "module <n> <level> ...",
// "variable [<name>]=[<value>]"; numbering "m/s/text m/s/text m/s".
std::vector<std::string> vDumpModel(const CBookBuildHandler& builder);
std::string sFlags(const CBookBuildHandler& builder);
