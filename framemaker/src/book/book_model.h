// The model of an imported book that the book builder reads from the
// instructions: pages, generated lists, chapters, modules and variables,
// each with the numbering its component gets.
#pragma once

#include <string>

#include "rules/node_list.h"

// Numbering methods and styles as handed to the host.
constexpr int kNumberContinue = 1;
constexpr int kNumberRestart = 2;
constexpr int kNumberSame = 3;
constexpr int kStyleNumeric = 0;
constexpr int kStyleRomanUpper = 1;
constexpr int kStyleRomanLower = 2;
constexpr int kStyleLettersUpper = 3;
constexpr int kStyleLettersLower = 4;
constexpr int kStyleCustom = 11;
constexpr int kStyleNone = -1;

struct SNumbering {
  int iFirstMethod = kNumberSame;
  int iFirstStyle = kStyleNone;
  std::string sFirstText;
  int iSecondMethod = kNumberSame;
  int iSecondStyle = kStyleNone;
  std::string sSecondText;
  int iPageMethod = kNumberContinue;
  int iPageStyle = kStyleNone;
  bool operator==(const SNumbering&) const = default;
};

// Generated list types.
constexpr int kListContents = 1;
constexpr int kListTables = 2;
constexpr int kListFigures = 3;
constexpr int kListVersions = 4;
constexpr int kListIndex = 5;

class CPageEntry : public CNode {
 public:
  int miNumber = 0;
  std::string msFile;
  SNumbering mNumbering;
};

class CListEntry : public CNode {
 public:
  int miNumber = 0;
  int miType = 0;
  std::string msFile;
  SNumbering mNumbering;
};

class CChapterEntry : public CNode {
 public:
  int miNumber = 0;
  std::string msName;
  int miLevel = 0;
  SNumbering mNumbering;
};

class CModuleEntry : public CNode {
 public:
  int miNumber = 0;
  int miLevel = 0;
  std::string msIdent;
  std::string msIssueNumber = "001";
  std::string msIssueType = "new";
  std::string msYear, msMonth, msDay;
  std::string msTocNumber;  // its number in the table of contents
  std::string msTitle;
  // Year, month and day in a pattern of three "%s", at most 99 characters;
  // "" while a part is unset.
  std::string sFormatDate(const char* pattern) const;
};

class CVariableEntry : public CNode {
 public:
  std::string msName;
  std::string msValue;
};

// A list of one kind of entry; a finder works only on a list of its kind.
class CBookNodeList : public CNodeList {
 public:
  enum eKind { ePages = 0, eChapters = 1, eLists = 2, eModules = 3, eVariables = 4 };
  explicit CBookNodeList(eKind kind) : meKind(kind) {}
  eKind eGetKind() const { return meKind; }

  // The entry with the number; with `orPrevious`, when there is none, the
  // entry before the first with a greater number, or the last.
  CPageEntry* pFindPage(int number, bool orPrevious) const;
  CChapterEntry* pFindChapter(int number, bool orPrevious) const;
  // The first entry's number, -1 when empty (chapters and lists).
  int iFirstNumber() const;
  // The file name of the first list of the type, "" when none.
  std::string sFindListFile(int type) const;
  CModuleEntry* pFindModule(int number) const;
  // Exact ident; an empty ident finds nothing.
  CModuleEntry* pFindModuleByIdent(const std::string& ident) const;

 private:
  template <class T>
  T* pFindNumbered(int number, bool orPrevious) const;
  eKind meKind;
};
