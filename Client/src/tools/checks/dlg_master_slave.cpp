/*
 * Lets the user enter or change a rule that pairs a master file extension with a slave extension.
 * The caller passes the rule in with SetMapping before the dialog opens and fetches it with
 * GetMapping after OK. On OK the fields are gathered into an entry, which CheckMasterSlaveEntry
 * judges without touching any widget. Its verdict either closes the dialog or names the message
 * and the field to correct. The resolution counts only for generated slaves of a cgm master, and
 * its field is enabled and cleared accordingly.
 */
#include "quillon/tools/dlg_master_slave.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "fenestra/buttons.h"
#include "fenestra/message_ids.h"
#include "fenestra/messages.h"
#include "fundel/message_ids.h"
#include "fundel/text_tests.h"
#include "junctor/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/tool_texts.h"
#include "quillon/tools/dialog_buttons.h"

namespace {

constexpr UINT kTemplateMasterSlave = 546;
constexpr DWORD kHelpNewRule = 130;
constexpr DWORD kHelpRule = 131;
constexpr int kDpiLowest = 30;
constexpr int kDpiHighest = 3000;
constexpr int kExtensionLength = 32;

// The pairs whose slaves can be generated (exact comparison).
constexpr const wchar_t* kGeneratedPairs[][2] = {{L"cgm", L"jpg"}, {L"cgm", L"png"}, {L"cgm", L"tif"}, {L"cgm", L"svg"}};

// An empty text passes, so CheckMasterSlaveEntry tests for empty extensions beforehand.
bool oLettersAndDigits(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return std::iswalnum(static_cast<wint_t>(c)) != 0; });
}

bool oCanGenerate(const std::wstring& master, const std::wstring& slave) {
  return std::any_of(std::begin(kGeneratedPairs), std::end(kGeneratedPairs),
                     [&](const auto& pair) { return master == pair[0] && slave == pair[1]; });
}

// Typed letters become lower case.
class CLowerCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Accepts any input and merely changes its case; other characters are refused on OK, with a
  // message. Lower case also matters for the exact comparison in oCanGenerate.
  State validate(QString& input, int&) const override {
    input = input.toLower();
    return Acceptable;
  }
};

}  // namespace

// The slave extension plays no part, so the field is open for cgm to svg as well.
bool oMasterSlaveDpiEnabled(bool autoGenerate, const std::wstring& masterExt) {
  return autoGenerate && masterExt == L"cgm";
}

// The first rule broken decides the message, and message 0 means the entry is accepted. A
// documents rule from cgm to jpg with generation and "300" gives {0, kNone, 300}; with "20" it
// gives the range message and the dpi field.
SMasterSlaveVerdict CheckMasterSlaveEntry(const SMasterSlaveEntry& entry, const IMasterSlaveRules* rules) {
  using V = SMasterSlaveVerdict;
  if (!entry.moDocumentsChecked && !entry.moGraphicsChecked) return {quillon_msg::kSelectTypeRuleDocumentGraphic};
  if (entry.msMasterExt.empty() || entry.msSlaveExt.empty()) return {fundel_msg::kFillAllRequiredFields};
  if (!oLettersAndDigits(entry.msMasterExt)) return {quillon_msg::kFileExtensionMayConsistOnly, V::kMaster};
  if (!oLettersAndDigits(entry.msSlaveExt)) return {quillon_msg::kFileExtensionMayConsistOnly, V::kSlave};
  // Ignores case, so "JPG" and "jpg" count as the same extension even if the entry does not come
  // from the dialog.
  if (oCompEqualNoCase(entry.msMasterExt, entry.msSlaveExt)) return {quillon_msg::kTwoFileExtensionsMustDifferent};
  // Without a rule list the test for an existing pair is left out.
  if (rules && rules->oMappingExists(entry.miRuleId, entry.msMasterExt, entry.msSlaveExt, entry.moDocumentsChecked))
    return {junctor_msg::kRuleTheseTwoExtensionsAlready};
  // From here on the rules concern generation alone; without it any two different extensions are
  // allowed and the resolution is not read.
  if (!entry.moAutoGenerate) return {};
  if (!oCanGenerate(entry.msMasterExt, entry.msSlaveExt)) return {quillon_msg::kAutomaticGenerationNotPossibleSpecified};
  if (!oMasterSlaveDpiEnabled(entry.moAutoGenerate, entry.msMasterExt)) return {};
  // An empty or non-numeric text becomes 0 and is refused by the range test below. Both limits, 30
  // and 3000, are themselves valid.
  const int dpi = static_cast<int>(std::wcstol(entry.msDpi.c_str(), nullptr, 10));
  if (dpi < kDpiLowest || dpi > kDpiHighest) return {fundel_msg::kEnterValueBetween, V::kDpi};
  return {0, V::kNone, dpi};
}

