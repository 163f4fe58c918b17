// One data module of a publishing run in memory: its status record, its
// element objects with the registries by id and by engine identifier, its
// entities and the table-of-contents entries that name it. Made by the
// factory for an analysed module file, parsed once on a worker thread (the
// DOM lives only during the parse), then checked, written and persisted.
//
// A module is worked on by one thread at a time; its own members are never
// locked. Modules own their element objects and are never copied.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <tuple>
#include <utility>
#include <vector>

#include "database/pubdb_rows.h"
#include "helpers/file_hashes.h"
#include "module/pdf_transform.h"
#include "pressel/autovector.h"
#include "pressel/id_status.h"
#include "pressel/messages.h"
#include "pressel/tag.h"
#include "tags/tag_element.h"
#include "tags/tag_module.h"
#include "win/types.h"
#include "xml/document.h"

class CFileHead;
class CTagFigure;
class CTagMedia;
class CTagTable;
class CTagApplic;
class CTagCascade;
class CTagColSpec;
class CTagCSNRef;
class CTagFigGraph;
class CTagIPCLink;
class CTagGraphBase;
class CTagMediaObj;
class CTagRefWaCa;
class CTagReqPers;
class CTagRexDM;
class CTagSeqList;
class CTagSpanSpec;
class CTagSymbol;
class CTagXREF;
class CTagTRRef;
class CTagModel;
class CTagXMLText;
class CTocEntryFile;
class CThreadPoolBase;
class CXmlDocType;
class CXmlElementIndex;
class CXmlNodeList;
class CDBTabs;
class CPubMainBase;
class CGraph;
class CTagHotspot;
class CTocDBProps;

// One unparsed entity declared in a module's document type.
class CEntity {
 public:
  CEntity(std::wstring file, std::wstring extension, std::wstring notation)
      : msFile(std::move(file)), msExtension(std::move(extension)), msNotation(std::move(notation)) {}

  const std::wstring& rsGetFile() const { return msFile; }
  const std::wstring& rsGetExtension() const { return msExtension; }
  const std::wstring& rsGetNotation() const { return msNotation; }
  // 1 per symbol graphic, 2 per figure graphic, 4 per table graphic and 8
  // per multimedia object that names the entity.
  DWORD uGetUsage() const { return muUsage; }
  void AddUsage(DWORD amount) { muUsage += amount; }
  bool oIsUsed() const { return muUsage > 0; }
  void Set(const std::wstring& file, const std::wstring& extension, const std::wstring& notation) {
    msFile = file;
    msExtension = extension;
    msNotation = notation;
  }

 private:
  std::wstring msFile;
  std::wstring msExtension;
  std::wstring msNotation;
  DWORD muUsage = 0;
};

// An entity of the run-wide entity map: its file (name) and its notation (value).
struct SNameValue {
  std::wstring sName;
  std::wstring sValue;
};

// The order of _wcsicmp in the C locale: A-Z folded to a-z, then by UTF-16 unit.
struct SLessNoCaseC {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};

namespace pressel_output {
class CVXIdIndex;
}
namespace pressel_mod {
class CKeptDocument;
}

class CMod : public ITagModule {
 public:
  enum eCorrection : std::int32_t { eCorrText = 0, eCorrAddPath = 1, eCorrAttr = 2, eCorrRemove = 3 };
  // A repair of the element model, addressed by the element's engine identifier.
  struct SCorrection {
    std::wstring msVXId;
    eCorrection meKind = eCorrText;
    std::wstring msName;
    std::wstring msValue;
  };

  CMod();
  virtual ~CMod();
  CMod(const CMod&) = delete;
  CMod& operator=(const CMod&) = delete;

  // The module of the file head's type, or null: not a data module (no
  // message), a BREX module (36450, 36622 or 36623), an unsupported type
  // (36141, and the internal log). The caller owns the result. The module
  // belongs to the run (null: to none), which its checks ask.
  static CMod* pCCreate(const CFileHead* head, const CTocEntryFile* entry, CPubMainBase* run);
  // The worker pool's operation: parses with a block of its own, whose
  // messages are written together when it ends.
  static bool oParse(CMod* module);
  // Loads, validates, repairs and walks the module file; every failure is a
  // message in the block and false, but for a file that cannot be read as
  // XML: its Major and true, the module marked unreadable. Only the stop
  // request leaves it.
  virtual bool oParse(CMessage::CBlock& block);

