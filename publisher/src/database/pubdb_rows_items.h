// The rows of the publication database's module status, list item,
// supplement, reference, figure, graphic, multimedia, requirement and
// applicability tables, in their tables' column order.
#pragma once

#include <string>
#include <vector>

#include "database/pubdb_rows.h"

// Declares plain value holders, one class per table, whose public fields the caller fills before
// persisting the row; the private PersistObj override then writes them out. Fields left alone keep
// their initial values, and these count as data: a 0 is written as 0 unless the field is noted as
// becoming NULL. References to other tables are bare id numbers, so the row referred to needs its
// id before that id can be copied in. History pointers are plain, non-owning pointers to rows of
// the same class.
class CDBStatusInfo final : public CDBOrmW {
 public:
  // Gives the same starting values as the other constructor, with ids 0, an empty code and no
  // history, so the row's own id is written as its history id.
  CDBStatusInfo() = default;
  // SpecVers 0, SITypeID 0, ModTypeID 1, TocActID 1, ParentActID 1.
  CDBStatusInfo(DWORD actId, DWORD pubFileId, const std::wstring& mCode, const CDBStatusInfo* history);

  void SetTypes(DWORD specVers, DWORD siTypeId, DWORD modTypeId);
  void SetDMEParts(const std::wstring& dmeProd, const std::wstring& dmeCode);
  void SetIssue(const std::wstring& issNo, const std::wstring& issInwork, DWORD issType, DWORD issDate);
  void SetLangCountry(const std::wstring& lang, const std::wstring& country);
  void SetNames(const std::wstring& modelic, const std::wstring& tName, const std::wstring& iName);
  void SetPmMedia(const std::wstring& effect, const std::wstring& medType, const std::wstring& medCode,
                  const std::wstring& medLoc);
  // SecClass filled with leading zeros to two characters.
  void SetSecurity(DWORD qa, const std::wstring& secClass, const std::wstring& rpcCode, const std::wstring& origCode,
                   const std::wstring& ficSbc, const std::wstring& rfu, const std::wstring& remarks);

