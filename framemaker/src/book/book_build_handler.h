// The second handler of the chain: reads the instructions that begin with
// "Fm" and the module attributes during a book's import into the book model.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "book/book_model.h"
#include "chain/conv_handler.h"

// Reads a page code's letters into a numbering method and style; values
// the code does not name stay unchanged.
void ParsePageCode(const std::string& code, int& method, int& style);
// ISO 8859-1 umlauts and sharp s to the host's codes, in place.
void ConvertUmlautsToHost(std::string& text);
// The console line of a failed import: which file, why, and that nothing
// was converted; German, or English for a book marked English.
struct SFdkImportFault;
std::string sImportFaultLine(const SFdkImportFault& fault, bool english);

// A new list component's file name: the "tmp" of a "tmp.fm" after the
// first character replaced by the code ("IVZ", "SIX", "VVZ", ...).
std::string sListFileName(const std::string& name, const std::string& code);

class CBookBuildHandler : public CConvHandler {
 public:
  SConvResult OnEvent(const SFdkEvent& event, FdkConvObj object) override;
  void SetRules(const CNodeList& rules) override;
  void EndConversion() override;
  bool oIsVerbose() const override { return moDebug; }
  bool oWantsPass1() const override { return true; }
  bool oWantsPass2() const override { return true; }
  bool oWantsPass3() const override;
  bool oWantsPostPass() const override { return false; }
  bool oTakesPass3Component(FdkObj book, FdkObj component) override;
  void BeginPass1(FdkObj book) override;
  void Pass1Component(FdkObj book, FdkObj component) override;
  void EndPass1(FdkObj book) override;
  void BeginPass2(FdkObj book) override;
  void Pass2Component(FdkObj book, FdkObj component, CFmDoc& document) override;
  void EndPass2(FdkObj book) override;
  void BeginPass3(FdkObj book) override;
  void Pass3Component(FdkObj book, FdkObj component, CFmDoc& document) override;
  void EndPass3(FdkObj book) override;

  // Numbering and generated lists.
  virtual void CreateGeneratedLists(FdkObj book, FdkObj component);
  // Chapter headings, variables and templates.
  virtual void MarkChapter(FdkObj book, FdkObj document, const CPageEntry* page);
  virtual void SetVariables(FdkObj book, FdkObj document);
  virtual void InsertChapterTitle(FdkObj book, FdkObj document, FdkObj element, const std::string& title,
                                  bool search);
  virtual FdkObj CreateListComponent(FdkObj book, FdkObj component, const CListEntry& entry,
                                     const std::vector<std::string>& tags);
  virtual void ImportTemplateFormats(FdkObj book, FdkObj document, const std::string& templateName);
  // The version list.
  virtual void CreateVersionList(FdkObj book, FdkObj component, const CListEntry& entry);
  virtual void FillVersionTable(FdkObj book, FdkObj component, FdkObj document);
  virtual void ReadTocNumbers();
  virtual bool SaveDocAs(FdkObj document, const std::string& path);
  virtual void ApplyNumbering(FdkObj book, FdkObj component, const SNumbering& numbering);
  virtual void UpdateBook(FdkObj book);
  void AddElementAttribute(FdkObj document, FdkObj element, const std::string& name, const std::string& value,
                           bool siblings);

  // Reads one instruction's text (after its first word); public for tests.
  void ReadInstruction(const std::string& instruction);

  // The import-wide settings.
  bool moSystem = false;
  bool moPublisher = false;
  bool moUpperCase = false;
  bool moLowerCase = false;
  bool moDebug = false;
  bool moS1000D = false;
  std::string msDtdName;
  std::string msLanguage;
  bool moEnglish = false;
  std::string msTemplateFolder;
  int miComponentCount = 0;
  int miCurrentLevel = -1;

  // What the passes fill: the first generated list, chapter and body
  // component, the list components, the table of contents' file name and
  // the count of components that are no modules.
  int miFirstList = -1;
  int miFirstChapter = -1;
  int miFirstBody = -1;
  FdkObj muTocComponent = 0, muTablesComponent = 0, muFiguresComponent = 0, muVersionsComponent = 0,
         muIndexComponent = 0;
  std::string msTocFile;
  int miNonModules = 0;

  std::unique_ptr<CBookNodeList> mpTitlePages, mpFrontPages, mpLists, mpChapters, mpModules, mpVariables;

 private:
  bool oFromSystem() const { return moSystem || moPublisher; }
  // An element or attribute name in the chosen form ("Chapter", "CHAPTER"
  // or "chapter").
  std::string sNameForm(const std::string& mixed) const;
  FdkObj uPlaceBefore(FdkObj book, FdkObj component) const;
  // A new component where the list goes, numbered as its entry, 525 := 1.
  FdkObj uNewListComponent(FdkObj book, FdkObj component, const CListEntry& entry);
  void ClearPassHandles();
  void ResetSettings();
  void ReadVariable(const std::string& instruction);
  void ReadBookInstruction(const std::string& instruction);
  void ReadModuleElement(const std::string& name, FdkConvObj object);
};
