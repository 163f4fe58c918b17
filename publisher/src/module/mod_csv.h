// The module lists of the publication package: file names and header lines.
// Every line ends with CR LF; text fields are UTF-8 through sCsvField, the
// engine identifiers unquoted.
#pragma once

namespace pressel_csv {
struct SCsvList {
  const wchar_t* pcFile;
  const char* pcHeader;
};

inline constexpr SCsvList kApplGroupList {L"ApplGroupList.txt", "FileIndex,GroupIndex,DisplayText,Inline,Defect,Ident"};
inline constexpr SCsvList kApplModelList {L"ApplModelList.txt",
                                          "FileIndex,ModelIndex,ApplType,ModelInt,Inline,AndModelIndex,ApplGroupID"};
inline constexpr SCsvList kApplInfoList {L"ApplInfoList.txt", "ModelIndex,InfoType,T01,T02,T03,Grp"};
inline constexpr SCsvList kFile2DMLink {L"File2DMLink.txt",
                                        "FileIndex,RefFileIndex,RefDMC,RefIssno,RefLang,RefTarget,ContextTag,State"};
inline constexpr SCsvList kImageList {L"ImageList.txt", "FileIndex,ICN,Filename,Extension,ID,Title,VXID,Num"};
inline constexpr SCsvList kTableList {L"TableList.txt", "FileIndex,Title,VXID"};
inline constexpr SCsvList kDMReqPers {L"DMReqPers.txt", "FileIndex,Person,Perscat,Perskill,Trade,EsttimeInt,EsttimeStr"};
inline constexpr SCsvList kDMSuSuSpa {L"DMSuSuSpa.txt", "SuSuSpaID,FileIndex,Type,Nomen,QtyInt,QtyStr,UOM"};
inline constexpr SCsvList kFile2IPCLink {L"File2IPCLink.txt", "SuSuSpaID,FileIndex,RefType,T01,T02,T03"};
// The parts list, whose rows the parts-catalogue modules write.
inline constexpr SCsvList kPartsList {L"PartsList.txt", "IPP,CSN,ISN,FileIndex,MFC,PNR,NSN,DFP,RFD"};
inline constexpr const char* kLineEnd = "\r\n";
}  // namespace pressel_csv
