// The element registry, the DOM tests and the old-issue repairs of a module.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod_types.h"
#include "pressel_test_helpers.h"
#include "pressel/run.h"
#include "xml/document.h"
#include "xml/element_index.h"
#include "xml/node.h"

namespace mod_registry_test {

// A description module over a head of its own, of no run, with the
// protected members open.
class CTestMod : public CModDesc {
 public:
  // The protected head pointer is set directly, and the module keeps only the bare pointer, so the
  // head has to outlive it. No run is assigned here, so the tests using this class stay with calls
  // that work from the module and its nodes alone.
  explicit CTestMod(const CFileHead* head) { mpCFileHead = head; }
  using CMod::oHasCorrectSiblings;
};

// Member order matters: mHead is declared before mMod, so it exists when mMod takes its address
// and is destroyed after it. gtest builds a new fixture for each test, which is why the numbering
// of elements starts again at VX$1 every time.
class ModRegistryTest : public ::testing::Test {
 protected:
  ModRegistryTest() : mHead(CFileHead::create(DESCRIPT, 2.3)), mMod(&mHead) {}
  // Each call replaces mDoc, so nodes and indexes taken from an earlier load belong to a tree the
  // fixture no longer holds. A parse failure is recorded with its reason but does not stop the
  // test.
  CXmlNode Load(const std::wstring& text) {
    mDoc = CXmlDocument::create();
    EXPECT_TRUE(mDoc.loadXML(text)) << mDoc.parseError().sReason;
    return mDoc.documentElement();
  }
  // An event counts only when both its type and its id match, so the same id reported at another
  // level is not included.
  static std::size_t uCount(const CRecordingListener& listener, eMessageType type, DWORD id) {
    std::size_t n = 0;
    for (const SMsgEvent& e : listener.mvEvents) n += e.eType == type && e.uId == id ? 1 : 0;
    return n;
  }

