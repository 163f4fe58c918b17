// The free routines over every out-type, with null texts, empty texts and
// nested lists: nothing leaks or is freed twice (the sanitizers watch) and
// the owner's pointer, or the record's texts and lists, are null afterwards.
#include "samples.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace rpcsample;

// The owner's texts and lists, and those of its embedded records, are null.
template <class T>
bool oEmptied(const T& value) {
  // The pointer is compared but not followed, because its target has been freed by the time this
  // runs.
  if constexpr (std::is_pointer_v<T>) {
    return value == nullptr;
  } else if constexpr (RpcRecordType<T>) {
    bool emptied = true;
    // Recursion reaches the records embedded by value. One pointer left set turns emptied false,
    // and the && keeps it so for the remaining members.
    RpcForEachMember(value, [&emptied](const auto& member) { emptied = emptied && oEmptied(member); });
    return emptied;
  } else {
    // Numbers and booleans own no memory, so a free routine may leave their old values behind.
    return true;
  }
}

// Hides the owner's type behind a std::function, which lets one array hold cases for lists and
// records alike.
struct SFreeCase {
  std::string sName;
  std::function<bool(const SShape&)> freeSample;  // true when the owner is empty afterwards
};

// The free routine is a template argument, so the lambda needs no capture. T has to match the
// routine's parameter: the pointer type for a list, the record type for a record held by value.
template <class T, void (*Free)(T&)>
SFreeCase Case(const char* name) {
  return {name, [](const SShape& shape) {
            // Starts with null pointers, so whatever the shape leaves unfilled reaches the free
            // routine as null.
            T owner{};
            int seed = 1;
            Fill(owner, seed, shape);
            Free(owner);
            Free(owner);  // a second call finds nothing to free
            return oEmptied(owner);
          }};
}

template <class T, class Guard>
bool oGuardFrees(const SShape& shape) {
  // Declared outside the inner block, so it is still there to be inspected after the guard's
  // destructor has run.
  T owner{};
  {
    // The guard is made while the owner is empty and the owner is filled afterwards. It therefore
    // has to refer to the owner itself; a guard that kept the pointer's value would free nothing
    // here.
    Guard guard(owner);
    int seed = 1;
    Fill(owner, seed, shape);
  }
  return oEmptied(owner);
}

