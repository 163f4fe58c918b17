/*
 * Tests CDlg2XML, which copies values between dialog controls and the nodes of an XML document.
 * The calls follow one order: Init loads the document, Add and AddConst map a control number or a
 * constant to a path, then FillDialog reads and FillXML writes. The mapping's flag decides which
 * of the two directions uses it. SFenestraXmlDialog supplies one control of each supported kind,
 * and oFenestraThrows checks for the exception types.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "fenestra/dialogs.h"
#include "fenestra/dlg2xml.h"
#include "fundel/exception.h"
#include "qt/qt_test_runner.h"
#include "xml/error.h"

namespace {

// A dialog of an edit (10), a multi-line edit (11), a label (12), a drop-down
// list (13) and an editable combo (14).
struct SFenestraXmlDialog {
  // The controls are children of the dialog, which deletes them, so the raw pointers are valid as
  // long as this struct.
  SFenestraXmlDialog() : dialog(312, 0xFFFFFFFFu, 0xFFFFFFFFu, nullptr) {
    edit = new QLineEdit(&dialog);
    multi = new QPlainTextEdit(&dialog);
    label = new QLabel(&dialog);
    list = new QComboBox(&dialog);
    list->addItems({"Red", "Green", "Blue"});
    combo = new QComboBox(&dialog);
    combo->setEditable(true);
    int id = 10;
    // The pointers have different types, so the list type is spelled out; its order gives the
    // numbers 10 to 14.
    for (QWidget* control : std::initializer_list<QWidget*>{edit, multi, label, list, combo})
      CWnd::SetDlgCtrlID(control, id++);
  }
  CDialogVX dialog;
  QLineEdit* edit;
  QPlainTextEdit* multi;
  QLabel* label;
  QComboBox* list;
  QComboBox* combo;
};

// Only E is caught. An exception of another type passes through and fails the test, instead of
// counting as "did not throw".
template <class E, class F>
bool oFenestraThrows(F action) {
  try {
    action();
  } catch (const E&) {
    return true;
  }
  return false;
}

}  // namespace

class FenestraDlg2XmlQtTest : public QObject {
  Q_OBJECT
 private slots:
  void fillsTheDialogAndWritesBack() {
    SFenestraXmlDialog d;
    // Stored values for the list items, matched by position: "g" is at index 1 and selects Green,
    // and choosing Blue at index 2 writes "b".
    const std::vector<std::wstring> values{L"r", L"g", L"b"};
    CDlg2XML xml;
    xml.Init(&d.dialog, L"<form kind=\"k\"><name>Ann</name><note>one\ntwo</note><title>T</title><colour>g</colour>"
                        L"<free>typed</free><keep>loaded</keep></form>");
    xml.Add(10, L"name", nullptr, CDlg2XML::eFillBoth);
    xml.Add(11, L"note", nullptr, CDlg2XML::eFillBoth);
    xml.Add(12, L"title", nullptr, CDlg2XML::eFillBoth);
    xml.Add(13, L"colour", &values, CDlg2XML::eFillBoth);
    xml.Add(14, L"free", nullptr, CDlg2XML::eFillBoth);
    // With eFillBoth a constant is also read: FillDialog replaces "given" with "loaded", and that
    // is written back. The next one is only written, so it keeps "fixed".
    xml.AddConst(L"given", L"keep", CDlg2XML::eFillBoth);
    xml.AddConst(L"fixed", L"stamp/@by", CDlg2XML::eFillXML);
    xml.FillDialog();
    QCOMPARE(d.edit->text(), QStringLiteral("Ann"));
    QCOMPARE(sGetControlText(d.multi), std::wstring(L"one\r\ntwo"));
    QCOMPARE(d.label->text(), QStringLiteral("T"));
    QCOMPARE(d.list->currentIndex(), 1);
    QCOMPARE(d.combo->currentText(), QStringLiteral("typed"));
    d.edit->setText("Bob");
    d.list->setCurrentIndex(2);
    d.label->setText("changed label");  // a label is never written
    // Clearing before writing removes nodes that no mapping writes again: title is gone from the
    // result because labels are only read. The root and its kind attribute stay.
    xml.ClearXML();
    xml.FillXML();
    QCOMPARE(QString::fromStdWString(xml.sGetXML()), QString::fromWCharArray(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<form kind=\"k\"><name>Bob</name><note>one&#13;\ntwo</note>"
                                         L"<colour>b</colour><free>typed</free><keep>loaded</keep>"
                                         L"<stamp by=\"fixed\"/></form>\n"));
    // The parser reads CR LF back as LF, which the dialog shows as CR LF again.
    CDlg2XML again;
    again.Init(&d.dialog, xml.sGetXML());
    again.Add(11, L"note", nullptr, CDlg2XML::eFillDialog);
    // Emptied first, so that the text checked below must come from the document.
    d.multi->clear();
    again.FillDialog();
    QCOMPARE(sGetControlText(d.multi), std::wstring(L"one\r\ntwo"));
  }

  void missingNodesAreCreatedStepByStep() {
    SFenestraXmlDialog d;
    const std::vector<std::wstring> values{L"r", L"g", L"b"};
    CDlg2XML xml;
    xml.Init(&d.dialog, L"<r><item><v>1</v></item></r>");
    // Three mappings use the same edit, but only this one also reads. Its node does not exist yet,
    // so FillDialog empties the edit.
    xml.Add(10, L"a/b/c", nullptr, CDlg2XML::eFillBoth);
    xml.Add(10, L"a/d/@id", nullptr, CDlg2XML::eFillXML);
    // The document has one item, so writing to the second creates a new one, and the value of the
    // first stays 1.
    xml.Add(10, L"item[2]/v", nullptr, CDlg2XML::eFillXML);
    xml.Add(13, L"colour", &values, CDlg2XML::eFillXML);
    xml.AddConst(L"two", L"keep", CDlg2XML::eFillXML);
    d.edit->setText("old");
    xml.FillDialog();
    QCOMPARE(d.edit->text(), QString());  // no node: emptied
    d.edit->setText("x");
    d.list->setCurrentIndex(-1);  // no selection: no node
    xml.FillXML();
    // New nodes go behind the existing ones in the order of the mappings. The element "a" is
    // created once and used by both paths, and "@id" becomes an attribute of "d".
    QCOMPARE(QString::fromStdWString(xml.sGetXML()), QString::fromWCharArray(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><item><v>1</v></item><a><b><c>x</c></b>"
                                         L"<d id=\"x\"/></a><item><v>x</v></item><keep>two</keep></r>\n"));
    // A selection past the value list.
    d.list->addItem("Violet");
    // Index 3 exists in the list, but there are only three values, so there is nothing to write
    // and FillXML throws.
    d.list->setCurrentIndex(3);
    QVERIFY(oFenestraThrows<std::out_of_range>([&] { xml.FillXML(); }));
  }

  void dropDownListWithoutValuesMatchesItemsIgnoringCase() {
    SFenestraXmlDialog d;
    CDlg2XML xml;
    xml.Init(&d.dialog, L"<r><c>green</c><d>red</d><e>none</e></r>");
    // Without a value list the node text is compared with the item texts themselves: "green" finds
    // Green.
    xml.Add(13, L"c", nullptr, CDlg2XML::eFillDialog);
    xml.FillDialog();
    QCOMPARE(d.list->currentIndex(), 1);
    CDlg2XML wrap(xml);  // a copy shares the document
    // The copy still has the mapping for "c", so FillDialog first selects index 1 again and then
    // handles "d", starting from there.
    wrap.Add(13, L"d", nullptr, CDlg2XML::eFillDialog);
    wrap.FillDialog();
    QCOMPARE(d.list->currentIndex(), 0);  // the search wraps round to the first item
    CDlg2XML none;
    none.Init(&d.dialog, L"<r><e>none</e></r>");
    none.Add(13, L"e", nullptr, CDlg2XML::eFillDialog);
    none.FillDialog();
    // A text that matches no item clears the selection instead of leaving the old one.
    QCOMPARE(d.list->currentIndex(), -1);
    CDlg2XML moved(std::move(none));
    // After the move the source has no document and behaves like an object without Init, while the
    // target goes on working.
    QVERIFY(oFenestraThrows<CXmlError>([&] { none.FillDialog(); }));
    moved.FillDialog();
  }

  void failuresAndDocumentTypes() {
    CDlg2XML empty;
    // Without a document the three operations throw, rather than doing nothing.
    QVERIFY(oFenestraThrows<CXmlError>([&] { empty.FillDialog(); }));
    QVERIFY(oFenestraThrows<CXmlError>([&] { empty.FillXML(); }));
    QVERIFY(oFenestraThrows<CXmlError>([&] { empty.ClearXML(); }));
    QVERIFY(oFenestraThrows<CVXExceptionW>([&] { empty.Init(nullptr, L"<r><unclosed></r>"); }));
    QVERIFY(empty.pCGetParser());  // the new document stays
    QVERIFY(oFenestraThrows<CVXExceptionW>([&] { empty.InitFromFile(nullptr, L"/nonexistent/zeran.xml"); }));
    // Constants only: no dialog. An internal subset is accepted, an external
    // entity is not read.
    std::string secret = "/tmp/fenestra-secret-" + std::to_string(getpid());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the parser runs. The process number in the name keeps parallel runs apart.
    std::ofstream(secret) << "SECRET";
    CDlg2XML constants;
    std::wstring xmlText = L"<!DOCTYPE r [<!ENTITY inner \"inside\"><!ENTITY outer SYSTEM \"file://" +
                           std::filesystem::path(secret).wstring() + L"\">]><r><a>&inner;</a><b>&outer;</b></r>";
    bool loaded = true;
    // Two outcomes are accepted: the parser may refuse the document, or load it without the
    // content of the file.
    try {
      constants.Init(nullptr, xmlText);
    } catch (const CVXExceptionW&) {
      loaded = false;
    }
    if (loaded) {
      // Starts empty and is filled from the node, so "inside" in the result shows that the
      // internal entity was expanded.
      constants.AddConst(L"", L"a", CDlg2XML::eFillBoth);
      constants.FillDialog();
      constants.FillXML();
      QVERIFY(constants.sGetXML().find(L"inside") != std::wstring::npos);
      QVERIFY(constants.sGetXML().find(L"SECRET") == std::wstring::npos);
    }
    std::filesystem::remove(secret);
    CDlg2XML internal;
    internal.Init(nullptr, L"<!DOCTYPE r [<!ENTITY inner \"inside\">]><r><a>&inner;</a></r>");
    internal.AddConst(L"", L"a", CDlg2XML::eFillBoth);
    // An attribute can have no child. Add accepts the path, and since the mapping only writes,
    // FillDialog passes it by; the error comes when FillXML tries to create the step.
    internal.AddConst(L"v", L"x/@y/z", CDlg2XML::eFillXML);
    internal.FillDialog();
    QVERIFY(oFenestraThrows<CXmlError>([&] { internal.FillXML(); }));  // a step after an attribute
  }
};

static SRegisterQtTest<FenestraDlg2XmlQtTest> gRegisterDlg2Xml;

#include "dlg2xml_qt_test.moc"
