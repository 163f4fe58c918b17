// The chain of conversion handlers that the structure library's reader
// hook drives: events in chain order, the rules at import begin, and the
// passes over a book's components at import end.
#pragma once

#include <memory>
#include <vector>

#include "chain/conv_handler.h"

class CNodeList;

class IConvRulesTarget {
 public:
  virtual ~IConvRulesTarget() = default;
  virtual void SetRules(const CNodeList& rules) = 0;
  virtual void EndConversion() = 0;
};

class CConvHandlerChain : public IConvRulesTarget {
 public:
  // Modes of the running import.
  static constexpr int kModeDocument = 0;
  static constexpr int kModeBook = 1;
  static constexpr int kModeNone = 2;

  CConvHandlerChain() = default;
  ~CConvHandlerChain() override = default;
  CConvHandlerChain(const CConvHandlerChain&) = delete;
  CConvHandlerChain& operator=(const CConvHandlerChain&) = delete;

  // Appends a handler (null is ignored); the chain owns it.
  void AddHandler(std::unique_ptr<CConvHandler> handler);
  FdkConvResult OnReaderEvent(const SFdkEvent& event, FdkConvObj object);
  // Reads the application's rules file and hands the rules to every handler.
  void LoadRules();
  void RunPass(int pass);
  void RunPostPass();
  void SetRules(const CNodeList& rules) override;
  void EndConversion() override;

  int iMode() const { return miMode; }
  bool oActive() const { return moActive; }
  FdkObj uImportedObject() const { return muImported; }
  CConvHandler* pFirst() const { return mpFirst; }

 private:
  bool oWanted(int pass) const;
  void OpenedComponentPass(int pass, FdkObj book, FdkObj component, CConvHandler* only);

  std::vector<std::unique_ptr<CConvHandler>> mvHandlers;  // owned, in chain order
  CConvHandler* mpFirst = nullptr;
  int miMode = kModeNone;
  bool moWantsPass1 = false, moWantsPass2 = false, moWantsPass3 = false, moWantsPostPass = false;
  FdkObj muImported = 0;
  bool moActive = false;
};

// The banner that opens every stage message on the console.
void PrintBanner();

// The plug-in's one chain; while it is null, imports run without handlers.
extern CConvHandlerChain* gpConvHandlerChain;
