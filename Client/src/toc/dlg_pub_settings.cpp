// The settings dialogs of the publication instructions: the fields come
// from the core's table of the kind.
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "quillon/toc/pub_settings.h"
#include "quillon/toc/publish_folders.h"
#include "toc/ok_cancel_row.h"
#include "toc/toc_text.h"

namespace quillon {

namespace {

// The limit counts UTF-16 units. QLineEdit also applies it to text set from code, so a longer name
// would already be cut when ShowValues fills the field.
constexpr int kNameLimit = 64;

// Each dialog template has its own id for the name field. The default covers the kinds without a
// case of their own, so kPubInfoObject, kPubPM23 and kPubPM41 all get 1420.
int iNameControl(std::int32_t kind) {
  switch (kind) {
    case kPubStructure: return 1434;
    case kPubDDN: return 1384;
    case kPubFmBook: return 1404;
    case kPubTocExport: return 1393;
    case kPubViewer: return 1429;
    default: return 1420;
  }
}

}  // namespace

// mCore must be filled before Build runs, because Build reads the kind, the fields and the checks
// from it. Derived classes add no widgets, they only choose the template, the help topic and the
// fixed flags.
CDlgTocPublishEditBase::CDlgTocPublishEditBase(UINT templateId, DWORD helpId, std::int32_t id, const std::wstring& name,
                                               std::int32_t kind, std::int32_t format, bool editRight, bool tocMode,
                                               bool s1000d, CWnd* parent)
    : CDialogVX(templateId, helpId, 353, parent), mCore(id, name, kind, format, editRight, tocMode, s1000d) {
  Build();
}

// Makes one widget per field and check of the core and remembers it with its slot or flag.
// ShowValues, UpdateLocks and TakeFields walk those pairs, so a new entry in the core's table
// needs no further code here as long as one of the two editor types suits it.
void CDlgTocPublishEditBase::Build() {
  auto* layout = new QFormLayout(this);
  mpName = new QLineEdit(this);
  mpName->setMaxLength(kNameLimit);
  SetDlgCtrlID(mpName, iNameControl(mCore.iKind()));
  layout->addRow(QStringLiteral("Name"), mpName);
  // Kind and format cannot be edited, so their widgets are not remembered and TakeFields never
  // reads them.
  for (const auto& [label, text] : {std::pair{L"Type:", sPubKindText(mCore.iKind())},
                                    std::pair{L"Format:", sPubFormatText(0, mCore.iFormat())}}) {
    auto* shown = new QLineEdit(qsUnits(text), this);
    shown->setReadOnly(true);
    layout->addRow(QString::fromWCharArray(label), shown);
  }
  for (const SPubField& field : mCore.rvFields()) {
    QWidget* widget = nullptr;
    if (field.mbMultiLine) {
      widget = new QPlainTextEdit(this);
    } else {
      auto* edit = new QLineEdit(this);
      // A limit of 0 or less leaves Qt's own maximum in place. Multi-line fields get no limit,
      // since QPlainTextEdit has no such property.
      if (field.miLimit > 0) edit->setMaxLength(field.miLimit);
      widget = edit;
    }
    SetDlgCtrlID(widget, field.miControl);
    mvFieldWidgets.emplace_back(field.miSlot, widget);
    layout->addRow(qsUnits(field.msLabel), widget);
  }
  for (const SPubCheck& check : mCore.rvChecks()) {
    auto* box = new QCheckBox(QString::fromWCharArray(check.mpLabel), this);
    SetDlgCtrlID(box, check.miControl);
    mvCheckWidgets.emplace_back(check.muFlag, box);
    layout->addRow(box);
    // The signal is clicked and not toggled, because setChecked in ShowValues would raise toggled
    // and write back into the core while it is still being shown. The flag is captured by value,
    // as the loop's reference is gone when the click comes.
    connect(box, &QCheckBox::clicked, this, [this, flag = check.muFlag](bool on) {
      mCore.SetFlag(flag, on);
      // A flag can change which fields and boxes are open, so the locks are worked out again after
      // each click.
      UpdateLocks();
    });
  }
  layout->addRow(pOkCancelRow(*this));
}

// The values are shown here and not in the constructor, so an instruction loaded between
// construction and DoModal appears as well.
BOOL CDlgTocPublishEditBase::OnInitDialog() {
  CDialogVX::OnInitDialog();
  setWindowTitle(qsUnits(mCore.sCaption()));
  ShowValues();
  return TRUE;
}

// Copies the core into the widgets and drops whatever was typed but not yet taken over by
// TakeFields.
void CDlgTocPublishEditBase::ShowValues() {
  mpName->setText(qsUnits(mCore.msName));
  for (const auto& [slot, widget] : mvFieldWidgets) {
    const QString text = qsUnits(mCore.masSlots[static_cast<std::size_t>(slot)]);
    // Build creates just these two editor types, so a failed cast to QLineEdit means
    // QPlainTextEdit. A third type would break the static_cast here, in UpdateLocks and in
    // TakeFields.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setText(text);
    else static_cast<QPlainTextEdit*>(widget)->setPlainText(text);
  }
  for (const auto& [flag, box] : mvCheckWidgets) box->setChecked(mCore.oHasFlag(flag));
  UpdateLocks();
}

void CDlgTocPublishEditBase::UpdateLocks() {
  mpName->setReadOnly(!mCore.oNameWritable());
  for (const auto& [slot, widget] : mvFieldWidgets) {
    const bool writable = mCore.oFieldWritable(slot);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      // The TOC export's DTD file is disabled, the other fields read-only.
      if (mCore.iKind() == kPubTocExport) edit->setEnabled(writable);
      else edit->setReadOnly(!writable);
    } else {
      static_cast<QPlainTextEdit*>(widget)->setReadOnly(!writable);
    }
  }
  for (const auto& [flag, box] : mvCheckWidgets) box->setEnabled(mCore.oCheckEnabled(flag));
}

