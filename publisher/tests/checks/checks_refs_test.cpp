// The reference checks: cross references inside a module, references to
// other modules and their status list, warnings and cautions, repository
// items and catalogue sequence numbers.
#include <gtest/gtest.h>

#include "checks/checks_parsed.h"
#include "dataset/data_set.h"
#include "tags/tag_figure.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"

namespace checks_refs_test {
using checks_test::CCheckListener;
using checks_test::CCheckMod;
using checks_test::SMsg;
using checks_test::SStatusText;

// Builds small modules and reference elements from XML text, passes them to the reference checks
// and compares messages, link states and recorded corrections with fixed expectations. References
// to data modules come from rRef, which sets the target by hand, so the tests cover the checks and
// not the search for a target. The fixture owns the modules, documents and these references,
// because the checks take them as raw pointers. Each listener is created after the parsing it must
// not see, just before the checks it observes. The order of the references matters, as the
// expected messages are compared as a sequence.
class ChecksRefs : public checks_test::ChecksParsedTest {
 protected:
  // A reference of the module to the code's module (2.3 form), with its title.
  CTagRexDM& rRef(CMod& module, CMod* target, const std::string& techname, const std::string& fragment = "",
                  const std::string& modelic = "AJ") {
    mvDocs.push_back(CXmlDocument::create());
    // With the default modelic the code equals the one sStatusModule writes by default, so all
    // such references share one key; 'ZZ' or 'QQ' gives a key of its own. An empty fragment leaves
    // out the target attribute, and an empty techname leaves out the whole dmtitle. The values are
    // inserted unescaped, so they must not contain markup characters.
    const std::string text = "<refdm" + (fragment.empty() ? std::string() : " target='" + fragment + "'") +
                             "><avee><modelic>" + modelic + "</modelic><sdc>A</sdc><chapnum>32</chapnum>"
                             "<section>1</section><subsect>0</subsect><subject>00</subject><discode>01</discode>"
                             "<discodev>A</discodev><incode>520</incode><incodev>A</incodev><itemloc>A</itemloc></avee>" +
                             (techname.empty() ? std::string() : "<dmtitle><techname>" + techname + "</techname></dmtitle>") +
                             "</refdm>";
    // Widens the text char by char, which is right only for ASCII input.
    EXPECT_TRUE(mvDocs.back().loadXML(std::wstring(text.begin(), text.end())));
    mvRefs.push_back(std::make_unique<CTagRexDM>(&module, mvDocs.back().documentElement(), false));
    // Null stands for a module that was not found. Setting the pointer directly also lets several
    // modules with the same code serve as different targets.
    mvRefs.back()->mpTargetMod = target;
    // The reference stays valid when mvRefs grows, because the vector moves the owning pointers
    // and not the tags.
    return *mvRefs.back();
  }
  CCheckMod& rTarget(const std::string& file, SStatusText status = {}) {
    return rParsed(file, checks_test::sStatusModule(status));
  }