  // The name of the module type's content element in the file's generation.
  virtual const std::wstring& rsGetTypeTag() const = 0;
  CTag::eRelPath eGetTypeTag() const override = 0;
  virtual void ParseExtendedPre(const CXmlNode&) {}
  virtual void ParseCascade(const CXmlNode&) {}
  virtual void ParseExtended(const CXmlNode&) {}
  // The checks, writers and transformation of the module; their work comes
  // with the check and output issues.
  virtual bool oCheckIntern(CMessage::CBlock& block);
  virtual bool oCheckExtern(CMessage::CBlock& block);
  virtual bool oWrite(CMessage::CBlock& block);
  virtual bool oWriteFXML(CMessage::CBlock& block);
  virtual bool oTransformXLS(CMessage::CBlock& block, const SPdfTransformContext& transform);
  virtual void CheckInternExtended() {}
  virtual void CheckExternExtended() {}
  virtual void CreateNum() {}
  virtual bool WriteCsvCSN(std::FILE*, DWORD) { return true; }
  virtual bool WriteCsvDMReqPers(std::FILE*, DWORD) { return true; }
  virtual bool WriteCsvDMSuSuSpa(std::FILE*, std::FILE*, DWORD, DWORD&) { return true; }
  virtual void WriteExtended(CXmlDocument, CXmlNode);
  virtual void PersistExtended(CDBTabs&, DWORD) {}

  // The bytes of the module's last PDF transformation (empty when it
  // failed or none ran), taken by the print edition's layout.
  std::string sTakePdfText() { return std::move(msPdfText); }
  bool oIsParsed() const { return moParsed; }
  // Its file could not be read as XML (the parse wrote why).
  bool oIsUnreadable() const { return moUnreadable; }
  bool oIsContainer() const { return eGetTypeTag() == 66; }
  bool oIsIpc() const { return eGetTypeTag() == 58; }
  bool oIsTechRep() const { return eGetTypeTag() == 68; }
  bool oIsWrngdata() const { return eGetTypeTag() == 71; }
  bool oIsInContainer() const { return mpCContainer != nullptr; }
  const CMod* pCGetModInContainer() const { return mpCContainer; }
  void SetInContainer(const CMod* container) { mpCContainer = container; }
  bool oIsInToc() const { return !mvpCTocEntries.empty(); }
  void AddTocEntry(const CTocEntryFile* entry) { mvpCTocEntries.push_back(entry); }
  const std::vector<const CTocEntryFile*>& rsGetTocEntries() const { return mvpCTocEntries; }
  void SetTocNum(const std::wstring& number) { msTocNum = number; }
  const std::wstring& rsGetTocNum() const { return msTocNum; }
  const CFileHead* pGetFileHead() const override { return mpCFileHead; }
  // The run the module belongs to; null for none.
  CPubMainBase* pGetRun() const override { return mpRun; }
  const std::wstring& rsGetDMC() const override;
  const std::wstring& rsGetModelic() const;
  const CTagElement* pGetRoot() const override { return mpCRoot; }
  const CTagElement* pGetRefs() const { return mpCRefs; }
  const std::set<std::wstring>& rvGetIDs() const { return msetIDs; }
  // A copy whose pointers name the module's own records.
  std::map<std::wstring, CEntity*> rvsGetEntities() const { return mmapEntities; }
  // The file of the entity; the empty text for an unknown name.
  const std::wstring& rsGetEntiFile(const std::wstring& name) const;
  const CDMStatus& rCGetStatus() const { return mCStatus; }
  const std::vector<CTagXMLText*>& rvGetXMLTexts() const { return mvpCXMLTexts; }
  void AddXMLText(CTagXMLText* text) override { mvpCXMLTexts.push_back(text); }

  DWORD uGetIssDate() const { return mCStatus.uGetIssDate(); }
  const std::wstring& rsGetLanguage() const { return mCStatus.rsGetLanguage(); }
  const std::wstring& rsGetCountry() const { return mCStatus.rsGetCountry(); }
  const std::wstring& rsGetSecurity() const { return mCStatus.rsGetSecurity(); }
  const std::wstring& rsGetRpc() const { return mCStatus.rsGetRpc(); }
  const std::wstring& rsGetRpcName() const { return mCStatus.rsGetRpcName(); }
  const std::wstring& rsGetOrig() const { return mCStatus.rsGetOrig(); }
  const std::wstring& rsGetOrigName() const { return mCStatus.rsGetOrigName(); }
  const std::wstring& rsGetInfoname() const { return mCStatus.rsGetInfoname(); }
  const std::wstring& rsGetTechname() const { return mCStatus.rsGetTechname(); }
  const std::wstring& rsGetRfu() const { return mCStatus.rsGetRfu(); }
  const std::wstring& rsGetRemarks() const { return mCStatus.rsGetRemarks(); }
  DWORD uGetQA() const { return mCStatus.uGetQA(); }
  DWORD uGetQALvl() const;
  void SetBrexDefect(DWORD bits) { mCStatus.SetBrexDefect(bits); }

