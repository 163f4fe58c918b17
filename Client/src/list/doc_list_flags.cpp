#include "quillon/list/doc_list_flags.h"

#include "fundel/paths.h"
#include "junctor/name_checks.h"

namespace {

struct SRowTest {
  const CDocum& r;
  std::int32_t user;
  bool mine() const { return r.miCheckedOut != 0 && r.miCheckOutUser == user; }
  bool other() const { return r.miCheckedOut != 0 && r.miCheckOutUser != user; }
  bool free() const { return r.miCheckedOut == 0; }
  bool blocking() const { return r.miKind == 1 || r.miKind == 3 || r.miKind == 4; }
  bool locked() const { return (r.muStatus & CDocum::kLocked) != 0; }
  bool generated() const { return (r.muStatus & CDocum::kGenerated) != 0; }
  bool closed() const { return (r.muStatus & (CDocum::kReleased | CDocum::kInvalid)) != 0; }
  bool noted() const { return r.miNote != 0; }
  bool inActivity() const { return !r.msActivity.empty(); }
  bool temp() const { return (r.muCheckOutFlags & CDocum::kTempOnServer) != 0; }
  bool noTempCheckIn() const { return (r.muCheckOutFlags & CDocum::kNoTempCheckIn) != 0; }
};

std::uint8_t b(bool value) { return value ? 1 : 0; }

// Kinds 0 and 1.
std::uint8_t MainListFlags(const SFlagInputs& in, CommandFlags& f) {
  const auto n = in.mvRows.size();
  const std::int32_t d = in.mbDocuments ? in.mRights.miDocuments : in.mRights.miGraphics;
  const bool any = n >= 1;
  bool A = any, B = any, C = any, D = any, E = any, F = any, G = any, H = any, I = any, J = any, W = any;
  bool O = any;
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
    if (t.other() || (t.free() && (t.blocking() || t.locked() || t.closed()))) B = false;
    if (t.mine() || t.other() || (t.free() && (t.blocking() || t.locked() || t.closed()))) C = false;
    if (!t.mine()) D = false;
    if (t.mine() && t.noTempCheckIn()) E = false;
    if (t.mine() || t.free()) F = false;
    if ((t.other() && !t.noted()) || (n >= 2 && t.noted())) G = false;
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
        P = Q = R = false;
        if (oIsParsable(ext, static_cast<DWORD>(in.miProjectFlags))) {
          if (n == 1 && !(in.miProjectFlags & 2)) V = true;
          bool passed = true;
          if (dmcCheck && nameCheck && !oCheckValidDMCName(file)) {
            K = M = false;
            nameCheck = false;
            passed = false;
          }
          if (passed) {
            if (t.mine() || t.other() || t.blocking() || t.locked()) K = L = false;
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
          if (t.mine() || t.other() || t.blocking()) P = Q = N = false;
          if (t.locked()) P = Q = false;
          if (row->miSize == 0) N = false;
          if (n >= 2) R = false;
        }
      }
    }
    if (workflow) {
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
  bool u = false;
  if (in.meKind == eDocListDocuments && in.mbTocOpen && any)
    u = n != 1 || (in.mfnTocHasEntry && in.mfnTocHasEntry(in.mvRows.front()->miOriginalID));
  const std::int32_t toc = in.mRights.miToc;
  const bool one = n == 1;
  f[0] = b(d <= 5 && A);
  f[1] = b(d <= 4 && B && !executable);
  f[2] = b(d <= 2 && C);
  f[3] = b(d <= 2 && C);
  f[4] = b(d <= 3 && C);
  f[5] = b(d <= 4 && D);
  f[6] = b(d <= 4 && D && E);
  f[9] = b(d <= 4 && D);
  f[10] = b(d <= 5 && F);
  f[11] = b(any);
  f[12] = b(one && d <= 5);
  f[13] = b(one && d <= 5);
  f[14] = b(one && d <= 5 && (in.miOptions2 & 1));
  f[15] = b(G);
  f[16] = b(O);
  f[17] = b(d <= 5 && any);
  f[18] = b(d <= 5 && W);
  f[19] = b(d <= 5 && V);
  f[21] = b(d <= 5 && any);
  f[23] = b(in.mRights.miDocuments <= 5 && in.mRights.miGraphics <= 5 && any);
  f[24] = f[25] = b(any);
  const bool docs = in.meKind == eDocListDocuments;
  f[26] = b(docs && toc <= 5 && one);
  f[27] = b(docs && toc <= 5 && u && one);
  f[28] = b(docs && toc <= 4 && u);
  f[29] = b(d <= 1 && S);
  f[30] = b(d <= 5 && T);
  f[31] = b(d <= 5 && U);
  f[32] = b(d <= 1 && X);
  const int slaveBit = docs ? 2 : 4;
  f[33] = b(d <= 4 && any && (in.miOptions2 & slaveBit));
  f[34] = b(d <= 3 && H);
  f[35] = b(d <= 1 && I);
  f[36] = b(d <= 3 && N);
  f[37] = b(d <= 3 && R);
  f[38] = b(d <= 3 && K);
  f[39] = b(d <= 3 && L);
  f[40] = b(d <= 3 && P);
  f[41] = b(docs && J);
  f[42] = b(d <= 1 && Q);
  f[44] = b(d <= 5 && M);
  f[45] = b(d <= 1 && any);
  return f[23];
}

void VersionListFlags(const SFlagInputs& in, CommandFlags& f) {
  const auto n = in.mvRows.size();
  const std::int32_t d = in.mbDocuments ? in.mRights.miDocuments : in.mRights.miGraphics;
  f[11] = f[24] = f[25] = b(n >= 1);
  if (n == 0) return;
  bool deletable = true, unlockable = true;
  for (const CDocum* row : in.mvRows) {
    const SRowTest t{*row, in.miSessionUser};
    if (row->moIsCurrent || row->moIsDeactivated || row->moFlag4 || t.temp() || t.locked() || t.closed())
      deletable = false;
    if (!t.locked() && !t.closed()) unlockable = false;
  }
  const CDocum& first = *in.mvRows.front();
  const SRowTest t{first, in.miSessionUser};
  const bool one = n == 1;
  f[2] = b(d <= 2 && deletable);
  f[8] = b(one && !first.moIsCurrent && !first.moIsDeactivated && !first.moFlag4 && t.temp() &&
           first.miCheckOutUser == in.miSessionUser);
  if (n == 2) {
    const CDocum& second = *in.mvRows[1];
    auto fits = [](const CDocum& r) { return !r.moFlag4 && r.miCheckedOut == 0 && r.moIsCurrent; };
    f[20] = b((in.miOptions1 & 4) && d <= 1 && fits(first) && fits(second) && first.miLanguage != second.miLanguage &&
              first.miVersion != second.miVersion);
  }
  f[13] = b(d <= 5 && (n == 1 || n == 2));
  f[12] = b(one && d <= 5);
  bool read = one && d <= 5;
  if (read && first.miCheckedOut != 0 &&
      (first.miCheckOutUser == in.miSessionUser ||
       (!in.mRights.mbReviewWorkflowStatus && d >= 2 && t.temp() && !first.moIsCurrent)))
    read = false;
  f[0] = b(read);
  f[14] = b(one && d <= 5 && (in.miOptions2 & 1) && !(t.mine() && t.temp() && !first.moIsCurrent));
  f[17] = b(one && d <= 5);
  f[21] = b(d <= 5);
  f[35] = b(d <= 1 && unlockable);
}

void ReferenceListFlags(const SFlagInputs& in, CommandFlags& f) {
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
  f[11] = f[24] = f[25] = f[22] = b(any);
  f[0] = b(any && d <= 5 && !anyMine);
  f[43] = b(in.meKind == eDocListOldGraphicRefs && any && (in.miProjectFlags & 0x10000) && !blocked);
  f[12] = b(n == 1 && d <= 5);
  f[14] = b(n == 1 && d <= 5 && (in.miOptions2 & 1));
  f[21] = b(any && d <= 5);
  if (in.meKind == eDocListReferencedDocs && placeholder) f[0] = f[22] = f[24] = f[25] = 0;
}

}  // namespace