// The dialog keeps just the pointer to the rules and uses it on OK, so they must outlive the
// dialog.
CDlgMasterSlave::CDlgMasterSlave(const IMasterSlaveRules* page)
    : CDialogVX(kTemplateMasterSlave, kHelpNewRule, 0, nullptr), mpPage(page) {
  setWindowTitle(qsTemplateText(L"Master/Slave-Regel", L"Master/Slave Rule"));
  auto* layout = new QVBoxLayout(this);
  auto* kinds = new QHBoxLayout;
  kinds->addWidget(new QLabel(qsTemplateText(L"Die Master/Slave-Regel gilt für:", L"This master/slave rule applies to:")));
  // The icons tell the kinds apart where the icon theme has them; the words always do.
  mpDocuments = new QRadioButton(qsTemplateText(L"Dokumente", L"Documents"), this);
  mpGraphics = new QRadioButton(qsTemplateText(L"Grafiken", L"Graphics"), this);
  SetDlgCtrlID(mpDocuments, 1340);
  SetDlgCtrlID(mpGraphics, 1341);
  kinds->addWidget(mpDocuments);
  kinds->addWidget(mpGraphics);
  kinds->addStretch();
  layout->addLayout(kinds);
  mpAuto = new QCheckBox(qsTemplateText(L"Automatische Erzeugung der Slave-Dateien", L"Automatic generation of slave files"), this);
  SetDlgCtrlID(mpAuto, 1097);
  layout->addWidget(mpAuto);
  auto* form = new QFormLayout;
  mpMaster = new QLineEdit(this);
  mpSlave = new QLineEdit(this);
  mpDpi = new QLineEdit(this);
  SetDlgCtrlID(mpMaster, 1441);
  SetDlgCtrlID(mpSlave, 1442);
  SetDlgCtrlID(mpDpi, 1376);
  for (QLineEdit* edit : {mpMaster, mpSlave}) edit->setValidator(new CLowerCaseValidator(edit));
  // Keeps the input to digits. The range is deliberately wider than the permitted one, which is
  // tested on OK, where a message can state the limits.
  mpDpi->setValidator(new QIntValidator(0, 999999999, mpDpi));
  mpDpiLabel = new QLabel(qsTemplateText(L"Auflösung in dpi:", L"Resolution in dpi:"), this);
  form->addRow(qsTemplateText(L"Datei-Endung für Master:", L"File extension for master:"), mpMaster);
  form->addRow(qsTemplateText(L"Datei-Endung für Slave:", L"File extension for slave:"), mpSlave);
  form->addRow(mpDpiLabel, mpDpi);
  layout->addLayout(form);
  pAddOkCancelRow(this, layout);
  mpDpi->setEnabled(false);
  mpDpiLabel->setEnabled(false);
  // clicked is not sent when code sets the box, so OnInitDialog has to call UpdateResolution
  // itself. textChanged is sent in both cases.
  connect(mpAuto, &QCheckBox::clicked, this, [this] { UpdateResolution(); });
  connect(mpMaster, &QLineEdit::textChanged, this, [this] { UpdateResolution(); });
  SetTemplateSize(230, 110);
}

// Must be called before the dialog opens, since OnInitDialog fills the fields from this copy. Id 0
// stands for a new rule and selects the help page for it.
void CDlgMasterSlave::SetMapping(const SMasterSlaveMapping& rule) {
  mRule = rule;
  miRuleId = rule.miId;
  miDpi = rule.miDpi;
  SetHelpID(rule.miId == 0 ? kHelpNewRule : kHelpRule);
}

