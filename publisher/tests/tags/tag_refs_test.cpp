// The element objects of references.
#include <gtest/gtest.h>

#include "fundel/strings.h"
#include "module/mod_fixture.h"
#include "tags/tag_fixture.h"
#include "pressel/run.h"
#include "tags/tag_refs.h"

namespace tag_refs_test {

using tag_test::TagTest;

// Builds reference objects from markup of issues 2.3 and 4.1 and checks what their constructors
// read, trim and look up. The module passed in supplies both the generation, which decides the
// names read, and the run with its mandator. References to data modules go further: when told to
// resolve, they search the run's input files from within the constructor, so files, settings and
// listener have to be in place before the object is made. The outcome is left in a numeric link
// state.
TEST_F(TagTest, CrossReferencesOfBothGenerations) {
  CMod& old = rModule(2.3);
  CMod& now = rModule(4.1);
  CTagXREF a(&old, Load(L"<xref xrefid=' f1 ' xidtype='figure' target='h1' destitle='D' pretext=' see '"
                        L" posttext='p'>Fig  <b>1</b></xref>"));
  // The target comes from referredFragment here, where issue 2.3 uses the target attribute. The
  // kind is looked up by its code, so irtt02 gives a table.
  CTagXREF b(&now, Load(L"<internalRef internalRefId='t1' internalRefTargetType='irtt02' referredFragment='x'"
                        L" pretext='see' posttext='p'/>"));
  CTagXREF c(&now, Load(L"<internalRef internalRefId='t1' internalRefTargetType='irtt99'/>"));
  // Made from a kind and an id without any markup. The element name follows the module's
  // generation, and the id is trimmed like one that was read.
  CTagXREF made(&now, eXREFHotspot, L" h 2 ");
  EXPECT_EQ(a.eGetType(), eTagXREF);
  EXPECT_EQ(a.meTargetType, eXREFFigure);
  EXPECT_EQ(a.msRefId, L"f1");
  EXPECT_EQ(a.msTarget, L"h1");
  EXPECT_EQ(a.msDestTitle, L"D");
  EXPECT_EQ(a.msPreText, L"see");
  EXPECT_EQ(a.msPostText, L"p");
  EXPECT_EQ(a.msText, L"Fig 1");
  EXPECT_EQ(a.miCheckState, 0);
  EXPECT_EQ(b.meTargetType, eXREFTable);
  EXPECT_EQ(b.msTarget, L"x");
  EXPECT_TRUE(b.msPreText.empty()) << "issue 4 has no pretext";
  EXPECT_TRUE(b.msPostText.empty());
  EXPECT_EQ(c.meTargetType, eXREFNone) << "a kind the table lacks";
  EXPECT_EQ(made.rsGetName(), L"internalRef");
  EXPECT_EQ(made.meTargetType, eXREFHotspot);
  EXPECT_EQ(made.msRefId, L"h 2");
  // References b and c took the first two numbers of the 4.1 module. Reference a belongs to the
  // 2.3 module and does not count here.
  EXPECT_EQ(made.rsGetVXId(), L"VX$3") << "numbered in its module";
}

TEST_F(TagTest, ModuleReferenceWithoutCodeIsDefect) {
  CMod& module = rModule(4.1);
  CRecordingListener listener;
  // Resolving is on, but without a code there is no key to search for, so the state becomes 2.
  // Titles and fragment are read all the same.
  CTagRexDM ref(&module, Load(L"<dmRef referredFragment=' p1 ' applicRefId=' a1 '><dmRefAddressItems><dmTitle>"
                              L"<techName>Brake</techName><infoName> Test </infoName></dmTitle>"
                              L"</dmRefAddressItems></dmRef>"),
                true);
  EXPECT_EQ(ref.eGetType(), eTagRexDM);
  EXPECT_EQ(ref.miLinkState, 2);
  EXPECT_EQ(ref.sGetLinkStateText(), "defect");
  EXPECT_TRUE(ref.msDMKey.empty());
  EXPECT_EQ(ref.mpDmc, nullptr);
  EXPECT_EQ(ref.msTarget, L"p1");
  EXPECT_EQ(ref.msApplicRef, L" a1 ") << "kept as read";
  EXPECT_EQ(ref.msTechName, L"Brake");
  EXPECT_EQ(ref.msInfoName, L"Test");
  EXPECT_TRUE(listener.mvEvents.empty()) << "nothing looked up, nothing written";
  // The text is worked out from the number at each call, so setting the field is enough. The
  // values 3, 7 and -1 have no text and give an empty string.
  const struct {
    int state;
    const char* text;
  } states[] = {{0, "normal"}, {1, "unavail"},  {2, "defect"}, {3, ""},
                {4, "targunav"}, {5, "unused"}, {6, "deleted"}, {7, ""}, {-1, ""}};
  for (const auto& s : states) {
    ref.miLinkState = s.state;
    EXPECT_EQ(ref.sGetLinkStateText(), s.text) << s.state;
  }
}

TEST_F(TagTest, CatalogueReferencesAndQorNumbers) {
  CIniTOC& toc = mRun.pCGetPubSetsNotConst()->rGetIniTOC();
  toc.Clear();
  toc.AddToMandatorList(L"NONE");
  toc.AddToMandatorList(L"QOR");
  CMod& module = rModule(2.3);
  const std::wstring xml = L"<csnref refcsn='  01-02' refisn=' 00 ' refipp='P1 '/>";
  for (const bool qor : {false, true}) {
    toc.SetMandator(qor ? L"QOR" : L"NONE", 0);
    // A new node for each round, as the constructor writes vxcsn into it under QOR. The expected
    // text is parsed before the reference is built, so that mark cannot affect it.
    const CXmlNode node = Load(xml);
    const std::wstring parsed = CTag::sParseCSN(node, true, module.pGetFileHead());
    CTagCSNRef ref(&module, node);
    EXPECT_EQ(ref.eGetType(), eTagCSNRef);
    EXPECT_EQ(ref.msISN, L"00");
    EXPECT_EQ(ref.msIPP, L"P1");
    EXPECT_EQ(ref.muLinkState, 0u);
    if (qor) {
      EXPECT_EQ(ref.msCSN, sTrimBlanks(parsed));
      EXPECT_EQ(node.sGetAttribute(L"vxcsn"), ref.msCSN);
    } else {
      EXPECT_EQ(ref.msCSN, parsed);
      EXPECT_TRUE(node.sGetAttribute(L"vxcsn").empty());
    }
  }
  // The false keeps the reference from getting a VX id.
  CTagCSNRef unregistered(&module, Load(xml), false);
  EXPECT_TRUE(unregistered.rsGetVXId().empty());
}

TEST_F(TagTest, ProvisioningAndCautionReferences) {
  CMod& old = rModule(2.3);
  CMod& now = rModule(4.1);
  CTagIPPRef ipp(&now, Load(L"<initialProvisioningProjectRef initialProvisioningProjectValue=' P 7 '/>"));
  EXPECT_EQ(ipp.eGetType(), eTagIPPRef);
  EXPECT_EQ(ipp.msIPP, L"P 7");
  // The last argument is the kind: 0 goes with cautionIdentNumber and 1 with warningIdentNumber.
  // Both elements carry both attributes with different values, so a mix-up would show. The number
  // keeps its leading blank, unlike the project value above, which is trimmed.
  CTagRefWaCa caution(&now, Load(L"<cautionRef cautionIdentNumber=' C1' warningIdentNumber='W'/>"), 0);
  CTagRefWaCa warning(&now, Load(L"<warningRef warningIdentNumber='W2' cautionIdentNumber='C'/>"), 1);
  CTagRefWaCa oldWarning(&old, Load(L"<warningRef warningIdentNumber='W2'/>"), 1);
  EXPECT_EQ(caution.eGetType(), eTagRefWaCa);
  EXPECT_EQ(caution.msIdentNo, L" C1");
  EXPECT_EQ(warning.msIdentNo, L"W2");
  EXPECT_EQ(warning.muKind, 1);
  EXPECT_TRUE(oldWarning.msIdentNo.empty()) << "issue 2 has no ident-number names";
}

// Resolution against the run's input files, with reference pursuit on and off.
class TagRexDMRun : public mod_test::ModTest {};

TEST_F(TagRexDMRun, ReferencesResolveThroughTheInputFiles) {
  mod_test::SModuleText target;
  target.sSchema = "descript";
  // The target has to be written, added and analysed before a reference is built, since the lookup
  // runs against this file list.
  const std::string path = mDir.sWrite("in/target.xml", mod_test::sModule41(target));
  CFileList& files = *mRun.pCGetFileList();
  files.AddFileHead(sToWString(path));
  files.Analyse(nullptr, false);
  // The module is given the head's address, so the head is declared first and outlives it.
  CFileHead head = CFileHead::create(DESCRIPT, 4.1);
  std::unique_ptr<CMod> module(CMod::pCCreate(&head, nullptr, &mRun));
  // The string breaks off inside itemLocationCode and each case adds its own location, so the
  // codes differ in that one value.
  const std::wstring code =
      L"<dmRefIdent><dmCode modelIdentCode='S1000DBIKE' systemDiffCode='AAA' systemCode='D00' subSystemCode='0'"
      L" subSubSystemCode='0' assyCode='00' disassyCode='00' disassyCodeVariant='AA' infoCode='041'"
      L" infoCodeVariant='A' itemLocationCode='";
  // With resolving on, the state is 1 ('unavail') whether pursuit is on or off. With resolving off
  // it stays 0 and no message is sent, but key and code are still filled from the markup. The step
  // is not compared, it just names the case in a failure.
  const struct {
    bool pursuit;
    const wchar_t* location;
    bool resolve;
    const wchar_t* step;  // the data-set call the reference reaches
    int state;
  } cases[] = {
      {true, L"D", true, L"CPubDataSet::pCAddModule", 1},
      {false, L"D", true, L"CPubDataSet::oInsertMissingDM", 1},
      {true, L"X", true, L"CPubDataSet::oInsertMissingDM", 1},
      {true, L"D", false, nullptr, 0},
  };
  for (const auto& c : cases) {
    // Set before the reference is built, because resolving happens in the constructor and a later
    // change would not reach it.
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetRefPursuit(c.pursuit);
    CXmlDocument doc = CXmlDocument::create();
    ASSERT_TRUE(doc.loadXML(L"<dmRef>" + code + c.location + L"'/></dmRefIdent></dmRef>"));
    CRecordingListener listener;
    CTagRexDM ref(module.get(), doc.documentElement(), c.resolve);
    EXPECT_FALSE(ref.msDMKey.empty());
    ASSERT_NE(ref.mpDmc, nullptr);
    EXPECT_EQ(ref.miLinkState, c.state) << c.pursuit << c.location;
    EXPECT_EQ(ref.mpTargetMod, nullptr);
    EXPECT_FALSE(oHasText(listener, L"not built yet")) << c.step;
    if (!c.resolve) {
      EXPECT_TRUE(listener.mvEvents.empty());
    }
  }
}

}  // namespace tag_refs_test
