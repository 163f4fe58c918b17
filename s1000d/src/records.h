// The records that the module readers hand back, and the kinds they use.
//
// All texts are 8-bit (Latin-1). Members that a reader leaves unset keep
// their empty defaults; the module writer uses some of them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "win/types.h"

// Kinds of cross-reference targets, read from a type attribute or an element
// name. The type is named within the library (the publishing library has a
// cross-reference kind of the same name and other values); its values are
// global names.
namespace tessaly {
enum eXREFType : DWORD {
  eXRefNone = 0,
  eXRefTable = 1,
  eXRefFigure = 2,
  eXRefSheet = 3,
  eXRefHotspot = 4,
  eXRefPara = 5,
  eXRefSpares = 6,
  eXRefSupply = 7,
  eXRefSupEquip = 8,
  eXRefStep = 9,
  eXRefMultimedia = 10,
  eXRefMultimediaObject = 11,
  eXRefParam = 12,
  eXRefNo1000DTag = 13,
  eXRefOther = 14,
};
}  // namespace tessaly
using tessaly::eXRefNone;
using tessaly::eXRefTable;
using tessaly::eXRefFigure;
using tessaly::eXRefSheet;
using tessaly::eXRefHotspot;
using tessaly::eXRefPara;
using tessaly::eXRefSpares;
using tessaly::eXRefSupply;
using tessaly::eXRefSupEquip;
using tessaly::eXRefStep;
using tessaly::eXRefMultimedia;
using tessaly::eXRefMultimediaObject;
using tessaly::eXRefParam;
using tessaly::eXRefNo1000DTag;
using tessaly::eXRefOther;

// Module types; the texts are those of the module writer's type names.
enum eModTypes : DWORD {
  eModNone = 0,
  eModDesc = 1,
  eModProc = 2,
  eModIpc = 3,
  eModAfi = 4,
  eModAfr = 5,
  eModAcrw = 6,
  eModBrex = 7,
  eModContainer = 8,
  eModSchedule = 9,
  eModTechRep = 10,
  eModPrdCrossRefTable = 11,
  eModTechCondCrossRefTable = 12,
  eModWrngData = 13,
  eModWrngFlds = 14,
  eModPmEntry = 15,
  eModProcess = 16,
};

// One declared external general entity.
struct SEntity {
  std::string msSystemId;
  std::string msNotation;
  std::string msReplacement;  // the file to write instead; left empty by the readers
};

// An element with an ID: a possible target of a cross reference.
struct SXREFTarget {
  DWORD muKind = eXRefNone;
  std::string msTitle;
  std::string msNumber;  // chapter, figure or table number
  std::string msReserved;
  std::string msHotspotName;
};

// A CSN reference inside a supply or spare element.
struct SCsnRef {
  std::string msRefIpp;
  std::string msRefCsn;  // filled with blanks to 13 characters
  std::string msRefIsn;  // filled with blanks to 3 characters
  bool moMissing = false;
};

// One supply, support-equipment, spare, equipment or replaceable-unit element.
struct SSplySeqiSpre {
  std::string msName;
  std::string msPnr;
  std::string msMfc;
  std::string msQty;
  SCsnRef mCsnRef;
  DWORD muKind = 0;  // 1 SPARE, 2 SUPPLY, 3 SUPEQUI, 4 EQUIP, 5 LRU, SRU 5 (SGML) or 6 (XML)
};

// One referenced module with the targets named in the references to it.
struct SRefdm {
  std::string msDmc;
  std::vector<std::string> mvsTargets;  // one empty text for a reference without target
};

// The names of a referenced module.
struct SRefDmName {
  std::string msTechName;
  std::string msInfoName;
};

// One cross reference.
struct SXREF {
  std::string msXrefId;
  std::string msTarget;
  std::string msDesTitle;
  std::string msNumber;  // the target's chapter number (the writer's)
  std::string msReserved;
  std::string msText;  // the reference's own character data
  DWORD muKind = eXRefNone;
  bool moHotspotWithId = false;
  bool moInLegend = false;  // the reference lies in a figure legend
  bool moMissing = false;
};

struct SHotspot {
  std::string msId;
  std::string msApsId;
  std::string msApsName;
  std::vector<SXREF> mvXrefs;
  std::string msTitle;
};

// One graphic (sheet) of a figure.
struct SGraphic {
  std::string msId;
  std::string msBoardNo;
  std::string msInlineExt;  // extension of an inline file prepared for the sheet
  std::vector<SHotspot> mvHotspots;
  bool moFlag = false;
};
using SFigureSheet = SGraphic;

struct SFigure {
  std::string msId;
  std::string msTitle;
  std::string msLegendTerm;  // work text while a legend term is read
  std::string msLegendDef;   // work text while a definition is read
  std::uint64_t moMissing = 0;  // non-zero: the figure is missing from the publication
  std::vector<std::string> mvsSheetNos;
  std::vector<std::string> mvsSheetTotals;
  std::vector<std::string> mvsLegendTerms;
  std::vector<std::string> mvsTermXrefs;  // per legend term the target of its cross reference
  std::vector<std::string> mvsDefs;
  std::vector<std::string> mvsDefXrefs;  // per definition the target of its cross reference
  std::vector<SGraphic> mvSheets;
  DWORD muFoldout = 0;  // 0 when not in a foldout
  DWORD muNumber = 0;

  // Empties the texts, lists and graphics and sets the foldout number to 0.
  void Clear();
};

struct SFoldout {
  bool moFigureAndTable = false;
  std::string msFigureId;
  std::string msTableId;
};

using CsnFieldMap = std::map<std::int32_t, std::string>;

// One CSN of an IPC module: its own fields and one field map per ISN.
struct SCsnRow {
  CsnFieldMap mmFields;
  std::vector<CsnFieldMap> mvIsnFields;
};

struct SParserErrMsg {
  std::uint64_t muCode = 0;
  std::vector<std::string> mvsTexts;
};

// The module information of the last parse.
struct SModuleInfo {
  bool moValid = false;
  DWORD muDmcForm = 0;  // 1 AVEE, 2 AGE, 0 none
  DWORD muQaFlags = 0;
  std::string msDmc;
  std::string msIssueNo;
  std::string msSecurityClass;
  std::string msOrig;
  std::string msTechName;
  std::string msRfu;
  std::string msDmcPartsSel1;
  std::string msDmcPartsSel2;
  std::string msInfoName;
  std::string msFaultDesc;
  std::string msIssueYear;
  std::string msIssueMonth;
  std::string msIssueDay;
  std::uint64_t muReserved = 0;
  std::vector<std::string> mvsDmcParts;
  std::vector<SFigure> mvFigures;
  DWORD meModType = eModNone;
  std::vector<SFoldout> mvFoldouts;
  std::vector<std::string> mvsBoardNos;
  std::string msIppn;
  std::string msIps;
  std::string msFid;
  std::string msLge;
  std::vector<SCsnRow> mvCsnRows;
  DWORD muItemsWithoutId = 0;
  DWORD muCsnRefsWithoutId = 0;
  std::vector<std::string> mvsIds;
};
