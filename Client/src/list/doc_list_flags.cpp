/*
 * Works out which list commands are available for the marked rows and writes the answer as 0 or 1
 * into the caller's flag array. Each public function first clears the list and table-of-contents
 * ranges, so a flag that a branch doesn't set stays off. uListFlags then picks a helper by the
 * kind of list, while reactivation and checked-out lists have functions of their own. The helpers
 * typically start from an optimistic value, let single rows veto it, and combine the result with
 * the user's rights level, where a smaller number permits more. Nothing is kept between calls.
 */
#include "quillon/list/doc_list_flags.h"

#include "fundel/paths.h"
#include "junctor/name_checks.h"

namespace {

// Holds a reference to the row, so it must not outlive it. Exactly one of mine, other and free is
// true for a row: checked out by user 7, it is mine for session user 7 and other for user 8.
struct SRowTest {
  const CDocum& r;
  std::int32_t user;
  bool mine() const { return r.miCheckedOut != 0 && r.miCheckOutUser == user; }
  bool other() const { return r.miCheckedOut != 0 && r.miCheckOutUser != user; }
  bool free() const { return r.miCheckedOut == 0; }
  bool blocking() const { return r.miKind == 1 || r.miKind == 3 || r.miKind == 4; }
  bool locked() const { return (r.muStatus & CDocum::kLocked) != 0; }
  bool generated() const { return (r.muStatus & CDocum::kGenerated) != 0; }
  // Either bit is enough: a released row and an invalid row both count as closed.
  bool closed() const { return (r.muStatus & (CDocum::kReleased | CDocum::kInvalid)) != 0; }
  bool noted() const { return r.miNote != 0; }
  bool inActivity() const { return !r.msActivity.empty(); }
  bool temp() const { return (r.muCheckOutFlags & CDocum::kTempOnServer) != 0; }
  bool noTempCheckIn() const { return (r.muCheckOutFlags & CDocum::kNoTempCheckIn) != 0; }
};

std::uint8_t b(bool value) { return value ? 1 : 0; }

using V = eViewFlag;
// The flags by name.
struct SFlags {
  // A reference, so the helpers can take SFlags by value and still write to the caller's array.
  CommandFlags& mFlags;
  std::uint8_t& operator[](V flag) { return rFlag(mFlags, flag); }
};

// Kinds 0 and 1.
std::uint8_t MainListFlags(const SFlagInputs& in, SFlags f) {
  // Collects one bool for each command or group of commands in a single pass over the rows, then
  // joins them with the rights level at the end. Returns the kMarkReferences byte.
  const auto n = in.mvRows.size();
  const std::int32_t d = in.mbDocuments ? in.mRights.miDocuments : in.mRights.miGraphics;
  const bool any = n >= 1;
  // Starting from any rather than true keeps the commands off when nothing is marked, because the
  // loop then never runs.
  bool A = any, B = any, C = any, D = any, E = any, F = any, G = any, H = any, I = any, J = any, W = any;
  bool O = any;
  // Without this project bit, K to R stay false and the whole S1000D block in the loop is skipped.
  const bool s1000d = (in.miProjectFlags & 0x10000) != 0;
  // N (next issue) starts true only for graphics; a document sets it.
  bool K = any && s1000d, L = K, M = K, N = K && !in.mbDocuments, P = K, Q = K, R = K, V = false;
  const bool workflow = (in.miOptions1 & 16) != 0;
  bool S = any && workflow, T = S, U = S, X = S;
  bool executable = false;
  bool nameCheck = true;
  const bool dmcCheck = (in.miOptions1 & 128) != 0;
  for (const CDocum* row : in.mvRows) {
    const SRowTest t{*row, in.miSessionUser};
    if (t.mine()) A = false;
    // A row checked out by the user stays editable even if it is locked or closed; only free rows
    // are held to those tests.
    if (t.other() || (t.free() && (t.blocking() || t.locked() || t.closed()))) B = false;
    // Stricter than B: a checkout by anyone, the user included, rules out deleting, purging and
    // checking out.
    if (t.mine() || t.other() || (t.free() && (t.blocking() || t.locked() || t.closed()))) C = false;
    if (!t.mine()) D = false;
    if (t.mine() && t.noTempCheckIn()) E = false;
    if (t.mine() || t.free()) F = false;
    // A row checked out by someone else needs an existing note. With two or more rows, one noted
    // row is enough to turn the command off.
    if ((t.other() && !t.noted()) || (n >= 2 && t.noted())) G = false;
    // Unlike C, this lets released and invalid rows through, so they can still be locked.
    if (t.mine() || t.other() || (t.free() && (t.blocking() || t.locked()))) H = false;
    if (t.mine() || t.other() || (t.free() && !t.locked())) I = false;
    if (t.mine() || t.other() || (t.free() && t.blocking())) J = false;
    if (t.mine()) W = false;
    if (!t.noted()) O = false;
    if (oIsExecutable(row->msFileName)) executable = true;
    if (s1000d) {
      std::wstring name, ext;
      SplitPath(row->msFileName, nullptr, &name, &ext);
      const std::wstring file = ext.empty() ? name : name + L"." + ext;
      if (in.mbDocuments) {
        // A document row switches these three off whatever its state, so they can only come on in
        // a graphics list.
        P = Q = R = false;
        if (oIsParsable(ext, static_cast<DWORD>(in.miProjectFlags))) {
          if (n == 1 && !(in.miProjectFlags & 2)) V = true;
          bool passed = true;
          // Once a name has failed, K and M are settled, so later rows skip the name test and go
          // straight to the state tests.
          if (dmcCheck && nameCheck && !oCheckValidDMCName(file)) {
            K = M = false;
            nameCheck = false;
            passed = false;
          }
          if (passed) {
            if (t.mine() || t.other() || t.blocking() || t.locked()) K = L = false;
            // N works the other way round from its neighbours: it starts false for documents, and
            // one locked or closed row turns it on.
            if (t.locked() || t.closed()) N = true;
            if (t.generated()) J = false;
          }
        } else {
          K = L = M = false;
          nameCheck = false;
        }
      } else {
        K = L = M = false;
        bool passed = true;
        if (nameCheck && !oCheckValidICNName(file)) {
          N = P = Q = R = false;
          nameCheck = false;
          passed = false;
        }
        if (passed) {
          // R isn't touched by the row's state; for graphics only a bad name or a second marked
          // row clears it.
          if (t.mine() || t.other() || t.blocking()) P = Q = N = false;
          if (t.locked()) P = Q = false;
          // An empty graphic can't get a next issue, although stacking remains possible.
          if (row->miSize == 0) N = false;
          if (n >= 2) R = false;
        }
      }
    }
    if (workflow) {
      // Starting a workflow needs rows outside any activity, the other three commands need rows
      // inside one. A free, unlocked row of kind 3 in an activity keeps T and X but loses S and,
      // being blocking, U.
      if (t.inActivity()) {
        S = false;
        if (row->miKind != 3) T = false;
        if (t.mine() || t.other()) U = X = false;
        else {
          if (t.blocking()) U = false;
          if (t.locked()) X = false;
        }
      } else {
        T = U = X = false;
        if (t.mine() || t.other() || t.locked()) S = false;
      }
    }
  }
  // Without S1000D commands a documents list still offers the data-module view.
  if (!s1000d && in.mbDocuments && n == 1) {
    std::wstring name, ext;
    SplitPath(in.mvRows.front()->msFileName, nullptr, &name, &ext);
    if (oIsParsable(ext, static_cast<DWORD>(in.miProjectFlags)) && !(in.miProjectFlags & 2)) V = true;
  }
  // One row must have an entry in the open table of contents, and a missing callback counts as no
  // entry. Several rows pass unchecked: with three marked, removing is offered at level 4, while
  // marking still needs exactly one.
  bool u = false;
  if (in.meKind == eDocListDocuments && in.mbTocOpen && any)
    u = n != 1 || (in.mfnTocHasEntry && in.mfnTocHasEntry(in.mvRows.front()->miOriginalID));
  const std::int32_t toc = in.mRights.miToc;
  const bool one = n == 1;
  f[V::kRead] = b(d <= 5 && A);
  f[V::kEdit] = b(d <= 4 && B && !executable);
  f[V::kDelete] = b(d <= 2 && C);
  f[V::kPurge] = b(d <= 2 && C);
  f[V::kCheckOut] = b(d <= 3 && C);
  f[V::kCheckIn] = b(d <= 4 && D);
  f[V::kTempCheckIn] = b(d <= 4 && D && E);
  f[V::kUndoCheckOut] = b(d <= 4 && D);
  f[V::kNotificationAtCheckIn] = b(d <= 5 && F);
  f[V::kAnyMarked] = b(any);
  f[V::kOneMarked] = b(one && d <= 5);
  f[V::kCompare] = b(one && d <= 5);
  f[V::kAttachments] = b(one && d <= 5 && (in.miOptions2 & 1));
  f[V::kNote] = b(G);
  f[V::kExportNotes] = b(O);
  f[V::kExport] = b(d <= 5 && any);
  f[V::kWriteCache] = b(d <= 5 && W);
  f[V::kDataModuleView] = b(d <= 5 && V);
  f[V::kListOfFiles] = b(d <= 5 && any);
  // Looks at both levels, not just d, so a user without read rights to graphics doesn't get it in
  // a documents list either.
  f[V::kMarkReferences] = b(in.mRights.miDocuments <= 5 && in.mRights.miGraphics <= 5 && any);
  f[V::kMetadata] = f[V::kProperties] = b(any);
  const bool docs = in.meKind == eDocListDocuments;
  f[V::kTocReferenceList] = b(docs && toc <= 5 && one);
  f[V::kMarkDocumentAttachment] = b(docs && toc <= 5 && u && one);
  f[V::kRemoveDocumentAttachment] = b(docs && toc <= 4 && u);
  f[V::kWorkflowStart] = b(d <= 1 && S);
  f[V::kAcceptActivity] = b(d <= 5 && T);
  f[V::kPassOnActivity] = b(d <= 5 && U);
  f[V::kCancelActivity] = b(d <= 1 && X);
  // The option bit differs by list: 2 for documents, 4 for graphics.
  const int slaveBit = docs ? 2 : 4;
  f[V::kUpdateSlaves] = b(d <= 4 && any && (in.miOptions2 & slaveBit));
  f[V::kLock] = b(d <= 3 && H);
  f[V::kUnlock] = b(d <= 1 && I);
  f[V::kNextIssue] = b(d <= 3 && N);
  f[V::kNewGraphicWithIcn] = b(d <= 3 && R);
  f[V::kChangeQuality] = b(d <= 3 && K);
  f[V::kChangeIssueData] = b(d <= 3 && L);
  f[V::kStackVersions] = b(d <= 3 && P);
  // The one row-dependent command here besides the notes that has no rights level in its
  // condition.
  f[V::kChangeStatus] = b(docs && J);
  f[V::kUnstackVersions] = b(d <= 1 && Q);
  f[V::kMissingReferences] = b(d <= 5 && M);
  f[V::kCreateLabel] = b(d <= 1 && any);
  return f[V::kMarkReferences];
}

void VersionListFlags(const SFlagInputs& in, SFlags f) {
  const auto n = in.mvRows.size();
  const std::int32_t d = in.mbDocuments ? in.mRights.miDocuments : in.mRights.miGraphics;
  f[V::kAnyMarked] = f[V::kMetadata] = f[V::kProperties] = b(n >= 1);
  // The code below reads the front row, so an empty selection has to leave here; the remaining
  // flags keep their cleared state.
  if (n == 0) return;
  bool deletable = true, unlockable = true;
  for (const CDocum* row : in.mvRows) {
    const SRowTest t{*row, in.miSessionUser};
    if (row->moIsCurrent || row->moIsDeactivated || row->moFlag4 || t.temp() || t.locked() || t.closed())
      deletable = false;
    // Each marked row must be locked or closed; a single open one turns unlocking off.
    if (!t.locked() && !t.closed()) unlockable = false;
  }
  const CDocum& first = *in.mvRows.front();
  const SRowTest t{first, in.miSessionUser};
  const bool one = n == 1;
  f[V::kDelete] = b(d <= 2 && deletable);
  f[V::kLoadTemporaryVersion] = b(one && !first.moIsCurrent && !first.moIsDeactivated && !first.moFlag4 && t.temp() &&
           first.miCheckOutUser == in.miSessionUser);
  if (n == 2) {
    const CDocum& second = *in.mvRows[1];
    auto fits = [](const CDocum& r) { return !r.moFlag4 && r.miCheckedOut == 0 && r.moIsCurrent; };
    // The two rows must both be current and checked in, and differ in language and in version.
    // Language 1 at version 3 with language 2 at version 4 qualifies; with both at version 3 the
    // flag stays 0.
    f[V::kSynchronizeLanguages] = b((in.miOptions1 & 4) && d <= 1 && fits(first) && fits(second) &&
                                    first.miLanguage != second.miLanguage && first.miVersion != second.miVersion);
  }
  f[V::kCompare] = b(d <= 5 && (n == 1 || n == 2));
  f[V::kOneMarked] = b(one && d <= 5);
  bool read = one && d <= 5;
  // Someone else's temporary, non-current version can be read only with the review right or at
  // level 1 or lower. At level 3 without that right, the flag goes off.
  if (read && first.miCheckedOut != 0 &&
      (first.miCheckOutUser == in.miSessionUser ||
       (!in.mRights.mbReviewWorkflowStatus && d >= 2 && t.temp() && !first.moIsCurrent)))
    read = false;
  f[V::kRead] = b(read);
  f[V::kAttachments] = b(one && d <= 5 && (in.miOptions2 & 1) && !(t.mine() && t.temp() && !first.moIsCurrent));
  f[V::kExport] = b(one && d <= 5);
  f[V::kListOfFiles] = b(d <= 5);
  f[V::kUnlock] = b(d <= 1 && unlockable);
}

void ReferenceListFlags(const SFlagInputs& in, SFlags f) {
  const auto n = in.mvRows.size();
  const std::int32_t d = in.mbDocuments ? in.mRights.miDocuments : in.mRights.miGraphics;
  const bool any = n >= 1;
  bool anyMine = false, blocked = false, placeholder = false;
  for (const CDocum* row : in.mvRows) {
    const SRowTest t{*row, in.miSessionUser};
    anyMine = anyMine || t.mine();
    blocked = blocked || row->miCheckedOut != 0 || t.blocking() || t.locked();
    placeholder = placeholder || row->miFileID < 0;
  }
  f[V::kAnyMarked] = f[V::kMetadata] = f[V::kProperties] = f[V::kMarkDocumentsGraphics] = b(any);
  f[V::kRead] = b(any && d <= 5 && !anyMine);
  f[V::kUpdateGraphicRefs] = b(in.meKind == eDocListOldGraphicRefs && any && (in.miProjectFlags & 0x10000) && !blocked);
  f[V::kOneMarked] = b(n == 1 && d <= 5);
  f[V::kAttachments] = b(n == 1 && d <= 5 && (in.miOptions2 & 1));
  f[V::kListOfFiles] = b(any && d <= 5);
  // Has to come last, since it overrides values set above. A negative file ID marks a placeholder,
  // and one such row is enough.
  if (in.meKind == eDocListReferencedDocs && placeholder)
    f[V::kRead] = f[V::kMarkDocumentsGraphics] = f[V::kMetadata] = f[V::kProperties] = 0;
}

}  // namespace

