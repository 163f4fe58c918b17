// The steps of the style and layout code that the run calls before they
// exist.
#include "run/run_steps.h"

#include "folivo/messages.h"

void FolivoCssParse(CPDFMain&, const std::string&) { FolivoStepNotBuilt("CPDFCSS::Parse"); }

void FolivoCssClear(CPDFMain&) { FolivoStepNotBuilt("CPDFCSS::Clear"); }

void FolivoOutPageNums(CPDFObjBase*, double, const CPDFObjFont*, CPDFMain&) { FolivoStepNotBuilt("OutPageNums"); }

CPDFRenderBlock* FolivoPrepareMainBlock(CPDFRender&, const CXmlNode&) {
  FolivoStepNotBuilt("pCPrepareMainBlock");
  return nullptr;
}

void FolivoParseBody(CPDFRenderBlock*, const CXmlNode&) { FolivoStepNotBuilt("ParseBody"); }
