// DMRL entries: creation by type word, the import list's row, and the DTD and
// schema names of the eight types.
#include "quillon/model/data_module.h"

#include <array>

#include "fenestra/lists.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "junctor/name_checks.h"

namespace quillon {

namespace {

// Turns the type word of a DMRL row into one of eight kinds of data module and supplies the names
// each kind contributes to the import list, the DOCTYPE line and the schema location. pCCreate
// looks the word up with typeOf and uses the resulting number to pick a maker from kMakers, so the
// enum values and both tables have to share one order. The base class assembles the complete
// strings from the issue code and form bits of the write context, while the subclasses fill in
// their DTD and schema names.
struct STypeWord {
  eDmType eType;
  const wchar_t* pcWord;
  wchar_t cLetter;
};

// In type-number order, which is also the order pCCreate tests the words in.
constexpr std::array<STypeWord, 8> kTypeWords{{
    {eDmDescription, L"descript", L'D'},
    {eDmProcedural, L"proced", L'P'},
    {eDmAirCrew, L"crew", L'C'},
    {eDmAirFault, L"fault", L'F'},
    {eDmSchedule, L"schedul", L'S'},
    {eDmBrex, L"brex", L'B'},
    {eDmIPC, L"ipd", L'I'},
    {eDmContainer, L"container", L'X'},
}};

// An out-of-range number gives the placeholder instead of a read past the table. The words double
// as schema names, so a changed spelling alters the .xsd file name as well as the list column.
const wchar_t* typeWord(std::int32_t type) {
  return type >= 0 && type < static_cast<std::int32_t>(kTypeWords.size()) ? kTypeWords[type].pcWord : L"???";
}

// Returns the type number, or -1 for text that matches nothing. Whole words are tried before
// letters: "x" is raised to "X" and gives eDmContainer, while "xx" gives -1.
int typeOf(const std::wstring& dmType) {
  for (const STypeWord& row : kTypeWords)
    if (oCompEqualNoCase(dmType, row.pcWord)) return row.eType;
  // The length test also keeps letter[0] from being read on an empty text.
  if (dmType.size() == 1) {
    const std::wstring letter = sToUpper(dmType);
    for (const STypeWord& row : kTypeWords)
      if (letter[0] == row.cLetter) return row.eType;
  }
  return -1;
}

// Gives the constructors of the eight classes one function signature, since the address of a
// constructor itself cannot be put in a table.
template <class T>
CDataModule* make(CDmc* code, const std::wstring& techName, const std::wstring& infoName, const std::wstring& rfu,
                  const std::wstring& remarks, const SDmStatus& status) {
  return new T(code, techName, infoName, rfu, remarks, status);
}

using FMake = CDataModule* (*)(CDmc*, const std::wstring&, const std::wstring&, const std::wstring&,
                               const std::wstring&, const SDmStatus&);
// Indexed by the number typeOf returns: entry 5 has to build the Brex module because eDmBrex
// stands in row 5 of kTypeWords. A new type needs a row at the same position in both tables.
constexpr std::array<FMake, 8> kMakers{
    make<CDataModuleDescription>, make<CDataModuleProcedural>, make<CDataModuleAirCrew>, make<CDataModuleAirFault>,
    make<CDataModuleSchedule>,    make<CDataModuleBrex>,       make<CDataModuleIPC>,     make<CDataModuleContainer>};

// The public identifier's prefix of an issue, by the form of the entry's code.
std::wstring publicPrefix(std::uint32_t issueCode, const CDmc& code) {
  // At issue code 0 the prefix depends on the kind of code, and a schema-4 code gets none. The
  // prefixes end in a space because the DTD name is appended directly.
  if (issueCode == 0) {
    if (code.iGetKind() == CDmc::eKindAvee) return L"-//AECMA CSDB//DTD Air Vehicle Engines Equipment ";
    if (code.iGetKind() == CDmc::eKindAge) return L"-//AECMA CSDB//DTD Aircraft Ground Equipment ";
    return L"";
  }
  if (issueCode <= 3) return L"-//AECMA//DTD AECMA 1000D ";
  if (issueCode <= 8) return L"-//S1000D//DTD S1000D ";
  return L"";
}

// The DTD name of crew and fault modules: the air-vehicle name up to issue
// 1.9 (at 1.7 only for avee codes), the short name from 2.0 to 2.3.
std::wstring airDtdName(const SDmWriteContext& context, const CDmc& code, const wchar_t* airName, const wchar_t* name) {
  const std::uint32_t issue = context.uIssueCode;
  // For a crew module, issue code 2 gives AirCrew, 5 gives Crew and 9 gives an empty name. At code
  // 0 an age code also gives an empty name, in line with the refusal in airWritable.
  if ((issue >= 1 && issue <= 3) || (issue == 0 && code.iGetKind() == CDmc::eKindAvee)) return airName;
  if (issue >= 4 && issue <= 8) return name;
  return L"";
}

// Crew and fault modules have no DTD for age codes at issue 1.7.
bool airWritable(const SDmWriteContext& context, const CDmc& code) {
  return !(context.uIssueCode == 0 && code.iGetKind() == CDmc::eKindAge);
}

}  // namespace

// The BREX reference is cloned, so the entry and the status it comes from do not share one object.
// The code pointer is stored as passed, without a clone.
CDataModule::CDataModule(std::int32_t type, CDmc* code, const std::wstring& techName, const std::wstring& infoName,
                         const std::wstring& rfu, const std::wstring& remarks, const SDmStatus& status)
    : msTechName(techName),
      msInfoName(infoName),
      miIssueNumber(status.miIssueNumber),
      msLanguage(status.msLanguage),
      msCountry(status.msCountry),
      mdIssueDate(status.mdIssueDate),
      miSecurityClass(status.miSecurityClass),
      msOrigName(status.msOrigName),
      msOrigCage(status.msOrigCage),
      msRpcName(status.msRpcName),
      msRpcCage(status.msRpcCage),
      msReasonForUpdate(rfu),
      msRemarks(remarks),
      mpBrexRef(status.mpBrexRef ? status.mpBrexRef->pCClone() : nullptr),
      mpCode(code),
      miType(type) {}

// Returns null for an unknown word or a missing code; nothing has been constructed then, so the
// code pointer stays with the caller. Refusing a null code here is what lets AddToList and
// sGetDocType dereference mpCode without a test.
CDataModule* CDataModule::pCCreate(CDmc* code, const std::wstring& techName, const std::wstring& infoName,
                                   const std::wstring& rfu, const std::wstring& remarks, const SDmStatus& status,
                                   const std::wstring& dmType) {
  const int type = typeOf(dmType);
  if (type < 0 || code == nullptr) return nullptr;
  return kMakers[type](code, techName, infoName, rfu, remarks, status);
}

// The texts are positional and have to follow the column order of the list. The index is kept as
// item data, so a row can be traced back to its entry.
void CDataModule::AddToList(CSortListCtrl& list, std::uint64_t index) const {
  const int row = list.AddItem(std::vector<std::wstring>{mpCode->sGetDMC(), sGetTypeName(), msTechName, msInfoName,
                                                         sGetStrIntW(miIssueNumber), sGetStrIntW(miSecurityClass),
                                                         msOrigName, sMultilineStrAsOneliner(msReasonForUpdate),
                                                         sMultilineStrAsOneliner(msRemarks), L"0"});
  list.SetItemData(row, index);
}

std::wstring CDataModule::sGetTypeName() const { return typeWord(miType); }

std::wstring CDataModule::sGetDtdName(const SDmWriteContext&) const { return L""; }

// The form bits are tested in the order SGML, XML with DTD, XML with schema, and the first one set
// decides. For a description at issue code 5 in SGML, the S1000D prefix is followed by
// Description, a space, the DTD date of that issue and the closing text.
std::wstring CDataModule::sGetDocType(const SDmWriteContext& context) const {
  std::wstring ending;
  if (context.uFormBits & eMarkupSgml)
    ending = L"//EN\">";
  else if (context.uFormBits & eMarkupXmlDtd)
    ending = L"//EN//XML\" \"\">";  // XML asks for a system literal after the public one
  else if (context.uFormBits & eMarkupXmlSchema)
    return L"<!DOCTYPE dmodule []>";
  else
    return L"";
  const SIssueCode* issue = pGetIssueCode(context.uIssueCode);
  return L"<!DOCTYPE dmodule PUBLIC \"" + publicPrefix(context.uIssueCode, *mpCode) + sGetDtdName(context) + L" " +
         (issue ? issue->pcDtdDate : L"") + ending;
}

std::wstring CDataModule::sGetSchemaLocation(const SDmWriteContext& context) const {
  return sGetSchemaLocation(context, sGetSchemaBase());
}

// Up to issue code 7 the file name carries the word Schema: a procedural module ends in
// procedSchema.xsd at code 7 and in proced.xsd at code 8. The table entry is used without a null
// test, so each code from 4 to 11 needs one.
std::wstring CDataModule::sGetSchemaLocation(const SDmWriteContext& context, const std::wstring& schemaBase) const {
  const std::uint32_t issue = context.uIssueCode;
  if (issue < 4 || issue > 11) return L"";
  return schemaBase + pGetIssueCode(issue)->pcSchemaPath + sGetSchemaName() + (issue <= 7 ? L"Schema" : L"") + L".xsd";
}

bool CDataModule::oIsWritable(const SDmWriteContext&) const { return true; }

// --- The eight types ----------------------------------------------------------

std::wstring CDataModuleDescription::sGetDtdName(const SDmWriteContext&) const { return L"Description"; }
std::wstring CDataModuleProcedural::sGetDtdName(const SDmWriteContext&) const { return L"Procedural"; }
std::wstring CDataModuleSchedule::sGetDtdName(const SDmWriteContext&) const { return L"Schedule"; }
std::wstring CDataModuleBrex::sGetDtdName(const SDmWriteContext&) const { return L"Brex"; }
// The DTD name is IPC, although the type word, and with it the schema name, is ipd.
std::wstring CDataModuleIPC::sGetDtdName(const SDmWriteContext&) const { return L"IPC"; }
std::wstring CDataModuleContainer::sGetDtdName(const SDmWriteContext&) const { return L"CONTAINER"; }
std::wstring CDataModuleAirCrew::sGetDtdName(const SDmWriteContext& context) const {
  return airDtdName(context, rGetCode(), L"AirCrew", L"Crew");
}
std::wstring CDataModuleAirFault::sGetDtdName(const SDmWriteContext& context) const {
  return airDtdName(context, rGetCode(), L"Air Fault", L"Fault");
}

std::wstring CDataModuleDescription::sGetSchemaName() const { return typeWord(eDmDescription); }
std::wstring CDataModuleProcedural::sGetSchemaName() const { return typeWord(eDmProcedural); }
std::wstring CDataModuleAirCrew::sGetSchemaName() const { return typeWord(eDmAirCrew); }
std::wstring CDataModuleAirFault::sGetSchemaName() const { return typeWord(eDmAirFault); }
std::wstring CDataModuleSchedule::sGetSchemaName() const { return typeWord(eDmSchedule); }
std::wstring CDataModuleBrex::sGetSchemaName() const { return typeWord(eDmBrex); }
std::wstring CDataModuleIPC::sGetSchemaName() const { return typeWord(eDmIPC); }
std::wstring CDataModuleContainer::sGetSchemaName() const { return typeWord(eDmContainer); }

// CDataModuleFile::oWrite asks this first, so a crew module with an age code is refused at issue
// code 0 before a path is built.
bool CDataModuleAirCrew::oIsWritable(const SDmWriteContext& context) const { return airWritable(context, rGetCode()); }
bool CDataModuleAirFault::oIsWritable(const SDmWriteContext& context) const { return airWritable(context, rGetCode()); }

}  // namespace quillon
