// The entities of a module's document type and the entity registrations.
#include <gtest/gtest.h>

#include "library/message_ids.h"
#include "fundel/message_ids.h"
#include "mod_fixture.h"
#include "pressel/run.h"

namespace mod_test {

// Puts the declarations under test into the document type of an issue 2.3 module with empty
// content. No element refers to an entity, so what the tests see comes from the declarations
// alone.
class ModEntitiesTest : public ModTest {
 protected:
  std::unique_ptr<CMod> pWithSubset(const std::string& file, const std::string& subset, bool* result) {
    return pParsed(file, sModule23({"descript", "<descript/>", subset, "new"}), result);
  }
};

// A path before the file name is dropped, and the extension keeps its case, as in CGM. A system
// identifier of "-" is filled from the entity's name and notation: ICN-Y with png becomes
// ICN-Y.png.
TEST_F(ModEntitiesTest, DeclarationsGiveFileExtensionAndNotation) {
  CRecordingListener listener;
  bool result = false;
  std::unique_ptr<CMod> module = pWithSubset(
      "ents.xml",
      "<!NOTATION cgm SYSTEM \"cgm\">\n<!NOTATION png SYSTEM \"png\">\n"
      "<!ENTITY ICN-X SYSTEM \"graphics/ICN-X.CGM\" NDATA cgm>\n"
      "<!ENTITY ICN-W SYSTEM \"../../pics/ICN-W.cgm\" NDATA cgm>\n"
      "<!ENTITY ICN-Y SYSTEM \"-\" NDATA png>\n<!ENTITY ICN-Z SYSTEM \"-\" NDATA png>\n"
      "<!ENTITY ICN-P SYSTEM \"ICN-P.png\" NDATA png>\n<!ENTITY text \"parsed\">",
      &result);
  ASSERT_TRUE(module);
  EXPECT_TRUE(result);
  struct {
    const wchar_t* name;
    const wchar_t* file;
    const wchar_t* extension;
    const wchar_t* notation;
  } cases[] = {
      {L"ICN-X", L"ICN-X.CGM", L"CGM", L"cgm"},
      {L"ICN-W", L"ICN-W.cgm", L"cgm", L"cgm"},
      {L"ICN-Y", L"ICN-Y.png", L"png", L"png"},
      {L"ICN-Z", L"ICN-Z.png", L"png", L"png"},
      {L"ICN-P", L"ICN-P.png", L"png", L"png"},
  };
  const std::map<std::wstring, CEntity*> entities = module->rvsGetEntities();
  // Six entities are declared and five expected: the one named text has a replacement text and no
  // notation, so it is not registered.
  EXPECT_EQ(entities.size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto it = entities.find(c.name);
    // Must come before the iterator is used, as end() cannot be dereferenced.
    ASSERT_NE(it, entities.end());
    EXPECT_EQ(it->second->rsGetFile(), c.file);
    EXPECT_EQ(it->second->rsGetExtension(), c.extension);
    EXPECT_EQ(it->second->rsGetNotation(), c.notation);
    EXPECT_EQ(it->second->uGetUsage(), 0u);
    EXPECT_EQ(module->rsGetEntiFile(c.name), c.file);
  }
  // A name that is not registered gives an empty string, not an error.
  EXPECT_EQ(module->rsGetEntiFile(L"text"), L"");
  // One warning for each entity whose identifier has a path, here ICN-X and ICN-W.
  EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kNameGraphicFileContainsPath), 2u);
  EXPECT_TRUE(oHasText(listener, L"('graphics/ICN-X.CGM')"));
  // One for the whole module, though both ICN-Y and ICN-Z had to be filled.
  EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kEmptyEntityDeclarationsFilledICN), 1u);
}

// The pg3 case declares its notation after the entity that uses it and must still pass, so the
// order of declarations does not matter. The undeclared case returns false and leaves the module
// without entities.
TEST_F(ModEntitiesTest, WithoutSubsetOrWithForeignNotations) {
  struct {
    const char* file;
    const char* subset;  // empty: no document type
    bool result;
    std::size_t entities;
  } cases[] = {
      {"none.xml", "", true, 0},
      {"empty.xml", "<!ENTITY text \"parsed\">", true, 0},
      // A notation the module declares beyond the fixed list stays for its
      // entities; one it does not declare makes the rebuilt declarations fail.
      {"foreign.xml", "<!NOTATION xyz SYSTEM \"xyz\">\n<!ENTITY ICN-Q SYSTEM \"ICN-Q.xyz\" NDATA xyz>", true, 1},
      {"undeclared.xml", "<!ENTITY ICN-Q SYSTEM \"ICN-Q.xyz\" NDATA xyz>", false, 0},
      {"pg3.xml", "<!NOTATION video SYSTEM \"3gp\">\n<!ENTITY ICN-V SYSTEM \"ICN-V.3gp\" NDATA pg3>\n"
                  "<!NOTATION pg3 SYSTEM \"3gp\">", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CRecordingListener listener;
    // Starts as the opposite of the expected value, so a parse that never sets it fails the check.
    bool result = !c.result;
    std::unique_ptr<CMod> module = pWithSubset(c.file, c.subset, &result);
    ASSERT_TRUE(module);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(module->oIsParsed(), c.result);
    EXPECT_EQ(module->rvsGetEntities().size(), c.entities);
    // This failure is critical, while a module's own load error in the driver tests is a major
    // under the same message.
    EXPECT_EQ(listener.oHas(MSG_CRITICAL, fundel_msg::kParserErrorSourceFileLine), !c.result);
    EXPECT_FALSE(listener.oHas(MSG_WARN, pressel_msg::kNameGraphicFileContainsPath));
  }
}

// The first file is kept and a different second one is an error, but names that differ only in
// case count as the same. Under PUBENV_KORLA a cgm wins over a tif of the same base name in either
// order, without a message. ICN-Y.cgm has another base name, so there the first stays and the
// error comes.
TEST_F(ModEntitiesTest, SecondFileOfAnEntity) {
  struct {
    ePubEnviron environ;
    const wchar_t* first;
    const wchar_t* second;
    const wchar_t* kept;
    bool error;
  } cases[] = {
      {PUBENV_GUI, L"ICN-Z.tif", L"ICN-Z.cgm", L"ICN-Z.tif", true},
      {PUBENV_GUI, L"ICN-Z.tif", L"icn-z.TIF", L"ICN-Z.tif", false},
      {PUBENV_KORLA, L"ICN-Z.tif", L"ICN-Z.cgm", L"ICN-Z.cgm", false},
      {PUBENV_KORLA, L"ICN-Z.cgm", L"ICN-Z.tif", L"ICN-Z.cgm", false},
      {PUBENV_KORLA, L"ICN-Z.tif", L"ICN-Y.cgm", L"ICN-Z.tif", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::wstring(c.first) + L" " + c.second);
    mJob.eEnviron = c.environ;
    std::unique_ptr<CMod> module(CMod::pCCreate(&rHead("add.xml", sModule41({"descript", "<description/>", "", "new"})),
                                                nullptr, &mRun));
    ASSERT_TRUE(module);
    CRecordingListener listener;
    // Registered directly, without a parse, so the two calls are the only source of entities and
    // messages.
    module->AddEntity(L"ICN-Z", c.first, L"n1");
    module->AddEntity(L"ICN-Z", c.second, L"n2");
    EXPECT_EQ(module->rsGetEntiFile(L"ICN-Z"), c.kept);
    EXPECT_EQ(listener.oHas(MSG_ERROR, pressel_msg::kICNAssignedDifferentFileNames), c.error);
  }
}

}  // namespace mod_test