void CDlgMasterSlave::GetMapping(SMasterSlaveMapping& rule) const {
  const SMasterSlaveEntry entry = Entry();
  rule.moDocuments = entry.moDocumentsChecked;
  rule.moAutoGenerate = entry.moAutoGenerate;
  rule.msMasterExt = entry.msMasterExt;
  rule.msSlaveExt = entry.msSlaveExt;
  // Comes from the verdict stored in OnOK and not from the field. The id of the caller's rule is
  // left as it was.
  rule.miDpi = miDpi;
}

QLineEdit* CDlgMasterSlave::pGetEdit(SMasterSlaveVerdict::eField field) const {
  switch (field) {
    case SMasterSlaveVerdict::kMaster: return mpMaster;
    case SMasterSlaveVerdict::kSlave: return mpSlave;
    case SMasterSlaveVerdict::kDpi: return mpDpi;
    case SMasterSlaveVerdict::kNone: break;
  }
  return nullptr;
}

BOOL CDlgMasterSlave::OnInitDialog() {
  CDialogVX::OnInitDialog();
  const eLanguage language = eGetUserLanguage();
  oAddButtonITT(mpDocuments, eButDocuments, fenestra_msg::kDocumentsGraphics, mpToolTip, language);
  oAddButtonITT(mpGraphics, eButDocuments2, fenestra_msg::kDocumentsGraphics, mpToolTip, language);
  mpMaster->setText(QString::fromStdWString(mRule.msMasterExt));
  mpSlave->setText(QString::fromStdWString(mRule.msSlaveExt));
  mpAuto->setChecked(mRule.moAutoGenerate);
  // This has to follow the master text and the check box. Setting the master text triggers
  // UpdateResolution while the box is still unticked, which would clear a resolution set earlier.
  // A stored 0 leaves the field empty.
  if (mRule.miDpi) mpDpi->setText(QString::number(mRule.miDpi));
  // An existing rule keeps its kind: the other button is disabled. A new rule starts with neither
  // chosen, so the user has to decide.
  if (miRuleId != 0) {
    (mRule.moDocuments ? mpDocuments : mpGraphics)->setChecked(true);
    (mRule.moDocuments ? mpGraphics : mpDocuments)->setEnabled(false);
  }
  mpMaster->setMaxLength(kExtensionLength);
  mpSlave->setMaxLength(kExtensionLength);
  UpdateResolution();
  return TRUE;
}

void CDlgMasterSlave::UpdateResolution() {
  const bool enabled = oMasterSlaveDpiEnabled(mpAuto->isChecked(), mpMaster->text().toStdWString());
  mpDpi->setEnabled(enabled);
  mpDpiLabel->setEnabled(enabled);
  // The value is dropped as soon as it no longer applies: shortening "cgm" to "cg" already clears
  // it.
  if (!enabled) mpDpi->clear();
}

SMasterSlaveEntry CDlgMasterSlave::Entry() const {
  // The order must match the members of SMasterSlaveEntry. A disabled resolution field counts as
  // empty.
  return {miRuleId,
          mpDocuments->isChecked(),
          mpGraphics->isChecked(),
          mpAuto->isChecked(),
          mpMaster->text().toStdWString(),
          mpSlave->text().toStdWString(),
          mpDpi->isEnabled() ? mpDpi->text().toStdWString() : std::wstring()};
}

void CDlgMasterSlave::OnOK() {
  const SMasterSlaveVerdict verdict = CheckMasterSlaveEntry(Entry(), mpPage);
  if (verdict.muMessage == 0) {
    // Stored before the dialog closes, because GetMapping reads it afterwards.
    miDpi = verdict.miDpi;
    CDialogVX::OnOK();
    return;
  }
  if (QLineEdit* edit = pGetEdit(verdict.meField)) {
    edit->setFocus();
    edit->selectAll();
  }
  // This message needs the two limits as arguments; the others are shown without any.
  if (verdict.muMessage == fundel_msg::kEnterValueBetween)
    oErrorMsg(fundel_msg::kEnterValueBetween, std::to_wstring(kDpiLowest), std::to_wstring(kDpiHighest));
  else
    oErrorMsg(MsgId{verdict.muMessage});
}