  // Only the module type starts at 1 here; the other numbers stay 0 until they are set.
  DWORD muActID = 0, muPubFileID = 0, muSpecVers = 0, muSITypeID = 0, muModTypeID = 1;
  // Not owned, and read only while this row is persisted, so the earlier row has to stay alive
  // until then and already have its id.
  const CDBStatusInfo* mpHist = nullptr;
  std::wstring msMCode, msDMEProd, msDMECode, msModelic;
  // May hold fewer than ten codes, as PersistObj fills up with empty texts; entries after the
  // tenth are ignored.
  std::vector<std::wstring> mvsCodes;  // DMC01 to DMC10
  std::wstring msIssNo, msIssInwork;
  // Written as plain numbers, so an unset date is stored as 0 and not as NULL.
  DWORD muIssDate = 0, muIssType = 0;
  std::wstring msLang, msCountry, msTName, msIName, msSecClass, msRpcCode, msOrigCode;
  DWORD muQA = 0;
  std::wstring msFicSbc, msRFU, msRemarks, msPmEffect, msPmMedType, msPmMedCode, msPmMedLoc;
  bool moSuspended = false;
  // Both start at 1, not 0, and no setter touches them; a caller with other acts assigns the
  // fields directly.
  DWORD muTocActID = 1, muParentActID = 1;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// Adds a module subtype to a status row, which it names by muStatusInfoID; it carries no run ids
// of its own.
class CDBStatusInfoEx final : public CDBOrmW {
 public:
  DWORD muStatusInfoID = 0, muModTypeSub = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBListItem final : public CDBOrmW {
 public:
  // Leaves muUsed at 0, so a row built this way writes five empty texts, whatever mvsTexts holds,
  // until the count is set.
  CDBListItem() = default;
  // One used text, two for item type 10.
  CDBListItem(DWORD actId, const std::wstring& refIdent, DWORD typeId, const CDBListItem* history);

  DWORD muActID = 0;
  std::wstring msRefIdent;
  DWORD muListItemTypeID = 0;
  std::vector<std::wstring> mvsTexts;  // T01 ... : the first muUsed, then empty texts
  // Has to be set again when muListItemTypeID is changed by hand, because only the constructor
  // derives one from the other.
  DWORD muUsed = 0;
  // Null makes the row start its own history; otherwise the row pointed to must outlive the
  // persisting of this one.
  const CDBListItem* mpHist = nullptr;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBListItemAlt final : public CDBOrmW {
 public:
  CDBListItemAlt() = default;
  // One used text, five for item type 10.
  CDBListItemAlt(DWORD typeId, DWORD listItemId, const std::wstring& refIdentAlt);

  DWORD muListItemID = 0;
  std::wstring msRefIdentAlt;
  // Filled by the caller after construction; only the first muUsed entries reach the table, the
  // rest of its five text columns being empty.
  std::vector<std::wstring> mvsTexts;
  DWORD muUsed = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// Holds one supplement with its texts, dates and type number. Acts and attachments are tied to it
// by the CDBAct2Suppl and CDBSuppl2Attach rows, which carry its id.
class CDBSuppl final : public CDBOrmW {
 public:
  DWORD muPubFileID = 0;
  std::wstring msType, msTitle, msTrig, msMCode, msMI, msIssNo, msDescr, msReference, msPurpose, msInstruct;
  DWORD muDatePub = 0, muDateRel = 0, muDateSus = 0, muTypeEnum = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// A pure pair of ids, so one act can have several supplements and one supplement several acts.
class CDBAct2Suppl final : public CDBOrmW {
 public:
  DWORD muActID = 0, muSupplID = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBSuppl2Attach final : public CDBOrmW {
 public:
  DWORD muSupplID = 0, muAttachID = 0;
  std::wstring msAttachInfo;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// Gives a hotspot name its title for one pair of module file and graphic file.
class CDBHotspot2Title final : public CDBOrmW {
 public:
  DWORD muModFileID = 0, muGraphFileID = 0;
  std::wstring msHSName, msHSTitle;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// Target columns stay NULL; the viewer resolves them.
class CDBExternalRef final : public CDBOrmW {
 public:
  DWORD muContID = 0, muPubFileID = 0;
  std::wstring msSupRefIdent, msMCode, msIssNo, msRefTarget;
  DWORD muRefState = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBFigure final : public CDBOrmW {
 public:
  DWORD muFirstActID = 0;
  std::wstring msFigureIdent, msVXIdent;
  DWORD muFigNum = 0;
  std::wstring msFigTitle;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// Stands between figure and hotspots: it names its figure by muFigureID, and CDBHotspot rows name
// it by muGraphicID.
class CDBGraphic final : public CDBOrmW {
 public:
  DWORD muActID = 0;
  std::wstring msICN, msGraphicIdent, msSheetIdent, msSheetNum, msVXIdent;
  DWORD muFigureID = 0, muPubFileID = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBHotspot final : public CDBOrmW {
 public:
  DWORD muGraphicID = 0;
  std::wstring msHotspotIdent, msVXIdent, msApsName, msLegendVxIdent;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// Its three texts go out unconditionally, so an unused one is stored as an empty text and not as
// NULL.
class CDBFile2IPCLink final : public CDBOrmW {
 public:
  DWORD muPubFileID = 0, muActID = 0, muRefType = 0;
  std::wstring msT01, msT02, msT03;
  DWORD muDMSuSuSpaID = 0;  // 0: NULL

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBDMReqPers final : public CDBOrmW {
 public:
  DWORD muPubFileID = 0;
  std::wstring msPerson;
  // Keeps a missing person apart from one whose text is empty, which msPerson alone could not do.
  bool moNoPerson = false;  // Person NULL
  std::wstring msPerscat, msPerskill, msTrade;
  DWORD muEsttimeInt = 0xFFFFFFFFu;  // -1: NULL
  std::wstring msEsttimeStr;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// The quantity is kept twice, as a number and as text, and both are written; a quantity without a
// number leaves muQtyInt at its marker while msQtyStr still holds the text.
class CDBDMSuSuSpa final : public CDBOrmW {
 public:
  DWORD muPubFileID = 0, muType = 0;
  std::wstring msNomen;
  DWORD muQtyInt = 0xFFFFFFFFu;  // -1: NULL
  std::wstring msQtyStr, msUOM;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// Unlike the rows that take their ids from the run, this one writes the muPubVersionID it was
// given, 0 when nobody sets it.
class CDBApplGroup final : public CDBOrmW {
 public:
  DWORD muPubVersionID = 0;
  std::wstring msDisplayText, msDataHash;
  bool moInline = false, moDefect = false;
  std::wstring msIdent;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// Joins an applicability group to a status row, so a group can be shared by several modules.
class CDBApplGroup2SI final : public CDBOrmW {
 public:
  DWORD muApplGroupID = 0, muStatusInfoID = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBApplModel final : public CDBOrmW {
 public:
  std::wstring msApplType;
  DWORD muModelInt = 0xFFFFFFFFu;  // -1: NULL
  // Set by the caller, as in CDBApplGroup; the run's writer is not asked.
  DWORD muPubVersionID = 0;
  std::wstring msHash;
  bool moInline = false;
  // Without an and-model or a group these are written as 0, not NULL.
  DWORD muAndModelID = 0, muApplGroupID = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBApplModel2SI final : public CDBOrmW {
 public:
  DWORD muApplModelID = 0, muStatusInfoID = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// One detail of an applicability model, named by muApplModelID; several rows can belong to the
// same model.
class CDBApplInfo final : public CDBOrmW {
 public:
  DWORD muApplModelID = 0, muInfoType = 0;
  std::wstring msT01, msT02, msT03;
  DWORD muGrp = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBMedia final : public CDBOrmW {
 public:
  DWORD muActID = 0;
  std::wstring msMediaIdent, msVXIdent;
  DWORD muMedNum = 0;
  std::wstring msMedTitle;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// One object of a CDBMedia row, which it names by muMediaID.
class CDBMediaObj final : public CDBOrmW {
 public:
  DWORD muActID = 0, muMediaID = 0;
  std::wstring msBoardno, msVXIdent;
  DWORD muPubFileID = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBSymbol final : public CDBOrmW {
 public:
  DWORD muActID = 0, muPubFileID = 0;
  std::wstring msSymbolIdent, msVXIdent, msBoardno;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBElecExtSystem final : public CDBOrmW {
 public:
  std::wstring msIdent, msTailno, msMilSymbol, msVariant, msVersion;
  DWORD muRank = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};
