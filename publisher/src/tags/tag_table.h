// The element objects of a table: table, groups, column and span
// specifications, head, body and foot, rows and entries, each with the
// attributes the table checks and the output need. Every object owns the
// objects in its lists; destroying a table destroys its whole tree.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pressel/tag_xml_text.h"
#include "tags/tag_element.h"
#include "win/types.h"

class CTagGraphBase;
class CTagTRow;

class CTagColSpec : public CTagElement {
 public:
  CTagColSpec(ITagModule* module, const CXmlNode& node);
  // Without node: "colspec", numbered and registered, all texts empty.
  explicit CTagColSpec(ITagModule* module);
  eTagType eGetType() const override { return eTagColSpec; }

  std::wstring msColName;
  std::wstring msColWidth;
  double mdWidth = 0;
  std::vector<std::wstring> mvsFormat;  // rowsep, colsep, charoff, char, align
};

class CTagSpanSpec : public CTagElement {
 public:
  CTagSpanSpec(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagSpanSpec; }

  std::wstring msSpanName;
  std::wstring msNameSt;
  std::wstring msNameEnd;
  std::vector<std::wstring> mvsFormat;  // rowsep, colsep, charoff, char, align
};

class CTagTRowEntry : public CTagElement {
 public:
  CTagTRowEntry(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTRowEntry; }

  std::wstring msColName;
  std::wstring msSpanName;
  std::wstring msNameSt;
  std::wstring msNameEnd;
  int miMoreRows = 0;
  std::vector<std::wstring> mvsFormat;  // rowsep, colsep, charoff, char, align
  std::wstring msVAlign;
  bool moEmpty = false;
};

class CTagTRow : public CTagElement {
 public:
  CTagTRow(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTRow; }

  std::vector<std::unique_ptr<CTagTRowEntry>> mvpEntries;
  std::vector<std::wstring> mvsFormat;  // rowsep
};

// Head, body or foot: its rows, at most 10000 (a larger block keeps none, 36824).
class CTagTBlock : public CTagElement {
 public:
  eTagType eGetType() const override = 0;

  std::vector<std::unique_ptr<CTagTRow>> mvpRows;
  std::wstring msVAlign;

 protected:
  CTagTBlock(ITagModule* module, const CXmlNode& node);
};

// A head or foot also carries column and span specifications.
class CTagTHead : public CTagTBlock {
 public:
  CTagTHead(ITagModule* module, const CXmlNode& node, const std::wstring& label);
  eTagType eGetType() const override { return eTagTHead; }

  std::vector<std::unique_ptr<CTagColSpec>> mvpColSpecs;
  std::map<std::wstring, DWORD> mmColNums;
  std::vector<std::unique_ptr<CTagSpanSpec>> mvpSpanSpecs;
  std::map<std::wstring, DWORD> mmSpanNums;
};

class CTagTBody : public CTagTBlock {
 public:
  CTagTBody(ITagModule* module, const CXmlNode& node, const std::wstring& label);
  eTagType eGetType() const override { return eTagTBody; }
};

class CTagTFoot : public CTagTBlock {
 public:
  CTagTFoot(ITagModule* module, const CXmlNode& node, const std::wstring& label);
  eTagType eGetType() const override { return eTagTFoot; }

  std::vector<std::unique_ptr<CTagColSpec>> mvpColSpecs;
  std::map<std::wstring, DWORD> mmColNums;
  std::vector<std::unique_ptr<CTagSpanSpec>> mvpSpanSpecs;
  std::map<std::wstring, DWORD> mmSpanNums;
};

class CTagTGroup : public CTagElement {
 public:
  // Reads the group, its specifications and its head, body and foot; label
  // names the table in messages.
  CTagTGroup(ITagModule* module, const CXmlNode& node, const std::wstring& label);
  eTagType eGetType() const override { return eTagTGroup; }

  // The index of the column (span) name; 0xFFFFFFFF for an unknown name.
  DWORD uGetColNum(const std::wstring& name) const;
  DWORD uGetSpanNum(const std::wstring& name) const;

  int miCols = 0;
  std::vector<std::unique_ptr<CTagColSpec>> mvpColSpecs;
  std::map<std::wstring, DWORD> mmColNums;
  std::vector<std::unique_ptr<CTagSpanSpec>> mvpSpanSpecs;
  std::map<std::wstring, DWORD> mmSpanNums;
  std::vector<std::unique_ptr<CTagTBlock>> mvpBlocks;  // head, body, foot as present
  std::vector<std::wstring> mvsFormat;                 // rowsep, colsep, charoff, char, align
};

class CTagTable : public CTagElement {
 public:
  CTagTable(ITagModule* module, const CXmlNode& node, DWORD number);
  ~CTagTable() override;
  eTagType eGetType() const override { return eTagTable; }
  std::wstring sGetLinkNum() const override { return std::to_wstring(muNum); }
  std::wstring sGetLinkTitle() override { return mpTitle ? mpTitle->rsGetText() : std::wstring(); }

  CTagTGroup* pAddTGroup(ITagModule* module, const CXmlNode& node, const std::wstring& label);
  CTagGraphBase* pAddTabGraphic(ITagModule* module, const CXmlNode& node);
  // Frees the texts, names, formats and maps of the tree; the objects stay.
  void ReleaseTexts();

  std::unique_ptr<CTagXMLText> mpTitle;
  bool moTocEntry = false;
  std::vector<std::unique_ptr<CTagTGroup>> mvpTGroups;
  std::vector<std::unique_ptr<CTagGraphBase>> mvpGraphics;
  DWORD muNum = 0;
  DWORD muReserved = 0;
  std::vector<std::wstring> mvsFormat;  // rowsep, colsep
};

// "cols" and "morerows": the leading digits, saturated at 2147483647; 0
// without digits.
int iTagLeadingNumber(const std::wstring& text);