// Reads locked fields too. They still hold what ShowValues put there, so the core gets its own
// values back.
void CDlgTocPublishEditBase::TakeFields() {
  mCore.msName = sUnits(mpName->text());
  for (const auto& [slot, widget] : mvFieldWidgets) {
    const QString text = qobject_cast<QLineEdit*>(widget) != nullptr ? static_cast<QLineEdit*>(widget)->text()
                                                                     : static_cast<QPlainTextEdit*>(widget)->toPlainText();
    mCore.masSlots[static_cast<std::size_t>(slot)] = sUnits(text);
  }
  for (const auto& [flag, box] : mvCheckWidgets) mCore.SetFlag(flag, box->isChecked());
}

// Works before and after the dialog is shown, since the widgets exist from the constructor on.
void CDlgTocPublishEditBase::LoadInstruction(const SPubInstruction& stored) {
  mCore.LoadInstruction(stored);
  ShowValues();
}

// Reads the core and not the widgets. Typed text is therefore included only after OnOK has run
// TakeFields, while clicked checks are already in the core.
void CDlgTocPublishEditBase::StoreInstruction(SPubInstruction& request) const { mCore.StoreInstruction(request); }

// If the core refuses, the dialog stays open with the input unchanged, and the next OK reads all
// fields again. mfnNameFree is handed on for the core's check.
void CDlgTocPublishEditBase::OnOK() {
  TakeFields();
  if (mCore.oOk(mfnNameFree)) CDialogVX::OnOK();
}

// Returns null when the kind has no field for this slot, so callers must test the result.
QWidget* CDlgTocPublishEditBase::pGetField(int slot) const {
  for (const auto& [own, widget] : mvFieldWidgets)
    if (own == slot) return widget;
  return nullptr;
}

