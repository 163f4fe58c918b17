// A parser context that a thread keeps from one load to the next.
//
// libxml2 2.9 takes one process-wide lock whenever a dictionary is made,
// referenced or freed, and a new parser context makes a dictionary, which
// each document it parses then references. Threads that each parse many
// small documents at once (a pool of transformations) wait on that lock.
// While a CXmlKeptParser lives on a thread, the loads of that thread
// (CXmlDocument::load, loadXML, loadXMLUtf8) that read no external DTD
// (resolveExternals off) parse with one context that the thread keeps,
// reset between loads, instead of a new one each. Their documents are the
// same trees as otherwise, except that each owns its names: none refers to
// the kept dictionary, so they may go to other threads and outlive the
// context. Objects nest; a load within a load parses with a context of its
// own. The context stays with the thread for its next CXmlKeptParser and
// is freed when the thread ends.
#pragma once

class CXmlKeptParser {
 public:
  CXmlKeptParser();
  ~CXmlKeptParser();
  CXmlKeptParser(const CXmlKeptParser&) = delete;
  CXmlKeptParser& operator=(const CXmlKeptParser&) = delete;
};
