// Parser front end: an SGMLApplication that owns a parser kit, turns the
// first parser error into CVXExceptionA/W 39036 and stops the parse.
//
// Every parse runs under the library's parse lock (the parser's shared
// objects are not safe for parallel use) on a helper thread that can open no
// network socket; the caller waits for it. Files are read only under the
// document's folder, the catalogues' folders and the search directories
// given. Parser messages are always English.
#pragma once

#include <ParserEventGeneratorKit.h>

#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "fundel/exception.h"
#include "fundel/locks.h"

class CParserBase : public SGMLApplication {
 public:
  // bSGML: SGML document (attribute SDATA rule, lower-casing by derived
  // classes); false for XML. Does not configure the parser.
  explicit CParserBase(bool bSGML);
  ~CParserBase() override;
  CParserBase(const CParserBase&) = delete;
  CParserBase& operator=(const CParserBase&) = delete;

  // Narrow paths are Latin-1, wide ones UTF-16; both may use "\" or "/".
  void AddCatalog(const char* path);
  void AddCatalog(const wchar_t* path);
  void AddSearchDir(const char* dir);
  void AddSearchDir(const wchar_t* dir);

  // Parses one file; throws CVXExceptionA (narrow) / CVXExceptionW (wide)
  // 39036 with the last error delivered, the file name in its text replaced
  // by displayName when one is given.
  void Parse(const char* file, const char* displayName);
  void Parse(const wchar_t* file, const wchar_t* displayName);

  void error(const ErrorEvent& event) override;

  bool oIsSGML() const { return mbSGML; }

  static bool oStrComp(std::string& text, const CharString& chars);
  static bool oStrComp(std::wstring& text, const CharString& chars);
  // One byte per character: characters above U+00FF become "?".
  static std::string sConvertA(const CharString& chars);
  // UTF-16 units: characters beyond U+FFFF become surrogate pairs.
  static std::wstring sConvertW(const CharString& chars);

  // Value of the first attribute named `name`; with bUpper the attribute
  // names are upper-cased before comparing (name is given in upper case).
  std::string sGetAttr(const StartElementEvent& event, const std::string& name, bool bUpper) const;
  std::wstring sGetAttr(const StartElementEvent& event, const std::wstring& name, bool bUpper) const;
  // Token text or joined CDATA chunks; in SGML mode "[name  ]" SDATA texts of
  // known entities become "&name;".
  std::string sGetAttrDataA(SGMLApplication::Attribute attr) const;
  std::wstring sGetAttrDataW(SGMLApplication::Attribute attr) const;

 protected:
  bool mbSGML;
  bool mbValidation = true;  // false: "will parse without validation" is ignored
  bool mbWide = false;

 private:
  // The kit keeps pointers to its arguments: every argument given lives here
  // (UTF-8, stable addresses) as long as the kit.
  std::list<std::string> mlsKitArgs;      // catalogues
  std::list<std::string> mlsAllowedDirs;  // search dirs, catalogue and document folders
  // The parser reads its environment when the kit is made.
  std::unique_ptr<ParserEventGeneratorKit> mpCKitOwner;

 protected:
  ParserEventGeneratorKit& mCKit;
  EventGenerator* mpCGenerator = nullptr;  // valid only inside Parse

 private:
  void AddKitOption(ParserEventGeneratorKit::OptionWithArg option, std::string utf8);
  void AllowFolder(const std::string& folder);
  void RunParse(const std::string& utf8File);

  bool mbPrologDeferred = false;  // the stored error waits for its second message
  std::unique_ptr<CVXExceptionA> mpCErrorA;
  std::unique_ptr<CVXExceptionW> mpCErrorW;
};

// Holds the process-wide parser lock for its life; with bXML also sets the
// parser's XML environment (SP_CHARSET_FIXED=YES, SP_ENCODING=XML) and
// clears it again before leaving the lock. A parser reads that environment
// when it is constructed: construct it while this object lives. Parsers that
// other threads construct meanwhile keep the plain environment.
class CParserEnviron {
 public:
  explicit CParserEnviron(bool bXML);
  ~CParserEnviron();
  CParserEnviron(const CParserEnviron&) = delete;
  CParserEnviron& operator=(const CParserEnviron&) = delete;

 private:
  static CCritSectObj gmCCrSecParser;
  CCritSect mCLock;
  bool mbXML;
};

// Frees the parser library's shared objects at program exit. The parser
// package here keeps its own process-wide objects; nothing is left to free,
// so the call is harmless any number of times.
void SP_ParserCleanUp();
