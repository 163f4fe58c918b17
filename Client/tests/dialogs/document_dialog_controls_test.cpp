// The controls of the label, language, ICN, note, properties and purge
// dialogs by their control ids, opened on the sample project: the kind of
// each control and whether it starts enabled.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <memory>

#include "../list/list_server_test.h"
#include "quillon/base/globals.h"
#include "quillon/dialogs/dlg_file_lang.h"
#include "quillon/dialogs/dlg_file_lang_sel.h"
#include "quillon/dialogs/dlg_file_new_icn.h"
#include "quillon/dialogs/dlg_file_note.h"
#include "quillon/dialogs/dlg_file_prop.h"
#include "quillon/dialogs/dlg_file_purge.h"
#include "quillon/dialogs/dlg_labels.h"

namespace dialogs_test {
namespace {

using namespace quillon;

struct SControl {
  int id;
  const char* kind;
  bool enabled;
};

struct SDialogCase {
  const char* name;
  std::function<std::unique_ptr<CDialogVX>()> make;
  std::vector<SControl> controls;
};

class DocumentDialogControls : public listtest::CSampleServerTest {
 protected:
  void SetUp() override {
    listtest::CSampleServerTest::SetUp();
    gActiveLabel = {};
  }
  std::vector<CDocumAction> mvRows = {Row(1002), Row(1003)};

 private:
  static CDocumAction Row(std::int32_t original) {
    CDocumAction row;
    row.miOriginalID = original;
    row.miLanguage = 2;
    row.msFileName = L"row.xml";
    row.moIsDocument = true;
    return row;
  }
};

TEST_F(DocumentDialogControls, ControlsByIdWithTheirStartingState) {
  const SDialogCase cases[] = {
      {"label administration", [] { return std::make_unique<CDlgLabelAdmin>(); },
       {{1298, "QAbstractItemView", true}, {1004, "QPushButton", true}, {1061, "QPushButton", false},
        {1136, "QPushButton", false}, {1029, "QPushButton", false}, {IDCANCEL, "QPushButton", true}}},
      {"new label", [] { return std::make_unique<CDlgLabelNew>(1); },
       {{1465, "QLineEdit", true}, {1466, "QPlainTextEdit", true}, {1464, "QCheckBox", true},
        {IDOK, "QPushButton", false}}},
      {"label view", [] { return std::make_unique<CDlgLabelView>(); },
       {{1187, "QComboBox", true}, {1845, "QCheckBox", true}, {IDOK, "QPushButton", false}}},
      {"language analysis", [this] { return std::make_unique<CDlgFileLangSync>(mvRows); },
       {{1303, "QAbstractItemView", true}, {1018, "QPushButton", false}, {1027, "QPushButton", false},
        {1019, "QPushButton", true}, {1024, "QPushButton", true}, {1770, "QLabel", true}}},
      {"generation", [] {
         static const std::set<std::int32_t> bases{2}, offered{1, 3};
         return std::make_unique<CDlgFileLangGen>(false, bases, offered);
       },
       {{1305, "QListWidget", true}, {1304, "QListWidget", true}, {1065, "QCheckBox", false}}},
      {"language choice", [] { return std::make_unique<CDlgFileLangSel>(true); },
       {{1299, "QListWidget", true}, {IDOK, "QPushButton", false}}},
      {"new ICN", [] {
         auto dialog = std::make_unique<CDlgFileNewICN>(L"ICN-ZS-A-000000-A-00001-00001-A-03-1.CGM");
         EXPECT_TRUE(dialog->oSetFromFileName());
         return dialog;
       },
       {{1515, "QLineEdit", true}, {1516, "QLineEdit", true}, {1526, "QLineEdit", true}, {1527, "QComboBox", true}}},
      {"note", [] { return std::make_unique<CDlgFileNote>(L"a.xml", L"today", L"Author", L"text", false); },
       {{1379, "QPlainTextEdit", true}, {1066, "QCheckBox", true}, {1028, "QPushButton", true},
        {1207, "QLabel", true}}},
      {"properties", [] {
         auto dialog = std::make_unique<CDlgFileProp>(true, nullptr);
         dialog->SetProperties(L"a.xml", L"a.xml", L"Docs", L"1 KB", L"d", L"u", L"", L"", false, 2);
         return dialog;
       },
       {{1153, "QLineEdit", true}, {1105, "QAbstractButton", true}, {1768, "QAbstractItemView", true},
        {1017, "QPushButton", false}}},
      // The sample project has no labels: only "up to the current version".
      {"purge", [] { return std::make_unique<CDlgFilePurge>(true); },
       {{1460, "QRadioButton", true}, {1461, "QRadioButton", false}, {1187, "QComboBox", false},
        {1063, "QCheckBox", true}, {IDOK, "QPushButton", false}}},
  };
  for (const SDialogCase& c : cases) {
    std::unique_ptr<CDialogVX> dialog = c.make();
    dialog->show();  // opens the dialog once
    for (const SControl& control : c.controls) {
      QWidget* widget = dialog->GetDlgItem(control.id);
      ASSERT_NE(widget, nullptr) << c.name << " " << control.id;
      EXPECT_TRUE(widget->inherits(control.kind)) << c.name << " " << control.id << " is a "
                                                  << widget->metaObject()->className();
      EXPECT_EQ(widget->isEnabled(), control.enabled) << c.name << " " << control.id;
    }
  }
  // The prefix is taken from the template and cannot be typed over.
  CDlgFileNewICN icn(L"icn-ZS-A-000000-A-00001-00001-A-03-1.cgm");
  ASSERT_TRUE(icn.oSetFromFileName());
  icn.OnInitDialog();
  auto* prefix = qobject_cast<QLineEdit*>(icn.GetDlgItem(1515));
  ASSERT_NE(prefix, nullptr);
  EXPECT_TRUE(prefix->isReadOnly());
  EXPECT_EQ(prefix->text(), QStringLiteral("icn"));
}

}  // namespace
}  // namespace dialogs_test
