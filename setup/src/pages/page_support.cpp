// The input pages' fields and refusals.
#include "page_support.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "description/language.h"
#include "entry/command_line.h"
#include "entry/entry.h"
#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "fundel/convert.h"
#include "fundel/find_replace.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "pages/wizard_frame.h"
#include "text/system.h"
#include "vars/vars.h"
#include "wizard/wizard.h"

namespace {
constexpr const wchar_t* gpcBoxTitle = L"Veltrona\u00ae Setup";

// The box calls take wide text and the conversion expects UTF-8, so a Latin-1 language text is
// encoded first. A text that is UTF-8 already must not come through here, or its non-ASCII letters
// would be encoded twice.
std::wstring sWide(const std::string& latin1) { return sMultiByteToWString(sEncodeUTF8(latin1)); }

// A silent run cannot correct a preset: it ends with the refusal's id.
void EndSilentRun(unsigned id) {
  // The exit code is set before the wizard is asked to close. The host may be null, and then only
  // the code and the cleared UI flag remain.
  SetExitCode(static_cast<int>(id));
  SetUiRunning(false);
  if (IWizardHost* host = pGetWizardHost()) host->CloseWizard();
}
}  // namespace

std::string sFieldText(const QLineEdit& field) { return sValueText(field.text()); }

void SetFieldText(QLineEdit& field, const std::string& text) { field.setText(sQtValue(text)); }

void SetPasswordField(QLineEdit& field, const std::string& password, std::size_t limit) {
  field.setEchoMode(QLineEdit::Password);
  // QLineEdit cuts a text to its maximum length, so the length is set before the text. With a
  // limit of 16, a preset of 20 bytes gets a field of 20; a preset of 5 still gets 16.
  field.setMaxLength(static_cast<int>(std::max(limit, password.size())));
  SetFieldText(field, password);
}

QLineEdit* pAddField(QGridLayout& grid, QLabel*& label, int maxLength) {
  // The row is read once, before anything is added, so that label and field share it. Qt counts
  // one row even in an empty grid, so the first pair lands in row 1.
  const int row = grid.rowCount();
  label = new QLabel(grid.parentWidget());
  auto* field = new QLineEdit(grid.parentWidget());
  // Zero or a negative value leaves Qt's own default length in place.
  if (maxLength > 0) field->setMaxLength(maxLength);
  grid.addWidget(label, row, 0);
  grid.addWidget(field, row, 1);
  return field;
}

QLineEdit* pAddField(QGridLayout& grid, const char* label, int maxLength) {
  QLabel* fixed = nullptr;
  QLineEdit* field = pAddField(grid, fixed, maxLength);
  fixed->setText(label);
  return field;
}

void DisableIfReadOnly(QLineEdit& field, const std::string& varName) {
  // This only disables; a variable without the flag leaves the field in the state it had.
  if (pGetSetupVars()->oIsReadOnly(varName)) field.setEnabled(false);
}

std::string sRefusalText(const SRefusal& refusal) {
  // The language text is encoded before the parameter goes in, because the parameter is UTF-8
  // already. The other order would encode its umlauts twice.
  std::string text = sEncodeUTF8(pcGetText(refusal.sTextKey));
  FindRepl(text, "%1", refusal.sParam);
  return text;
}

void ShowRefusal(const SRefusal& refusal, QLineEdit* serverField) {
  if (!refusal.oRefused()) return;
  const unsigned id = refusal.uMsgId ? refusal.uMsgId : msg::uText;
  // The page texts are Latin-1; the field texts, the messages, their boxes
  // and the logs speak UTF-8.
  const std::string& param = refusal.sParam;
  // The silent case comes first, so that no question or box below can wait for an answer.
  if (oIsSilent()) {
    if (refusal.uMsgId) ReportError(refusal.uMsgId, param);
    else ReportError(msg::uText, sRefusalText(refusal));
    return EndSilentRun(id);
  }
  if (refusal.oAsk) {
    const std::wstring question = sMultiByteToWString(sGetMsgTextUtf8(refusal.uMsgId, param));
    // Yes only fills the field; the page stays and the name is checked at the following Next. No,
    // a null field or the computer name "unknown" leaves the typed text alone.
    if (MessageBoxExW(question.c_str(), gpcBoxTitle, MB_YESNO | MB_ICONQUESTION, uGetSetupBoxLanguage()) == IDYES && serverField)
      if (const std::string name = sGetComputerName(); name != "unknown") SetFieldText(*serverField, name);
    return;
  }
  if (refusal.uMsgId) {
    ReportError(refusal.uMsgId, param);
    return;
  }
  MessageBoxExW(sMultiByteToWString(sRefusalText(refusal)).c_str(), gpcBoxTitle, MB_ICONINFORMATION, uGetSetupBoxLanguage());
}

bool oConfirmWarning(const char* key) {
  const std::string text = pcGetText(key);
  if (text.empty() || oIsSilent()) return true;
  return MessageBoxExW(sWide(text).c_str(), gpcBoxTitle, MB_OKCANCEL | MB_ICONWARNING, uGetSetupBoxLanguage()) == IDOK;
}