void ResetListAndTocFlags(CommandFlags& flags) {
  ClearFlags(flags, V::kList, V::kListEnd);
  ClearFlags(flags, V::kToc, V::kTocEnd);
}

// The result is non-zero only for the documents and graphics lists, where it repeats
// kMarkReferences; other kinds return 0.
std::uint8_t uListFlags(const SFlagInputs& in, CommandFlags& flags) {
  ResetListAndTocFlags(flags);
  switch (in.meKind) {
    case eDocListDocuments:
    case eDocListGraphics: return MainListFlags(in, SFlags{flags});
    case eDocListVersions: VersionListFlags(in, SFlags{flags}); return 0;
    default: ReferenceListFlags(in, SFlags{flags}); return 0;
  }
}

// Depends on the number of rows alone; neither rights nor row state are looked at here.
void ReactivateListFlags(const SFlagInputs& in, CommandFlags& flags) {
  ResetListAndTocFlags(flags);
  SFlags f{flags};
  const auto n = in.mvRows.size();
  for (V flag : {V::kRead, V::kCheckIn, V::kTempCheckIn, V::kAnyMarked, V::kListOfFiles, V::kMetadata, V::kProperties})
    f[flag] = b(n >= 1);
  f[V::kAttachments] = b(n == 1 && (in.miOptions2 & 1));
}

