// The in-process review form without its window: the review entry record,
// the review classes and the response codes offered per request, and the
// form document read and written through CDlg2XML in its two modes (editing a
// response, writing a new response to a request).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "fenestra/dlg2xml.h"
#include "rpcmain/records_documents.h"

namespace quillon {

// One review entry as the server lists it.
using SIprfRecord = SIprf;

// Review classes (also the type filter of the lists).
inline constexpr int kReviewNone = 0, kReviewRequest = 1, kReviewInterim = 2, kReviewFinal = 4;
int iReviewClass(const std::wstring& type);
int iReviewClass(const SIprfRecord& record);

// The final and interim response codes offered for a request type; false
// for a type that is no request.
bool oResponseCodes(const std::wstring& requestType, std::wstring& finalCode, std::wstring& interimCode);

// The record's texts (null counts as empty).
std::wstring sIprfCode(const SIprfRecord& record);
std::wstring sIprfType(const SIprfRecord& record);
std::wstring sIprfIssue(const SIprfRecord& record);
std::wstring sIprfIssueDate(const SIprfRecord& record);
std::wstring sIprfFileName(const SIprfRecord& record);
// Bit 0 of the flags: the entry belongs to the file's current version.
inline bool oIsCurrentVersion(const SIprfRecord& record) { return (record.miValue3 & 1) != 0; }

// Field ids of the form (the dialog's control ids).
namespace iprf {
inline constexpr unsigned long kDmc = 1673, kIssueNumber = 1674, kModelIc = 1675, kCage = 1676, kYear = 1677,
                               kSeqNum = 1678, kFrom = 1679, kType = 1680, kClass = 1681, kPriority = 1682,
                               kTo = 1683, kDateYear = 1684, kDateMonth = 1685, kDateDay = 1686,
                               kRefModelIc = 1687, kRefCage = 1688, kRefYear = 1689, kRefSeqNum = 1690,
                               kTitle = 1691, kDescription = 1692, kTypeText = 1698;
}  // namespace iprf

// A drop-down field: its display message ids and the stored values.
struct SIprfChoice {
  std::vector<unsigned long> mvTextIds;
  std::vector<std::wstring> mvValues;
};

// What the form hands to the server to store it.
struct SIprfSave {
  int miKind = 0;  // 2 new response, 3 update
  int miNumber = 0;
  int miFormNumber = 0;
  int miFileId = 0;
  std::wstring msXml;
  double mdTime = 0;
};

class CIprfForm {
 public:
  // mode 0 edits the selected response; any other value writes a new
  // response to the selected request and is the history's highest entry.
  CIprfForm(const SIprfRecord& selected, const SIprfRecord& current, int mode);

  bool oNewResponse() const { return miMode != 0; }
  // The choices of the drop-downs (the type only for a new response).
  const SIprfChoice& rGetChoice(unsigned long field) const;
  // The value of a drop-down, as stored.
  const std::wstring& rsChoiceValue(unsigned long field) const;
  // Selects the entry with the value; false (selection unchanged) when none has it.
  bool oChoose(unsigned long field, const std::wstring& value);

  // The presets: date of creation and year from the UTC date, issue number.
  void Preset(double nowUtc);
  // Loads the form document (its text) and reads the fields of the mode.
  // Throws CVXExceptionW for a text that is no XML.
  void Load(const std::wstring& xml);
  // The same from a downloaded file, its encoding taken from the file.
  void LoadFile(const std::wstring& path);
  bool oLoaded() const { return moLoaded; }

  const std::wstring& rsField(unsigned long field) const;
  void SetField(unsigned long field, const std::wstring& text) { mFields[field] = text; }

  // The first failing rule's message id: 50220, 39144, 50219; 0 when valid.
  unsigned long uValidate() const;
  // The document with the written fields (a new response rebuilds it), and
  // what to store; throws CXmlError when nothing is loaded.
  SIprfSave Save() const;

 private:
  const SIprfRecord& rIssueRecord() const { return oNewResponse() ? mrCurrent : mrSelected; }
  std::wstring sRead(const std::wstring& path) const;
  void ReadFields();

  const SIprfRecord& mrSelected;
  const SIprfRecord& mrCurrent;
  int miMode;
  bool moLoaded = false;
  CDlg2XML mBinding;
  std::map<unsigned long, std::wstring> mFields;
  std::map<unsigned long, SIprfChoice> mChoices;
  std::map<unsigned long, std::size_t> mChosen;
  // Constants: kept on editing, copied from the request for a new response.
  std::wstring msProcessState;
  std::wstring msTechName;
};

}  // namespace quillon
