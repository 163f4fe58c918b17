// The documents of business-rules modules freed on a thread of their own:
// the tree of a large module takes milliseconds to free, which the run's
// thread spends on the next module and the cascade instead.
#pragma once

#include "xml/document.h"

namespace pressel_brex {
// Takes the last handle of a document (no node of it may be left) and frees
// it on a thread of its own; in place when no thread can start.
void FreeOnThread(CXmlDocument&& document);
// Waits until every document handed over by this process is freed (the
// process's end waits as well). A process forked from one whose documents
// are still being freed has none of those threads: it neither waits for
// them nor frees their documents.
void WaitForFreedDocuments();
}  // namespace pressel_brex
