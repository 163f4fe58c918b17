// The element vocabulary: every element name, attribute name and XPath of the
// module model, spelled in the schema generation of the file in hand (issues
// 1 and 2, or issue 4 and later). Built once when the library is loaded and
// read-only afterwards; all lookups are lock-free.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>

class CFileHead;
class CXmlNode;
class CXmlDocument;

// Kind of a cross-reference target.
enum eXREFType : int {
  eXREFNone = 0,
  eXREFTable = 1,
  eXREFFigure = 2,
  eXREFSheet = 3,
  eXREFHotspot = 4,
  eXREFPara = 5,
  eXREFStep = 6,
  eXREFSpares = 7,
  eXREFSupply = 8,
  eXREFSupequip = 9,
  eXREFMultimedia = 10,
  eXREFMultimediaObject = 11,
  eXREFNone2 = 12,
  eXREFOther = 13,
};

enum eIssType : int {
  eIssNew = 1,
  eIssChanged = 2,
  eIssDeleted = 3,
  eIssRevised = 4,
  eIssStatus = 5,
  eIssRinstateChanged = 6,
  eIssRinstateRevised = 7,
  eIssRinstateStatus = 8,
};

enum eElecChgInfo : int { eElecChgNone = 0, eElecChgAdd = 1, eElecChgModify = 2, eElecChgDelete = 3 };

enum eElecWireState : int {
  eWireNone = 0,
  eWireActive = 1,
  eWireStowed = 2,
  eWirePigtail = 3,
  eWireNotActiv = 4,
  eWireLogConn = 5,
};

enum eApplicTcType : int { eTcNone = 0, eTcPre = 1, eTcPost = 2, eTcPreAndPost = 3 };

class CTag {
 public:
  // Identifiers: plain consecutive values from 0.
  enum eName : unsigned { eNameCount = 390 };
  enum eRelPath : unsigned { eRelPathCount = 92 };
  enum ePath : unsigned { ePathCount = 31 };
  enum eSuppl : unsigned { eSupplCount = 42 };
  enum eCfg : unsigned { eCfgCount = 32 };
  enum eVXName : unsigned { eVXNameCount = 28 };

  CTag() = default;
  CTag(const CTag&) = default;
  CTag(CTag&&) = default;
  CTag& operator=(const CTag&) = default;
  CTag& operator=(CTag&&) = default;
  ~CTag() = default;

  // Table lookups in the head's generation (null head: schema major 1); the
  // empty text when the head's major has no vocabulary. No range test.
  static const std::wstring& rsGet(eName id, const CFileHead* head);
  static const std::wstring& rsGet(eRelPath id, const CFileHead* head);
  static const std::wstring& rsGet(ePath id, const CFileHead* head);
  static const std::wstring& rsGet(eSuppl id, const CFileHead* head);
  static const std::wstring& rsGet(eCfg id, const CFileHead* head);
  static const wchar_t* pcGet(eName id, const CFileHead* head) { return rsGet(id, head).c_str(); }
  static const wchar_t* pcGet(eRelPath id, const CFileHead* head) { return rsGet(id, head).c_str(); }
  static const wchar_t* pcGet(ePath id, const CFileHead* head) { return rsGet(id, head).c_str(); }
  static const wchar_t* pcGet(eSuppl id, const CFileHead* head) { return rsGet(id, head).c_str(); }
  static const wchar_t* pcGet(eCfg id, const CFileHead* head) { return rsGet(id, head).c_str(); }
  // The engine's own annotation attribute names, the same for every file.
  static const std::wstring& rsGet(eVXName id);
  static const wchar_t* pcGet(eVXName id) { return rsGet(id).c_str(); }

  // The head's schema major; 1 for a null head.
  static unsigned long uGetSchemaMajor(const CFileHead* head);

