// The module's making and its end: it owns its element objects, whose
// classes are complete here (and nowhere the element objects could include).
#include "module/mod.h"
#include "module/mod_kept_document.h"
#include "tags/tag_applic.h"
#include "tags/tag_figure.h"
#include "tags/tag_proc.h"
#include "tags/tag_refs.h"
#include "tags/tag_table.h"
#include "tags/tag_techrep.h"

CMod::CMod() = default;

CMod::~CMod() {
  delete mpCApplic;
  for (CTagElement* element : mvpCTagElements) delete element;
  mvpCTagElements.clear();
  for (auto& entry : mmapEntities) delete entry.second;
  mmapEntities.clear();
}
