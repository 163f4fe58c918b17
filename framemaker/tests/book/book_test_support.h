// Drives a book builder with events and dumps its model as lines.
#pragma once

#include <string>
#include <vector>

#include "book/book_build_handler.h"

// Import and book begin, then each instruction as "Fm <text>", with "|"
// standing for a component begin.
void FeedBook(CBookBuildHandler& builder, const std::vector<std::string>& steps);
// "title|front <n> <file> <numbering>", "list <n> <type> <file> <numbering>",
// "chapter <n> <level> [<name>] <numbering>", "module <n> <level> ...",
// "variable [<name>]=[<value>]"; numbering "m/s/text m/s/text m/s".
std::vector<std::string> vDumpModel(const CBookBuildHandler& builder);
std::string sFlags(const CBookBuildHandler& builder);

class CFmDoc;

// A book "x.book" in the folder with components "c1.fm" to "c<count>.fm".
FdkObj uMakeBook(const std::string& folder, int count);
// Runs a pass over the book's components as the chain does (pass 2 and 3
// open each component's document, and pass 3 only those the builder takes).
void RunPass(CBookBuildHandler& builder, FdkObj book, int pass);
// Each component as "<file name>: <properties set>", leaving out the file
// name and what the host's update gives.
std::vector<std::string> vDumpComponents(FdkObj book);
// The attributes of an element as "name=value ...".
std::string sAttributes(FdkObj document, FdkObj element);

// Element trees written as "Name[attr=value ...]!marker text!'text'(child child)":
// builds one as the document's root (markers of type "Index"), and writes
// a document's tree back in that form (texts of leaves only).
void BuildTree(FdkObj document, const std::string& tree);
std::string sTree(FdkObj document);
// Saves "c1.fm", "c2.fm", ... in the folder, each with its tree's elements.
void WriteComponentDocuments(const std::string& folder, const std::vector<std::string>& trees);
