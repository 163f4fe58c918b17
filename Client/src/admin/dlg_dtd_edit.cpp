// The properties dialog of one DTD or schema.
#include <QPushButton>

#include "dlg_server_admin_widgets.h"
#include "fenestra/messages.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "quillon/admin/dlg_dtd_admin.h"
#include "quillon/base/message_ids.h"

// Id 0 means a new record. The owner may be null; it is asked for its selection and its records
// when OK is pressed.
CDlgDtdEdit::CDlgDtdEdit(std::int32_t dtdId, CDlgDtdAdmin* owner)
    : CDialogVX(505, dtdId == 0 ? 30 : 28, 0, nullptr), miDtdId(dtdId), mpOwner(owner) {
  SetTemplateSize(260, 112);
  const bool german = eGetUserLanguage() == eLangGerman;
  setWindowTitle(qAdminText(german ? L"Eigenschaften der DTD / des Schemas" : L"Properties of the DTD / Schema"));
  int y = 7;
  // Adds a label and a field and moves y on by 16 through the captured reference. Three calls take
  // it from 7 to 55, where the check boxes are placed.
  auto row = [&](int id, int labelId, const wchar_t* caption, QLabel** label) {
    auto* text = new QLabel(qAdminText(caption), this);
    if (labelId) SetDlgCtrlID(text, labelId);
    text->setGeometry(MapDialogRect(7, y + 2, 80, 10));
    auto* edit = new QLineEdit(this);
    SetDlgCtrlID(edit, id);
    edit->setMaxLength(255);
    edit->setGeometry(MapDialogRect(90, y, 163, 12));
    if (label) *label = text;
    y += 16;
    return edit;
  };
  mpName = row(1321, 0, L"Name*:", nullptr);
  mpExtraction = row(1146, 0, german ? L"Grafikextraktion*:" : L"Extraction of graphics*:", nullptr);
  mpCatalog = row(1060, 1362, german ? L"Katalogdatei:" : L"Catalog file:", &mpCatalogLabel);
  mpSchema = new QCheckBox(QStringLiteral("XML Schema"), this);
  SetDlgCtrlID(mpSchema, 1107);
  mpSchema->setGeometry(MapDialogRect(90, y, 80, 10));
  mpS1000D = new QCheckBox(qAdminText(german ? L"S1000D-Funktionen" : L"S1000D features"), this);
  SetDlgCtrlID(mpS1000D, 1106);
  mpS1000D->setGeometry(MapDialogRect(175, y, 80, 10));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  SetDlgCtrlID(ok, IDOK);
  ok->setGeometry(MapDialogRect(141, 92, 55, 14));
  ok->setDefault(true);
  connect(ok, &QAbstractButton::clicked, this, [this] { OnOK(); });
  auto* cancel = new QPushButton(qAdminText(german ? L"Abbrechen" : L"Cancel"), this);
  SetDlgCtrlID(cancel, IDCANCEL);
  cancel->setGeometry(MapDialogRect(198, 92, 55, 14));
  connect(cancel, &QAbstractButton::clicked, this, [this] { OnCancel(); });
}

// Copies the members into the controls, so the owner must set them before the dialog runs.
BOOL CDlgDtdEdit::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mpName->setText(qAdminText(msName));
  mpExtraction->setText(qAdminText(msExtraction));
  mpCatalog->setText(qAdminText(msCatalog));
  mpSchema->setChecked(moSchema);
  mpS1000D->setChecked(moS1000D);
  // Whether a record is a schema can be chosen just while it is new.
  if (miDtdId != 0) mpSchema->setEnabled(false);
  if (miDtdId == 0) setWindowTitle(qAdminText(sAdminMessage(quillon_msg::kNewDTDSchema)));
  // The catalog can be typed for an existing DTD. For a new one the owner asks for the file during
  // the upload, and a schema has none.
  const bool noCatalog = miDtdId == 0 || moSchema;
  mpCatalogLabel->setEnabled(!noCatalog);
  mpCatalog->setEnabled(!noCatalog);
  return TRUE;
}

// Writes the fields back to the members first and checks them afterwards. A failed check leaves
// the dialog open with the members already changed, so they count for the owner only after IDOK.
void CDlgDtdEdit::OnOK() {
  msName = sTrimBlanks(mpName->text().toStdWString());
  msExtraction = sTrimBlanks(mpExtraction->text().toStdWString());
  msCatalog = mpCatalog->text().toStdWString();
  moSchema = mpSchema->isChecked();
  moS1000D = mpS1000D->isChecked();
  // Matches the enabling in OnInitDialog: the catalog is required exactly where the field can be
  // edited.
  if (miDtdId != 0 && !moSchema && msCatalog.empty()) {
    oErrorMsg(fundel_msg::kFillAllRequiredFields);
    return;
  }
  // For an existing record this is the one being edited. OnNew clears the selection beforehand, so
  // the check gets id 0.
  const SDtd* selected = mpOwner ? mpOwner->pSelected() : nullptr;
  const SDtdCheck check = DtdPropertiesCheck(msName, msExtraction, mpOwner ? mpOwner->pRecords() : nullptr,
                                             selected ? selected->miId : 0);
  // The check answers with either a ready text or a message number; an empty text together with 0
  // lets the dialog close.
  if (!check.sText.empty()) {
    oErrorMsg(quillon_msg::kDtdCheckText, check.sText);
    return;
  }
  if (check.uMessage != 0) {
    oErrorMsg(MsgId{check.uMessage});
    return;
  }
  CDialogVX::OnOK();
}
