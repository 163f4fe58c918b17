// The second handler of the chain: reads the instructions that begin with
// "Fm" and the module attributes during a book's import into the book model.
#pragma once

#include <memory>
#include <string>

#include "quillonfm/book_model.h"
#include "quillonfm/conv_handler.h"

// Reads a page code's letters into a numbering method and style; values
// the code does not name stay unchanged.
void ParsePageCode(const std::string& code, int& method, int& style);
// ISO 8859-1 umlauts and sharp s to the host's codes, in place.
void ConvertUmlautsToHost(std::string& text);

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

  std::unique_ptr<CBookNodeList> mpTitlePages, mpFrontPages, mpLists, mpChapters, mpModules, mpVariables;

 private:
  bool oFromSystem() const { return moSystem || moPublisher; }
  void ResetSettings();
  void ReadVariable(const std::string& instruction);
  void ReadBookInstruction(const std::string& instruction);
  void ReadModuleElement(const std::string& name, FdkConvObj object);
};
