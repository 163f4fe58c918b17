// The steps of the style and layout code that the run calls before they
// exist.
#include "run/run_steps.h"

#include "folivo/messages.h"

CPDFRenderBlock* FolivoPrepareMainBlock(CPDFRender&, const CXmlNode&) {
  FolivoStepNotBuilt("pCPrepareMainBlock");
  return nullptr;
}

void FolivoParseBody(CPDFRenderBlock*, const CXmlNode&) { FolivoStepNotBuilt("ParseBody"); }