  const std::wstring& rsGetDsFile() const { return msDsFile; }
  const std::vector<SCorrection>& rvGetCorrections() const { return mvCorrections; }
  const std::vector<DWORD>& rvuGetDBActIDs() const { return mvuDBActIDs; }
  DWORD uGetDBActNum() const { return static_cast<DWORD>(mvuDBActIDs.size()); }
  DWORD uGetDBActID(DWORD index) const { return mvuDBActIDs[index]; }
  DWORD uGetLastDBActID() const { return mvuDBActIDs.back(); }
  DWORD uGetDBSIID() const { return muDBSIID; }

  // Element registry.
  // Enters the object under its id (without case) and its engine identifier;
  // an earlier entry of the same key is replaced.
  void CheckID(CTagElement* element) override;
  // The reference object of a repository reference element of the entry
  // (131-153); null (36141) for another entry. The module owns the result.
  CTagTRRef* pCreateTRRef(const CXmlNode& node, CTag::eName entry);
  // Gives an object without id the next free generated id ("0001", ...),
  // also as the DOM element's "id" when the element is given, and registers it.
  void CheckAppID(CTagElement* element, const CXmlNode& node);
  const CTagElement* pGetTagElementById(const std::wstring& id) const;
  const CTagElement* pGetTagElementByVXId(const std::wstring& vxid) const;
  CTagElement* pGetTagElementByVXIdNotConst(const std::wstring& vxid) override;
  DWORD uGetNextVXID() override { return muNextVXID++; }
  void LogExistingVXId(const CXmlNode& node) const override;
  // True for an element whose object a class of its own builds.
  bool oIsTagElementClass(const CXmlNode& node) const;
  // Repairs schema-major-1/2 documents: nested hotspots become siblings, a
  // reference with several codes is split into one reference per code. An
  // index of the type element that holds the hotspots and the references
  // (CXmlElementIndex) spares the walks of its own; true when the repair
  // moved or inserted elements (an index made before is stale then).
  bool CorrectStructure(CXmlDocument& document, const CXmlNode& typeElement,
                        const CXmlElementIndex* index = nullptr);
  // Adds the entities not yet in the map (the first module of a name wins).
  void FillAllEntities(std::map<std::wstring, SNameValue>& all) const;
  // Releases the texts of the table trees.
  void CleanUp();

  // Identifiers and entities.
  void ParseEntities(const CXmlDocType& docType);
  void AddEntity(const std::wstring& name, const std::wstring& file, const std::wstring& notation);
  void ParseIDs(const CXmlNode& status, const CXmlNode& typeElement);
  // AddID for the element and each element below it with the attribute.
  void ParseIDsBelow(const CXmlNode& element, const wchar_t* attribute);

  // Status section and root element.
  void ParseStatus(const CXmlNode& section, const std::wstring& dmc, bool readBrex);
  void ParseContent(const CXmlNode& typeElement);

  // Content parsers of the later element families.
  void ParseFigures(const CXmlNode& typeElement);
  void ParseMultimedias(const CXmlNode& typeElement);
  void ParseTables(const CXmlNode& typeElement);
  void ParseSymbols(const CXmlNode& typeElement);
  void ParseLists(const CXmlNode& typeElement);
  // Moves the content's applicabilities into the status group; true when
  // it changed the elements of the content.
  bool oParseContentApplic(CXmlDocument& document, const CXmlNode& status, const CXmlNode& typeElement);
  void ParseRefs(const CXmlNode& typeElement, const CXmlNode& refs, unsigned long major);
  void ParseStatusApplic(const CXmlNode& status);
  void ParseRefapplic(const CXmlNode& typeElement);

  // The elements of the name (or of any of the names, in document order)
  // below the node, as the XPath ".//name" (".//a|.//b") selects them: from
  // the element index of the running parse when it was made from that node
  // for those names, else by XPath.
  CXmlNodeList vDescendants(const CXmlNode& top, const std::wstring& name) const;
  CXmlNodeList vDescendants(const CXmlNode& top, const std::vector<std::wstring>& names) const;
  // The same for a union of descendant paths of plain names
  // (".//a|.//b"); any other path is selected by XPath.
  CXmlNodeList vDescendantsOfPath(const CXmlNode& top, const std::wstring& path) const;

  // The kind names of the element objects linking to parts data.
  static const std::map<eTagType, std::wstring> gmIPCItemNames;
  // Applicability model levels and their bit values.
  static const std::map<std::wstring, DWORD> gmApplicModelKinds;
  // The pool running module work; null outside such a run.
  static CThreadPoolBase* gmpCPool;

