/*
 * Moves values between the controls of a dialog and an XML document, guided by entries that pair a
 * control id with a node path. Init or InitFromFile must load a document before values can move,
 * because Root throws without one. FillDialog then carries node texts into the controls, and
 * FillXML carries control texts back through WriteValue, which creates missing nodes. The entries
 * live apart from the document, so loading another one keeps them.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <stdexcept>

#include "fenestra/dlg2xml.h"
#include "fundel/find_replace.h"
#include "fundel/xml_dom.h"
#include "startup/qt_text.h"
#include "xml/error.h"

namespace fenestra_dlg2xml {

enum class eKind { Edit, Static, DropList, Combo, Other };

// A null control fails each cast and ends as Other, which lets both fill methods pass over entries
// whose control is not found.
eKind eKindOf(const QWidget* control) {
  if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control)) return eKind::Edit;
  if (qobject_cast<const QLabel*>(control)) return eKind::Static;
  if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->isEditable() ? eKind::Combo : eKind::DropList;
  return eKind::Other;
}

bool oEqualNoCase(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace fenestra_dlg2xml

// Multi-line text has LF inside the widget and CR LF outside it; SetControlText does the reverse.
std::wstring sGetControlText(const QWidget* control) {
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return sFromQ(edit->text());
  if (auto* multi = qobject_cast<const QPlainTextEdit*>(control))
    return sFindReplConst(sFromQ(multi->toPlainText()), L"\n", L"\r\n");
  if (auto* label = qobject_cast<const QLabel*>(control)) return sFromQ(label->text());
  if (auto* combo = qobject_cast<const QComboBox*>(control)) return sFromQ(combo->currentText());
  return {};
}

void SetControlText(QWidget* control, const std::wstring& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(qsFromW(text));
  else if (auto* multi = qobject_cast<QPlainTextEdit*>(control))
    multi->setPlainText(qsFromW(sFindReplConst(text, L"\r\n", L"\n")));
  else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(qsFromW(text));
  else if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setEditText(qsFromW(text));
}

CDlg2XML::CDlg2XML(CDlg2XML&& other) noexcept
    : mpDialog(other.mpDialog), mvEntries(std::move(other.mvEntries)), mDocument(std::move(other.mDocument)) {
  other.mpDialog = nullptr;
  other.mvEntries.clear();
  other.mDocument = CXmlDocument();
}

CDlg2XML& CDlg2XML::operator=(CDlg2XML&& other) noexcept {
  // Without this test a self-move would clear the object's own entries and document.
  if (this != &other) {
    mpDialog = other.mpDialog;
    mvEntries = std::move(other.mvEntries);
    mDocument = std::move(other.mDocument);
    other.mpDialog = nullptr;
    // After a move assignment the source vector's content is unspecified, so it is emptied
    // explicitly.
    other.mvEntries.clear();
    other.mDocument = CXmlDocument();
  }
  return *this;
}

void CDlg2XML::NewDocument(CWnd* dialog) {
  mpDialog = dialog;
  CheckMSXML6W();
  mDocument = pCXMLCreateInstanceW();
  // An internal subset is accepted; external DTDs and entities stay unread.
  mDocument.SetProhibitDTD(false);
  mDocument.SetValidateOnParse(false);
  mDocument.SetResolveExternals(false);
}

void CDlg2XML::Init(CWnd* dialog, const std::wstring& xml) {
  NewDocument(dialog);
  // The former document is already replaced at this point, so a failed parse does not bring it
  // back.
  if (!mDocument.loadXML(xml)) XMLThrowParserErrorW(mDocument);
}

void CDlg2XML::InitFromFile(CWnd* dialog, const std::wstring& path) {
  NewDocument(dialog);
  if (!mDocument.load(path)) XMLThrowParserErrorW(mDocument, path);
}

// Only the pointer to the values is stored; the vector must outlive the entry's use in FillDialog
// and FillXML.
void CDlg2XML::Add(unsigned long controlId, const std::wstring& nodePath, const std::vector<std::wstring>* values,
                   eFillFlag flag) {
  mvEntries.push_back({controlId, nodePath, values, flag, {}});
}

void CDlg2XML::AddConst(const std::wstring& value, const std::wstring& nodePath, eFillFlag flag) {
  // Control id 0 marks an entry without a control, whose value lives in the entry itself.
  mvEntries.push_back({0, nodePath, nullptr, flag, value});
}

CXmlNode CDlg2XML::Root() const {
  if (!mDocument) throw CXmlError(E_POINTER, L"no document");
  CXmlNode root = mDocument.documentElement();
  if (!root) throw CXmlError(E_POINTER, L"no document element");
  return root;
}

void CDlg2XML::FillDialog() {
  using namespace fenestra_dlg2xml;
  CXmlNode root = Root();
  for (SEntry& entry : mvEntries) {
    if (!(entry.eFlag & eFillDialog)) continue;
    std::wstring text = sXMLGetNodeText(root, entry.sNodePath);
    if (entry.uControlId == 0) {
      // The node's text replaces the constant, so a later FillXML writes back what was read here
      // if the entry's flags allow both directions.
      entry.sConstant = text;
      continue;
    }
    QWidget* control = mpDialog ? mpDialog->GetDlgItem(static_cast<int>(entry.uControlId)) : nullptr;
    switch (eKindOf(control)) {
      case eKind::Edit:
      case eKind::Static:
        // A CR the document kept (written as a reference) does not double.
        SetControlText(control, sFindReplConst(sFindReplConst(text, L"\r\n", L"\n"), L"\n", L"\r\n"));
        break;
      case eKind::DropList: {
        auto* combo = static_cast<QComboBox*>(control);
        if (entry.pValues) {
          // The position in the value list is also the item index: with values "a" and "b", the
          // text "b" selects item 1. An index the combo box does not have clears the selection,
          // while a text missing from the list leaves the selection as it was.
          for (std::size_t j = 0; j < entry.pValues->size(); ++j) {
            if ((*entry.pValues)[j] == text) {
              combo->setCurrentIndex(static_cast<int>(j) < combo->count() ? static_cast<int>(j) : -1);
              break;
            }
          }
        } else {
          // The search starts after the first item and wraps round to it.
          QString wanted = qsFromW(text);
          int found = -1;
          // With three items the order is 1, 2, 0, so of two equal texts at 0 and 2 the latter
          // wins. An empty box skips the loop, and with it the division by a zero count; no match
          // clears the selection.
          for (int k = 1; k <= combo->count() && found < 0; ++k) {
            int i = k % combo->count();
            if (oEqualNoCase(combo->itemText(i), wanted)) found = i;
          }
          combo->setCurrentIndex(found);
        }
        break;
      }
      case eKind::Combo:
        SetControlText(control, text);
        break;
      case eKind::Other:
        break;
    }
  }
}

void CDlg2XML::FillXML() {
  using namespace fenestra_dlg2xml;
  // Called for its exception alone: a missing document is reported even when no entry is due for
  // writing.
  Root();
  for (const SEntry& entry : mvEntries) {
    if (!(entry.eFlag & eFillXML)) continue;
    std::wstring value;
    if (entry.uControlId == 0) {
      value = entry.sConstant;
    } else {
      QWidget* control = mpDialog ? mpDialog->GetDlgItem(static_cast<int>(entry.uControlId)) : nullptr;
      eKind kind = eKindOf(control);
      if (kind == eKind::Edit || kind == eKind::Combo) {
        value = sGetControlText(control);
      } else if (kind == eKind::DropList) {
        auto* combo = static_cast<QComboBox*>(control);
        if (entry.pValues) {
          int index = combo->currentIndex();
          // With nothing selected the node keeps its present text.
          if (index < 0) continue;
          // Entries handled before this one have already been written when this is thrown.
          if (static_cast<std::size_t>(index) >= entry.pValues->size()) throw std::out_of_range("invalid vector subscript");
          value = (*entry.pValues)[static_cast<std::size_t>(index)];
        } else {
          value = sGetControlText(control);
        }
      } else {
        // Labels are filled from the document but not written back to it.
        continue;
      }
    }
    WriteValue(entry, value);
  }
}

// An existing node just gets the new text. Otherwise the path is walked from the root: for
// "a/b/@c" under an empty root, a and b are appended in turn and c is set as an attribute of b.
void CDlg2XML::WriteValue(const SEntry& entry, const std::wstring& value) {
  CXmlNode root = Root();
  CXmlNode node = root.selectSingleNode(entry.sNodePath);
  if (node) {
    node.SetText(value);
    return;
  }
  CXmlNode current = root;
  const std::wstring& path = entry.sNodePath;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find(L'/', start);
    std::wstring step = path.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
    // An attribute step empties current, so it has to be the last one; "@a/b" throws at b, after a
    // has been set.
    if (!current) throw CXmlError(E_POINTER, L"step after an attribute");
    if (!step.empty() && step[0] == L'@') {
      current.SetAttribute(step.substr(1), value);
      current = CXmlNode();
    } else {
      CXmlNode child = current.selectSingleNode(step);
      if (!child) {
        // A predicate serves only the search, since it cannot be part of an element name:
        // "item[2]" creates "item".
        child = current.appendChild(mDocument.createElement(step.substr(0, step.find(L'['))));
      }
      current = child;
    }
    if (slash == std::wstring::npos) break;
    start = slash + 1;
  }
  // After a final attribute step current is empty, as the attribute already holds the value.
  if (current) current.SetText(value);
}

// Attributes of the root are not among its children and stay.
void CDlg2XML::ClearXML() {
  CXmlNode root = Root();
  while (CXmlNode child = root.firstChild()) root.removeChild(child);
}

std::wstring CDlg2XML::sGetXML() const {
  if (!mDocument) throw CXmlError(E_POINTER, L"no document");
  return mDocument.sXml();
}
