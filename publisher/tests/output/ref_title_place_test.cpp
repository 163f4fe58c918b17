// The title a check gives a module reference that has none goes where each
// generation's schema puts it: into the address items of an issue 4
// reference (before its issue date, before its behaviour), and after the
// code of an older reference (before its issue and language). The corrected
// references are loaded against the schemas' shapes of those elements.
#include <gtest/gtest.h>

#include "output/output_fixture.h"
#include "pressel/tag.h"
#include "xml/schema.h"

namespace out_test {

// The content models of the reference elements as the schemas give them,
// below a list of references; the other elements of a reference are open.
std::wstring sShape(const std::wstring& reference, const std::wstring& model) {
  // The raw string is closed and reopened around the two parameters. The reference name goes in
  // twice, as the repeatable child of refs and as the global element it points to, and the model
  // is pasted into a sequence, so it must be a run of particles whose order the validation
  // enforces. Elements of type open accept any content and attributes unchecked, and the attribute
  // wildcard on the reference lets its vxid through.
  return LR"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:complexType name="open" mixed="true"><xs:sequence>
    <xs:any minOccurs="0" maxOccurs="unbounded" processContents="skip"/></xs:sequence>
    <xs:anyAttribute processContents="skip"/></xs:complexType>
  <xs:element name="refs"><xs:complexType><xs:sequence>
    <xs:element ref=")" + reference + LR"(" maxOccurs="unbounded"/></xs:sequence></xs:complexType></xs:element>
  <xs:element name=")" + reference + LR"("><xs:complexType><xs:sequence>)" + model +
         LR"(</xs:sequence><xs:anyAttribute processContents="skip"/></xs:complexType></xs:element>
</xs:schema>)";
}

// The order of this sequence is what the test leans on: a title after issueDate, or address items
// after behavior, fails validation. Within dmTitle the technical name is required and comes first,
// so a title holding only an infoName is invalid until a techName is inserted ahead of it.
const std::wstring kIssue4Shape = sShape(L"dmRef", LR"(
    <xs:element name="dmRefIdent" type="open"/>
    <xs:element name="dmRefAddressItems" minOccurs="0"><xs:complexType><xs:sequence>
      <xs:element name="dmTitle" minOccurs="0"><xs:complexType><xs:sequence>
        <xs:element name="techName" type="xs:string"/>
        <xs:element name="infoName" type="xs:string" minOccurs="0"/>
        <xs:element name="infoNameVariant" type="xs:string" minOccurs="0"/>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="issueDate" type="open" minOccurs="0"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="behavior" type="open" minOccurs="0"/>)");

// There are no address items here: dmtitle is a direct child of the reference and has to follow
// the one code element that the choice demands, avee or age. A title appended at the end of the
// reference would fail as soon as issno, issdate or language is present.
const std::wstring kIssue2Shape = sShape(L"refdm", LR"(
    <xs:choice><xs:element name="avee" type="open"/><xs:element name="age" type="open"/></xs:choice>
    <xs:element name="dmtitle" minOccurs="0"><xs:complexType><xs:sequence>
      <xs:element name="techname" type="xs:string"/>
      <xs:element name="infoname" type="xs:string" minOccurs="0"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="issno" type="open" minOccurs="0"/>
    <xs:element name="issdate" type="open" minOccurs="0"/>
    <xs:element name="language" type="open" minOccurs="0"/>)");

class RefTitlePlaceTest : public OutputTest {};

