// Values from the head of an XML document without building a tree: the
// caller registers element and attribute paths and a stop path, then parses
// a file or a text once; the parse ends when every path was found or the stop
// path begins. One object serves one parse on one thread.
//
// Paths: "/a/b/c" gives the element with its tags (markup path), "/a/b/c/"
// its content only, "/a/b/@x" the attribute's value. Steps compare with local
// names, exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fundel/xml_sax.h"

enum eStringOperator : std::int32_t {
  eStrOpNone = 0,
  eStrOpUpper = 1,
  eStrOpLower = 2,
  eStrOpFill2 = 3,  // one character gets a "0" in front
  eStrOpFill3 = 4,  // filled with "0" in front to three characters
};

struct SPathMatcher {
  std::vector<std::string> mvSteps;  // the element steps, UTF-8 as the reader gives the names
  bool moAttribute = false;
  std::wstring msAttribute;
  std::wstring msValue;
  std::wstring* mpsOutW = nullptr;
  std::string* mpsOutA = nullptr;
  eStringOperator meOperator = eStrOpNone;
  bool moMatched = false;
  bool moWithMarkup = true;
  bool moCollecting = false;
  std::uint64_t muElementSteps = 0;
  std::uint64_t muMatchedSteps = 0;

  // Found and collected: no later tag changes it.
  bool oDone() const { return moMatched && !moCollecting; }
  // Answers 1 when the path is found at this start tag.
  int iStart(std::int32_t depth, std::string_view name, ISAXAttributes* attributes);
  // Answers 1 when the path is found at this end tag (open counts the closing one).
  int iEnd(std::int32_t open, std::string_view name);
};

// Takes the reader's names and texts in UTF-8: only what a path collects is
// converted.
class CFileHeadContent : public ISAXContentHandlerUtf8 {
 public:
  CFileHeadContent() = default;
  ~CFileHeadContent() = default;
  CFileHeadContent(const CFileHeadContent&) = delete;
  CFileHeadContent& operator=(const CFileHeadContent&) = delete;

  // Registers a path whose value is written to the output after the parse.
  // Throws 39035 for a path that does not start with "/" or names no element.
  void AddXPath(const std::wstring& path, std::wstring* out, eStringOperator op);
  void AddXPath(const std::string& path, std::string* out, eStringOperator op);
  void SetStopXPath(const std::wstring& path);
  void SetStopXPath(const std::string& path);

  // True when the document was read to its end or stopped as planned; false
  // with "Line l, Column c, Reason: ..." (or empty) for other failures. Every
  // output is written, empty for paths not found.
  bool oParseFile(const std::wstring& file, std::wstring& error);
  bool oParseFile(const std::string& file, std::string& error);
  bool oParseString(const std::wstring& xml, std::wstring& error);
  bool oParseString(const std::string& xml, std::string& error);

  bool oFoundAll() const { return moFoundAll; }
  // Appends the values in registration order.
  void GetResults(std::vector<std::wstring>& out) const;
  void GetResults(std::vector<std::string>& out) const;

  HRESULT startElement(std::string_view localName, ISAXAttributes* attributes) override;
  HRESULT endElement(std::string_view localName) override;
  HRESULT characters(std::string_view chars) override;

 private:
  bool oParse(const std::wstring& source, bool isFile, std::wstring& error);
  std::vector<std::unique_ptr<SPathMatcher>> mvpPaths;
  std::int32_t miDepth = 0;
  std::uint32_t muFound = 0;
  bool moFoundAll = false;
  std::unique_ptr<SPathMatcher> mpStop;
};