  // The element name is one the engine reads as a tag of its own; false
  // without a vocabulary.
  static bool oIsTagElement(const std::wstring& name, const CFileHead* head);
  // The business rules may restrict values of attributes with the prefix.
  static bool oBrexAttrValAllowed(const CFileHead* head, const std::wstring& prefix);
  // The path ends with an attribute whose value range the schema predefines.
  static bool oIsBrexAttrRangePredefined(const CFileHead* head, const std::wstring& path);
  // eNameCount when the name carries no cascade.
  static eName eGetCascElemName(const std::wstring& name, const CFileHead* head);
  // The kind of a cross-reference's target text, else the fallback; and the
  // text of a kind (empty for one the generation lacks).
  static eXREFType eGetXREFType(const std::wstring& text, const CFileHead* head, eXREFType fallback);
  static const std::wstring& rsGetXREFType(eXREFType type, const CFileHead* head);

  // Attribute values to their enums: the "none" value (eIssNew for the issue
  // type) for an unknown value or no vocabulary; the technical-condition type
  // is read in issues 1 and 2 only.
  static eElecChgInfo eGetAttrElecChgInfo(const std::wstring& value, const CFileHead* head);
  static eElecWireState eGetAttrElecWireState(const std::wstring& value, const CFileHead* head);
  static eIssType eGetAttrIssNoType(const std::wstring& value, const CFileHead* head);
  static eApplicTcType eGetAttrTechcondTcType(const std::wstring& value, const CFileHead* head);

  // Catalogue sequence number text of a CSN element or a reference to one.
  static std::wstring sParseCSN(const CXmlNode& node, bool full, const CFileHead* head);
  // Issue 1.7 files: "partno" and "manufact" get their later names.
  static void Change17to18(CXmlDocument& document, const CFileHead* head);
  // Schema major 1 files: lowers the listed attribute values below the node.
  static void ChangeAttribsToLower(const CXmlNode& node, const CFileHead* head);

  // Fills the engine's own annotation names once; always true.
  static bool oInitTag();

 protected:
  const std::set<std::wstring>& rvsGetTagElems() const { return mvsTagElems; }

  // Each fills one table of the generation (InitAll calls them in order).
  virtual void InitNames() = 0;
  virtual void InitRelPaths() = 0;
  virtual void InitPaths() = 0;
  virtual void InitSuppls() = 0;
  void InitCfgs();
  virtual void InitBrexAttribs() = 0;
  virtual void InitTagElems() = 0;
  virtual void InitXREFTypes() = 0;
  virtual void InitCascNames() = 0;
  // The initialisers in their order; called by the generation's constructor.
  void InitAll();

  std::array<std::wstring, eNameCount> mvsNames;
  std::array<std::wstring, eRelPathCount> mvsRelPaths;
  std::array<std::wstring, ePathCount> mvsPaths;
  std::array<std::wstring, eSupplCount> mvsSuppls;
  std::array<std::wstring, eCfgCount> mvsCfgs;
  std::set<std::wstring> mvsBrexValPrefixes;
  std::set<std::wstring> mvsBrexRangeAttribs;
  std::set<std::wstring> mvsTagElems;
  std::map<eXREFType, std::wstring> mmXREFTypeText;
  std::map<std::wstring, eXREFType> mmXREFTypeByText;
  std::map<std::wstring, eName> mmCascNameByText;

 private:
  friend struct SVocabulary;
  // The vocabulary of the head's schema major (1 for a null head); null for
  // a major without one.
  static const CTag* pChoose(const CFileHead* head);
};

// Issues 1 and 2 (schema majors 1 and 2).
class CTag2 : public CTag {
 public:
  CTag2() { InitAll(); }

 protected:
  void InitNames() override;
  void InitRelPaths() override;
  void InitPaths() override;
  void InitSuppls() override;
  void InitBrexAttribs() override;
  void InitTagElems() override;
  void InitXREFTypes() override;
  void InitCascNames() override;
};

// Issue 4 and later (schema majors 4 to 7).
class CTag4 : public CTag {
 public:
  CTag4() { InitAll(); }

 protected:
  void InitNames() override;
  void InitRelPaths() override;
  void InitPaths() override;
  void InitSuppls() override;
  void InitBrexAttribs() override;
  void InitTagElems() override;
  void InitXREFTypes() override;
  void InitCascNames() override;
};