void CheckedOutListFlags(const SFlagInputs& in, CommandFlags& flags) {
  ResetListAndTocFlags(flags);
  SFlags f{flags};
  const auto n = in.mvRows.size();
  const bool allProjects = (in.muQueryFlags & 1) != 0;
  f[V::kAnyMarked] = f[V::kMetadata] = f[V::kProperties] = b(n >= 1);
  f[V::kMarkDocumentsGraphics] = b(n >= 1 && !allProjects);
  f[V::kCompare] = b(n == 1 && !allProjects);
  if (n == 0) return;
  bool edit = true, checkIn = true, tempCheckIn = true, undo = true, list = true, tempServer = false;
  for (const CDocum* row : in.mvRows) {
    const SRowTest t{*row, in.miSessionUser};
    // Rows may belong to different projects, so rights are looked up for each row. Without a
    // lookup function the session's rights apply.
    const SUserRights* rights = in.mfnProjectRights ? in.mfnProjectRights(row->miProjectID) : &in.mRights;
    // Level 6 lies above each limit tested below, so a project without rights disables the
    // commands that depend on the level.
    const std::int32_t level = rights ? (in.mbDocuments ? rights->miDocuments : rights->miGraphics) : 6;
    // Without the callback a row counts as having no working copy, which rules out both kinds of
    // check-in.
    const bool copy = in.mfnWorkingCopyExists && in.mfnWorkingCopyExists(*row);
    if (!(level <= 4 && copy)) checkIn = tempCheckIn = false;
    if (level > 4) undo = false;
    if (level > 5) list = false;
    if (row->miCheckOutUser != in.miSessionUser) {
      checkIn = tempCheckIn = false;
      // Undoing another user's checkout takes the administration right of the session or the
      // review right in the row's project, in addition to the level test above.
      if (!in.mRights.mbAdministration && !(rights && rights->mbReviewWorkflowStatus)) undo = false;
      // Written directly because kCompare was already set before the loop.
      f[V::kCompare] = 0;
    }
    if (t.temp() && n == 1) tempServer = true;
    if (t.noTempCheckIn()) tempCheckIn = false;
    if (!(level <= 4 && row->miCheckOutUser == in.miSessionUser)) edit = false;
  }
  f[V::kEdit] = b(edit);
  f[V::kCheckIn] = b(checkIn);
  f[V::kTempCheckIn] = b(tempCheckIn);
  f[V::kCheckInTempServerVersion] = b(tempServer);
  f[V::kUndoCheckOut] = b(undo);
  f[V::kListOfFiles] = b(list);
}
