// The document of a TOC file kept from the read of its head for the read of
// its content, so that a file read whole is parsed once. The head's read
// loads it as the content's read does (validated against the schemas the
// content's read looks up); what that lookup writes is held and written when
// the content's read comes to it, where it stood. A file that does not load
// so is loaded for the head as before and again by the content's read,
// which tells its failure where it did.
#pragma once

#include <memory>

#include "pressel/messages.h"
#include "xml/document.h"

namespace pressel_toc {
struct SKeptDocument {
  // The document set up for the content's read (its schemas), made at the
  // head's read; null: none made (the content's read sets up its own).
  CXmlDocument content;
  // The messages of the schemas' lookup, for the content's read to write.
  std::unique_ptr<CMessage::CHeld> pLookupMessages;
  // True when content loaded: the head's read read it.
  bool oLoaded = false;
};
}  // namespace pressel_toc
