// The layout of a source's body, as the document run calls it.
#include "run/run_steps.h"

#include <memory>

#include "layout/operators.h"
#include "layout/render.h"

void FolivoLayoutBody(CPDFRender& render, const CXmlNode& element) {
  CPDFMasterBlock master;
  render.SetMaster(&master);
  std::unique_ptr<CPDFRenderBlock> block(render.pCPrepareMainBlock(element));
  block->ParseBody(element);
  block.reset();
  render.SetMaster(nullptr);
}
