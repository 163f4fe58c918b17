// What a workbook and its sheets hold besides the public model.
#pragma once

#include <deque>
#include <memory>
#include <string_view>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ooxml/workbook.h"
#include "package/xml_tree.h"
#include "workbook/styles.h"

namespace ooxml {

struct CSheet::SImpl {
  std::vector<SRow> vRows;
  std::vector<SColumns> vColumns;
  std::vector<SRect> vMerges;
  std::optional<SRect> autoFilter;
  std::string sPart;                 // the worksheet part
  std::vector<std::string> vFormulas;  // <f> elements as read
  std::vector<std::pair<std::wstring, std::wstring>> vRootAttrs;
  std::vector<std::pair<int, std::string>> vKept;  // other elements with their place
  std::string sAutoFilterXml;        // as read, written back while the range is unchanged
  std::optional<SRect> readAutoFilter;
  std::string sDrawingPart, sDrawingRelId;
  std::unique_ptr<SXmlElem> pDrawing;
  std::size_t uPictures = 0;
  double dDefaultRowHeight = 15;
};

struct SSheetEntry {
  std::wstring sName;
  std::string sPart, sRelId;
  SXmlElem* pElem = nullptr;  // the sheet's element in the workbook part
  std::unique_ptr<CSheet> pSheet;
};

struct CWorkbook::SImpl {
  CPackage package;
  std::string sWorkbookPart;
  std::unique_ptr<SXmlElem> pWorkbookXml;
  bool oWorkbookChanged = false;
  std::vector<SSheetEntry> vSheets;

  std::string sStringsPart;
  std::deque<std::wstring> vStrings;  // stable places: the index holds views of them
  std::vector<std::string> vStringXml;  // <si> elements of the file that hold more than a plain text
  std::unordered_map<std::wstring_view, std::int32_t> index;
  std::size_t uIndexed = 0;
  std::size_t uFileStrings = 0;

  std::string sStylesPart;
  CStyleTable styles;
  bool oDate1904 = false;
};

// Reads a worksheet part into the sheet.
void ReadSheet(CSheet& sheet, const std::string& bytes);
// The worksheet part of the sheet as it stands.
std::string sWriteSheet(const CSheet& sheet);
void ReadSharedStrings(CWorkbook::SImpl& book, const std::string& bytes);
// Decodes the "_xHHHH_" escapes of office texts.
std::wstring sDecodeEscapes(std::wstring text);
// Numbers in the "C" conventions, shortest form that reads back the same.
void AppendNumber(std::string& out, double value);
bool oReadNumber(std::wstring_view text, double& value);

}  // namespace ooxml