  std::vector<std::unique_ptr<CTagRexDM>> mvRefs;
};

TEST_F(ChecksRefs, ModuleReferences) {
  // The pursuit setting changes the wording and level of the two messages about modules that are
  // not found, from warning to error. The other messages are the same in both rounds.
  for (const bool pursuit : {false, true}) {
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetRefPursuit(pursuit);
    CCheckMod& module = rTarget(pursuit ? "m1.xml" : "m0.xml");
    // The double blank is deliberate: 'Main\nwheel' must match this title, while 'main wheel' must
    // not, since case counts.
    CCheckMod& target = rTarget(pursuit ? "t1.xml" : "t0.xml", [] { SStatusText s; s.sTechname = "Main  wheel"; return s; }());
    CCheckMod& deleted = rTarget(pursuit ? "d1.xml" : "d0.xml", [] { SStatusText s; s.sIssType = "deleted"; return s; }());
    // Shares the file head of the first module but is never parsed, so a reference can have a
    // target without content. The check marks it with link state 2, against 1 for no target at
    // all.
    CCheckMod unparsed(module.pGetFileHead(), &mRun);
    checks_test::TCheckMod<CModWrngdata>& wiring =
        rParsed<checks_test::TCheckMod<CModWrngdata>>(pursuit ? "w1.xml" : "w0.xml", checks_test::sStatusModule([] {
          SStatusText s; s.sSchema = "wrngdata"; s.sContent = "<wrngdata/>"; return s; }()));
    const CXmlNode para = Load(L"<para0 id='P1'/>");
    // Created with the target as its module, this element is what the check must find for the ID
    // 'P1'. Nothing is created for 'P2', which gives the message about the missing ID.
    CTagElement fragment(&target, para);

    std::vector<CTagRexDM*> refs;
    // Three references with the same unknown key, already marked with link state 1, must lead to
    // one 'Referenced data module' message and not three.
    for (int i = 0; i < 3; ++i) {
      refs.push_back(&rRef(module, nullptr, "", "", "ZZ"));
      refs.back()->miLinkState = 1;
    }
    refs.push_back(&rRef(module, nullptr, "x"));
    refs.push_back(&rRef(module, &unparsed, "x"));
    // The empty title makes the check take techname and infoname from the target, here the module
    // itself, and record both as corrections.
    refs.push_back(&rRef(module, &module, ""));
    refs.push_back(&rRef(module, &target, "Main\nwheel", "P1"));
    refs.push_back(&rRef(module, &target, "main wheel", "P2"));
    refs.push_back(&rRef(module, &deleted, "Tech"));
    refs.push_back(&rRef(module, &wiring, "Tech"));
    CCheckListener listener;
    module.CheckRefDMs(refs);
    const std::wstring missing = refs[0]->msDMKey;
    // One key serves for the messages on all later references, because their modelic is the
    // default and the rest of the code is fixed.
    const std::wstring key = refs[3]->msDMKey;
    const eMessageType level = pursuit ? MSG_ERROR : MSG_WARN;
    EXPECT_EQ(listener.vChecks(),
              (std::vector<SMsg> {
                  {level, pursuit ? L"Referenced data module '" + missing + L"': could not be found in the publication."
                                  : L"Referenced data module '" + missing + L"': is not available in this publication."},
                  {level, pursuit ? L"Module '" + key + L"': could not be found in the publication."
                                  : L"Module '" + key + L"': is not available in this publication."},
                  {MSG_WARN, L"The data module references itself."},
                  {MSG_ERROR, L"In the target data module '" + key + L"' the ID 'P2' could not be found."},
                  {MSG_ERROR, L"Target data module '" + key + L"' has a different techname."},
                  {MSG_WARN, L"Module '" + key + L"': is deleted in this publication."},
                  {MSG_WARN, L"The data module references wiring data."},
                  {MSG_WARN, L"RefDM valid target definition is missing (1 times)."},
              }))
        << pursuit;
    EXPECT_EQ(refs[3]->miLinkState, 1);
    EXPECT_EQ(refs[4]->miLinkState, 2);
    EXPECT_EQ(refs[5]->msTechName, L"Tech") << "taken from the module itself";
    // The references to parsed targets have no infoname, so each gets 'Info' as a correction,
    // except refs[8], whose target is deleted. References without a parsed target get none.
    EXPECT_EQ(vCorrections(module), (std::vector<std::wstring> {
                                        refs[5]->rsGetVXId() + L"|1|dmtitle/techname|Tech",
                                        refs[5]->rsGetVXId() + L"|1|dmtitle/infoname|Info",
                                        refs[6]->rsGetVXId() + L"|1|dmtitle/infoname|Info",
                                        refs[7]->rsGetVXId() + L"|1|dmtitle/infoname|Info",
                                        refs[9]->rsGetVXId() + L"|1|dmtitle/infoname|Info",
                                    }))
        << "empty titles are taken from the target";
    EXPECT_EQ(refs[6]->mpTargetElem, &fragment);
    EXPECT_EQ(refs[6]->msTargetText, L"para0");
    // For refs[7] both the ID and the techname are wrong; it yields two errors and ends with link
    // state 4.
    EXPECT_EQ(refs[7]->miLinkState, 4);
    EXPECT_EQ(refs[8]->miLinkState, 6);
  }
}

TEST_F(ChecksRefs, StatusReferenceList) {
  CCheckMod& module = rTarget("m.xml");
  CCheckMod& target = rTarget("t.xml", [] { SStatusText s; s.sTechname = "Other"; return s; }());
  // The only reference used in the content; it points to fragment F1. The list entries below are
  // compared with it.
  CTagRexDM& used = rRef(module, &target, "Other", "F1");
  CTagRexDM& entryOther = rRef(module, &target, "Other", "F2");
  CTagRexDM& entryAny = rRef(module, &target, "");
  CTagRexDM& entryDiffers = rRef(module, &target, "Wrong");
  CTagRexDM& entryMissing = rRef(module, nullptr, "x", "", "QQ");
  CCheckListener listener;
  // The first argument is the status list, the second the references found in the content. An
  // entry without a fragment counts as used when the module is referenced at all, so entryAny and
  // entryDiffers are not reported as unused. An entry with fragment F2 is, because only F1 is
  // used.
  module.CheckREFS({&entryOther, &entryAny, &entryDiffers, &entryMissing}, {&used});
  const std::wstring key = used.msDMKey;
  EXPECT_EQ(listener.vChecks(),
            (std::vector<SMsg> {
                {MSG_WARN, L"CONTENT/REFS: REFDM to data module '" + key + L"' is unused under CONTENT."},
                {MSG_WARN, L"CONTENT/REFS: REFDM to data module '" + key + L"' techname differs from the target data module itself."},
                {MSG_WARN, L"CONTENT/REFS: REFDM to data module '" + entryMissing.msDMKey + L"' is unused under CONTENT."},
            }));
  EXPECT_EQ(entryOther.miLinkState, 5) << "another fragment";
  // An empty title is filled from the target without a message; only a title that is present and
  // wrong is reported.
  EXPECT_EQ(entryAny.msTechName, L"Other");
}

TEST_F(ChecksRefs, CrossReferenceTypesAndTargets) {
  CCheckMod& module = rTarget("x.xml");
  // The xref elements become xrefs[0] to xrefs[9] in document order, and the expectations below
  // use these indexes. The last one is placed in the term by SXrefScene, the others in a
  // paragraph.
  const CXmlNode root = Load(
      L"<x><figure id='fig'><graphic boardno='ICN-1'><hotspot id='hs' apsid='1' apsname='A1'/></graphic></figure>"
      L"<table id='tab'/><legend><term/></legend>"
      L"<xref xidtype='figure' xrefid='hs'/><xref xidtype='figure' xrefid='hs' target='A1'/>"
      L"<xref xidtype='hotspot' xrefid='hs' target='A1'/><xref xidtype='table'/><xref xidtype='table' xrefid='no'/>"
      L"<xref xidtype='hotspot' xrefid='fig' target='B2'/><xref xidtype='hotspot' xrefid='fig' target='A1'/>"
      L"<xref xidtype='table' xrefid='fig' target='A1'/><xref xidtype='hotspot' xrefid='hs' target='Z'/>"
      L"<xref xidtype='hotspot' xrefid='hs'/></x>");
  checks_test::SXrefScene scene(module, root, L"xref", L"legend/term");
  std::vector<CTagXREF*>& xrefs = scene.xrefs;
  CCheckListener listener;
  // The types are corrected first, because the target check depends on them: xrefs[0] starts as a
  // figure reference and gets the target 'A1' only as a hotspot reference.
  module.CorrectXREFTypes(xrefs);
  module.CheckXREFs(xrefs);
  // The messages follow two passes over the list. The first five belong to xrefs 0, 1, 3, 4 and 7
  // and concern type and ID. The rest concern the target: the reference in the term, xrefs[9],
  // comes first, then 0, 5, 7 and 8.
  EXPECT_EQ(listener.vChecks(),
            (std::vector<SMsg> {
                {MSG_CORRECTION, L"XREF with XREFID 'hs': wrong type 'figure' will be corrected to type 'hotspot' (target tag 'hotspot')."},
                {MSG_CORRECTION, L"XREF with XREFID 'hs': wrong type 'figure' will be corrected to type 'hotspot' (target tag 'hotspot')."},
                {MSG_ERROR, L"XREF of type 'table' has no XREFID!"},
                {MSG_WARN, L"XREF with XREFID 'no': the target is unknown."},
                {MSG_CORRECTION, L"XREF with XREFID 'fig': wrong type 'table' will be corrected to type 'figure' (target tag 'figure')."},
                {MSG_CORRECTION, L"XREF with XREFID 'hs' (in TERM): attribute 'TARGET' contains no value and 'A1' will be added."},
                {MSG_CORRECTION, L"XREF with XREFID 'hs' (in PARA): attribute 'TARGET' contains no value and 'A1' will be added."},
                {MSG_ERROR, L"XREF of type 'HOTSPOT' linking to figure 'fig' and target 'B2' does not have a related hotspot in a graphic."},
                {MSG_CORRECTION, L"XREF with XREFID 'fig': attribute TARGET='A1' will be ignored."},
                {MSG_CORRECTION, L"XREF with XREFID 'hs' (in PARA): attribute 'TARGET' contains a wrong value 'Z' that will be corrected with 'A1'."},
            }));
  EXPECT_EQ(xrefs[0]->meTargetType, eXREFHotspot);
  EXPECT_EQ(xrefs[1]->meTargetType, eXREFHotspot);
  EXPECT_EQ(xrefs[0]->msTarget, L"A1") << "a hotspot reference gets its name";
  EXPECT_EQ(xrefs[3]->miCheckState, 2);
  EXPECT_EQ(xrefs[4]->miCheckState, 1);
  EXPECT_EQ(xrefs[5]->miCheckState, 1);
  // A hotspot reference may name the figure's ID if its target is a hotspot in that figure: 'A1'
  // exists and passes without a message, while 'B2' in xrefs[5] is an error.
  EXPECT_EQ(xrefs[6]->msTargetText, L"hotspot");
  EXPECT_EQ(xrefs[7]->msTarget, L"");
  EXPECT_EQ(xrefs[9]->msTarget, L"A1");
  const std::vector<std::wstring> corrections = vCorrections(module);
  // Once xrefs[7] has become a figure reference its target has no meaning, so two attribute
  // corrections are recorded, an emptied target and the new type.
  EXPECT_NE(std::find(corrections.begin(), corrections.end(), xrefs[7]->rsGetVXId() + L"|2|target|"), corrections.end());
  EXPECT_NE(std::find(corrections.begin(), corrections.end(), xrefs[7]->rsGetVXId() + L"|2|xidtype|figure"),
            corrections.end());
}

TEST_F(ChecksRefs, RepositoryWarningAndCautionReferences) {
  CCheckMod& module = rTarget("r.xml");
  const CXmlNode root = Load(L"<x><accpnl refapplic='' accpnlid='K1'/><accpnl/></x>");
  std::vector<std::unique_ptr<CTagTRRef>> owned;
  for (const CXmlNode& node : root.selectNodes(L"accpnl"))
    owned.emplace_back(module.pCreateTRRef(node, CTag::eName(131)));
  std::vector<CTagTRRef*> refs;
  // The factory may return null for an element, and the check must get only real references.
  for (auto& ref : owned)
    if (ref) refs.push_back(ref.get());
  CCheckListener listener;
  module.CheckTRRefs(refs);
  EXPECT_EQ(listener.vIds(), (std::vector<DWORD> {36131, 36527}));
  for (const CTagTRRef* ref : refs) EXPECT_NE(ref->meLinkState, 0);

  // The head is kept in the fixture because the module holds only a plain pointer to it. Issue 4.1
  // is needed for the warningRef and cautionRef elements.
  mvHeads.push_back(std::make_unique<CFileHead>(CFileHead::create(DESCRIPT, 4.1)));
  CCheckMod later(mvHeads.back().get(), &mRun);
  // Neither ID has a target in the module, so each reference gives an error that names its own
  // element.
  const CXmlNode refsNode = Load(L"<x><warningRef warningIdentNumber='W1'/><cautionRef cautionIdentNumber='C1'/></x>");
  CTagRefWaCa warning(&later, refsNode.selectSingleNode(L"warningRef"), 1);
  CTagRefWaCa caution(&later, refsNode.selectSingleNode(L"cautionRef"), 0);
  CCheckListener second;
  later.CheckRefWaCa({&warning, &caution});
  EXPECT_EQ(second.vChecks(), (std::vector<SMsg> {
                                  {MSG_ERROR, L"'warningRef' references to an unavailable target with ID 'W1'."},
                                  {MSG_ERROR, L"'cautionRef' references to an unavailable target with ID 'C1'."},
                              }));
}

TEST_F(ChecksRefs, CatalogueSequenceNumberReferences) {
  CCheckMod& module = rTarget("c.xml");
  const CXmlNode root = Load(L"<x><para><csnref refcsn='01-A' refisn='001'/></para><para><csnref refcsn='02-B'/></para>"
                             L"<para><csnref/></para><para><csnref refcsn='03-C'/></para></x>");
  std::vector<std::unique_ptr<CTagCSNRef>> owned;
  std::vector<CTagCSNRef*> refs;
  for (const CXmlNode& node : root.selectNodes(L"para/csnref")) {
    owned.push_back(std::make_unique<CTagCSNRef>(&module, node));
    refs.push_back(owned.back().get());
  }
  {
    // The data set has no catalogue entries yet. The four references must share one message, yet
    // each is marked with link state 1.
    CCheckListener listener;
    module.CheckCSNRefs(refs, false);
    EXPECT_EQ(listener.vIds(), (std::vector<DWORD> {36132})) << "no parts data: once per module";
    for (const CTagCSNRef* ref : refs) EXPECT_EQ(ref->muLinkState, 1u);
  }
  // The data set is given the address of this object, so it has to outlive the checks below.
  CModIPC ipc;
  CPubDataSet& set = *mRun.pCGetDataSet();
  // The entries make three situations: '01-A' has two possible IPPs, '02-B' exactly one and '03-C'
  // none. The third reference has no refcsn at all.
  set.AddCSNIPP(L"01-A", L"P1", &ipc);
  set.AddCSNIPP(L"01-A", L"P2", &ipc);
  set.AddCSNIPP(L"02-B", L"P3", &ipc);
  for (const bool pursuit : {false, true}) {
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetRefPursuit(pursuit);
    for (CTagCSNRef* ref : refs) {
      // Both rounds use the same tags, so the results of the previous call are reset first.
      ref->muLinkState = 0;
      if (ref->msCSN == L"02-B") ref->msIPP.clear();
    }
    CCheckListener listener;
    module.CheckCSNRefs(refs, false);
    std::vector<DWORD> ids = {36262, pursuit ? 36098u : 36263u, 36145, 36143, 36142, 36144};
    EXPECT_EQ(listener.vIds(), ids) << pursuit;
    EXPECT_EQ(refs[0]->muLinkState, 3u);
    // Only a unique IPP can be filled in, and only with pursuit on; '01-A' stays undecided between
    // P1 and P2 and ends with link state 3.
    EXPECT_EQ(refs[1]->msIPP, pursuit ? L"P3" : L"");
    EXPECT_EQ(refs[2]->muLinkState, 2u);
    EXPECT_EQ(refs[3]->muLinkState, 1u);
    EXPECT_EQ(listener.vChecks().back(), (SMsg {MSG_ERROR, L"For 1 CSNREF, target IPP is missing."}));
  }
  // Corrections add up over all three calls, so the single entry shows that only the pursuit round
  // recorded one.
  EXPECT_EQ(vCorrections(module), (std::vector<std::wstring> {refs[1]->rsGetVXId() + L"|2|refipp|P3"}));
}
}  // namespace checks_refs_test
