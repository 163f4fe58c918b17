// The documents of business-rules modules loaded ahead: while the run reads
// its TOC and opens its database, one thread of its own loads (and checks
// against their schemas) the documents the BREX parse will read. The parse
// takes each document from here instead of loading it; its messages stay
// where and in the order they were. A file whose schema cannot be compiled
// without a message is not loaded ahead.
#pragma once

#include <future>
#include <string>
#include <vector>

#include "xml/document.h"

class CFileHead;

namespace pressel_brex {
// Starts loading the heads' documents on one thread, in the heads' order;
// documents loaded ahead earlier and not taken are dropped first. Loads
// nothing when no thread can start.
void PreloadDocuments(std::vector<const CFileHead*> heads);
// The load ahead of the file: not valid when the file was not given (or was
// taken already); else its result, once there, is the document, a null
// document when it was left to the parse, or the load's failure.
std::future<CXmlDocument> TakePreloadedDocument(const std::wstring& file);
// Waits for the loading and frees the documents nobody took.
void DropPreloadedDocuments();
}  // namespace pressel_brex