  // Module XML output.
  // The worker pool's operations of the output phases: each runs the module's
  // operation with a block of its own, whose messages are written together.
  static bool oWrite(CMod* module);
  static bool oWriteFXML(CMod* module);
  static bool oTransformXLS(SPdfTransformJob* job);
 public:
  // Element name, number, title, sheet number and engine identifier of the
  // figure holding the graphic or sheet; the sheet number keeps its value
  // when the child has no sheet.
  void GetFigDataByChild(const CTagElement* child, std::wstring& name, std::wstring& number, std::wstring& title,
                         std::wstring& sheet, std::wstring& figureVXId) const;
  // Checks.
  // The worker pool's operations: each checks the module in a block of its
  // own, whose messages are written together when it ends.
  static bool oCheckIntern(CMod* module);
  static bool oCheckExtern(CMod* module);
  // Records a repair of the model for the output; nothing in a check run.
  void AddCorrection(const std::wstring& vxid, eCorrection kind, const std::wstring& name, const std::wstring& value);
  std::size_t uGetCorrectionSize() const { return mvCorrections.size(); }
  // "top", "middle" or "bottom" for any case of them, "middle" for exactly
  // "center", else "top".
  static std::wstring sCorrectVAlign(const std::wstring& value);
  // The estimated minutes of every required person from its ESTTIME.
  void CheckReqPers(std::vector<CTagReqPers*>& persons);
  void CheckIPCLinks(std::vector<CTagIPCLink*>& links);

 protected:
  void CheckEntities();
  void CheckStatus();
  // A module without a title of its own takes the one its first citing
  // entry gives, said as a major (36548); false when it has a title or no
  // entry gives one.
  bool oTakeCitedTitle();
  // The title taken so, written into the output document where the module's
  // own would be.
  void WriteCitedTitle(CXmlDocument& document, const CXmlNode& root) const;
  void CheckApplic();
  void CheckApplic(CTagApplic* status, const std::vector<CTagApplic*>& inlines);
  bool oCheckModel(CTagModel* model, bool isInline);
  void CorrectXREFTypes();
  void CorrectXREFTypes(const std::vector<CTagXREF*>& xrefs);
  void CorrectXREFType(CTagXREF& xref);
  void CheckFigures(bool notSchema1);
  void CheckFigures(const std::vector<CTagFigure*>& figures, bool notSchema1);
  void CheckFigure(CTagFigure& figure, DWORD index, bool notSchema1);
  // Keeps the graphic's hotspot elements in step with the hotspots of its file.
  void CheckFigGraphHotspots(const std::wstring& label, CTagFigGraph& graphic,
                             const std::map<std::wstring, std::wstring>& hotspots);
  void CheckImgBoardno(const std::wstring& name, eTagType type);
  void CheckMultimedias();
  void CheckMultimedias(const std::vector<CTagMedia*>& media);
  void CheckSymbols();
  void CheckSymbols(const std::vector<CTagSymbol*>& symbols);
  void CheckTables();
  void CheckTables(const std::vector<CTagTable*>& tables);
  void CheckXREFs();
  void CheckXREFs(const std::vector<CTagXREF*>& xrefs);
  void CheckXREF(CTagXREF& xref);
  void CheckXMLTexts();
  void CheckRefDMs();
  void CheckRefDMs(const std::vector<CTagRexDM*>& refs);
  void CheckREFS();
  void CheckREFS(const std::vector<CTagRexDM*>& entries, const std::vector<CTagRexDM*>& content);
  void CheckRefWaCa();
  void CheckRefWaCa(const std::vector<CTagRefWaCa*>& refs);
  void CheckTRRefs();
  void CheckTRRefs(const std::vector<CTagTRRef*>& refs);
  void CheckCSNRefs(bool schema1);
  void CheckCSNRefs(const std::vector<CTagCSNRef*>& refs, bool schema1);
  // A cross reference the check made: owned by the module, in its list of
  // cross references.
  CTagXREF* pAddCheckXREF(eXREFType type, const std::wstring& refId, CTagElement* parent, const std::wstring& target);

 private:
  bool oCheckHSInGraphic(const CTagXREF* xref, const CTagFigGraph* graphic) const;

 public:

 protected:
  // Module XML annotations: each changes only the DOM below the node it is
  // given; failures of the XML layer (CXmlError) pass to the module writer.
  // vxfile and vxstate of the multimedia objects below the node.
  void Write_attmedia(const CXmlNode& node);
  // State, size, scale and output file of the graphics and symbols below the body.
  void Write_attimg(const CXmlNode& body);
  // The vxlink elements and states of the references of the body.
  void Write_vxlink(CXmlDocument document, const CXmlNode& body);
  // The states of the module references below the content element.
  void WriteRefs(const CXmlNode& content);
  // The state or the vxlink of one module reference.
  void WriteRexDM(CXmlDocument document, const CXmlNode& reference);
  // The states and vxlinks of the module references the content's list of
  // references holds; one without a vxlink (a target only listed) carries
  // its target's titles as vxtechname and vxinfoname.
  void WriteRefsList(CXmlDocument document, const CXmlNode& refs);
  // The referenced warnings and cautions of the repositories put in place of
  // the content's reference element.
  void WriteRefWaCa(CXmlDocument document, const CXmlNode& content);
  // State, model identifiers and part tooltips of one applicability element.
  void WriteApplic(const CXmlNode& element, const CTagApplic* applic, bool isInline);

