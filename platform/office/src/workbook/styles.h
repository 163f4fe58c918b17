// The cell formats of a book, edited in its styles part: existing entries
// stay as they were, changed formats are added as new entries.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ooxml/workbook.h"
#include "package/xml_tree.h"

namespace ooxml {

class CStyleTable {
 public:
  void Load(const std::string& bytes, const std::string& partName);
  void LoadDefault();
  bool oChanged() const { return moChanged; }
  std::string sWrite() const { return sWriteXml(*mpRoot); }

  DWORD uDerive(DWORD xf, const SStyleChange& change);
  // The format code of a cell format; valid until the next format is added.
  const std::wstring& rsNumberFormat(DWORD xf) const;
  double dFontSize(DWORD xf) const;
  bool oBold(DWORD xf) const;
  DWORD uCount() const { return static_cast<DWORD>(mvXfs.size()); }

 private:
  SXmlElem& rContainer(const wchar_t* name, std::size_t before);
  DWORD uAdd(std::vector<SXmlElem*>& list, std::map<std::string, DWORD>& seen, const wchar_t* container,
             std::unique_ptr<SXmlElem> elem);
  DWORD uIndexAttr(const SXmlElem* xf, const wchar_t* name, std::size_t size) const;
  DWORD uNumberFormatId(const std::wstring& code);
  void Index();

  std::unique_ptr<SXmlElem> mpRoot;
  std::vector<SXmlElem*> mvFonts, mvFills, mvBorders, mvXfs, mvStyleXfs;
  std::map<DWORD, std::wstring> mNumFmts;
  std::map<std::string, DWORD> mSeenFonts, mSeenFills, mSeenBorders, mSeenXfs;
  bool moChanged = false;
  mutable std::vector<std::wstring> mvCodes;
  mutable std::vector<bool> mvCodeKnown;
};

std::unique_ptr<SXmlElem> pCloneXml(const SXmlElem& elem);

}  // namespace ooxml
