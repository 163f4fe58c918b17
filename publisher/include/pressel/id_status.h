// Identification and status records of data modules, BREX modules and TOC
// entries, read from the address and status elements in the vocabulary of
// the module's schema generation.
#pragma once

#include <memory>
#include <string>

#include "fundel/message_writer.h"
#include "pressel/tag.h"
#include "pressel/tag_xml_text.h"
#include "win/types.h"

class CBrex;
class CFileHead;
class CFileList;
class IBrexRegistry;
class CXmlNode;

// Quality-assurance bits.
enum : DWORD {
  QA_FIRST_TABTOP = 0x01,
  QA_FIRST_ONOBJECT = 0x02,
  QA_FIRST_TTANDOO = 0x04,
  QA_SECOND_TABTOP = 0x10,
  QA_SECOND_ONOBJECT = 0x20,
  QA_SECOND_TTANDOO = 0x40,
  QA_FIRST_ANY = 0x0F,   // the first verification's bits
  QA_SECOND_ANY = 0xF0,  // the second verification's bits
};
// The issue date after an invalid date.
constexpr DWORD guIssDateInvalid = 0xFFFFFFFFu;

class CIdStatus {
 public:
  CIdStatus() = default;
  // Copies own copies of their text elements.
  CIdStatus(const CIdStatus& other);
  CIdStatus& operator=(const CIdStatus& other);
  virtual ~CIdStatus();

  // Fills the record; false only when both elements are null. A later call
  // warns (36344) where language, country or issue date differ.
  bool oParse(const CXmlNode& address, const CXmlNode& status, const std::wstring& name, const CFileHead* head);
  // The language from the module's text; true when one was recognised
  // (also when a wiring data module does not take it).
  bool oDetectLanguage(const CXmlNode& element, const CFileHead* head);
  // Exchanges the responsible partner's code and name (one given in the other's place).
  void SwapRpc() { msRpc.swap(msRpcName); }
  // Takes another record's language and country (a sub-TOC takes its owner's).
  void SetLanguage(const std::wstring& language, const std::wstring& country) {
    msLanguage = language;
    msCountry = country;
  }
  // Exchanges the originator's code and name (one given in the other's place).
  void SwapOrig() { msOrig.swap(msOrigName); }

  DWORD uGetIssDate() const { return muIssDate; }
  const std::wstring& rsGetLanguage() const { return msLanguage; }
  const std::wstring& rsGetCountry() const { return msCountry; }
  const std::wstring& rsGetSecurity() const { return msSecurity; }
  const std::wstring& rsGetRpc() const { return msRpc; }
  const std::wstring& rsGetRpcName() const { return msRpcName; }
  const std::wstring& rsGetOrig() const { return msOrig; }
  const std::wstring& rsGetOrigName() const { return msOrigName; }
  DWORD uGetQA() const { return muQA; }
  // The text of the reason-for-update and remarks elements; empty without them.
  const std::wstring& rsGetRfu() const;
  const std::wstring& rsGetRemarks() const;
  const std::wstring& rsGetFicSbc() const { return msFicSbc; }

 protected:
  DWORD muIssDate = 0;
  std::wstring msLanguage;
  std::wstring msCountry;
  std::wstring msSecurity;
  std::wstring msRpc;
  std::wstring msRpcName;
  std::wstring msOrig;
  std::wstring msOrigName;
  DWORD muQA = 0;
  std::unique_ptr<CTagXMLText> mpRfu;
  std::unique_ptr<CTagXMLText> mpRemarks;
  std::wstring msFicSbc;
};

// What the resolution of a module's BREX reference reads of its run: the
// input files the reference is found among, the registry of the BREX
// modules and the level of a reference not found (eUnresolvedLevel).
struct SBrexLookup {
  const CFileList* pFiles = nullptr;
  IBrexRegistry* pBrexes = nullptr;
  eMessageType eUnresolved = MSG_ERROR;

  // Critical on a production server (major in the system's own
  // environment), else major when references are pursued, else an error.
  static eMessageType eUnresolvedLevel(bool serverEnvProd, bool environZeran, bool refPursuit) {
    if (serverEnvProd) return environZeran ? MSG_MAJOR : MSG_CRITICAL;
    return refPursuit ? MSG_MAJOR : MSG_ERROR;
  }
};

class CDMStatus : public CIdStatus {
 public:
  // The BREX reference could not be resolved.
  static constexpr DWORD guBrexUnresolved = 4;

  // oParse, the title parts and, with a lookup, the BREX reference.
  bool oResolveBrexDmRef(const CXmlNode& address, const CXmlNode& status, const std::wstring& name,
                         const CFileHead* head, const SBrexLookup* lookup);
  // Adds error bits (guBrexUnresolved, ...) to uGetBrexErr.
  void SetBrexDefect(DWORD flags) { muBrexErr |= flags; }

  const std::wstring& rsGetInfoname() const { return msInfoName; }
  const std::wstring& rsGetTechname() const { return msTechName; }
  // A title that stands in for the module's own (the publication's).
  void SetTitleParts(const std::wstring& techName, const std::wstring& infoName) {
    msTechName = techName;
    msInfoName = infoName;
  }
  // The business rules the reference resolved to (brex.h reads their state); null without.
  const CBrex* pCGetBrex() const { return mpBrex; }
  DWORD uGetBrexErr() const { return muBrexErr; }

 protected:
  std::wstring msInfoName;
  std::wstring msTechName;
  const CBrex* mpBrex = nullptr;
  DWORD muBrexErr = 0;

 private:
  // Finds the rules the status element's BREX reference names; nothing without one.
  void ResolveBrexRef(const CXmlNode& status, const CFileHead* head, const SBrexLookup& lookup);
};

class CPMStatus : public CIdStatus {
 public:
  // oParse, then issue number, in-work number and issue type.
  bool ParseIssueInfo(const CXmlNode& address, const CXmlNode& status, const std::wstring& name,
                      const CFileHead* head);
  // Language and country from a language text "de_DE" or "deDE", for
  // entries that have neither.
  bool oParseLanguageText(const CXmlNode& address, const CFileHead* head);

  const std::wstring& rsGetIssNo() const { return msIssNo; }
  const std::wstring& rsGetIssType() const { return msIssTypeText; }
  eIssType eGetIssType() const { return meIssType; }
  const std::wstring& rsGetInWork() const { return msInWork; }

 protected:
  std::wstring msIssNo;
  std::wstring msIssTypeText;
  eIssType meIssType = static_cast<eIssType>(0);
  std::wstring msInWork;
};

// Assigns the value; when the field held another one (ignoring case),
// first the warning id with name, label, old and new value.
void AssignWarnIfDiffers(std::wstring& field, const std::wstring& value, DWORD id, const std::wstring& name,
                         const std::wstring& label);
// The attribute named by the vocabulary into out; out stays when the
// element or the attribute is missing. Documents are parsed without
// attribute defaulting, so an attribute present is specified.
void ReadTagAttrib(const CXmlNode& element, CTag::eName attribute, std::wstring& out, bool onlySpecified,
                   const CFileHead* head);
// The QA bits of a quality-assurance element; 0 for null.
DWORD uParseQAFlags(const CXmlNode& qa, const CFileHead* head);