void ResetListAndTocFlags(CommandFlags& flags) {
  for (int i = 0; i < 46; ++i) flags[static_cast<std::size_t>(i)] = 0;
  for (int i = 49; i < 70; ++i) flags[static_cast<std::size_t>(i)] = 0;
}

std::uint8_t uListFlags(const SFlagInputs& in, CommandFlags& flags) {
  ResetListAndTocFlags(flags);
  switch (in.meKind) {
    case eDocListDocuments:
    case eDocListGraphics: return MainListFlags(in, flags);
    case eDocListVersions: VersionListFlags(in, flags); return 0;
    default: ReferenceListFlags(in, flags); return 0;
  }
}

void ReactivateListFlags(const SFlagInputs& in, CommandFlags& f) {
  ResetListAndTocFlags(f);
  const auto n = in.mvRows.size();
  for (int position : {0, 5, 6, 11, 21, 24, 25}) f[static_cast<std::size_t>(position)] = b(n >= 1);
  f[14] = b(n == 1 && (in.miOptions2 & 1));
}

void CheckedOutListFlags(const SFlagInputs& in, CommandFlags& f) {
  ResetListAndTocFlags(f);
  const auto n = in.mvRows.size();
  const bool allProjects = (in.muQueryFlags & 1) != 0;
  f[11] = f[24] = f[25] = b(n >= 1);
  f[22] = b(n >= 1 && !allProjects);
  f[13] = b(n == 1 && !allProjects);
  if (n == 0) return;
  bool edit = true, checkIn = true, tempCheckIn = true, undo = true, list = true, tempServer = false;
  for (const CDocum* row : in.mvRows) {
    const SRowTest t{*row, in.miSessionUser};
    const SUserRights* rights = in.mfnProjectRights ? in.mfnProjectRights(row->miProjectID) : &in.mRights;
    const std::int32_t level = rights ? (in.mbDocuments ? rights->miDocuments : rights->miGraphics) : 6;
    const bool copy = in.mfnWorkingCopyExists && in.mfnWorkingCopyExists(*row);
    if (!(level <= 4 && copy)) checkIn = tempCheckIn = false;
    if (level > 4) undo = false;
    if (level > 5) list = false;
    if (row->miCheckOutUser != in.miSessionUser) {
      checkIn = tempCheckIn = false;
      if (!in.mRights.mbAdministration && !(rights && rights->mbReviewWorkflowStatus)) undo = false;
      f[13] = 0;
    }
    if (t.temp() && n == 1) tempServer = true;
    if (t.noTempCheckIn()) tempCheckIn = false;
    if (!(level <= 4 && row->miCheckOutUser == in.miSessionUser)) edit = false;
  }
  f[1] = b(edit);
  f[5] = b(checkIn);
  f[6] = b(tempCheckIn);
  f[7] = b(tempServer);
  f[9] = b(undo);
  f[21] = b(list);
}
