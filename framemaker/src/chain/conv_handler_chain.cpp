// Event dispatch through the handlers, rules loading and the passes.
#include "chain/conv_handler_chain.h"

#include "doc/fm_doc.h"
#include "fdk/host_api.h"
#include "fdk/structure_api.h"
#include "rules/rules_reader.h"

CConvHandlerChain* gpConvHandlerChain = nullptr;

namespace {

template <class F>
bool oFirstTrue(CConvHandler* first, F ask) {
  for (CConvHandler* handler = first; handler != nullptr; handler = handler->pNext())
    if (ask(*handler)) return true;
  return false;
}

void PrintVerboseLine(const CConvHandler& handler, FdkObj component) {
  if (handler.oIsVerbose()) FdkPrintf(" - %s\n", sFdkGetString(component, kFdkPropFileName).c_str());
}

}  // namespace

void CConvHandlerChain::AddHandler(std::unique_ptr<CConvHandler> handler) {
  if (!handler) return;
  if (mvHandlers.empty())
    mpFirst = handler.get();
  else
    mvHandlers.back()->mpNext = handler.get();
  mvHandlers.push_back(std::move(handler));
}

FdkConvResult CConvHandlerChain::OnReaderEvent(const SFdkEvent& event, FdkConvObj object) {
  if (mpFirst == nullptr) return iFdkDefaultReaderConversion(event, object);
  switch (event.iKind) {
    case kFdkReaderBegin:
      moActive = false;
      moWantsPass1 = oFirstTrue(mpFirst, [](const CConvHandler& h) { return h.oWantsPass1(); });
      moWantsPass2 = oFirstTrue(mpFirst, [](const CConvHandler& h) { return h.oWantsPass2(); });
      moWantsPass3 = oFirstTrue(mpFirst, [](const CConvHandler& h) { return h.oWantsPass3(); });
      moWantsPostPass = oFirstTrue(mpFirst, [](const CConvHandler& h) { return h.oWantsPostPass(); });
      miMode = kModeNone;
      break;
    case kFdkBookBegin:
      miMode = kModeBook;
      moActive = true;
      break;
    case kFdkComponentBegin:
      moActive = true;
      break;
    case kFdkDocumentBegin:
      miMode = kModeDocument;
      moActive = true;
      break;
    default:
      break;
  }
  FdkConvResult result = 0;
  if (event.iKind != kFdkInstruction || moActive) result = mpFirst->OnEvent(event, object).iResult;
  switch (event.iKind) {
    case kFdkBookBegin:
      if (moWantsPass1 && miMode == kModeBook) muImported = uFdkConvObjHostObject(object);
      break;
    case kFdkBookEnd:
      moActive = false;
      moWantsPass3 = oFirstTrue(mpFirst, [](const CConvHandler& h) { return h.oWantsPass3(); });
      break;
    case kFdkComponentEnd:
    case kFdkDocumentEnd:
      if (miMode == kModeDocument) moActive = false;
      break;
    case kFdkDocumentBegin:
      if (moWantsPass1 && miMode == kModeDocument) {
        FdkConvObj current = uFdkCurrentConvObj(kFdkConvDocument);
        if (current == 0) current = uFdkCurrentConvObj(kFdkConvComponent);
        muImported = uFdkConvObjHostObject(current);
      }
      break;
    default:
      break;
  }
  return result;
}

void CConvHandlerChain::LoadRules() {
  CNodeList rules;
  if (!ReadRulesFile(sFdkRulesFile(), rules)) FdkAlert("The read/write rules file could not be opened", 3);
  SetRules(rules);
}

bool CConvHandlerChain::oWanted(int pass) const {
  return pass == 1 ? moWantsPass1 : pass == 2 ? moWantsPass2 : pass == 3 && moWantsPass3;
}

void CConvHandlerChain::OpenedComponentPass(int pass, FdkObj book, FdkObj component, CConvHandler* only) {
  CFmDoc document;
  if (!document.oOpen(sFdkGetString(component, kFdkPropFileName), 0, 0, 0, 0)) return;
  for (CConvHandler* handler = mpFirst; handler != nullptr; handler = handler->pNext()) {
    if (only != nullptr && handler != only) continue;
    if (pass == 2) {
      PrintVerboseLine(*handler, component);
      handler->Pass2Component(book, component, document);
    } else {
      handler->Pass3Component(book, component, document);
    }
  }
  FdkSetInt(component, kFdkPropComponentFlag, 0);
  document.oSave(nullptr);
  document.Close();
}

void CConvHandlerChain::RunPass(int pass) {
  if (miMode == kModeNone || miMode == kModeDocument || !oWanted(pass)) return;
  const FdkObj book = muImported;
  for (CConvHandler* handler = mpFirst; handler != nullptr; handler = handler->pNext()) {
    if (pass == 1) handler->BeginPass1(book);
    if (pass == 2) handler->BeginPass2(book);
    if (pass == 3) handler->BeginPass3(book);
  }
  for (FdkObj component = uFdkGetId(book, kFdkPropFirstComponent); component != 0;
       component = uFdkGetId(component, kFdkPropNextComponent)) {
    if (pass == 1) {
      for (CConvHandler* handler = mpFirst; handler != nullptr; handler = handler->pNext()) {
        PrintVerboseLine(*handler, component);
        handler->Pass1Component(book, component);
      }
    } else if (pass == 2) {
      OpenedComponentPass(2, book, component, nullptr);
    } else {
      for (CConvHandler* handler = mpFirst; handler != nullptr; handler = handler->pNext()) {
        if (!handler->oTakesPass3Component(book, component)) continue;
        PrintVerboseLine(*handler, component);
        OpenedComponentPass(3, book, component, handler);
      }
    }
  }
  for (CConvHandler* handler = mpFirst; handler != nullptr; handler = handler->pNext()) {
    if (pass == 1) handler->EndPass1(book);
    if (pass == 2) handler->EndPass2(book);
    if (pass == 3) handler->EndPass3(book);
  }
  FdkSetString(book, kFdkPropStatusLine, "Konvertierung beendet\n");
}

void CConvHandlerChain::RunPostPass() {
  if (!moWantsPostPass || miMode == kModeNone) return;
  for (CConvHandler* handler = mpFirst; handler != nullptr; handler = handler->pNext())
    handler->PostPass(muImported, miMode == kModeBook);
}

void CConvHandlerChain::SetRules(const CNodeList& rules) {
  for (CConvHandler* handler = mpFirst; handler != nullptr; handler = handler->pNext()) handler->SetRules(rules);
}

void CConvHandlerChain::EndConversion() {
  for (CConvHandler* handler = mpFirst; handler != nullptr; handler = handler->pNext()) handler->EndConversion();
}