// Compares the whole flag value, not single bits: a mask of two flags finds no box unless one
// check was built with exactly that mask.
QCheckBox* CDlgTocPublishEditBase::pGetCheck(std::uint32_t flag) const {
  for (const auto& [own, box] : mvCheckWidgets)
    if (own == flag) return box;
  return nullptr;
}

CDlgTocPublishEditStruct::CDlgTocPublishEditStruct(std::int32_t id, const std::wstring& name, std::int32_t kind,
                                                   std::int32_t format, bool editRight, bool s1000d, CWnd* parent)
    : CDlgTocPublishEditBase(584, 105, id, name, kind, format, editRight, true, s1000d, parent) {}

CDlgTocPublishEditInfoObj::CDlgTocPublishEditInfoObj(std::int32_t id, const std::wstring& name, std::int32_t kind,
                                                     std::int32_t format, bool editRight, CWnd* parent)
    : CDlgTocPublishEditBase(582, 104, id, name, kind, format, editRight, true, false, parent) {}

// Takes tocMode from the caller, where the other settings dialogs pass a fixed true.
CDlgTocPublishEditDDN::CDlgTocPublishEditDDN(std::int32_t id, const std::wstring& name, std::int32_t kind,
                                             std::int32_t format, bool editRight, bool tocMode, CWnd* parent)
    : CDlgTocPublishEditBase(577, 101, id, name, kind, format, editRight, tocMode, false, parent) {}

CDlgTocPublishEditFmBook::CDlgTocPublishEditFmBook(std::int32_t id, const std::wstring& name, std::int32_t kind,
                                                   std::int32_t format, bool editRight, bool s1000d, CWnd* parent)
    : CDlgTocPublishEditBase(579, 103, id, name, kind, format, editRight, true, s1000d, parent) {}

CDlgTocPublishEditTocExport::CDlgTocPublishEditTocExport(std::int32_t id, const std::wstring& name, std::int32_t kind,
                                                         std::int32_t format, bool editRight, CWnd* parent)
    : CDlgTocPublishEditBase(578, 102, id, name, kind, format, editRight, true, false, parent) {}

CDlgTocPublishEditPublishIETD::CDlgTocPublishEditPublishIETD(std::int32_t id, const std::wstring& name,
                                                             std::int32_t kind, std::int32_t format, bool editRight,
                                                             CWnd* parent)
    : CDlgTocPublishEditBase(583, 173, id, name, kind, format, editRight, true, false, parent) {}

// Returns null for a kind without a dialog. tocMode reaches just the DDN dialog, and s1000d just
// the structure and FmBook dialogs; for the other kinds both arguments are dropped. The three
// kinds that share the info object dialog still pass their own kind, so the core can tell them
// apart.
std::unique_ptr<CDlgTocPublishEditBase> pNewPubSettingsDialog(std::int32_t kind, std::int32_t id, const std::wstring& name,
                                                              std::int32_t format, bool editRight, bool tocMode,
                                                              bool s1000d, CWnd* parent) {
  switch (kind) {
    case kPubStructure: return std::make_unique<CDlgTocPublishEditStruct>(id, name, kind, format, editRight, s1000d, parent);
    case kPubInfoObject: case kPubPM23: case kPubPM41:
      return std::make_unique<CDlgTocPublishEditInfoObj>(id, name, kind, format, editRight, parent);
    case kPubDDN: return std::make_unique<CDlgTocPublishEditDDN>(id, name, kind, format, editRight, tocMode, parent);
    case kPubFmBook: return std::make_unique<CDlgTocPublishEditFmBook>(id, name, kind, format, editRight, s1000d, parent);
    case kPubTocExport: return std::make_unique<CDlgTocPublishEditTocExport>(id, name, kind, format, editRight, parent);
    case kPubViewer: return std::make_unique<CDlgTocPublishEditPublishIETD>(id, name, kind, format, editRight, parent);
    default: return nullptr;
  }
}

}  // namespace quillon
