// The rows of the publication database's publication, version, act, title,
// content, file and link tables. Each row hands its values to the table in
// the table's column order after the id column; ModelID, PubID and
// PubVersionID come from the run's writer (0 without one). A history
// pointer names the row of an earlier version that the row continues; the
// row's own id is written when it is null.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "helpers/file_hashes.h"
#include "tabulo/orm.h"

class CPubMainBase;

// What the rows read of the run's writer: the ids they write into ModelID,
// PubID and PubVersionID, and its run (null without one).
class CRunWriterIds {
 public:
  virtual DWORD uGetModelID() const = 0;
  virtual DWORD uGetPubID() const = 0;
  virtual DWORD uGetPubVersionID() const = 0;
  virtual CPubMainBase* pCGetRun() const = 0;

 protected:
  ~CRunWriterIds() = default;
};

namespace pressel_pubdb_rows {
// The writer whose ids (and whose run's life cycle) the rows write: the
// run's writer, named by the run as it takes one; null: none.
void SetRunWriter(const CRunWriterIds* writer);
// No writer from now on when the one named is that writer (it goes away).
void ForgetRunWriter(const CRunWriterIds* writer);
// The run writer's ids and its run's life cycle, 0 without a writer.
DWORD uRunModelID();
DWORD uRunPubID();
DWORD uRunPubVersionID();
DWORD uRunLifeCycle();
// The id of the history row, or the row's own id.
DWORD uHistOf(const CDBOrmW* history, const CDBOrmW& row);
// A number, or NULL for the marker value.
void AddOrNull(CDBOrmTableBaseW& table, DWORD value, DWORD nullValue);
// ModelID (with the flag), PubID and PubVersionID of the run.
void AddRunIds(CDBOrmTableBaseW& table, bool model);
void AddTexts(CDBOrmTableBaseW& table, std::initializer_list<const std::wstring*> texts);
void AddNumbers(CDBOrmTableBaseW& table, std::initializer_list<DWORD> numbers);
// An empty text that lives as long as the program.
const std::wstring& rsNoText();
// The first used texts, then empty texts up to five.
void AddFiveTexts(CDBOrmTableBaseW& table, const std::vector<std::wstring>& texts, DWORD used);
}  // namespace pressel_pubdb_rows

class CDBPub final : public CDBOrmW {
 public:
  std::wstring msPMIssuer, msPMNumber, msPMVolume, msLang, msPubInstPath;
  DWORD muPubProgress = 0;
  DWORD muLangID = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBPubVersion final : public CDBOrmW {
 public:
  DWORD muPVDate = 0, muVersion = 0, muVersionPrev = 0;
  std::wstring msPVIssnoInwork;
  DWORD muLifeCycID = 0, muLatest = 0, muRelDate = 0;
  std::wstring msDBVersion;
  DWORD muPVRelID = 0;  // 0: the row's own id
  std::wstring msMandator, msPubTitle, msPrintCode, msTechRegCode;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBAct final : public CDBOrmW {
 public:
  DWORD muApplicID = 0, muTitleTocID = 0, muTitleChapID = 0, muTitleModID = 0, muTitleSubType = 0;
  std::wstring msTitleSub;
  const CDBAct* mpModGrp = nullptr;  // the module-group act; null: own id
  const CDBAct* mpFigGrp = nullptr;  // the figure-group act; null: own id
  DWORD muActType = 0;
  const CDBAct* mpHist = nullptr;
  DWORD muCntxt = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBTitleToc final : public CDBOrmW {
 public:
  std::wstring msTxt, msPubTitle, msPrintCode, msTechRegCode;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBTitleChap final : public CDBOrmW {
 public:
  std::wstring msTxt;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBTitleMod final : public CDBOrmW {
 public:
  std::wstring msTxt;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBCont final : public CDBOrmW {
 public:
  DWORD muContGrpID = 0, muSeq = 0, muLvl = 0;
  std::wstring msTxtNum, msTxt, msTooltip;
  DWORD muActID = 0, muLayoutID = 0, muViewID = 0;
  const CDBCont* mpHist = nullptr;
  DWORD muParentContID = 0;  // 0: NULL

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBFile final : public CDBOrmW {
 public:
  CDBFile() = default;
  // Changed: 2 when the map has no (or an empty) hash under path + "\" +
  // name + "." + extension ("/" in the path as "\"), 1 when another, 0 when
  // the same.
  CDBFile(DWORD type, const std::wstring& path, const std::wstring& name, const std::wstring& ext,
          const std::wstring& extOrg, const std::wstring& md5, const TFileHashMap& earlier, const CDBFile* history);

  DWORD muPFTypeID = 0;
  std::wstring msPFPath, msPFName, msPFExt, msPFExtOrg, msHashMD5;
  const CDBFile* mpHist = nullptr;
  DWORD muChanged = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBAct2File final : public CDBOrmW {
 public:
  DWORD muActID = 0, muFrameID = 0, muPubFileID = 0;
  std::wstring msGrp, msSel, msFView;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBAct2Servlet final : public CDBOrmW {
 public:
  DWORD muActID = 0, muGrpID = 0;
  std::wstring msSel;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBMarkGrp final : public CDBOrmW {
 public:
  DWORD muActID = 0, muMarkGrpID = 0, muFrameID = 0;
  std::wstring msMark;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBSelGrp final : public CDBOrmW {
 public:
  DWORD muSelGrpID = 0, muFrameID = 0;
  std::wstring msSel;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBLink final : public CDBOrmW {
 public:
  DWORD muActID = 0, muSelGrpID = 0, muRefType = 0;
  std::wstring msRefTitle;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBLinkGrp final : public CDBOrmW {
 public:
  DWORD muLinkGrpID = 0, muLinkID = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBFile2InLink final : public CDBOrmW {
 public:
  DWORD muPubFileID = 0, muActID = 0;
  std::wstring msSupRefIdent, msRefIdent, msDesTitle;
  DWORD muLinkID = 0, muLinkGrpID = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBFile2DMLink final : public CDBOrmW {
 public:
  DWORD muPubFileID = 0, muActID = 0;
  std::wstring msSupRefIdent, msRefIdent, msDesTitle;
  DWORD muLinkID = 0, muLinkGrpID = 0;
  DWORD muExternalRefID = 0;  // 0: NULL
  DWORD muContextTag = 0;     // 0: NULL

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBTmpTbl final : public CDBOrmW {
 public:
  DWORD mui1 = 0, mui2 = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// The numbers stored for model values.
// SpecVers of an S1000D issue text ("4.0.1" 400, "1.8.1" 181, "6" 600).
DWORD uGetSpecVersNum(const std::wstring& issue);
// The database number of a technical-repository element kind (32 to 40).
DWORD uGetTRTypeDBNum(DWORD kind);
// ModTypeID of a module's content type tag.
DWORD uGetRelPathDBModType(DWORD typeTag);
// LangID of a language text: "de" 1, "en"/"sx" 2, "fr" 3, "it" 4, "es" 5, "nl" 6.
DWORD uGetLangDBNum(const std::wstring& lang);
// Appends empty texts up to 10.
void PadTexts10(std::vector<std::wstring>& texts);
