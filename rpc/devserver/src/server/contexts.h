// The states behind the server's context handles. Every state is stored as
// its base, so that a handle of the wrong kind is found out instead of being
// misread.
#pragma once

#include "rpc/server.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>

namespace devserver {

enum class EContextKind { eLogon, eTransfer, eCheckIn, eTocEdit, eDtdUpload, eNoteImport, eTocImport, eAttachImport };

struct SContextState {
  explicit SContextState(EContextKind kind) : meKind(kind) {}
  virtual ~SContextState() = default;
  const EContextKind meKind;
  std::mutex mMutex;
};

// A log-on context: its session once the user has logged on. A session
// whose context goes with its association group (every connection closed)
// ends with it: no other association can use it.
struct SLogonState : SContextState {
  SLogonState() : SContextState(EContextKind::eLogon) {}
  ~SLogonState() override {
    if (miSessionId != 0 && mEnd) mEnd(miSessionId);
  }
  std::int64_t miSessionId = 0;  // 0 before the log-on
  std::int32_t miUserId = 0;
  std::function<void(std::int64_t)> mEnd;
};

// An open transfer: a download reads the file; an upload writes a temporary
// file that is moved to the target when the transfer closes. The file is
// opened for each chunk only, so that open transfers hold no descriptors.
struct STransferState : SContextState {
  STransferState() : SContextState(EContextKind::eTransfer) {}
  std::int32_t miMode = 0;
  std::filesystem::path mTarget;
  std::filesystem::path mUpload;  // empty for downloads
  std::uint64_t muOffset = 0;     // of the next chunk to read
  bool mbAtEnd = false;
};

// The edit lock of one TOC, held by one user of one project.
struct STocEditState : SContextState {
  STocEditState() : SContextState(EContextKind::eTocEdit) {}
  std::int32_t miTocId = 0;
  std::int32_t miUserId = 0;
  std::int32_t miProjectId = 0;
  bool mbOpen = true;  // false once released
};

// A new handle of the call's association group for a state.
SContextHandle hNewContext(CRpcServerCall& call, std::shared_ptr<SContextState> state, RpcRundownHook rundown);

// The state of an open handle of that kind; a handle of another kind raises
// RPC_X_SS_CONTEXT_MISMATCH like an unknown one.
template <class T>
std::shared_ptr<T> pContextOf(CRpcServerCall& call, const SContextHandle& handle, EContextKind kind);

std::shared_ptr<SContextState> pAnyContext(CRpcServerCall& call, const SContextHandle& handle, EContextKind kind);

template <class T>
std::shared_ptr<T> pContextOf(CRpcServerCall& call, const SContextHandle& handle, EContextKind kind) {
  return std::static_pointer_cast<T>(pAnyContext(call, handle, kind));
}

}  // namespace devserver
