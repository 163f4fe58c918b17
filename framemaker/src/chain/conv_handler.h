// A handler of the conversion chain: sees every import event, may swallow
// it, and takes part in the passes over a book's components.
#pragma once

#include "fdk/types.h"

class CFmDoc;
class CNodeList;

// The handled flag and the conversion result; (0, 0) swallows an event.
struct SConvResult {
  int iHandled = 0;
  FdkConvResult iResult = 0;
  bool operator==(const SConvResult&) const = default;
};

class CConvHandler {
 public:
  virtual ~CConvHandler() = default;
  // Does what OnEvent does.
  virtual SConvResult OnWriterEvent(const SFdkEvent& event, FdkConvObj object);
  // Hands the event to the next handler; the last runs the default
  // conversion and answers (1, its result).
  virtual SConvResult OnEvent(const SFdkEvent& event, FdkConvObj object);
  virtual void SetRules(const CNodeList& rules);
  virtual void EndConversion();
  virtual bool oIsVerbose() const;
  virtual bool oWantsPass1() const;
  virtual bool oWantsPass2() const;
  virtual bool oWantsPass3() const;
  virtual bool oWantsPostPass() const;
  virtual bool oTakesPass3Component(FdkObj book, FdkObj component);
  virtual void BeginPass1(FdkObj book);
  virtual void BeginPass2(FdkObj book);
  virtual void BeginPass3(FdkObj book);
  virtual void Pass1Component(FdkObj book, FdkObj component);
  virtual void Pass2Component(FdkObj book, FdkObj component, CFmDoc& document);
  virtual void Pass3Component(FdkObj book, FdkObj component, CFmDoc& document);
  virtual void PostPass(FdkObj imported, bool book);
  virtual void EndPass1(FdkObj book);
  virtual void EndPass2(FdkObj book);
  virtual void EndPass3(FdkObj book);

  CConvHandler* pNext() const { return mpNext; }

 private:
  friend class CConvHandlerChain;
  CConvHandler* mpNext = nullptr;
};
