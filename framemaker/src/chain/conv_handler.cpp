// The base behaviour of a handler: hand the event on, take part in nothing.
#include "chain/conv_handler.h"

#include "fdk/structure_api.h"

SConvResult CConvHandler::OnWriterEvent(const SFdkEvent& event, FdkConvObj object) { return OnEvent(event, object); }

SConvResult CConvHandler::OnEvent(const SFdkEvent& event, FdkConvObj object) {
  if (mpNext != nullptr) return mpNext->OnEvent(event, object);
  return {1, iFdkDefaultReaderConversion(event, object)};
}

void CConvHandler::SetRules(const CNodeList&) {}
void CConvHandler::EndConversion() {}
bool CConvHandler::oIsVerbose() const { return false; }
bool CConvHandler::oWantsPass1() const { return false; }
bool CConvHandler::oWantsPass2() const { return false; }
bool CConvHandler::oWantsPass3() const { return false; }
bool CConvHandler::oWantsPostPass() const { return false; }
bool CConvHandler::oTakesPass3Component(FdkObj, FdkObj) { return false; }
void CConvHandler::BeginPass1(FdkObj) {}
void CConvHandler::BeginPass2(FdkObj) {}
void CConvHandler::BeginPass3(FdkObj) {}
void CConvHandler::Pass1Component(FdkObj, FdkObj) {}
void CConvHandler::Pass2Component(FdkObj, FdkObj, CFmDoc&) {}
void CConvHandler::Pass3Component(FdkObj, FdkObj, CFmDoc&) {}
void CConvHandler::PostPass(FdkObj, bool) {}
void CConvHandler::EndPass1(FdkObj) {}
void CConvHandler::EndPass2(FdkObj) {}
void CConvHandler::EndPass3(FdkObj) {}
