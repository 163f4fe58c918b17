/*
 * Works directly on the caller's request: Init pads the values and sets the extra switch, vRows
 * turns fields and values into rows, and SetValue writes edits straight back. The rows are rebuilt
 * on each call, so they follow mbExtraChecked without a cache. OK and AllFiles only set result
 * flags in the request, which must therefore outlive this object.
 */
#include "quillon/dialogs/meta_values_core.h"

#include "fundel/strings.h"
#include "rpcmain/codec.h"

namespace {

constexpr int kImageUser = 0, kImageDiffers = 1, kImageExtracted = 2;

}  // namespace

CMetaValuesCore::CMetaValuesCore(SMetaValuesRequest& request)
    : mrRequest(request), miStartLanguage(request.miLanguage) {}

int CMetaValuesCore::iFieldCount() const {
  return mrRequest.mpFields == nullptr ? 0 : mrRequest.mpFields->miCount;
}

void CMetaValuesCore::Init(int projectFlags) {
  if (rValues().empty()) rValues().assign(static_cast<std::size_t>(iFieldCount()), std::wstring());
  // A short value list is padded, so every field has its value.
  if (static_cast<int>(rValues().size()) < iFieldCount()) rValues().resize(static_cast<std::size_t>(iFieldCount()));
  // The extra switch has two roles. With several documents it depends on the project flags and
  // starts off; otherwise it appears when more files follow a repeated request, and starts on.
  if (oSeveralMode()) {
    mbExtraShown = mrRequest.mbEditable && mrRequest.mbDocument && projectFlags != 0;
    mbExtraChecked = false;
  } else {
    mbExtraShown = mrRequest.mbEditable && mrRequest.mbAgain && mrRequest.mbMoreFilesFollow;
    mbExtraChecked = mbExtraShown;
  }
}

bool CMetaValuesCore::oNeutralShown() const {
  return mrRequest.mbEditable && !mrRequest.mbDocument && mrRequest.mbReferencedGraphic && mrRequest.mbNewGraphic;
}

bool CMetaValuesCore::oOkEnabled() const {
  return mrRequest.mbEditable && !(mrRequest.mbAllFilesOnly && mrRequest.mbMoreFilesFollow);
}

std::vector<SMetaValueRow> CMetaValuesCore::vRows() const {
  std::vector<SMetaValueRow> rows;
  // The marks count only when there is exactly one per field; otherwise rows of kind 0 keep image
  // -1.
  const bool marks = oSeveralMode() && static_cast<int>(mrRequest.mpDiffers->size()) == iFieldCount();
  const auto add = [&](int index) {
    const SIdKindText& field = mrRequest.mpFields->pItems()[index];
    SMetaValueRow row{index, field.miKind, rpcmain::sTextOf(field.mpwText),
                      sReplCRLF(rsValue(index), true), -1};
    if (oSeveralMode()) {
      if (field.miKind != 0)
        row.miImage = kImageExtracted;
      else if (marks)
        row.miImage = (*mrRequest.mpDiffers)[static_cast<std::size_t>(index)] ? kImageDiffers : kImageUser;
    } else if (mbExtraChecked) {
      const bool comment = field.miId == kMetaCommentField;
      row.miImage = comment ? kImageUser : kImageExtracted;
      if (field.miKind == 0 && !comment) row.miKind = kMetaKeptKind;
    }
    rows.push_back(std::move(row));
  };
  // Fields of kind 0 come first and the others follow only while the extra switch is on, so a row
  // number is not a field index; miField leads back to the field.
  for (int i = 0; i < iFieldCount(); ++i)
    if (mrRequest.mpFields->pItems()[i].miKind == 0) add(i);
  if (mbExtraChecked)
    for (int i = 0; i < iFieldCount(); ++i)
      if (mrRequest.mpFields->pItems()[i].miKind != 0) add(i);
  return rows;
}

int CMetaValuesCore::iCommentRow() const {
  const std::vector<SMetaValueRow> rows = vRows();
  for (std::size_t n = 0; n < rows.size(); ++n)
    if (mrRequest.mpFields->pItems()[rows[n].miField].miId == kMetaCommentField) return static_cast<int>(n);
  return -1;
}

// A field outside the list yields a shared empty string, so callers need no range check.
const std::wstring& CMetaValuesCore::rsValue(int field) const {
  static const std::wstring kNone;
  return field >= 0 && field < static_cast<int>(rValues().size()) ? rValues()[static_cast<std::size_t>(field)] : kNone;
}

std::wstring CMetaValuesCore::SetValue(int field, const std::wstring& text) {
  if (field < 0 || field >= static_cast<int>(rValues().size())) return {};
  // Two forms of the text arise here: the trimmed one goes back for display, while the stored one
  // also has its line breaks converted.
  const std::wstring shown = sTrimBlanks(text);
  rValues()[static_cast<std::size_t>(field)] = sReplCRLF(shown, false);
  return shown;
}

void CMetaValuesCore::ClearAll() {
  for (const SMetaValueRow& row : vRows())
    if (row.miKind == 0) ClearValue(row.miField);
}

// The language from construction is kept, so switching neutral on and off again restores it.
void CMetaValuesCore::SetNeutral(bool neutral) { mrRequest.miLanguage = neutral ? 0 : miStartLanguage; }

SMetaReturnStep CMetaValuesCore::NextAfterReturn(int row) const {
  const std::vector<SMetaValueRow> rows = vRows();
  SMetaReturnStep step;
  // With three rows, Return in row 1 leads to row 2, and Return in row 2 leads to the OK button,
  // unless only AllFiles may confirm.
  if (row + 1 < static_cast<int>(rows.size())) {
    step.miRow = row + 1;
    step.mbEdit = rows[static_cast<std::size_t>(row + 1)].miKind == 0;
  } else {
    step.mbFocusOk = !(mrRequest.mbAllFilesOnly && mrRequest.mbMoreFilesFollow);
  }
  return step;
}

void CMetaValuesCore::OK() { mrRequest.mbConfirmed = mrRequest.mbContinue = true; }

void CMetaValuesCore::AllFiles() {
  mrRequest.mbAllFiles = true;
  // A repeat survives only if it was requested and the extra switch is still on.
  if (mrRequest.mbAgain) mrRequest.mbAgain = mbExtraChecked;
  OK();
}
