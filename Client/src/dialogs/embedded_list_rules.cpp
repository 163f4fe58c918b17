// Kinds and flags of the reactivate and checked-out files dialogs.
#include "quillon/dialogs/embedded_list_rules.h"

namespace quillon {

namespace {

constexpr std::int32_t kEditLevel = 4;

}  // namespace

bool& roReactivateDocuments() {
  static bool documents = true;
  return documents;
}

bool& roCheckoutsDocuments() {
  static bool documents = true;
  return documents;
}

bool oReactivateKindByRights(const SUserRights& rights, bool& documents) {
  bool enabled = true;
  if (rights.miDocuments > kEditLevel) {
    documents = false;
    enabled = false;
  }
  if (rights.miGraphics > kEditLevel) {
    documents = true;
    enabled = false;
  }
  return enabled;
}

std::uint32_t uCheckoutQueryFlags(bool allProjects, bool onlyMine) {
  return (allProjects ? kQueryAllProjects : 0) | (onlyMine ? kQueryOnlyMine : 0);
}

bool oCheckoutsKind(const bool* activeListDocuments) { return activeListDocuments ? *activeListDocuments : true; }

}  // namespace quillon