 protected:
  // Module XML output: the replay and the element-number annotation.
  // Replays the recorded corrections below the content section in their
  // order, then empties the list; a record whose element is missing is
  // error 36199. DOM failures leave as CXmlError (the list stays).
  void ApplyCorrections(CXmlDocument& document, const CXmlNode& content);
  // Puts "vxinfo" with the element's link number as first child of the
  // element's node below the node; nothing in FrameMaker runs, for an
  // empty number or when the node holds no such element.
  void Write_vxinfo(CXmlDocument& document, const CXmlNode& node, const CTagElement* element);
  void WriteFigures(CXmlDocument& document, const CXmlNode& node, const std::vector<CTagFigure*>& figures);
  void WriteMultimedias(CXmlDocument& document, const CXmlNode& node, const std::vector<CTagMedia*>& media);
  void WriteTables(CXmlDocument& document, const CXmlNode& node, const std::vector<CTagTable*>& tables);
  // Sequential lists: every item of every list, the lists themselves not.
  template <class TItem>
  void WriteSeqLists(CXmlDocument& document, const CXmlNode& node, const std::vector<std::vector<TItem*>>& lists) {
    for (const std::vector<TItem*>& list : lists)
      for (const TItem* item : list) Write_vxinfo(document, node, item);
  }
  template <class TCascade>
  void WriteCascs(CXmlDocument& document, const CXmlNode& node, const std::vector<TCascade*>& cascades) {
    for (const TCascade* cascade : cascades) Write_vxinfo(document, node, cascade);
  }
  template <class TLink>
  void WriteSuSuSpa(CXmlDocument& document, const CXmlNode& node, const std::vector<TLink*>& links) {
    for (const TLink* link : links) Write_vxinfo(document, node, link);
  }

  void AddID(const CXmlNode& element, const std::wstring& id);
  // True when the children named a or b come as pairs (a, b).
  bool oHasCorrectSiblings(const CXmlNode& node, const std::wstring& a, const std::wstring& b,
                           bool singleBAllowed) const;

  std::map<std::wstring, CEntity*> mmapEntities;
  std::string msPdfText;
  bool moParsed = false;
  bool moUnreadable = false;
  bool moCitedTitle = false;  // the title is the one its citing entry gives
  const CMod* mpCContainer = nullptr;
  CDMStatus mCStatus;
  std::map<std::wstring, CTagElement*, SLessNoCaseC> mmapIDs;
  // Only looked up by key (never walked): a hash map, no ordered tree of
  // keys that all begin with "VX$".
  std::unordered_map<std::wstring, CTagElement*> mmapVXIDs;
  std::set<std::wstring> msetIDs;
  DWORD muNextVXID = 1;
  DWORD muNextAppID = 1;
  CTagElement* mpCRoot = nullptr;
  CTagElement* mpCRefs = nullptr;
  std::vector<CTagElement*> mvpCTagElements;
  std::vector<CTagXMLText*> mvpCXMLTexts;
  std::vector<const CTocEntryFile*> mvpCTocEntries;
  std::wstring msTocNum;
  const CFileHead* mpCFileHead = nullptr;
  CPubMainBase* mpRun = nullptr;
  std::wstring msDsFile;
  std::vector<SCorrection> mvCorrections;
  std::vector<DWORD> mvuDBActIDs;
  DWORD muDBFileID = 0;
  DWORD muDBSIID = 0;
  // Module XML output: the element-number index of the document being written.
  pressel_output::CVXIdIndex* mpCVXIdIndex = nullptr;
  // The element index of the content while ParseDocument runs (else null).
  const CXmlElementIndex* mpCElementIndex = nullptr;

 private:
  // The parse steps between loading and the working copy.
  void ParseDocument(CXmlDocument& document, unsigned long major);
  bool oCountsAsWiring(const CXmlNode& typeElement) const;
  void CheckBusinessRules(const CXmlNode& root);
  // The path of the working copy written; empty when the run makes none.
  std::wstring sSaveWorkingCopy(const CXmlDocument& document) const;
  // The parsed tree the write starts from in place of the working copy
  // read back; null when none is kept.
  std::unique_ptr<pressel_mod::CKeptDocument> mpKeptDocument;

  // Persistence.
 public:
  // A selection: frame number to selection text; a link target set: act id
  // to link title; the link map: (PubFile id, act id, text) to link record.
  using TSelection = std::map<DWORD, std::wstring>;
  using TLinkTargets = std::map<DWORD, std::wstring>;
  using TExternalRefs = std::map<std::wstring, DWORD>;
  // The FileIndex of each module by its code; the codes are viewed, not
  // copied, and must outlive the map.
  using TFileIndexes = std::unordered_map<std::wstring_view, DWORD>;
  struct SDBLink {
    DWORD muLinkID = 0;
    bool moHasLinkGrp = false;
  };
  using TDBLinkKey = std::tuple<DWORD, DWORD, std::wstring>;

