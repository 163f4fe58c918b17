// The applicability of a module, its models, and the required persons'
// estimated times.
#include <cstdint>

#include "checks/check_shared.h"
#include "checks/check_steps.h"
#include "database/pub_writer_state.h"
#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "fundel/strings.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "pressel/run_query.h"
#include "tags/tag_applic.h"
#include "tags/tag_parts.h"
#include "tags/tag_proc.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"

// Converts each person's estimated time to minutes. An empty text leaves miMinutes as it was, and
// so does an unreadable one, which is reported.
void CMod::CheckReqPers(std::vector<CTagReqPers*>& persons) {
  for (CTagReqPers* person : persons) {
    if (person == nullptr) continue;
    const std::string text = sToString(person->msEstTime);
    if (text.empty()) continue;
    DWORD minutes = 0;
    if (pressel_checks::oReadEstMinutes(text, minutes))
      person->miMinutes = minutes > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<std::int32_t>(minutes);
    else
      rCGetMsgInst().Write(MSG_WARN, pressel_msg::kReqpersAttributeEsttimeDoesNot, text);
  }
}

void CMod::CheckApplic() { CheckApplic(pressel_checks::pModApplic(*this), pressel_checks::vModInlineApplics(*this)); }

// Checks the models of the module's own applicability first, then those of the inline ones. The
// flag given to oCheckModel selects the section name in the messages.
void CMod::CheckApplic(CTagApplic* status, const std::vector<CTagApplic*>& inlines) {
  CMessage& hub = rCGetMsgInst();
  if (status != nullptr)
    for (CTagModel* model : status->rvGetModels())
      if (model != nullptr) oCheckModel(model, false);
  for (CTagApplic* applic : inlines) {
    if (applic == nullptr) continue;
    // Without an ID the inline entry is only reported and its models are skipped. An entry that
    // has an ID but is not referenced is reported too, yet its models are still checked.
    if (applic->rsGetId().empty()) {
      hub.Write(MSG_WARN, pressel_msg::kInlineapplicsApplicWithoutID);
      continue;
    }
    if (applic->oIsStateUnused()) hub.Write(MSG_WARN, pressel_msg::kInlineapplicsApplicIDNotReferenced, applic->rsGetId());
    for (CTagModel* model : applic->rvGetModels())
      if (model != nullptr) oCheckModel(model, true);
  }
}

namespace pressel_check_applic {
// The only version among versions, NSNs, CSN references and identification
// numbers is "all" in any case.
bool oOnlyVersionAll(const CTagModel& model) {
  // The total of 1 rules out any NSN, CSN reference or identification number beside the version,
  // and the size test makes front() valid.
  return model.uCntVersOrIpc() == 1 && model.rvGetVersions().size() == 1 &&
         sToLower(model.rvGetVersions().front()->msVersion) == L"all";
}

// The level of the reference-level messages.
eMessageType eReferenceLevel(const CPubMainBase* run) {
  if (run == nullptr) return MSG_WARN;
  // The production server of PLV decides first, even for a check run. Elsewhere a check run raises
  // the level from a warning to Major.
  if (run->oIsMandantPLV() && run->oIsServerEnvProd()) return run->oIsEnvironZERAN() ? MSG_MAJOR : MSG_CRITICAL;
  return run->oIsCreaCHECK() ? MSG_MAJOR : MSG_WARN;
}
}  // namespace pressel_check_applic