  CHubReset mReset;
  CFileHead mHead;
  CTestMod mMod;
  CXmlDocument mDoc;
};

// The numbers follow document order over the elements that get a plain object: root 1, 'Ab' 2,
// 'aB' 3, the two 'dup' 4 and 5, 'free' 6. The para0 and the legend's term and def use up no
// number, else 'free' would be higher than VX$6.
TEST_F(ModRegistryTest, IdsByCaseDuplicatesAndOwnClasses) {
  CXmlNode root = Load(
      L"<dmodule><idstatus><status><inlineapplics><applic id='ap1'/><applic id='ap2'/></inlineapplics></status>"
      L"</idstatus><content><descript id='R'><p id='Ab'/><p id='aB'/><p id='dup'/><p id='dup'/>"
      L"<para0 id='own'/><legend><deflist><term id='lt'/><def id='ld'/></deflist></legend>"
      L"<deflist><term id='free'/></deflist></descript></content></dmodule>");
  CRecordingListener listener;
  const CXmlNode type = root.selectSingleNode(L"content/descript");
  mMod.ParseContent(type);
  // ParseContent has already made the root object. Registering id 'R' afterwards must reuse that
  // object, not make a second one with a new number.
  mMod.ParseIDs(root.selectSingleNode(L"idstatus"), type);

  // One error stands for the pair of 'dup' ids. 'Ab' and 'aB' raise none: the id set compares
  // exactly and holds both, although the lookup by id ignores case.
  EXPECT_EQ(uCount(listener, MSG_ERROR, pressel_msg::kIDNotUniqueDataModule), 1u);
  EXPECT_EQ(mMod.rvGetIDs(),
            (std::set<std::wstring> {L"Ab", L"R", L"aB", L"ap1", L"dup", L"free", L"ld", L"lt", L"own"}));
  // The root keeps its one object and number; ids differing in case share
  // one entry, the later element's; a repeated id points to the last one.
  EXPECT_EQ(mMod.pGetTagElementById(L"r"), mMod.pGetRoot());
  EXPECT_EQ(mMod.pGetRoot()->rsGetVXId(), L"VX$1");
  struct {
    const wchar_t* id;
    const wchar_t* vxid;  // null: no plain object
  } cases[] = {
      {L"AB", L"VX$3"}, {L"ab", L"VX$3"}, {L"dup", L"VX$5"}, {L"free", L"VX$6"}, {L"ap1", nullptr},
      {L"own", nullptr}, {L"lt", nullptr}, {L"ld", nullptr}, {L"ap2", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const CTagElement* found = mMod.pGetTagElementById(c.id);
    // These ids have no object to find. Three of them are still in the id set above; 'ap2' is not,
    // because of the two inline applics only 'ap1' was collected.
    if (c.vxid == nullptr) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->rsGetVXId(), c.vxid);
    EXPECT_EQ(mMod.pGetTagElementByVXId(c.vxid), found);
    EXPECT_EQ(found->eGetXREFType(), eXREFOther);
  }
  // The number is also written to the node as an attribute, and it is the later spelling 'aB' that
  // carries VX$3.
  EXPECT_EQ(type.selectSingleNode(L"p[@id='aB']").sGetAttribute(L"vxid"), L"VX$3");
  EXPECT_EQ(mMod.pGetTagElementByVXId(L""), nullptr);
  EXPECT_EQ(mMod.pGetTagElementByVXIdNotConst(L"VX$99"), nullptr);
}

// The underscore is unit 0x5F, between 'A' (0x41) and 'a' (0x61), so the first check holds only if
// folding goes to lower case. Two false answers for 'ab' and 'AB' make them equivalent, hence one
// key in an ordered map.
TEST_F(ModRegistryTest, CaseFreeOrderIsThatOfTheCLocale) {
  SLessNoCaseC less;
  EXPECT_TRUE(less(L"_", L"A"));  // "a" after "_" once folded
  EXPECT_FALSE(less(L"ab", L"AB"));
  EXPECT_FALSE(less(L"AB", L"ab"));
  EXPECT_TRUE(less(L"ab", L"abc"));
  EXPECT_TRUE(less(L"Z", L"\u00E4"));  // other characters by their unit
}

// With 0001 and 0003 taken in the document, the generated ids run 0002, 0004, 0005. Even an id
// that sits on a later element, not yet passed to CheckAppID, must be skipped.
TEST_F(ModRegistryTest, GeneratedIdsSkipThoseInUse) {
  CXmlNode root = Load(L"<descript><p id='0001'/><applic/><applic id='0003'/><applic/></descript>");
  mMod.ParseContent(root);
  // An empty node for the id status is accepted; the ids then come from the content alone.
  mMod.ParseIDs(CXmlNode(), root);
  const CXmlNodeList applics = root.selectNodes(L"applic");
  // False leaves the object without a VX number; the parent test below shows this with objectD.
  CTagElement first(&mMod, applics.item(0), false);
  mMod.CheckAppID(&first, applics.item(0));
  EXPECT_EQ(first.rsGetId(), L"0002");
  EXPECT_EQ(applics.item(0).sGetAttribute(L"id"), L"0002");
  // An element without node gets the next free id; one with an id keeps it.
  CTagElement second(&mMod, L"applic");
  mMod.CheckAppID(&second, CXmlNode());
  EXPECT_EQ(second.rsGetId(), L"0004");
  CTagElement third(&mMod, applics.item(1), false);
  mMod.CheckAppID(&third, applics.item(1));
  EXPECT_EQ(third.rsGetId(), L"0003");
  // CheckAppID also registers the object, so an id that was kept leads to it just as a generated
  // one does.
  EXPECT_EQ(mMod.pGetTagElementById(L"0003"), &third);
  CTagElement fourth(&mMod, applics.item(2), false);
  mMod.CheckAppID(&fourth, applics.item(2));
  EXPECT_EQ(fourth.rsGetId(), L"0005");
  EXPECT_EQ(mMod.pGetTagElementById(L"0002"), &first);
}

// The first and seventh rows show what the flag changes: a lone b without any a passes when
// singleB is true and fails when it is false. Otherwise each a needs exactly one b directly after
// it, and having neither is fine.
TEST_F(ModRegistryTest, PairsOfChildren) {
  struct {
    const wchar_t* xml;
    const wchar_t* a;
    const wchar_t* b;
    bool singleB;
    bool expected;
  } cases[] = {
      {L"<figure><title/><graphic/></figure>", L"sheet", L"graphic", true, true},
      {L"<figure><sheet/><graphic/><graphic/></figure>", L"sheet", L"graphic", true, false},
      {L"<figure><sheet/><graphic/><sheet/><graphic/></figure>", L"sheet", L"graphic", true, true},
      {L"<figure><graphic/><sheet/></figure>", L"sheet", L"graphic", true, false},
      {L"<figure><sheet/></figure>", L"sheet", L"graphic", true, false},
      {L"<legend><term/></legend>", L"term", L"def", false, false},
      {L"<legend><def/></legend>", L"term", L"def", false, false},
      {L"<legend><title/></legend>", L"term", L"def", false, true},
      {L"<legend><term/><def/><term/><def/></legend>", L"term", L"def", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(mMod.oHasCorrectSiblings(Load(c.xml), c.a, c.b, c.singleB), c.expected);
  }
}

// Nested hotspots become siblings in document order, ahead of the title. Of a reference with
// several codes, the first keeps the attributes, the first code and the issue number; each further
// code gets a bare refdm of its own, placed before the following <b/>.
TEST_F(ModRegistryTest, NestedHotspotsAndSeveralCodesAreSplit) {
  CXmlNode root = Load(
      L"<descript><figure><graphic><hotspot id='h1'><hotspot id='h2'><hotspot id='h3'/></hotspot></hotspot>"
      L"<title/></graphic></figure><p><refdm xlink='x'><avee>A</avee><avee>B</avee><age>C</age><issno/></refdm>"
      L"<b/></p></descript>");
  mMod.CorrectStructure(mDoc, root);
  EXPECT_EQ(root.selectSingleNode(L"figure/graphic").sXml(),
            L"<graphic><hotspot id=\"h1\"/><hotspot id=\"h2\"/><hotspot id=\"h3\"/><title/></graphic>");
  EXPECT_EQ(root.selectSingleNode(L"p").sXml(),
            L"<p><refdm xlink=\"x\"><avee>A</avee><issno/></refdm><refdm><avee>B</avee></refdm>"
            L"<refdm><age>C</age></refdm><b/></p>");
}

TEST_F(ModRegistryTest, RepairsFromTheContentIndexTellWhetherTheTreeChanged) {
  // Nothing to repair: the index made before stays right.
  CXmlNode root = Load(L"<descript><figure><graphic><hotspot id='h1'><title/></hotspot></graphic></figure>"
                       L"<p><refdm><avee>A</avee></refdm></p></descript>");
  const std::wstring before = root.sXml();
  // The index has to be made from the tree that is passed along with it, and after that tree was
  // loaded.
  const CXmlElementIndex index(root, {L"hotspot", L"refdm", L"reqdm"});
  EXPECT_FALSE(mMod.CorrectStructure(mDoc, root, &index));
  EXPECT_EQ(root.sXml(), before);
  // The same repairs as with walks of its own.
  const std::wstring nested =
      L"<descript><figure><graphic><hotspot id='h1'><hotspot id='h2'><hotspot id='h3'/></hotspot></hotspot>"
      L"<title/></graphic></figure><p><refdm xlink='x'><avee>A</avee><avee>B</avee><age>C</age><issno/></refdm>"
      L"<b/></p></descript>";
  // The text is loaded anew for each run, since a repaired tree would leave the second run nothing
  // to do.
  root = Load(nested);
  EXPECT_TRUE(mMod.CorrectStructure(mDoc, root));
  const std::wstring walked = root.sXml();
  root = Load(nested);
  const CXmlElementIndex full(root, {L"hotspot", L"refdm", L"reqdm"});
  EXPECT_TRUE(mMod.CorrectStructure(mDoc, root, &full));
  EXPECT_EQ(root.sXml(), walked);
  // Only references split: changed too; an index of another node is not taken.
  root = Load(L"<descript><p><refdm><avee>A</avee><avee>B</avee></refdm></p></descript>");
  // This index is rooted at the p, not at the node being repaired. The result must still be right,
  // so the repair has to fall back on its own walk.
  const CXmlElementIndex other(root.firstChild(), {L"hotspot", L"refdm", L"reqdm"});
  EXPECT_TRUE(mMod.CorrectStructure(mDoc, root, &other));
  EXPECT_EQ(root.sXml(), L"<descript><p><refdm><avee>A</avee></refdm><refdm><avee>B</avee></refdm></p></descript>");
}

TEST_F(ModRegistryTest, RunWideEntitiesAndSpecNames) {
  mMod.AddEntity(L"ICN-1", L"ICN-1.cgm", L"cgm");
  CTestMod other(&mHead);
  other.AddEntity(L"ICN-1", L"ICN-1.png", L"png");
  other.AddEntity(L"ICN-2", L"ICN-2.png", L"png");
  std::map<std::wstring, SNameValue> all;
  // The first definition of an entity wins over the publication: mMod is filled in before other,
  // so ICN-1 stays the cgm file and only ICN-2 is added.
  mMod.FillAllEntities(all);
  other.FillAllEntities(all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[L"ICN-1"].sName, L"ICN-1.cgm");
  EXPECT_EQ(all[L"ICN-1"].sValue, L"cgm");
  EXPECT_EQ(all[L"ICN-2"].sName, L"ICN-2.png");

  std::map<std::wstring, DWORD> names;
  // The result is 1 for a name taken up, 2 for a repeated name and 0 for a repeated empty one. A
  // repeat does not replace the stored number, so col1 stays at 1.
  EXPECT_EQ(iAddSpecName(names, 1, L"col1"), 1);
  EXPECT_EQ(iAddSpecName(names, 2, L"col1"), 2);
  EXPECT_EQ(iAddSpecName(names, 3, L""), 1);
  EXPECT_EQ(iAddSpecName(names, 4, L""), 0);
  EXPECT_EQ(names[L"col1"], 1u);
}

TEST_F(ModRegistryTest, ElementObjectsFindTheirParents) {
  CXmlNode root = Load(L"<descript><a><b><c/></b></a><d/></descript>");
  mMod.ParseContent(root);
  const CXmlNode b = root.selectSingleNode(L"a/b");
  CTagElement objectB(&mMod, b);
  CTagElement objectC(&mMod, b.selectSingleNode(L"c"));
  CTagElement objectD(&mMod, root.selectSingleNode(L"d"), false);
  // The <a> has no object, so the search for b's parent passes it and ends at the root, while c
  // finds the object of b.
  objectB.SetParentTagElement(&mMod, b);
  objectC.SetParentTagElement(&mMod, b.selectSingleNode(L"c"));
  objectD.SetParentTagElement(&mMod, root.selectSingleNode(L"d"));
  EXPECT_EQ(objectB.pGetParentTagElement(), mMod.pGetRoot());
  EXPECT_EQ(objectC.pGetParentTagElement(), &objectB);
  EXPECT_EQ(objectD.pGetParentTagElement(), mMod.pGetRoot());
  EXPECT_TRUE(objectD.rsGetVXId().empty());
  // Cascades take only cascades or the root: c skips b.
  CTagElement cascadeC(&mMod, L"c");
  cascadeC.SetParentCascade(&mMod, b.selectSingleNode(L"c"));
  EXPECT_EQ(cascadeC.pGetParentTagElement(), mMod.pGetRoot());
  // An object without node is numbered and registered, and writes nothing.
  EXPECT_EQ(cascadeC.rsGetVXId(), L"VX$4");
  EXPECT_EQ(mMod.pGetTagElementByVXId(L"VX$4"), &cascadeC);
  // Three nodes carry a number: the root, b and c. The d was built unnumbered, and cascadeC has
  // VX$4 but no node to write it to.
  EXPECT_EQ(root.selectNodes(L"//*[@vxid]").length(), 3);
  // The root has no element ancestor: nothing to take.
  CTagElement top(&mMod, root, false);
  top.SetParentTagElement(&mMod, root);
  EXPECT_EQ(top.pGetParentTagElement(), nullptr);
}

}  // namespace mod_registry_test
