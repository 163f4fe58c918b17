// The free routines of the interface's out-types, each with its DeleteRpc…
// scope guard. Lists are passed as the owner's pointer, which becomes null;
// records as the owner's record, whose texts and lists are freed and nulled.
#pragma once

#include "rpcmain/free_value.h"
#include "rpcmain/records_documents.h"
#include "rpcmain/records_session.h"
#include "rpcmain/records_toc.h"

// Lists whose elements hold no pointers.
template <class T>
void FreeRpcPlainList(TRpcList<T>*& list) {
  // Only steers callers at compile time: RpcFreeList below would also release the texts and nested
  // lists of such elements.
  static_assert(!RpcHoldsPointers<T>(), "a list with texts or lists has a free routine of its own");
  // Header and items share one block, so with pointer-free elements a single std::free releases
  // everything, and the count is not read.
  RpcFreeList(list);
}
// The guard keeps a reference, so declare it after the pointer it watches. Set that pointer to
// null first: a stub call that throws leaves it unchanged, and the guard still frees whatever it
// holds at scope end. To hand the list on, null the pointer before then.
template <class T>
using DeleteRpcPlainList = TRpcFreeGuard<TRpcList<T>*, &FreeRpcPlainList<T>>;

// TYPE decides what is released: for a list pointer the elements and the block, for a record only
// what its members point to. The record's own storage stays with the caller and its plain values
// keep their contents.
#define RPCMAIN_FREE_ROUTINE(NAME, TYPE)                         \
  inline void FreeRpc##NAME(TYPE& owner) { RpcFreeValue(owner); } \
  using DeleteRpc##NAME = TRpcFreeGuard<TYPE, &FreeRpc##NAME>;

// This row, for example, yields FreeRpcAttachments(SAttachmentList*&) and the guard
// DeleteRpcAttachments. Rows that share a type, such as StringList and StringList2, free in the
// same way under different names.
RPCMAIN_FREE_ROUTINE(Attachments, SAttachmentList*)
RPCMAIN_FREE_ROUTINE(AttachTypes, SAttachTypeList*)
RPCMAIN_FREE_ROUTINE(MissingRefs, SMissingRefList*)
RPCMAIN_FREE_ROUTINE(DmrlRows, SDmrlRowList*)
RPCMAIN_FREE_ROUTINE(ExportDefList, SExportDefList*)
RPCMAIN_FREE_ROUTINE(StringList, SStringList*)
RPCMAIN_FREE_ROUTINE(StringList2, SStringList*)
RPCMAIN_FREE_ROUTINE(IntArray, SIntList*)
RPCMAIN_FREE_ROUTINE(Note, SRpcNote)
RPCMAIN_FREE_ROUTINE(FileStatusList, SFileStatusList*)
RPCMAIN_FREE_ROUTINE(ReferenceList, SReferenceList*)
RPCMAIN_FREE_ROUTINE(DtdList, SDtdList*)
RPCMAIN_FREE_ROUTINE(FileRefs, SFileRefList*)
RPCMAIN_FREE_ROUTINE(Languages, SLanguageList*)
RPCMAIN_FREE_ROUTINE(ExportList, SIdTwoTextsList*)
RPCMAIN_FREE_ROUTINE(IdNameList, SIdNameList*)
RPCMAIN_FREE_ROUTINE(IdNameList2, SIdNameList*)
RPCMAIN_FREE_ROUTINE(IprfImports, SIprfImportList*)
RPCMAIN_FREE_ROUTINE(IprfList, SIprfList*)
RPCMAIN_FREE_ROUTINE(LabelList, SLabelList*)
RPCMAIN_FREE_ROUTINE(MasterSlaveRules, SMasterSlaveRuleList*)
RPCMAIN_FREE_ROUTINE(MetaDefList, SMetaDefList*)
RPCMAIN_FREE_ROUTINE(ProjectList, SProjectList*)
RPCMAIN_FREE_ROUTINE(PublicationList, SPublicationList*)
RPCMAIN_FREE_ROUTINE(GroupList, SGroupList*)
RPCMAIN_FREE_ROUTINE(ServerMessages, SServerMessageList*)
RPCMAIN_FREE_ROUTINE(TocHeader, STocHeader)
RPCMAIN_FREE_ROUTINE(TocList, STocList*)
RPCMAIN_FREE_ROUTINE(TocItems, STocItemList*)
RPCMAIN_FREE_ROUTINE(TocsOfFile, STocOfFileList*)
RPCMAIN_FREE_ROUTINE(ParentTocs, SParentTocList*)
RPCMAIN_FREE_ROUTINE(TocProps, SToc)
RPCMAIN_FREE_ROUTINE(TocVarList, STocVarList*)
RPCMAIN_FREE_ROUTINE(UserList, SUserList*)
RPCMAIN_FREE_ROUTINE(WfHistory, SWfHistoryList*)
RPCMAIN_FREE_ROUTINE(Activities, SActivityList*)
RPCMAIN_FREE_ROUTINE(TodoList, STodoList*)
RPCMAIN_FREE_ROUTINE(DocActionResult, SDocActionResult)
RPCMAIN_FREE_ROUTINE(DocListResult, SDocListResult)
RPCMAIN_FREE_ROUTINE(DocListQuery, SDocListQuery)
RPCMAIN_FREE_ROUTINE(FolderList, SFolderList*)
RPCMAIN_FREE_ROUTINE(TocTree, STocTreeItemList*)
RPCMAIN_FREE_ROUTINE(LinkTarget, SLinkTarget)

#undef RPCMAIN_FREE_ROUTINE