  // The persistence reads of the run (null: without a run) its data set, its
  // work folder, its kind and outputs and its writer's main act.
  // One new act of the module with its title, file, status and
  // applicability rows, then its tables, multimedia, figures, symbols,
  // cross references and the module type's own rows.
  void Persist(CPubMainBase* run, CDBTabs& tabs, const CTocDBProps& toc, TFileHashPair& hashes, DWORD tocActId,
               DWORD parentActId, DWORD applicId);
  void PersistContainer(CDBTabs& tabs, const CTocDBProps& toc, DWORD tocActId);
  // Writes each pending act-to-servlet row once, with the first call's ids.
  void PersistAct2Conts(CDBOrmTableBaseW& table, DWORD groupId, DWORD contentId);
  void PersistDMStatus(CDBOrmTableW& status, CDBOrmTableBaseW& statusEx, DWORD pubFileId, DWORD actId,
                       DWORD tocActId, DWORD parentActId, CTag::eRelPath typeTag);
  static DWORD uPersistDMStatusStatic(CDBOrmTableW& status, CDBOrmTableBaseW& statusEx, DWORD pubFileId,
                                      DWORD actId, DWORD tocActId, DWORD parentActId, CTag::eRelPath typeTag,
                                      const CFileHead& head, const CDMStatus& record, DWORD modTypeSub);
  // The database sub-type of the module kind; 0 but for repository modules.
  virtual DWORD eGetDBModTypeSub() const { return 0; }
  DWORD uGetDBFileID() const { return muDBFileID; }
  const std::vector<std::unique_ptr<CDBAct2Servlet>>& rvGetPendingAct2Servlets() const { return mvpCAct2Servlets; }

  void AddDBLink(DWORD pubFileId, DWORD actId, const std::wstring& text, DWORD linkId, bool hasLinkGrp);
  DWORD uHasDBLink(DWORD pubFileId, DWORD actId, const std::wstring& text) const;
  static DWORD DoSelGrpEntry(CDBTabs& tabs, const TSelection& selection);
  static bool oDoLinkEntries(CDBTabs& tabs, const TLinkTargets& targets, const TSelection& selection, DWORD refType,
                             DWORD& linkId, DWORD& linkGrpId);
  DWORD uGetDBRefTypeByRefTag(const CTagRexDM& reference) const;
  DWORD uGetDBRefTypeByXref(const CTagXREF& reference) const;

  // After every module has its acts: the references to other modules.
  void PersistREFDMs(CPubMainBase* run, CDBTabs& tabs, TExternalRefs& externalRefs);
  void PersistREFDMsOf(CPubMainBase* run, CDBTabs& tabs, TExternalRefs& externalRefs,
                       const std::vector<CTagRexDM*>& references);
  static void GetRefDMAct2Title(const CTagRexDM& reference, const CMod& target, TSelection& selection,
                                std::vector<DWORD>& actIds, std::vector<std::wstring>& titles);
  void GetInfos4DBLink(const CTagElement& referrer, const CTagElement& referenced, const CMod& holder,
                       DWORD actIndex, TLinkTargets& targets, TSelection& selection) const;
  void PersistXREFs(CDBTabs& tabs, const CTagXREF& reference, DWORD actIndex);
  void PersistRefsInHotspots(CPubMainBase* run, CDBTabs& tabs, TExternalRefs& externalRefs);
  void PersistRefInHotspot(CDBTabs& tabs, const CTagElement& reference, const CTagHotspot& hotspot,
                           DWORD graphicFileId, TExternalRefs& externalRefs);

  void PersistTable(CDBTabs& tabs, const CTagTable& table, const CTocDBProps& toc, const CDBAct& act,
                    DWORD pubFileId);
  void PersistMultimedia(CPubMainBase* run, CDBTabs& tabs, const CTagMedia& media, const CTocDBProps& toc,
                         const CDBAct& act, DWORD pubFileId, DWORD actIndex, TFileHashPair& hashes);
  void PersistSymbol(CPubMainBase* run, CDBTabs& tabs, const CTagSymbol& symbol, const CDBAct& act, DWORD actIndex,
                     TFileHashPair& hashes);
  void PersistFigure(CPubMainBase* run, CDBTabs& tabs, CTagFigure& figure, const CTocDBProps& toc, const CDBAct& act,
                     DWORD pubFileId, DWORD actIndex, TFileHashPair& hashes);
  static void PersistFigGraphMarks(CDBTabs& tabs, const CTagFigure& figure, DWORD graphic, DWORD actId,
                                   bool partsData);
  static void GetFigGraphTitle(const CTagFigure& figure, const CTagFigGraph& graphic, std::wstring& title);
  void GetFigGraphTrgt(const CTagElement& referrer, const CTagElement& target, DWORD actIndex,
                       TLinkTargets& targets, TSelection& selection) const;

