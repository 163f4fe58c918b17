// The module factory: classes and type tags, refused files and their messages.
#include <gtest/gtest.h>

#include <typeinfo>

#include "fundel/messages.h"
#include "library/message_ids.h"
#include "mod_fixture.h"
#include "module/mod_internal.h"
#include "module/mod_types.h"
#include "pressel/run.h"

namespace mod_test {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own. They build
// heads by type and version without writing files, since creating a module does not parse it.
class ModFactoryTest : public ModTest {};

// The expected tag name depends on the version: name23 for 2.3, name41 for 4.1 and an empty string
// for 3.0. Types with an empty name23, such as COMREP, have no 2.3 name either.
TEST_F(ModFactoryTest, ClassAndTypeTagOfEachType) {
  struct {
    eModType type;
    const std::type_info& cls;
    unsigned tag;
    const wchar_t* name23;
    const wchar_t* name41;
  } cases[] = {
      {ACRW, typeid(CModCrew), 62, L"acrw/descacrw|acrw/frc", L"crew/descrCrew|crew/crewRefCard"},
      {CONTAINER, typeid(CModContainer), 66, L"container", L"container"},
      {DESCRIPT, typeid(CModDesc), 56, L"descript", L"description"},
      {FAULT, typeid(CModFault), 60, L"afr|afi", L"faultReporting|faultIsolation"},
      {IPC, typeid(CModIPC), 58, L"ipc", L"illustratedPartsCatalog"},
      {PRDCROSSREFTABLE, typeid(CModPrdCRT), 69, L"prdcrossreftable", L"productCrossRefTable"},
      {PROCED, typeid(CModProc), 57, L"proced", L"procedure"},
      {SCHEDULE, typeid(CModSched), 67, L"schedule", L"maintPlanning"},
      {TECHCONDCROSSREFTABLE, typeid(CModTechCondCRT), 70, L"techcondcrossreftable", L"condCrossRefTable"},
      {TECHREP, typeid(CModTechRep), 68, L"techrep", L"techRepository"},
      {WRNGDATA, typeid(CModWrngdata), 71, L"wrngdata", L"wiringData"},
      {COMREP, typeid(CModComRep), 77, L"", L"commonRepository"},
      {FRONTMATTER, typeid(CModFront), 78, L"", L"frontMatter"},
      {LEARNING, typeid(CModLearn), 79, L"", L"learning"},
  };
  CRecordingListener listener;
  for (const auto& c : cases) {
    for (double version : {2.3, 4.1, 3.0}) {
      SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(version));
      // Declared before the module, so it is destroyed after it: the module holds a pointer to
      // this very head, as the address check below shows.
      const CFileHead head = CFileHead::create(c.type, version);
      std::unique_ptr<CMod> module(CMod::pCCreate(&head, nullptr, &mRun));
      ASSERT_TRUE(module);
      // Through a reference to the base class, typeid yields the class of the object that was
      // really created.
      const CMod& m = *module;
      EXPECT_EQ(typeid(m), c.cls);
      EXPECT_EQ(module->eGetTypeTag(), c.tag);
      EXPECT_EQ(module->rsGetTypeTag(), version == 2.3 ? c.name23 : version == 4.1 ? c.name41 : L"");
      EXPECT_EQ(module->pGetFileHead(), &head);
      EXPECT_FALSE(module->oIsParsed());
      EXPECT_FALSE(module->oIsInToc());
      EXPECT_EQ(module->oIsContainer(), c.tag == 66);
      EXPECT_EQ(module->oIsWrngdata(), c.tag == 71);
    }
  }
  // One listener spans all 42 creations, 14 types in three versions, and none may send a message.
  EXPECT_TRUE(listener.mvEvents.empty());
}

