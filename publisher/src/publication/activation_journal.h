// The journal of a version's way into the output folder, not exported.
//
// A new version's packages and state folder reach the output folder before
// the publication database commits that version. The journal, written to the
// disk before the first of them, names the version and every change the run
// is about to make there; it goes when the run has committed and removed what
// it set aside. A run that finds a journal left by a run that ended half way
// (killed, or stopped by an error) makes the output agree with the database
// before it changes anything else: where the database holds that version the
// leftovers of its activation go, else the output goes back to the version
// the database holds.
#pragma once

#include <string>
#include <vector>

#include "publication/publication.h"
#include "win/types.h"

namespace pressel {
// What a run is about to change in the output folder for one version.
struct SActivationPlan {
  DWORD uVersion = 0;                  // the version the database will hold once committed
  std::wstring sCurrent;               // the state folder found at the start ("" when none)
  std::wstring sStaged;                // the staged folder ("" when nothing is staged)
  std::wstring sNext;                  // where the staged folder goes
  std::wstring sRenameFrom, sRenameTo; // a state folder renamed without staging (suspend, resume)
  std::vector<std::wstring> vsPackages;  // package files copied into "Packages"
};

// The journal's path in the output folder.
std::wstring sActivationJournalPath(const SPubOutput& out);
// Writes the journal durably; a leftover folder set aside by an earlier
// activation is deleted first, so that only this run's stands there. A
// journal that cannot be written ends the run (critical 36254) before it
// changes anything there.
void BeginActivation(const SPubOutput& out, const SActivationPlan& plan);
// Removes the journal of a run whose version was committed (or discarded with
// everything it had copied); nothing when there is none.
void EndActivation(const SPubOutput& out);
// At a run's start, with the version the database holds last for this
// publication: settles a journal left by an earlier run (Warn 36252 when the
// output went back, Info 36253 when the run is completed). True when the
// output folder was changed, so that its state must be found again.
bool oSettleActivation(const SPubOutput& out, DWORD committedVersion);
}  // namespace pressel