// Checks one model and may change it: the name and its number are normalised, and errors found
// here mark it as defect. The result is true only for an empty name or a name whose kind does not
// suit the schema at reference level. Other errors set the defect state but leave the result
// false, so the two must not be taken for the same thing.
bool CMod::oCheckModel(CTagModel* model, bool isInline) {
  using namespace pressel_check_applic;
  if (model == nullptr) return false;
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = mpRun;
  const CPubDataSet* set = run != nullptr ? run->pCGetDataSet() : nullptr;
  const std::wstring section = isInline ? L"INLINEAPPLICS" : L"APPLIC";
  // Messages show a blank where the name is empty.
  const std::wstring modelText = model->rsGetModel().empty() ? std::wstring(L" ") : model->rsGetModel();
  const auto typeName = gmIPCItemNames.find(eTagModel);
  const std::wstring label = section + L": " + (typeName != gmIPCItemNames.end() ? typeName->second : std::wstring()) +
                             L" '" + model->rsGetModel() + L"'";
  const unsigned long major = CTag::uGetSchemaMajor(mpCFileHead);
  const bool wiring = eGetTypeTag() == 71;
  // This being true implies that set, and with it run, is not null; the uses of set below rely on
  // that.
  const bool referenceLevel = set != nullptr && !set->oIsApplClassic();
  const bool plv = run != nullptr && run->oIsMandantPLV();
  bool result = false;

  if (model->oHasApplType() && model->rsGetApplType().empty()) hub.Write(MSG_WARN, pressel_msg::kTYPEEmpty, section);
  const eMessageType level = eReferenceLevel(run);
  if (model->rsGetModel().empty()) {
    hub.Write(MSG_ERROR, pressel_msg::kModelEmpty, section);
    model->SetStateDefect();
    result = true;
  } else if (referenceLevel && major >= 2 && !wiring) {
    if (set->oHasApplModelAll1Both()) {
      // A filled ALL1 is reported only for PLV, an empty one for everybody.
      if (model->oHasEmptyAll1())
        hub.Write(level, pressel_msg::kModelInconsistentApplicInformationMissing, section, modelText);
      else if (plv)
        hub.Write(level, pressel_msg::kModelInconsistentApplicInformationRank, section, modelText);
    }
    if (set->oHasApplModelAll1Other() && model->oHasAll1() && oOnlyVersionAll(*model) &&
        !model->rvGetVersions().front()->mvSRanges.empty())
      hub.Write(level, pressel_msg::kModelExclusiveVersionAllMust, section, modelText);
    if (run != nullptr && run->oIsMandant(L"PLV_3.4.0") && model->oIsBezugsebene2() && !model->rvGetVersions().empty()) {
      hub.Write(MSG_ERROR, pressel_msg::kModelSubLevelMustNot, section, modelText);
      model->SetStateDefect();
    }
  }
  // The lookup uses the upper-case name, and the spelling of the table then replaces the one in
  // the module. This has to come before uGetModelInt is read, because the rules below go by the
  // number. A name not in the table keeps the number it had.
  const auto kind = gmApplicModelKinds.find(sToUpper(model->rsGetModel()));
  if (kind != gmApplicModelKinds.end()) {
    model->SetModel(kind->first);
    model->SetModelInt(kind->second);
  }
  const DWORD modelKind = model->uGetModelInt();
  // The two kinds have opposite rules: kind 1 must not have "all" as its sole entry, and kind 2
  // needs at least one entry.
  if (modelKind == 1 && oOnlyVersionAll(*model)) {
    hub.Write(MSG_ERROR, pressel_msg::kModelVersionAllNotAllowed, section, modelText);
    model->SetStateDefect();
  } else if (modelKind == 2 && model->uCntVersOrIpc() == 0) {
    hub.Write(MSG_ERROR, pressel_msg::kModelVersionMustDetailedSpecifications, section);
    model->SetStateDefect();
  }
  // The allowed kinds depend on the schema: 1 and 2 below major 2, and 16, 32, 256 and 512 from
  // there on. Kind 16 is thus an error under major 1 and passes under major 4.
  if (referenceLevel && !wiring) {
    if (major < 2 && modelKind != 1 && modelKind != 2) {
      hub.Write(MSG_ERROR, pressel_msg::kModelItMustALLVersion, section, modelText);
      model->SetStateDefect();
      result = true;
    } else if (major >= 2 && modelKind != 16 && modelKind != 32 && modelKind != 256 && modelKind != 512) {
      hub.Write(MSG_ERROR, pressel_msg::kModelItMustALL1ALL2, section, modelText);
      model->SetStateDefect();
      result = true;
    }
  }
  const IPubWriterState* writer = run != nullptr ? run->pCGetWriterState() : nullptr;
  const DWORD pubId = writer != nullptr ? writer->uGetPubID() : 0;
  for (const std::unique_ptr<CTagVersion>& version : model->rvGetVersions()) {
    const std::wstring versionText = version->msVersion.empty() ? std::wstring(L" ") : version->msVersion;
    if (version->msVersion.empty() && version->mvSRanges.empty() && plv && major == 2)
      hub.Write(MSG_WARN, pressel_msg::kModelEmptyVersionWithoutVersrank, section, modelText);
    for (const SRange& rank : version->mvSRanges) {
      std::int64_t low = 0;
      std::int64_t high = 0;
      // Both ends are read before either result is tested, so that a bad lower end does not keep
      // the upper one from being examined. The comparison is skipped unless both could be read.
      const bool lowOk = oIsAlnumOrReport(run, pubId, 36549, section, modelText, versionText, rank.msFrom, low);
      const bool highOk = oIsAlnumOrReport(run, pubId, 36550, section, modelText, versionText, rank.msTo, high);
      if (!lowOk || !highOk) {
        model->SetStateDefect();
        continue;
      }
      // A rank of more than 4 characters has all bits set.
      const bool inOrder = (low == -1 && high == -1) || static_cast<std::uint64_t>(low) <= static_cast<std::uint64_t>(high);
      // Compared as unsigned numbers, -1 is the highest value. A low of 5 with a high of -1 is
      // therefore in order, while a low of -1 with a high of 5 is reported.
      if (!inOrder) {
        hub.Write(MSG_ERROR, pressel_msg::kModelVersionVersrankFROMVersrank, section, modelText, versionText, rank.msFrom + L">" + rank.msTo);
        model->SetStateDefect();
      }
    }
  }
  // The parts references are checked at warning level, and what these calls return does not enter
  // the result.
  for (const std::unique_ptr<CTagCSNRef>& ref : model->rvGetCSNRefs())
    if (ref) ref->oCheckRefCSN(run, label, MSG_WARN, true);
  for (const std::unique_ptr<CTagNSN>& nsn : model->rvGetNSNs())
    if (nsn) nsn->oReportErrFlags(run, label, MSG_WARN);
  for (const std::unique_ptr<CTagIdentno>& identno : model->rvGetIdentNos())
    if (identno) identno->oCheckMfcPnr(run, label, false, false, true, major, MSG_WARN);
  return result;
}