// The value 99 is no known type and so has no name; the message then shows '<empty>' in its place.
TEST_F(ModFactoryTest, RefusedFiles) {
  struct {
    eModType type;
    eMessageType message;
    DWORD id;
    const wchar_t* text;
  } cases[] = {
      {BREX, MSG_ERROR, 36623, L"(data module '-' references '"},
      {NONE, MSG_ERROR, 36141, L"Data module type 'NONE' is not supported ('"},
      {SB, MSG_ERROR, 36141, L"type 'SB'"},
      {static_cast<eModType>(99), MSG_ERROR, 36141, L"Data module type '<empty>' is not supported"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CRecordingListener listener;
    const CFileHead head = CFileHead::create(c.type, 4.1);
    EXPECT_EQ(CMod::pCCreate(&head, nullptr, &mRun), nullptr);
    EXPECT_TRUE(listener.oHas(c.message, c.id));
    EXPECT_TRUE(oHasText(listener, c.text));
  }
  // The file is the first argument and the type the second, but the sentence names the type first,
  // so a swap of the two would be noticed here.
  EXPECT_EQ(sGetErrorTextW(eLangGerman, pressel_msg::kDataModuleTypeNotSupported, L"a.xml", L"SB"),
            L"Datenmodul-Typ 'SB' wird nicht unterst\u00FCtzt ('a.xml').");
  // Not a data module: refused without a message.
  CRecordingListener listener;
  // A head made by the default constructor is refused like a null one.
  const CFileHead none;
  EXPECT_EQ(CMod::pCCreate(&none, nullptr, &mRun), nullptr);
  EXPECT_EQ(CMod::pCCreate(nullptr, nullptr, &mRun), nullptr);
  EXPECT_TRUE(listener.mvEvents.empty());
}

// The first and last cases have the same root and differ only in the entry: without one the
// reference is an error, with one nothing is said. An entry under the file list's root gives a
// debug message instead.
TEST_F(ModFactoryTest, BusinessRulesModuleByWhereItIsNamed) {
  struct {
    pressel_mod::STocRootInfo root;
    bool entry;
    eMessageType type;
    DWORD id;
    const wchar_t* text;
  } cases[] = {
      {{false, L"-"}, false, MSG_ERROR, 36623, L"(data module '-' references '"},
      {{true, L"list.xml"}, true, MSG_DEBUG, 36450, L"Using BREX Data Module in File List: "},
      // A publication's entry: nothing, its line shows the type is not printed.
      {{false, L"toc.xml"}, true, MSG_ERROR, 0, nullptr},
      {{false, L"-"}, true, MSG_ERROR, 0, nullptr},
  };
  const CFileHead head = CFileHead::create(BREX, 4.1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CRecordingListener listener;
    // Only null or not null tells the cases apart; the head's address serves as the non-null
    // value, with no entry object behind it.
    pressel_mod::RefuseBrex(head, c.entry ? reinterpret_cast<const CTocEntryFile*>(&head) : nullptr, c.root);
    // An id of 0 marks a case that expects silence. Its text is null, so the loop has to go on
    // before the text check.
    if (c.id == 0) {
      EXPECT_TRUE(listener.mvEvents.empty());
      continue;
    }
    EXPECT_TRUE(listener.oHas(c.type, c.id));
    EXPECT_TRUE(oHasText(listener, c.text));
  }
}

// The listener gets an error for each of the four refusals, but the log holds one line for PROCESS
// and two for NONE. The count of one relies on no other test here creating a PROCESS head earlier
// in the same run.
TEST_F(ModFactoryTest, UnsupportedTypesInTheInternalLog) {
  CRecordingListener listener;
  for (eModType type : {PROCESS, PROCESS, NONE, NONE}) {
    const CFileHead head = CFileHead::create(type, 4.1);
    EXPECT_EQ(CMod::pCCreate(&head, nullptr, &mRun), nullptr);
  }
  EXPECT_EQ(uCount(listener, MSG_ERROR, pressel_msg::kDataModuleTypeNotSupported), 4u);
  std::size_t process = 0;
  std::size_t none = 0;
  for (const std::string& line : vLogLines()) {
    const bool unsupported = line.find("<NoDMC> - \tData module type is not supported") != std::string::npos;
    process += unsupported && line.find("'PROCESS'") != std::string::npos ? 1 : 0;
    none += unsupported && line.find("'NONE'") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(process, 1u);  // once per process
  EXPECT_EQ(none, 2u);
}

// The head is there but carries no data module code, and the getters answer with empty strings
// instead of failing.
TEST_F(ModFactoryTest, ModuleWithoutHeadHasNoCode) {
  const CFileHead head = CFileHead::create(DESCRIPT, 4.1);
  std::unique_ptr<CMod> module(CMod::pCCreate(&head, nullptr, &mRun));
  ASSERT_TRUE(module);
  EXPECT_EQ(module->rsGetDMC(), L"");  // a dummy head has no code object
  EXPECT_EQ(module->rsGetModelic(), L"");
  EXPECT_EQ(module->rsGetEntiFile(L"ICN-none"), L"");
}

}  // namespace mod_test
