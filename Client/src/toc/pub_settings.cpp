// The settings of the publication instructions without widgets: the field
// tables per kind, defaults, locks, loading, storing and the OK tests.
#include "junctor/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/toc/pub_settings.h"

#include "fenestra/messages.h"
#include "rpcmain/codec.h"
#include "pub_slots.h"
#include "quillon/toc/publish_folders.h"

namespace quillon {

namespace {

constexpr std::uint32_t kDocsGraphicsSub = kPubFlagDocuments | kPubFlagGraphics | kPubFlagSubTocs;
constexpr const wchar_t* kSchemaHost = L"http://www.s1000d.org";

// The rows stand in the same order as the four ids from CheckControls, and the constructor joins
// them by index. Changing the order in one place alone would tie a check box to the wrong flag.
const SPubCheck kCommonChecks[] = {{0, kPubFlagDocuments, L"Export documents"},
                                   {0, kPubFlagGraphics, L"Export graphics"},
                                   {0, kPubFlagSameIcn, L"Export all graphics\nwith the same ICN"},
                                   {0, kPubFlagSubTocs, L"Publish Sub TOC"}};

// The controls of the four common check boxes per kind (documents, graphics, same ICN, sub-TOCs).
std::array<int, 4> CheckControls(std::int32_t kind) {
  switch (kind) {
    case kPubStructure: return {1093, 1094, 1095, 1096};
    case kPubDDN: return {1067, 1068, 1069, 1070};
    case kPubFmBook: return {1076, 1077, 1078, 1079};
    case kPubTocExport: return {1071, 1073, 1074, 1075};
    case kPubViewer: return {1088, 1090, 1091, 1092};
    // The info object and both PM kinds share these controls.
    default: return {1084, 1085, 1086, 1087};
  }
}

}  // namespace

// Preset for the header slot of PM 4.1, with X runs as placeholders to be replaced.
std::wstring sPm41DefaultHeader() {
  // The dmCode text consists of three adjacent literals without commas, which form one array
  // entry. A comma between them would put line breaks inside the tag.
  const wchar_t* const lines[] = {
      L"<identAndStatusSection>",
      L"\t<pmAddress>",
      L"\t\t<pmIdent>",
      L"\t\t\t<pmCode modelIdentCode='XX' pmIssuer='XXXXX' pmNumber='XXXXX' pmVolume='00'/>",
      L"\t\t\t<language languageIsoCode='de' countryIsoCode='DE'/>",
      L"\t\t\t<issueInfo issueNumber='000' inWork='00'/>",
      L"\t\t</pmIdent>",
      L"\t\t<pmAddressItems>",
      L"\t\t\t<issueDate year='2016' month='01' day='01'/>",
      L"\t\t\t<pmTitle>XXXXX</pmTitle>",
      L"\t\t</pmAddressItems>",
      L"\t</pmAddress>",
      L"\t<pmStatus>",
      L"\t\t<security securityClassification='01'/>",
      L"\t\t<responsiblePartnerCompany enterpriseCode='XXXXX'><enterpriseName>XXXXX</enterpriseName></responsiblePartnerCompany>",
      L"\t\t<applic><displayText/></applic>",
      L"\t\t<brexDmRef>",
      L"\t\t\t<dmRef><dmRefIdent>",
      L"\t\t\t\t<dmCode modelIdentCode='XX' systemDiffCode='AAA' systemCode='A00' subSystemCode='0' "
      L"subSubSystemCode='0' assyCode='00' disassyCode='00' disassyCodeVariant='AA' infoCode='022' "
      L"infoCodeVariant='A' itemLocationCode='A'/>",
      L"\t\t\t\t</dmRefIdent></dmRef>",
      L"\t\t</brexDmRef>",
      L"\t\t<qualityAssurance><unverified/></qualityAssurance>",
      L"\t</pmStatus>",
      L"</identAndStatusSection>"};
  std::wstring text;
  for (const wchar_t* line : lines) text += std::wstring(line) + L"\r\n";
  return text;
}

// Builds the tables that drive the dialog. In a field entry the first number is the control and
// the second the slot: {1385, 2, ...} ties control 1385 to slot 2, which is stored as mpwText3.
// The viewer kind has check boxes but no text fields.
CPubSettingsCore::CPubSettingsCore(std::int32_t id, std::wstring name, std::int32_t kind, std::int32_t format,
                                   bool editRight, bool tocMode, bool s1000d)
    : msName(std::move(name)), miId(id), miKind(kind), miFormat(format), mbEdit(editRight), mbToc(tocMode),
      mbS1000D(s1000d) {
  const std::array<int, 4> controls = CheckControls(kind);
  for (std::size_t i = 0; i < 4; ++i) mvChecks.push_back({controls[i], kCommonChecks[i].muFlag, kCommonChecks[i].mpLabel});
  // The PM kinds share the info object's fields; with a schema, slots 2 and 1 are labelled as
  // location and schema instead of public id and DTD.
  const bool pm = kind == kPubPM23 || kind == kPubPM41;
  switch (kind) {
    case kPubDDN:
      mvFields = {{1385, 2, L"Public Id:"}, {1380, 1, L"DTD:", false, 0}, {1388, 4, L"Main Tag:"},
                  {1386, 5, L"Content Tag:"}, {1387, 6, L"File Tag:"}, {1389, 7, L"Name Tag:"},
                  {1381, 9, L"Extraction:"}, {1383, 3, L"Header:", true, 0}};
      break;
    case kPubFmBook:
      mvFields = {{1405, 2, L"Public Id:"},        {1395, 1, L"DTD:"},
                  {1407, 4, L"Main Tag:"},         {1396, 9, L"Extraction:"},
                  {1406, 10, L"Titlepage:"},       {1398, 11, L"Frontpages:"},
                  {1400, 12, L"List of Content:"}, {1401, 13, L"List of Graphics:"},
                  {1402, 14, L"List of Tables:"},  {1403, 15, L"List of Versions:"},
                  {1399, 16, L"Index:"}};
      break;
    case kPubInfoObject: case kPubPM23: case kPubPM41:
      mvFields = {{1421, 2, pm ? L"Location:" : L"Public Id:"}, {1417, 1, pm ? L"Schema:" : L"DTD:"},
                  {1423, 4, L"Main Tag:"}, {1422, 5, L"Content Tag:"}, {1425, 6, L"Chapter Tag:"},
                  {1426, 7, L"Title Tag:"}, {1424, 8, L"Module Tag:"}, {1419, 3, L"Header:", true, 0}};
      // These four follow the common check boxes, so they take positions 4 to 7 in mvChecks.
      mvChecks.push_back({1817, kPubFlagIssNo, L"IssNo"});
      mvChecks.push_back({1818, kPubFlagDmTitle, L"DmTitle"});
      mvChecks.push_back({1819, kPubFlagIssDate, L"IssDate"});
      mvChecks.push_back({1820, kPubFlagLanguage, L"Language"});
      break;
    case kPubTocExport:
      // This box controls the DTD field below: while its flag is off, the field is locked and its
      // text is neither loaded nor stored.
      mvChecks.push_back({1072, kPubFlagDtdRef, L"DTD:"});
      mvFields = {{1391, 1, L"DTD file:"}};
      break;
    case kPubStructure:
      mvFields = {{1435, 4, L"Main Tag:"}, {1436, 6, L"Struct Tag:"}, {1437, 7, L"Title Tag:"}, {1432, 9, L"Extraction:"}};
      break;
    default: break;
  }
  SetDefaults();
}

// Presets the flags and the slots that the kind uses. LoadInstruction later overwrites them with
// stored values, so these are also the fallback for texts a record lacks.
void CPubSettingsCore::SetDefaults() {
  muFlags = kDocsGraphicsSub;
  const bool xml = miFormat == kFormatXML;
  // The array has 17 entries so that slots 1 to 16 can be used directly as indexes; entry 0 stays
  // unused.
  std::array<std::wstring, 17>& s = masSlots;
  switch (miKind) {
    // SGML and XML notes differ in public id, DTD and main tag. The SGML form has no DTD file
    // name.
    case kPubDDN:
      s[2] = xml ? L"-//AECMA CSDB//DTD Data Dispatch Note 19990131//EN" : L"-//AECMA CSDB//DTD Data Dispatch Note 19980102//EN";
      s[1] = xml ? L"ddn_aecma_180.dtd" : L"";
      s[4] = xml ? L"ddn" : L"ddnote";
      s[5] = L"delivlst", s[6] = L"ddnfilen", s[7] = L"dmcoricn", s[9] = L"%DMC%";
      break;
    case kPubFmBook:
      s[2] = L"-//VXTERVA//DTD book19//EN", s[1] = L"book19.dtd", s[4] = L"book", s[9] = L"/dmodule/";
      s[10] = L"Titel.fm", s[11] = L"Front.fm", s[12] = L"IVZ.fm", s[13] = L"AVZ.fm", s[14] = L"TVZ.fm";
      s[15] = L"VVZ.fm", s[16] = L"IDX.fm";
      break;
    case kPubInfoObject:
      s[2] = L"-//Info Object DTD 20010924", s[1] = L"info_object_10.dtd", s[4] = L"io", s[5] = L"content";
      s[6] = L"ioentry", s[7] = L"title", s[8] = L"refdm";
      break;
    case kPubPM23: case kPubPM41: {
      const bool v41 = miKind == kPubPM41;
      s[2] = std::wstring(kSchemaHost) + (v41 ? L"/S1000D_4-1/xml_schema_flat/" : L"/S1000D_2-3/xml_schema_flat/");
      s[1] = L"pm.xsd", s[4] = L"pm", s[5] = L"content";
      // The two versions spell their tags differently, for instance pmEntry and pmentry. XML names
      // are case-sensitive, so the texts cannot be merged.
      s[6] = v41 ? L"pmEntry" : L"pmentry", s[7] = v41 ? L"pmEntryTitle" : L"title", s[8] = v41 ? L"dmRef" : L"refdm";
      if (v41) s[3] = sPm41DefaultHeader();
      break;
    }
    case kPubTocExport: s[1] = L"TocStruct.dtd"; break;
    case kPubStructure:
      // Documents are left out here, and oCheckEnabled keeps that box locked for this kind.
      muFlags = kPubFlagGraphics | kPubFlagSubTocs;
      // Outside S1000D the extraction starts empty, and uCheckKind refuses OK until the user
      // enters one.
      s[4] = L"toc", s[6] = L"tocchapter", s[7] = L"toctitle", s[9] = mbS1000D ? L"/dmodule" : L"";
      break;
    default: break;
  }
}

std::wstring CPubSettingsCore::sCaption() const {
  std::wstring caption = L"Edit Publication Instruction - ";
  switch (miKind) {
    case kPubStructure: caption += L"Structure"; break;
    case kPubDDN: caption += L"DDN"; break;
    case kPubTocExport: caption += L"TOC-Export"; break;
    case kPubViewer: caption += L"PublishIETD"; break;
    case kPubFmBook: caption += L"FmBook"; break;
    case kPubInfoObject: caption += L"IO"; break;
    case kPubPM23: caption += L"PM 2.3"; break;
    case kPubPM41: caption += L"PM 4.1"; break;
    default: break;
  }
  // Formats outside 1 to 3 add no suffix to the caption.
  const std::wstring format = miFormat >= 1 && miFormat <= 3 ? sPubFormatText(miKind, miFormat) : L"";
  if (!format.empty()) caption += L" (" + format + L")";
  return caption;
}

// Expects a slot number, not a control id. Some fields stay writable without the edit right, for
// example the tags of a DDN, while its header does not.
bool CPubSettingsCore::oFieldWritable(int slot) const {
  switch (miKind) {
    case kPubDDN: return slot != 3 || mbEdit;
    // The page files in slots 10 to 16 need the edit right alone; the other book fields are also
    // locked in S1000D projects.
    case kPubFmBook: return slot >= 10 ? mbEdit : mbEdit && !mbS1000D;
    case kPubInfoObject: case kPubPM23: case kPubPM41:
      if (slot == 3 || slot == 1) return mbEdit;
      if (slot == 2) return mbEdit || miKind != kPubInfoObject;
      return true;
    // Depends on a flag the user can change, so it has to be asked again after SetFlag.
    case kPubTocExport: return mbEdit && oHasFlag(kPubFlagDtdRef);
    case kPubStructure: return slot != 9 || mbEdit;
    default: return mbEdit;
  }
}

// Without the edit right no box is enabled. The kinds then lock the flags they fix themselves: a
// book or a viewer publication leaves just the sub-TOC choice open, apart from the same-ICN rule.
bool CPubSettingsCore::oCheckEnabled(std::uint32_t flag) const {
  if (!mbEdit) return false;
  // Handled before the kinds because it depends on another box: exporting graphics with the same
  // ICN needs the graphics themselves.
  if (flag == kPubFlagSameIcn) return miKind != kPubViewer && oHasFlag(kPubFlagGraphics);
  switch (miKind) {
    case kPubViewer: return flag == kPubFlagSubTocs;
    case kPubFmBook: return flag == kPubFlagSubTocs;
    case kPubStructure: return flag != kPubFlagDocuments;
    case kPubDDN: return flag != kPubFlagSubTocs || mbToc;
    case kPubInfoObject: case kPubPM23: case kPubPM41:
      // Issue date and language belong to the PM kinds, the sub-TOC choice to the info object.
      if (flag == kPubFlagIssDate || flag == kPubFlagLanguage) return miKind != kPubInfoObject;
      if (flag == kPubFlagSubTocs) return miKind == kPubInfoObject;
      return true;
    default: return true;
  }
}

void CPubSettingsCore::SetFlag(std::uint32_t flag, bool on) { muFlags = on ? muFlags | flag : muFlags & ~flag; }

// Lays a stored record over the defaults. A null text keeps a default that is not empty, while an
// empty text replaces it: for a DDN, null in slot 5 leaves "delivlst" and an empty string clears
// it.
void CPubSettingsCore::LoadInstruction(const SPubInstruction& stored) {
  msName = rpcmain::sTextOf(stored.mpwText1);
  // Must come before the loop, which tests the DTD flag of the loaded record and not that of the
  // defaults.
  muFlags = static_cast<std::uint32_t>(stored.miNumber5);
  for (const SPubField& field : mvFields) {
    const wchar_t* text = pPubSlot(stored, field.miSlot);
    if (miKind == kPubTocExport && (!oHasFlag(kPubFlagDtdRef) || text == nullptr)) continue;
    // For the page files of a book an empty text counts as missing too, so "Titel.fm" and the
    // others remain.
    if (miKind == kPubFmBook && field.miSlot >= 10 && (text == nullptr || *text == 0)) continue;
    if (text != nullptr || masSlots[static_cast<std::size_t>(field.miSlot)].empty())
      masSlots[static_cast<std::size_t>(field.miSlot)] = rpcmain::sTextOf(text);
  }
  // A book always includes documents. The box is locked, and StoreInstruction sets the flag again.
  if (miKind == kPubFmBook) SetFlag(kPubFlagDocuments, true);
}

// Fills the record with pointers into msName and masSlots, not with copies. This object must
// outlive the request and must not be edited until it has been sent, and the receiver must not
// free the texts. Slots without a field in the table stay null.
void CPubSettingsCore::StoreInstruction(SPubInstruction& request) const {
  request = SPubInstruction{};
  request.miNumber1 = miId;
  request.miNumber2 = miKind;
  request.miNumber3 = miFormat;
  request.mpwText1 = const_cast<wchar_t*>(msName.c_str());
  for (const SPubField& field : mvFields) {
    if (miKind == kPubTocExport && !oHasFlag(kPubFlagDtdRef)) continue;
    rPubSlot(request, field.miSlot) = const_cast<wchar_t*>(masSlots[static_cast<std::size_t>(field.miSlot)].c_str());
  }
  std::uint32_t flags = muFlags;
  // The viewer flags are rebuilt from the sub-TOC choice alone; other bits in muFlags are dropped.
  // With sub-TOCs the result is documents, graphics and sub-TOCs, without them the first two.
  if (miKind == kPubViewer) flags = oHasFlag(kPubFlagSubTocs) ? kDocsGraphicsSub : kPubFlagDocuments | kPubFlagGraphics;
  // A same-ICN flag left over from before graphics were switched off is removed here, since the
  // box is locked by then and the user could not clear it.
  if ((flags & kPubFlagGraphics) == 0) flags &= ~kPubFlagSameIcn;
  if (miKind == kPubFmBook) flags |= kPubFlagDocuments;
  request.miNumber5 = static_cast<std::int32_t>(flags);
}

// Returns 0 when the settings fit the kind. A DDN must export documents or graphics, and a
// structure needs all of its texts.
DWORD CPubSettingsCore::uCheckKind() const {
  if (miKind == kPubDDN && !oHasFlag(kPubFlagDocuments) && !oHasFlag(kPubFlagGraphics)) return junctor_msg::kPublicationNeedsExportData;
  if (miKind == kPubStructure)
    for (int slot : {4, 6, 7, 9})
      if (masSlots[static_cast<std::size_t>(slot)].empty()) return quillon_msg::kGiveValueEveryTag;
  return 0;
}

// Tests the kind first, then the name, and stops at the first failure. The id goes along with the
// name so that the callback can skip the instruction being edited. An empty callback accepts any
// name that is not empty.
bool CPubSettingsCore::oOk(const std::function<bool(const std::wstring&, std::int32_t)>& nameFree) const {
  if (const DWORD fault = uCheckKind()) {
    oErrorMsg(MsgId{fault});
    return false;
  }
  if (msName.empty()) {
    oErrorMsg(quillon_msg::kSelectNamePublication);
    return false;
  }
  return !nameFree || nameFree(msName, miId);
}

}  // namespace quillon