  // Three duplicate sets of one act: CSN references, NSNs, identification numbers.
  struct SIPCKeys {
    std::set<std::wstring> msetCSN, msetNSN, msetIdent;
  };

 protected:
  static void PersistREFDMsUnavail(CDBTabs& tabs, TExternalRefs& externalRefs, DWORD pubFileId,
                                   const std::wstring& supRef, CTagRexDM& reference);
  void PersistApplGroup2SI(CDBTabs& tabs, DWORD applGroupId, DWORD statusInfoId);
  void PersistApplModel2SI(CDBTabs& tabs, const CTagApplic& applic, DWORD statusInfoId);
  // The applicability links of the latest status row: the module's
  // statement (may be null) and its inline statements.
  void PersistApplics(CPubMainBase* run, CDBTabs& tabs, CTagApplic* applic, const std::vector<CTagApplic*>& inlines);
  static void PersistPubFile4Graphic(CPubMainBase* run, CGraph* graphic, DWORD fileType, CDBTabs& tabs,
                                     TFileHashPair& hashes);
  void PersistIPCLinks(CDBTabs& tabs, DWORD pubFileId, DWORD actId, const std::vector<CTagIPCLink*>& links,
                       SIPCKeys& keys);
  void PersistIPCLink(CDBTabs& tabs, DWORD pubFileId, DWORD actId, const CTagIPCLink& link, SIPCKeys& keys,
                      DWORD suSuSpaId);
  void PersistSuSuSpa(CDBTabs& tabs, DWORD pubFileId, DWORD actId, const std::vector<CTagIPCLink*>& entries,
                      bool withRows, SIPCKeys& keys);
  void PersistReqPers(CDBTabs& tabs, DWORD pubFileId, const std::vector<CTagReqPers*>& persons);

  std::vector<std::unique_ptr<CDBAct2Servlet>> mvpCAct2Servlets;
  std::map<TDBLinkKey, SDBLink> mmapDBLinks;
  // Module model 2: references, figures, multimedia, symbols, tables, lists,
  // cascades and applicability.
 public:
  // One object per DOM element: null when the element has one already (it
  // then only gets its enclosing object if it had none) or, for repository
  // references, when the element is of no known kind.
  CTagXREF* pAddXREF(const CXmlNode& node) override;
  CTagRexDM* pAddRefDM(const CXmlNode& node) override;
  CTagRexDM* pAddContRefDM(const CXmlNode& node);
  CTagCSNRef* pAddCSNRef(const CXmlNode& node) override;
  CTagTRRef* pAddTRRef(const CXmlNode& node) override;
  // The column (span) specifications of a table part, with their names'
  // indexes; label names the table in messages (36218, 36223).
  void AddColSpecs(CTagElement* parent, const CXmlNode& node, std::vector<std::unique_ptr<CTagColSpec>>& specs,
                   std::map<std::wstring, DWORD>& numbers, const std::wstring& label) override;
  void AddSpanSpecs(CTagElement* parent, const CXmlNode& node, std::vector<std::unique_ptr<CTagSpanSpec>>& specs,
                    std::map<std::wstring, DWORD>& numbers, const std::wstring& label) override;

  const autovector<CTagXREF*>& rvGetXREFs() const { return mvpCXREFs; }
  const autovector<CTagRexDM*>& rvGetRexDMs() const { return mvpCRexDMs; }
  const autovector<CTagRexDM*>& rvGetContRefDMs() const { return mvpCContRefDMs; }
  const autovector<CTagCSNRef*>& rvGetCSNRefs() const { return mvpCCSNRefs; }
  const autovector<CTagTRRef*>& rvGetTRRefs() const { return mvpCTRRefs; }
  const autovector<CTagRefWaCa*>& rvGetRefWaCas() const { return mvpCRefWaCas; }
  const autovector<CTagFigure*>& rvGetFigures() const { return mvpCFigures; }
  // Sums over the figures: their graphics, and their hotspot names.
  std::uint64_t uCntGraphics() const;
  std::uint64_t uCntHotspots() const;
  const autovector<CTagMedia*>& rvGetMultimedias() const { return mvpCMedias; }
  const autovector<CTagSymbol*>& rvGetSymbols() const { return mvpCSymbols; }
  const autovector<CTagTable*>& rvGetTables() const { return mvpCTables; }
  const autovector<CTagSeqList*>& rvGetSeqLists() const { return mvpCSeqLists; }
  // The module's applicability from the status section; null without one.
  const CTagApplic* pGetApplic() const { return mpCApplic; }
  const autovector<CTagApplic*>& rvpGetInlineApplics() const { return mvpCInlineApplics; }

