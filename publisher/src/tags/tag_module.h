// What an element object asks of the module it belongs to while it is built:
// the file head and the run, the registries of ids and engine identifiers,
// the builders of the reference and table objects inside it. The module
// (CMod) offers it; the element objects see nothing else of it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pressel/tag.h"
#include "win/types.h"

class CFileHead;
class CPubMainBase;
class CTagColSpec;
class CTagCSNRef;
class CTagElement;
class CTagIPP;
class CTagRexDM;
class CTagSpanSpec;
class CTagTRRef;
class CTagXMLText;
class CTagXREF;
class CXmlNode;

class ITagModule {
 public:
  // The head of the module's file; null for a module without one.
  virtual const CFileHead* pGetFileHead() const = 0;
  // The run the module belongs to; null for none.
  virtual CPubMainBase* pGetRun() const = 0;
  // The module's code; the empty text without one.
  virtual const std::wstring& rsGetDMC() const = 0;
  // The entry of the module type's content element.
  virtual CTag::eRelPath eGetTypeTag() const = 0;
  // The object of the module's root element; null before it is parsed.
  virtual const CTagElement* pGetRoot() const = 0;
  // The provisioning project of a parts-catalog module; null for any other.
  virtual const CTagIPP* pGetIPP() const { return nullptr; }

  // The next engine identifier number of the module (counted from 1).
  virtual DWORD uGetNextVXID() = 0;
  // Enters the object under its id and its engine identifier.
  virtual void CheckID(CTagElement* element) = 0;
  // The object of the engine identifier; null for an unknown one.
  virtual CTagElement* pGetTagElementByVXIdNotConst(const std::wstring& vxid) = 0;
  // Writes the internal-log line of an element that carries an engine identifier already.
  virtual void LogExistingVXId(const CXmlNode& node) const = 0;
  // Adds a text record to the module's texts (which do not own it).
  virtual void AddXMLText(CTagXMLText* text) = 0;

  // The reference object of the element, made once per element and owned by
  // the module; null when the element has one already.
  virtual CTagXREF* pAddXREF(const CXmlNode& node) = 0;
  virtual CTagRexDM* pAddRefDM(const CXmlNode& node) = 0;
  virtual CTagCSNRef* pAddCSNRef(const CXmlNode& node) = 0;
  // Null also for a repository reference of no known kind.
  virtual CTagTRRef* pAddTRRef(const CXmlNode& node) = 0;
  // The column (span) specifications of a table part, with their names'
  // indexes; label names the table in messages.
  virtual void AddColSpecs(CTagElement* parent, const CXmlNode& node, std::vector<std::unique_ptr<CTagColSpec>>& specs,
                           std::map<std::wstring, DWORD>& numbers, const std::wstring& label) = 0;
  virtual void AddSpanSpecs(CTagElement* parent, const CXmlNode& node,
                            std::vector<std::unique_ptr<CTagSpanSpec>>& specs, std::map<std::wstring, DWORD>& numbers,
                            const std::wstring& label) = 0;

 protected:
  ITagModule() = default;
  ~ITagModule() = default;
  ITagModule(const ITagModule&) = default;
  ITagModule& operator=(const ITagModule&) = default;
};
