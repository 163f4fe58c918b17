// Word-processing documents of the docx format: the body's paragraphs and
// runs, searched and replaced in place. Everything else of the package is
// kept as it was.
#pragma once

#include <memory>
#include <string>

#include "ooxml/package.h"

namespace ooxml {

class CDocument {
 public:
  // Reads a docx package. Throws COfficeError when it is not one.
  static std::unique_ptr<CDocument> pOpen(const std::wstring& path);
  static std::unique_ptr<CDocument> pOpenBytes(const char* data, std::size_t size);
  ~CDocument();
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  // Replaces every occurrence of find (case counts, no wrapping) in the
  // paragraphs of the body and its tables, also across the runs of one
  // paragraph; the replacement takes the properties of the first run it
  // touches. Returns the number of replacements.
  std::size_t uReplaceAll(const std::wstring& find, const std::wstring& replacement);
  // The body's paragraph texts, one per line.
  std::wstring sBodyText() const;
  // Writes the document; false when the file cannot be written (an old one is kept).
  bool oSave(const std::wstring& path);

 private:
  CDocument();
  struct SImpl;
  std::unique_ptr<SImpl> mpImpl;
};

}  // namespace ooxml