// Each case runs through two checks. The corrected reference must hold the expected names at the
// paths used for the correction, which a misplaced title would also satisfy, and then it must load
// against the shape, which catches a wrong position.
TEST_F(RefTitlePlaceTest, TheGivenTitleIsValidAgainstEachGenerationsShape) {
  struct SCase {
    const char* name;
    bool issue4;
    std::wstring reference;  // with vxid VX$1
    // Says which corrections are recorded and which text is expected afterwards: a missing name
    // becomes Brake or Test, while a name already there must still read T or I.
    bool techMissing, infoMissing;
  } cases[] = {
      {"code only", true, L"<dmRef vxid='VX$1'><dmRefIdent><dmCode/></dmRefIdent></dmRef>", true, true},
      {"an issue date in the address items", true,
       L"<dmRef vxid='VX$1'><dmRefIdent/><dmRefAddressItems><issueDate year='2024'/></dmRefAddressItems></dmRef>", true,
       true},
      {"a behaviour after the code", true,
       L"<dmRef vxid='VX$1'><dmRefIdent/><behavior linkShow='newPane'/></dmRef>", true, true},
      {"a technical name only, an issue date after it", true,
       L"<dmRef vxid='VX$1'><dmRefIdent/><dmRefAddressItems><dmTitle><techName>T</techName></dmTitle>"
       L"<issueDate year='2024'/></dmRefAddressItems><behavior/></dmRef>",
       false, true},
      {"an information name only", true,
       L"<dmRef vxid='VX$1'><dmRefIdent/><dmRefAddressItems><dmTitle><infoName>I</infoName></dmTitle>"
       L"</dmRefAddressItems></dmRef>",
       true, false},
      {"older: code only", false, L"<refdm vxid='VX$1'><avee/></refdm>", true, true},
      {"older: issue, date and language after the code", false,
       L"<refdm vxid='VX$1'><age/><issno issno='002'/><issdate year='2024'/><language language='en'/></refdm>", true,
       true},
      {"older: an information name only", false,
       L"<refdm vxid='VX$1'><avee/><dmtitle><infoname>I</infoname></dmtitle><issno/></refdm>", true, false},
  };
  const std::string content = "<refs/>";
  // The two heads only select the generation for the path lookup and the probe. The document that
  // gets corrected is loaded separately for each case, so the refs content of these modules is not
  // touched.
  CFileHead& head4 = rHead("ref41.xml", mod_test::sModule41(mod_test::SModuleText{"descript", content, "", "new"}));
  CFileHead& head2 = rHead("ref23.xml", mod_test::sModule23(mod_test::SModuleText{"descript", content, "", "new"}));
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CFileHead& head = c.issue4 ? head4 : head2;
    // Both paths are relative to the reference element, since they are evaluated from that node
    // once the corrections are in.
    const std::wstring& techPath = CTag::rsGet(CTag::eRelPath(27), &head);
    const std::wstring& infoPath = CTag::rsGet(CTag::eRelPath(28), &head);
    // A new probe for each case keeps the correction records apart; all cases use the same
    // identifier VX$1, so records left over from one case would match the reference of the next.
    CModProbe module(&head, &mRun);
    // As the reference check records them: the technical name first.
    if (c.techMissing) module.AddCorrectionRecord(L"VX$1", CMod::eCorrAddPath, techPath, L"Brake");
    // With both names missing, this record meets the title that the record before it has created.
    // With only the technical name missing, this one is skipped and Brake has to land before the
    // existing information name.
    if (c.infoMissing) module.AddCorrectionRecord(L"VX$1", CMod::eCorrAddPath, infoPath, L"Test");
    CXmlDocument doc = CXmlDocument::create();
    ASSERT_TRUE(doc.loadXML(L"<content><refs>" + c.reference + L"</refs></content>"));
    const CXmlNode root = doc.documentElement();
    module.ApplyCorrections(doc, root);
    const CXmlNode reference = root.selectSingleNode(L"refs/*");
    EXPECT_EQ(reference.selectSingleNode(techPath).sText(), c.techMissing ? L"Brake" : L"T");
    EXPECT_EQ(reference.selectSingleNode(infoPath).sText(), c.infoMissing ? L"Test" : L"I");

    CXmlDocument shape = CXmlDocument::create();
    // The shape is chosen by the same flag as the head, so an older reference is never measured
    // against the issue 4 order.
    ASSERT_TRUE(shape.loadXML(c.issue4 ? kIssue4Shape : kIssue2Shape));
    CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
    // The shape declares no target namespace, so it is registered under the empty one.
    schemas.add(L"", shape);
    CXmlDocument check = CXmlDocument::create();
    // The schemas must be set before the load, because validation happens while loading and the
    // result of loadXML is the verdict. Only the refs element is serialised, as the shape declares
    // no content element around it.
    check.SetSchemas(schemas);
    const std::wstring written = root.selectSingleNode(L"refs").sXml();
    EXPECT_TRUE(check.loadXML(written)) << sToString(written) << "\n" << sToString(check.parseError().sReason);
  }
}

}  // namespace out_test
