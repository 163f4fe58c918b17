// CDlg2XML: binds controls of a dialog (by control id) and constants to nodes
// of an XML document, fills the dialog from the document and writes the
// values back. Controls: "Edit" (QLineEdit, QPlainTextEdit), "Static"
// (QLabel) and "ComboBox" (QComboBox; one that cannot be edited is a
// drop-down list).
//
// The document accepts an internal DTD subset; nothing is read from the
// network and no external entity or DTD is loaded. Failed DOM calls throw
// CXmlError (E_POINTER before a document exists); a text or file that does
// not parse throws the basic library's parser error.
#pragma once

#include <string>
#include <vector>

#include "fenestra/wnd.h"
#include "xml/document.h"

class CDlg2XML {
 public:
  enum eFillFlag : unsigned { eFillDialog = 1, eFillXML = 2, eFillBoth = 3 };

  CDlg2XML() = default;
  CDlg2XML(const CDlg2XML& other) = default;
  CDlg2XML& operator=(const CDlg2XML& other) = default;
  CDlg2XML(CDlg2XML&& other) noexcept;
  CDlg2XML& operator=(CDlg2XML&& other) noexcept;

  // A null dialog serves entries that are constants only.
  void Init(CWnd* dialog, const std::wstring& xml);
  void InitFromFile(CWnd* dialog, const std::wstring& path);
  void Add(unsigned long controlId, const std::wstring& nodePath, const std::vector<std::wstring>* values,
           eFillFlag flag);
  void AddConst(const std::wstring& value, const std::wstring& nodePath, eFillFlag flag);
  void FillDialog();
  void FillXML();
  void ClearXML();
  std::wstring sGetXML() const;
  CXmlDocument pCGetParser() const { return mDocument; }

 private:
  struct SEntry {
    unsigned long uControlId;
    std::wstring sNodePath;
    const std::vector<std::wstring>* pValues;
    eFillFlag eFlag;
    std::wstring sConstant;
  };
  CXmlNode Root() const;
  void NewDocument(CWnd* dialog);
  void WriteValue(const SEntry& entry, const std::wstring& value);

  CWnd* mpDialog = nullptr;
  std::vector<SEntry> mvEntries;
  CXmlDocument mDocument;
};

// The window text of a control as the platform held it (line breaks of a
// multi-line edit as CR LF), and setting it.
std::wstring sGetControlText(const QWidget* control);
void SetControlText(QWidget* control, const std::wstring& text);
