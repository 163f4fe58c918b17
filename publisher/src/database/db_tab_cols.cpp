// The publication database's columns, table by table.
#include "database/db_tab_cols.h"

namespace pressel_pubdb {
namespace cols_decl {
using T = CDBOrmTableBaseW;

// An integer column; its size is always 0. The second argument is the flag, whereas in V it is the
// size: I(L"X", 50) would compile and set flag 50. The cast to eColFlag takes any int, so the
// compiler won't catch a wrong value.
constexpr SPubDbCol I(const wchar_t* name, int flag = 0) {
  return {name, T::eColInt, static_cast<T::eColFlag>(flag), 0, true};
}
// A text column with its size. The fifth member can be set only after an explicit flag, which is
// why its users write "2, 0, false".
constexpr SPubDbCol V(const wchar_t* name, DWORD size, int flag = 0, bool fifth = true) {
  return {name, T::eColVarchar, static_cast<T::eColFlag>(flag), size, fifth};
}
// A long text column without a size. It takes no flag argument, so a memo column always has
// eColFlagNone.
constexpr SPubDbCol M(const wchar_t* name) { return {name, T::eColMemo, T::eColFlagNone, 0, true}; }

// Must stay the array of the first entry in kPubDbTables, because rGetPubDbPubCols returns that
// entry. PubProgress is the column that CDBProgressForPub updates by name, so a rename has to be
// made in both places.
const SPubDbCol kPub[] = {I(L"ModelID", 1), V(L"PMIssuer", 50), V(L"PMNumber", 50), V(L"PMVolume", 50),
                          V(L"Lang", 5),    V(L"PubInstPath", 50), I(L"PubProgress"), I(L"LangID")};
// PubID has flag 0 here, in kAct and in kPubFile, and flag 1 in every other array that lists it.
// Copying a column line from one table to another can therefore change its flag.
const SPubDbCol kPubVersion[] = {
    I(L"PubID"),          I(L"PVDate"),          I(L"Version"),        I(L"VersionPrev"),
    V(L"PVIssnoInwork", 10), I(L"LifeCycID", 1), I(L"Latest", 1),      I(L"RelDate"),
    V(L"DBVersion", 16),  I(L"PVRelID"),         I(L"Downgraded", 1),  V(L"Mandator", 32),
    V(L"PubTitle", 255),  V(L"PrintCode", 255),  V(L"TechRegCode", 255), I(L"PacketSizeFull"),
    I(L"PacketSizeDelta"), I(L"PVMainActID"),    I(L"ModelID", 1)};
// The three text columns repeat name and size from kPubVersion (255 each); change them together if
// values are to fit both.
const SPubDbCol kTitleToc[] = {M(L"Txt"), V(L"PubTitle", 255), V(L"PrintCode", 255), V(L"TechRegCode", 255)};
// Used for both TitleChap and TitleMod, so a column added here appears in both tables.
const SPubDbCol kTxtOnly[] = {M(L"Txt")};
// HistGrpID has flag 0 here and flag 1 in all the other arrays that have it.
const SPubDbCol kAct[] = {I(L"PubID"),        I(L"PubVersionID", 1), I(L"ApplicID"),  I(L"TitleTocID"),
                          I(L"TitleChapID"),  I(L"TitleModID"),      I(L"TitleSubType"), V(L"TitleSub", 200),
                          I(L"ModGrpID"),     I(L"FigGrpID"),        I(L"ActType"),   I(L"HistGrpID"),
                          I(L"Cntxt")};
// Txt is a memo, so no size is given for it, while the columns beside it are limited: TxtNum to 50
// and Tooltip to 255.
const SPubDbCol kCont[] = {I(L"ModelID", 1), I(L"PubID", 1),     I(L"PubVersionID", 1), I(L"ContGrpID"),
                           I(L"Seq"),        I(L"Lvl"),          V(L"TxtNum", 50),      M(L"Txt"),
                           V(L"Tooltip", 255), I(L"ActID", 1),   I(L"LayoutID", 1),     I(L"ViewID"),
                           I(L"HistGrpID", 1), I(L"ParentContID")};
// T01 to T05 are declared with 50 here but with 255 in kListItemAlt, so a text that fits there may
// be too long here. RefIdent and RefIdentAlt are both 50.
const SPubDbCol kListItem[] = {I(L"ModelID", 1), I(L"PubID", 1),  I(L"PubVersionID", 1), I(L"ActID", 1),
                               V(L"RefIdent", 50), I(L"ListItemTypeID", 1), V(L"T01", 50), V(L"T02", 50),
                               V(L"T03", 50),    V(L"T04", 50),   V(L"T05", 50),         I(L"HistGrpID", 1)};
const SPubDbCol kListItemAlt[] = {I(L"ListItemID", 1), V(L"RefIdentAlt", 50), V(L"T01", 255), V(L"T02", 255),
                                  V(L"T03", 255),      V(L"T04", 255),        V(L"T05", 255)};
// PFExt takes 4 characters and PFExtOrg 10: "html" fits both, "xhtml" with its 5 only the second.
// HashMD5 has 32, exactly the length of an MD5 digest in hexadecimal.
const SPubDbCol kPubFile[] = {I(L"PFTypeID", 1), V(L"PFPath", 50),    V(L"PFName", 255), V(L"PFExt", 4),
                              V(L"PFExtOrg", 10), I(L"ModelID", 1),   I(L"PubID"),       I(L"PubVersionID", 1),
                              V(L"HashMD5", 32), I(L"HistGrpID", 1),  I(L"Changed", 1)};
// MCode is the only text column in all these arrays with a flag other than 0. Its size of 255 also
// differs from the 50 of MCode in kStatusInfo and kExternalRef.
const SPubDbCol kSuppl[] = {I(L"PubID", 1),      I(L"PubVersionID", 1), I(L"PubFileID", 1), V(L"Type", 64),
                            V(L"Title", 255),    V(L"Trig", 255),       V(L"MCode", 255, 1), V(L"MI", 64),
                            V(L"IssNo", 64),     V(L"Descr", 255),      V(L"Reference", 255), V(L"Purpose", 255),
                            V(L"Instruct", 255), I(L"DatePub"),         I(L"DateRel"),      I(L"DateSus"),
                            I(L"TypeEnum", 1)};
const SPubDbCol kAct2Suppl[] = {I(L"ActID", 1), I(L"SupplID", 1)};
const SPubDbCol kSuppl2Attach[] = {I(L"SupplID", 1), I(L"AttachID", 1), V(L"AttachInfo", 255)};
// Unlike the pure pair table kAct2Suppl, this one carries text of its own, three columns of 50
// each.
const SPubDbCol kAct2File[] = {I(L"ActID", 1), I(L"FrameID", 1), I(L"PubFileID", 1),
                               V(L"Grp", 50),  V(L"Sel", 50),    V(L"FView", 50)};
const SPubDbCol kAct2Servlet[] = {I(L"ActID", 1), I(L"GrpID"), V(L"Sel", 50)};
const SPubDbCol kMarkGrp[] = {I(L"ActID", 1), I(L"MarkGrpID", 1), I(L"FrameID", 1), V(L"Mark", 50)};
const SPubDbCol kSelGrp[] = {I(L"SelGrpID", 1), I(L"FrameID", 1), V(L"Sel", 50)};
// RefTitle is the last of the memo columns; the others are the Txt columns of kTitleToc, kTxtOnly
// and kCont.
const SPubDbCol kLink[] = {I(L"ActID", 1), I(L"SelGrpID"), I(L"RefType"), M(L"RefTitle")};
const SPubDbCol kLinkGrp[] = {I(L"LinkGrpID"), I(L"LinkID")};
// The only array where LinkID has flag 1; kLinkGrp, kFile2DMLink and the RefDM arrays have it with
// 0.
const SPubDbCol kFile2InLink[] = {I(L"PubFileID", 1), I(L"ActID", 1),   V(L"SupRefIdent", 50), V(L"RefIdent", 50),
                                  V(L"DesTitle", 100), I(L"LinkID", 1), I(L"LinkGrpID")};
// Close to kFile2InLink but not interchangeable: RefIdent is 255 instead of 50, LinkID has flag 0,
// and two more integer columns follow.
const SPubDbCol kFile2DMLink[] = {I(L"PubFileID", 1), I(L"ActID", 1), V(L"SupRefIdent", 50),
                                  V(L"RefIdent", 255), V(L"DesTitle", 100), I(L"LinkID"),
                                  I(L"LinkGrpID"),     I(L"ExternalRefID"), I(L"ContextTag")};
// The only array with columns whose fifth member is false: IssInwork, Country and SecClass, each
// of size 2. The DMC columns aren't uniform either: DMC01 to DMC03 have size 8, DMC04 to DMC10
// size 4. IssNo has just 3 here, against 10 in kExternalRef and 64 in kSuppl.
const SPubDbCol kStatusInfo[] = {
    I(L"ModelID", 1),   I(L"PubID", 1),     I(L"PubVersionID", 1), I(L"ActID", 1),       I(L"PubFileID", 1),
    I(L"SpecVers", 1),  I(L"SITypeID", 1),  I(L"ModTypeID", 1),    I(L"HistGrpID", 1),   V(L"MCode", 50),
    V(L"DMEFull", 64),  V(L"DMENorm", 64),  V(L"DMEProd", 16),     V(L"DMECode", 16),    V(L"Modelic", 16),
    V(L"DMC01", 8),     V(L"DMC02", 8),     V(L"DMC03", 8),        V(L"DMC04", 4),       V(L"DMC05", 4),
    V(L"DMC06", 4),     V(L"DMC07", 4),     V(L"DMC08", 4),        V(L"DMC09", 4),       V(L"DMC10", 4),
    V(L"IssNo", 3),     V(L"IssInwork", 2, 0, false), I(L"IssDate"), I(L"IssType"),      V(L"Lang", 3),
    V(L"Country", 2, 0, false), V(L"TName", 255), V(L"IName", 255), V(L"SecClass", 2, 0, false), V(L"RpcCode", 8),
    V(L"OrigCode", 8),  I(L"QA"),           V(L"FicSbc", 127),     V(L"RFU", 255),       V(L"Remarks", 255),
    V(L"PmEffect", 40), V(L"PmMedType", 40), V(L"PmMedCode", 40),  V(L"PmMedLoc", 40),   I(L"Suspended", 1),
    I(L"TocActID", 1),  I(L"ParentActID", 1)};
const SPubDbCol kStatusInfoEx[] = {I(L"StatusInfoID", 1), I(L"ModTypeSub", 1)};
const SPubDbCol kTmpTbl[] = {I(L"i1", 1), I(L"i2", 1)};
const SPubDbCol kHotspot2Title[] = {I(L"ModFileID", 1), I(L"GraphFileID", 1), V(L"HSName", 50), V(L"HSTitle", 250)};
// The columns up to PubFileID have flag 1; RefState, LifeCycID and all the integer Target columns
// have 0. LifeCycID thus differs from kPubVersion, where its flag is 1.
const SPubDbCol kExternalRef[] = {I(L"ModelID", 1),     I(L"PubID", 1),         I(L"PubVersionID", 1),
                                  I(L"ContID", 1),      I(L"PubFileID", 1),     V(L"SupRefIdent", 50),
                                  V(L"MCode", 50),      V(L"IssNo", 10),        V(L"RefTarget", 50),
                                  I(L"RefState"),       I(L"LifeCycID"),        I(L"TargetActID"),
                                  I(L"TargetContGrpID"), I(L"TargetLinkGrpID"), I(L"TargetLinkID"),
                                  I(L"TargetPubID"),    I(L"TargetPubVersionID")};
const SPubDbCol kElecAppBase[] = {V(L"Type", 255),       V(L"Model", 255),     V(L"Vers", 255), I(L"PubID", 1),
                                  I(L"PubVersionID", 1), I(L"HistGrpID", 1),   I(L"ExtLoad", 1)};
const SPubDbCol kElecAppConf[] = {V(L"Txt", 255), I(L"PubID", 1), I(L"PubVersionID", 1), I(L"HistGrpID", 1)};
const SPubDbCol kElecAppRng[] = {I(L"AppBaseID", 1), I(L"RngFrom", 1), I(L"RngTo", 1)};
const SPubDbCol kElecAppRng2Conf[] = {I(L"RangeID", 1), I(L"ConfigID", 1)};
const SPubDbCol kElecEquip[] = {I(L"ChgInfo"),      V(L"RFD", 255),         V(L"Name", 255),       V(L"PNR", 255),
                                V(L"RPC", 255),     V(L"InstLoc", 255),     V(L"SibPlug", 255),    V(L"NextHigher", 255),
                                I(L"CLC"),          I(L"PubID", 1),         I(L"PubVersionID", 1), I(L"HistGrpID", 1)};
// kElecHarn2App and kElecWire2App have the same shape and differ only in the first column, so a
// change to one probably concerns all three.
const SPubDbCol kElecEquip2App[] = {I(L"EquipID", 1), I(L"RangeID", 1), I(L"ConfigID", 1)};
// Same layout as kElecHarnRefDM and kElecWireRefDM except for the third column.
const SPubDbCol kElecEquipRefDM[] = {I(L"PubID", 1),   I(L"PubVersionID", 1), I(L"EquipID", 1),
                                     I(L"RefType", 1), I(L"ExtRefID"),        I(L"LinkID")};
const SPubDbCol kElecHarn[] = {I(L"ChgInfo"),   V(L"Name", 255), V(L"RPC", 255),        V(L"Vari", 255),
                               V(L"Issue", 255), V(L"PNR", 255), I(L"PubID", 1),        I(L"PubVersionID", 1),
                               I(L"HistGrpID", 1)};
const SPubDbCol kElecHarn2App[] = {I(L"HarnID", 1), I(L"RangeID", 1), I(L"ConfigID", 1)};
const SPubDbCol kElecHarnRefDM[] = {I(L"PubID", 1),   I(L"PubVersionID", 1), I(L"HarnID", 1),
                                    I(L"RefType", 1), I(L"ExtRefID"),        I(L"LinkID")};
// The From and To columns mirror each other in order, type and size, for example FromRFD and ToRFD
// with 255, FromCont and ToCont with 64. Keep the two halves equal, so that a value fits whichever
// end it is stored for.
const SPubDbCol kElecWire[] = {
    I(L"ChgInfo"),       I(L"State", 1),      V(L"NameSys", 64),    V(L"NameNo", 64),     V(L"NameSec", 64),
    V(L"Harn", 255),     V(L"Type", 64),      V(L"WSize", 64),      V(L"EMC", 64),        V(L"Color", 64),
    V(L"Length", 64),    V(L"Route", 255),    V(L"Screen", 255),    V(L"Twist", 255),     V(L"FromRFD", 255),
    V(L"FromCont", 64),  V(L"FromFunc", 64),  V(L"FromScreen", 255), V(L"FromWCC", 64),   I(L"FromScrType"),
    I(L"FromNetAnaCode"), V(L"ToRFD", 255),   V(L"ToCont", 64),     V(L"ToFunc", 64),     V(L"ToScreen", 255),
    V(L"ToWCC", 64),     I(L"ToScrType"),     I(L"ToNetAnaCode"),   I(L"PubID", 1),       I(L"PubVersionID", 1),
    I(L"HistGrpID", 1)};
const SPubDbCol kElecWire2App[] = {I(L"WireID", 1), I(L"RangeID", 1), I(L"ConfigID", 1)};
const SPubDbCol kElecWireRefDM[] = {I(L"PubID", 1),   I(L"PubVersionID", 1), I(L"WireID", 1),
                                    I(L"RefType", 1), I(L"ExtRefID"),        I(L"LinkID")};
const SPubDbCol kElecExtSystem[] = {I(L"PubID", 1),      I(L"PubVersionID", 1), V(L"Ident", 64), V(L"Tailno", 32),
                                    V(L"MilSymbol", 32), V(L"Variant", 32),     V(L"Version", 255), I(L"Rank", 1)};
// kMedia follows the same pattern column by column: ident 50, VXIdent 10, an integer number and a
// title of 255.
const SPubDbCol kFigure[] = {I(L"PubID", 1),       I(L"PubVersionID", 1), I(L"FirstActID", 1), V(L"FigureIdent", 50),
                             V(L"VXIdent", 10),    I(L"FigNum"),          V(L"FigTitle", 255)};
// VXIdent has size 10 in every array that lists it, as has LegendVxIdent in kHotspot. A longer
// identifier would mean changing all of them.
const SPubDbCol kGraphic[] = {I(L"PubID", 1),        I(L"PubVersionID", 1), I(L"HistGrpID", 1), I(L"ActID", 1),
                              V(L"ICN", 100),        V(L"GraphicIdent", 50), V(L"SheetIdent", 50), V(L"SheetNum", 10),
                              V(L"VXIdent", 10),     I(L"FigureID", 1),     I(L"PubFileID", 1)};
const SPubDbCol kHotspot[] = {I(L"GraphicID", 1), V(L"HotspotIdent", 50), V(L"VXIdent", 10), V(L"ApsName", 50),
                              V(L"LegendVxIdent", 10)};
const SPubDbCol kFile2IPCLink[] = {I(L"PubFileID", 1), I(L"ActID", 1), I(L"RefType", 1), V(L"T01", 64),
                                   V(L"T02", 64),      V(L"T03", 64),  I(L"DMSuSuSpaID")};
// EsttimeInt and EsttimeStr stand for an integer and a text form side by side, like QtyInt and
// QtyStr in kDMSuSuSpa; both text forms have size 32.
const SPubDbCol kDMReqPers[] = {I(L"PubFileID", 1), V(L"Person", 32), V(L"Perscat", 32), V(L"Perskill", 16),
                                V(L"Trade", 128),   I(L"EsttimeInt"), V(L"EsttimeStr", 32)};
const SPubDbCol kDMSuSuSpa[] = {I(L"PubFileID", 1), I(L"Type"),      V(L"Nomen", 255), I(L"QtyInt"),
                                V(L"QtyStr", 32),   V(L"UOM", 16)};
const SPubDbCol kApplGroup[] = {I(L"PubVersionID", 1), V(L"DisplayText", 255), V(L"DataHash", 32), I(L"Inline", 1),
                                I(L"Defect", 1),       V(L"Ident", 255)};
const SPubDbCol kApplGroup2SI[] = {I(L"ApplGroupID", 1), I(L"StatusInfoID", 1)};
// Inline has flag 0 here but 1 in kApplGroup, though the name is the same.
const SPubDbCol kApplModel[] = {V(L"ApplType", 64), I(L"ModelInt"),      I(L"PubVersionID", 1), V(L"Hash", 32),
                                I(L"Inline"),       I(L"AndModelID", 1), I(L"ApplGroupID", 1)};
const SPubDbCol kApplModel2SI[] = {I(L"ApplModelID", 1), I(L"StatusInfoID", 1)};
const SPubDbCol kApplInfo[] = {I(L"ApplModelID", 1), I(L"InfoType", 1), V(L"T01", 64), V(L"T02", 64),
                               V(L"T03", 64),        I(L"Grp", 1)};
const SPubDbCol kMedia[] = {I(L"PubID", 1),    I(L"PubVersionID", 1), I(L"ActID", 1), V(L"MediaIdent", 50),
                            V(L"VXIdent", 10), I(L"MedNum"),          V(L"MedTitle", 255)};
const SPubDbCol kMediaObj[] = {I(L"PubID", 1),    I(L"PubVersionID", 1), I(L"ActID", 1), I(L"MediaID", 1),
                               V(L"Boardno", 100), V(L"VXIdent", 10),    I(L"PubFileID", 1)};
const SPubDbCol kSymbol[] = {I(L"PubID", 1),          I(L"PubVersionID", 1), I(L"ActID", 1), I(L"PubFileID", 1),
                             V(L"SymbolIdent", 50),   V(L"VXIdent", 10),     V(L"Boardno", 100)};

// N is deduced from the array, so adding a column to an array needs no count to be kept up to
// date. The entry stores a pointer to the array, which therefore has to have static storage, as
// all of the arrays above do.
template <std::size_t N>
constexpr SPubDbTableCols Tab(const wchar_t* table, const SPubDbCol (&cols)[N]) {
  return {table, cols, N};
}
// For a table without listed columns. C++ has no arrays of length zero, so Tab can't express this;
// the column pointer is null, and a reader has to go by the count before using it.
constexpr SPubDbTableCols IdOnly(const wchar_t* table) { return {table, nullptr, 0}; }

// Pub has to stay first, since rGetPubDbPubCols takes element 0. An array defined above has no
// effect until it has an entry here.
const SPubDbTableCols kPubDbTables[] = {
    Tab(L"Pub", kPub),
    Tab(L"PubVersion", kPubVersion),
    Tab(L"TitleToc", kTitleToc),
    Tab(L"TitleChap", kTxtOnly),
    Tab(L"TitleMod", kTxtOnly),
    Tab(L"Act", kAct),
    IdOnly(L"InxContGrp"),
    Tab(L"Cont", kCont),
    Tab(L"ListItem", kListItem),
    Tab(L"ListItemAlt", kListItemAlt),
    Tab(L"PubFile", kPubFile),
    Tab(L"Suppl", kSuppl),
    Tab(L"Act2Suppl", kAct2Suppl),
    Tab(L"Suppl2Attach", kSuppl2Attach),
    Tab(L"Act2File", kAct2File),
    Tab(L"Act2Servlet", kAct2Servlet),
    IdOnly(L"InxMarkGrp"),
    Tab(L"MarkGrp", kMarkGrp),
    IdOnly(L"InxSelGrp"),
    Tab(L"SelGrp", kSelGrp),
    Tab(L"Link", kLink),
    IdOnly(L"InxLinkGrp"),
    Tab(L"LinkGrp", kLinkGrp),
    Tab(L"File2InLink", kFile2InLink),
    Tab(L"File2DMLink", kFile2DMLink),
    Tab(L"StatusInfo", kStatusInfo),
    Tab(L"StatusInfoEx", kStatusInfoEx),
    Tab(L"TmpTbl", kTmpTbl),
    Tab(L"Hotspot2Title", kHotspot2Title),
    Tab(L"ExternalRef", kExternalRef),
    Tab(L"ElecAppBase", kElecAppBase),
    Tab(L"ElecAppConf", kElecAppConf),
    Tab(L"ElecAppRng", kElecAppRng),
    Tab(L"ElecAppRng2Conf", kElecAppRng2Conf),
    Tab(L"ElecEquip", kElecEquip),
    Tab(L"ElecEquip2App", kElecEquip2App),
    Tab(L"ElecEquipRefDM", kElecEquipRefDM),
    Tab(L"ElecHarn", kElecHarn),
    Tab(L"ElecHarn2App", kElecHarn2App),
    Tab(L"ElecHarnRefDM", kElecHarnRefDM),
    Tab(L"ElecWire", kElecWire),
    Tab(L"ElecWire2App", kElecWire2App),
    Tab(L"ElecWireRefDM", kElecWireRefDM),
    Tab(L"ElecExtSystem", kElecExtSystem),
    Tab(L"Figure", kFigure),
    Tab(L"Graphic", kGraphic),
    Tab(L"Hotspot", kHotspot),
    Tab(L"File2IPCLink", kFile2IPCLink),
    Tab(L"DMReqPers", kDMReqPers),
    Tab(L"DMSuSuSpa", kDMSuSuSpa),
    Tab(L"ApplGroup", kApplGroup),
    Tab(L"ApplGroup2SI", kApplGroup2SI),
    Tab(L"ApplModel", kApplModel),
    Tab(L"ApplModel2SI", kApplModel2SI),
    Tab(L"ApplInfo", kApplInfo),
    Tab(L"Media", kMedia),
    Tab(L"MediaObj", kMediaObj),
    Tab(L"Symbol", kSymbol),
};
}  // namespace cols_decl

const SPubDbTableCols* pGetPubDbCols(std::size_t& count) {
  // The division gives the number of entries and works because kPubDbTables is a true array here;
  // from the returned pointer alone the caller couldn't tell the length. The data is static, so
  // the caller must not free it.
  count = sizeof(cols_decl::kPubDbTables) / sizeof(cols_decl::kPubDbTables[0]);
  return cols_decl::kPubDbTables;
}

const SPubDbTableCols& rGetPubDbPubCols() { return cols_decl::kPubDbTables[0]; }

}  // namespace pressel_pubdb
