// The documents of business-rules modules freed on a thread of their own:
// the tree of a large module takes milliseconds to free, which the run's
// thread spends on the next module and the cascade instead.
#pragma once

#include "xml/document.h"

namespace pressel_brex {
// Takes the last handle of a document (no node of it may be left) and frees
// it on a thread of its own; in place when no thread can start.
void FreeOnThread(CXmlDocument&& document);
// Waits until every document handed over is freed.
void WaitForFreedDocuments();
}  // namespace pressel_brex