TEST(RpcMainFree, EveryFreeRoutineFreesEverythingAndNullsTheOwner) {
  // Most owners are list pointers, for which oEmptied tests the pointer itself. Records such as
  // SRpcNote, SToc or SDocListResult are held by value, and there their members are tested.
  const SFreeCase cases[] = {
      Case<SAttachmentList*, FreeRpcAttachments>("FreeRpcAttachments"),
      Case<SAttachTypeList*, FreeRpcAttachTypes>("FreeRpcAttachTypes"),
      Case<SMissingRefList*, FreeRpcMissingRefs>("FreeRpcMissingRefs"),
      Case<SDmrlRowList*, FreeRpcDmrlRows>("FreeRpcDmrlRows"),
      Case<SLanguageVersionRequestList*, FreeRpcPlainList<SLanguageVersionRequest>>("FreeRpcPlainList"),
      Case<SIntPairList*, FreeRpcPlainList<SIntPair>>("FreeRpcPlainList (pairs)"),
      Case<SExportDefList*, FreeRpcExportDefList>("FreeRpcExportDefList"),
      Case<SStringList*, FreeRpcStringList>("FreeRpcStringList"),
      Case<SStringList*, FreeRpcStringList2>("FreeRpcStringList2"),
      Case<SIntList*, FreeRpcIntArray>("FreeRpcIntArray"),
      Case<SRpcNote, FreeRpcNote>("FreeRpcNote"),
      Case<SFileStatusList*, FreeRpcFileStatusList>("FreeRpcFileStatusList"),
      Case<SReferenceList*, FreeRpcReferenceList>("FreeRpcReferenceList"),
      Case<SDtdList*, FreeRpcDtdList>("FreeRpcDtdList"),
      Case<SFileRefList*, FreeRpcFileRefs>("FreeRpcFileRefs"),
      Case<SLanguageList*, FreeRpcLanguages>("FreeRpcLanguages"),
      Case<SIdTwoTextsList*, FreeRpcExportList>("FreeRpcExportList"),
      Case<SIdNameList*, FreeRpcIdNameList>("FreeRpcIdNameList"),
      Case<SIdNameList*, FreeRpcIdNameList2>("FreeRpcIdNameList2"),
      Case<SIprfImportList*, FreeRpcIprfImports>("FreeRpcIprfImports"),
      Case<SIprfList*, FreeRpcIprfList>("FreeRpcIprfList"),
      Case<SLabelList*, FreeRpcLabelList>("FreeRpcLabelList"),
      Case<SMasterSlaveRuleList*, FreeRpcMasterSlaveRules>("FreeRpcMasterSlaveRules"),
      Case<SMetaDefList*, FreeRpcMetaDefList>("FreeRpcMetaDefList"),
      Case<SProjectList*, FreeRpcProjectList>("FreeRpcProjectList"),
      Case<SPublicationList*, FreeRpcPublicationList>("FreeRpcPublicationList"),
      Case<SGroupList*, FreeRpcGroupList>("FreeRpcGroupList"),
      Case<SServerMessageList*, FreeRpcServerMessages>("FreeRpcServerMessages"),
      Case<STocHeader, FreeRpcTocHeader>("FreeRpcTocHeader"),
      Case<STocList*, FreeRpcTocList>("FreeRpcTocList"),
      Case<STocItemList*, FreeRpcTocItems>("FreeRpcTocItems"),
      Case<STocOfFileList*, FreeRpcTocsOfFile>("FreeRpcTocsOfFile"),
      Case<SParentTocList*, FreeRpcParentTocs>("FreeRpcParentTocs"),
      Case<SToc, FreeRpcTocProps>("FreeRpcTocProps"),
      Case<STocVarList*, FreeRpcTocVarList>("FreeRpcTocVarList"),
      Case<SUserList*, FreeRpcUserList>("FreeRpcUserList"),
      Case<SWfHistoryList*, FreeRpcWfHistory>("FreeRpcWfHistory"),
      Case<SActivityList*, FreeRpcActivities>("FreeRpcActivities"),
      Case<STodoList*, FreeRpcTodoList>("FreeRpcTodoList"),
      Case<SDocActionResult, FreeRpcDocActionResult>("FreeRpcDocActionResult"),
      Case<SDocListResult, FreeRpcDocListResult>("FreeRpcDocListResult"),
      Case<SDocListQuery, FreeRpcDocListQuery>("FreeRpcDocListQuery"),
      Case<SFolderList*, FreeRpcFolderList>("FreeRpcFolderList"),
      Case<STocTreeItemList*, FreeRpcTocTree>("FreeRpcTocTree"),
      Case<SLinkTarget, FreeRpcLinkTarget>("FreeRpcLinkTarget"),
  };
  // Null and empty texts are separate shapes because an empty text can still own memory: pCopyText
  // gives even an empty string a block for its terminator.
  const std::pair<const char*, SShape> shapes[] = {
      {"null texts and lists", {eTexts::eNull, 0}},
      {"empty texts, lists of one", {eTexts::eEmpty, 1}},
      {"texts, nested lists of three", {eTexts::eValue, 3}},
  };
  // Each run builds its own owner, so nothing carries over between shapes, and EXPECT lets the
  // remaining pairs run after a failure.
  for (const SFreeCase& c : cases)
    for (const auto& [shapeName, shape] : shapes) EXPECT_TRUE(c.freeSample(shape)) << c.sName << ", " << shapeName;
}

TEST(RpcMainFree, ScopeGuardsFreeOnLeavingTheScope) {
  const SShape nested{eTexts::eValue, 3};
  // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
  // between the template arguments.
  EXPECT_TRUE((oGuardFrees<SFileStatusList*, DeleteRpcFileStatusList>(nested)));
  EXPECT_TRUE((oGuardFrees<SDocListResult, DeleteRpcDocListResult>(nested)));
  EXPECT_TRUE((oGuardFrees<SRpcNote, DeleteRpcNote>(nested)));
  EXPECT_TRUE((oGuardFrees<SIntPairList*, DeleteRpcPlainList<SIntPair>>(nested)));
  // Covers empty texts under a guard; the guards above get filled texts and lists of three.
  EXPECT_TRUE((oGuardFrees<SIdNameList*, DeleteRpcIdNameList2>(SShape{eTexts::eEmpty, 1})));
}

}  // namespace