 protected:
  // The lists below node named by the entry, with their items (the entry 161
  // of issue 1/2, "listItem" from issue 4 on), levels and number prefixes.
  void AddList(const CXmlNode& node, CTag::eName name, eXREFType type, autovector<CTagSeqList*>& lists);
  // Cascades of a flat selection, nested and numbered by their enclosing cascades.
  void AddCasc(const CXmlNode& node, CTag::eName name, CTagElement* parent, DWORD level, eXREFType type,
               std::vector<CTagCascade*>& cascades, bool deep);
  // Cascades of a nested structure, numbered level by level; alternatives
  // inside one wrapper share a number. Deeper than the limit is not followed.
  void AddCascRec(const CXmlNode& node, CTag::eName name, CTag::eName wrapper, CTagElement* parent, DWORD level,
                  const std::wstring& prefix, eXREFType type, std::vector<CTagCascade*>& cascades);

 private:
  template <class T>
  T* pAddOnce(const CXmlNode& node, autovector<T*>& list, T* (*make)(CMod*, const CXmlNode&));
  void ParseFigureData(const CXmlNode& node, DWORD number);
  CTagFigGraph* pAddFigGraph(const CXmlNode& node, CTagFigure* figure);
  void ParseHotspots(const CXmlNode& node, CTagFigGraph* graphic);
  void AddImageToMap(const CTagGraphBase* graphic);
  void ParseMultimediaData(const CXmlNode& node, DWORD number);
  CTagMediaObj* pAddMediaObj(const CXmlNode& node, CTagMedia* media);
  void AddMediaToMap(const CTagMediaObj* object);
  void AddSymGraph(const CXmlNode& node);
  void AddSymbol(CTagSymbol* symbol);
  void AddTable(const CXmlNode& node, DWORD number);
  void AddTabGraph(const CXmlNode& node, CTagTable* table);
  void AddUsage(const std::wstring& icn, DWORD amount);

  autovector<CTagXREF*> mvpCXREFs;
  autovector<CTagRexDM*> mvpCRexDMs;
  autovector<CTagRexDM*> mvpCContRefDMs;
  autovector<CTagCSNRef*> mvpCCSNRefs;
  autovector<CTagTRRef*> mvpCTRRefs;
  autovector<CTagRefWaCa*> mvpCRefWaCas;
  autovector<CTagFigure*> mvpCFigures;
  autovector<CTagMedia*> mvpCMedias;
  autovector<CTagSymbol*> mvpCSymbols;
  autovector<CTagTable*> mvpCTables;
  autovector<CTagSeqList*> mvpCSeqLists;
  CTagApplic* mpCApplic = nullptr;
  autovector<CTagApplic*> mvpCInlineApplics;

  // Module model 3: the module's rows of the package lists. Each is false
  // when a write failed.
 public:
  // One row per target module and fragment, in key order; fileIndexes
  // gives the FileIndex of a module by its code.
  bool WriteCsvFile2DMLink(std::FILE* file, DWORD fileIndex, const TFileIndexes& fileIndexes) const;
  // One row per graphic of each figure; graphicFiles holds the names of the
  // graphics folder by their lower-cased name.
  bool WriteCsvICN(std::FILE* file, DWORD fileIndex, const std::map<std::wstring, std::wstring>& graphicFiles) const;
  // One row per table with "tocentry" "1".
  bool WriteCsvTable(std::FILE* file, DWORD fileIndex) const;
  // Numbers every model of the module's applicabilities on from the counter.
  void SetApplicIndex(DWORD& counter);
  // Group, model and info rows of the applicabilities of an issue 1/2 module
  // (none for containers, and for wiring data outside runs that make it).
  bool WriteCsvApplic(std::FILE* models, std::FILE* infos, std::FILE* groups, DWORD fileIndex,
                      DWORD& groupCounter) const;

 protected:
  // Parts-list links below the node (entries 241, 242, 243, 256), the person
  // entries of a required-persons group (a leading applic passed over), and
  // the items of the first requirement group of the entries, numbered from 1.
  void ParseIPCLink(const CXmlNode& node, CTag::eName link, autovector<CTagIPCLink*>& links);
  void ParseReqPers(const CXmlNode& group, autovector<CTagReqPers*>& persons);
  void ParseSuSuSpa(const CXmlNode& node, CTag::eName group, CTag::eName item, autovector<CTagIPCLink*>& items);
};


// Enters the name with the value unless it is a key already: 1; else 2 for
// a name and 0 for the empty name.
int iAddSpecName(std::map<std::wstring, DWORD>& map, DWORD value, const std::wstring& name);
