// The NDR codec of every record, list and text of the interface, made from
// the records' member tables. Decoding is for outside input: every block it
// allocates (calloc or malloc) hangs on its owner at once, so the free
// routines release what a failed decode left; counts are checked against the
// data left before anything is allocated.
//
// Embedded pointers (texts and lists inside a record or list) are deferred:
// their pointees follow the enclosing top-level value, depth first. A
// top-level pointer's pointee follows its referent id directly.
#pragma once

#include "rpc/ndr.h"
#include "rpcmain/wire.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace rpcmain {

// malloc that raises RPC_S_OUT_OF_MEMORY instead of returning null.
void* pAllocate(std::size_t bytes);
void* pAllocateZeroed(std::size_t bytes);
wchar_t* pCopyText(const std::wstring& text);
char* pCopyText8(const std::string& text);
std::wstring sTextOf(const wchar_t* text);
// A count that does not match its conformance, and the like.
[[noreturn]] void RaiseBadStubData();

template <class T>
void EncodeList(CNdrWriter& w, const TRpcList<T>& list);
template <class T>
void DecodeList(CNdrReader& r, TRpcList<T>*& list);

// One value in place (an embedded member, a list item or a plain parameter).
template <class T>
void Encode(CNdrWriter& w, const T& value) {
  constexpr eRpcWireKind kind = RpcWireKindOf<T>();
  if constexpr (kind == eRpcWireKind::eInt32) w.WriteInt32(value);
  else if constexpr (kind == eRpcWireKind::eBoolean) w.WriteBoolean(value);
  else if constexpr (kind == eRpcWireKind::eDouble) w.WriteDouble(value);
  else if constexpr (kind == eRpcWireKind::eInt64) w.WriteInt64(value);
  else if constexpr (kind == eRpcWireKind::eByte) w.WriteUInt8(value);
  else if constexpr (kind == eRpcWireKind::eText) {
    if (w.oWriteUniquePointer(value != nullptr)) w.Defer([value](CNdrWriter& d) { d.WriteStringW(sTextOf(value)); });
  } else if constexpr (kind == eRpcWireKind::eText8) {
    if (w.oWriteUniquePointer(value != nullptr)) w.Defer([value](CNdrWriter& d) { d.WriteStringA(value); });
  } else if constexpr (kind == eRpcWireKind::eListPointer) {
    if (w.oWriteUniquePointer(value != nullptr)) w.Defer([value](CNdrWriter& d) { EncodeList(d, *value); });
  } else {
    w.Align(RpcWireAlign<T>());
    RpcForEachMember(value, [&w](const auto& member) { Encode(w, member); });
  }
}

template <class T>
void Decode(CNdrReader& r, T& value) {
  constexpr eRpcWireKind kind = RpcWireKindOf<T>();
  if constexpr (kind == eRpcWireKind::eInt32) value = r.iReadInt32();
  else if constexpr (kind == eRpcWireKind::eBoolean) value = r.oReadBoolean();
  else if constexpr (kind == eRpcWireKind::eDouble) value = r.dReadDouble();
  else if constexpr (kind == eRpcWireKind::eInt64) value = r.iReadInt64();
  else if constexpr (kind == eRpcWireKind::eByte) value = r.uReadUInt8();
  else if constexpr (kind == eRpcWireKind::eText) {
    value = nullptr;
    if (r.oReadUniquePointer()) r.Defer([p = &value](CNdrReader& d) { *p = pCopyText(d.sReadStringW()); });
  } else if constexpr (kind == eRpcWireKind::eText8) {
    value = nullptr;
    if (r.oReadUniquePointer()) r.Defer([p = &value](CNdrReader& d) { *p = pCopyText8(d.sReadStringA()); });
  } else if constexpr (kind == eRpcWireKind::eListPointer) {
    value = nullptr;
    if (r.oReadUniquePointer()) r.Defer([p = &value](CNdrReader& d) { DecodeList(d, *p); });
  } else {
    r.Align(RpcWireAlign<T>());
    RpcForEachMember(value, [&r](auto& member) { Decode(r, member); });
  }
}

// A list: its conformance hoisted in front, then count and items.
template <class T>
void EncodeList(CNdrWriter& w, const TRpcList<T>& list) {
  const std::int32_t count = list.miCount < 0 ? 0 : list.miCount;
  w.WriteConformance(static_cast<std::uint32_t>(count));
  w.Align(RpcListWireAlign<T>());
  w.WriteInt32(count);
  if constexpr (std::is_same_v<T, std::uint8_t>) {
    w.WriteBytes({list.pItems(), static_cast<std::size_t>(count)});
  } else {
    for (std::int32_t i = 0; i < count; ++i) Encode(w, list.pItems()[i]);
  }
}

template <class T>
void DecodeList(CNdrReader& r, TRpcList<T>*& list) {
  list = nullptr;
  const std::uint32_t maxCount = r.uReadConformance(RpcMinWireSize<T>());
  r.Align(RpcListWireAlign<T>());
  const std::int32_t count = r.iReadInt32();
  if (count < 0 || static_cast<std::uint32_t>(count) != maxCount) RaiseBadStubData();
  list = static_cast<TRpcList<T>*>(pAllocateZeroed(RpcListBytes<T>(maxCount)));
  list->miCount = count;
  if constexpr (std::is_same_v<T, std::uint8_t>) {
    const std::vector<std::uint8_t> bytes = r.vReadBytes(maxCount);
    if (!bytes.empty()) std::memcpy(list->pItems(), bytes.data(), bytes.size());
  } else {
    for (std::int32_t i = 0; i < count; ++i) Decode(r, list->pItems()[i]);
  }
}

// Top-level forms: the pointee of a pointer follows its referent id, and the
// deferred pointees of the value follow the value.
template <class T>
void EncodeTop(CNdrWriter& w, const T& value) {
  if constexpr (RpcListType<T>) EncodeList(w, value);
  else Encode(w, value);
  w.FlushDeferred();
}

template <class T>
void DecodeTop(CNdrReader& r, T& value) {
  Decode(r, value);
  r.FlushDeferred();
}

template <class L>
void DecodeTopList(CNdrReader& r, L*& list) {
  DecodeList(r, list);
  r.FlushDeferred();
}

inline void EncodeTopText(CNdrWriter& w, const wchar_t* text) {
  if (w.oWriteUniquePointer(text != nullptr)) w.WriteStringW(sTextOf(text));
}
inline void EncodeTopText(CNdrWriter& w, const char* text) {
  if (w.oWriteUniquePointer(text != nullptr)) w.WriteStringA(text);
}
inline void DecodeTopText(CNdrReader& r, wchar_t*& text) {
  text = r.oReadUniquePointer() ? pCopyText(r.sReadStringW()) : nullptr;
}
inline void DecodeTopText(CNdrReader& r, char*& text) {
  text = r.oReadUniquePointer() ? pCopyText8(r.sReadStringA()) : nullptr;
}

// A unique pointer to a record or list, with its pointee.
template <class T>
void EncodeTopPointer(CNdrWriter& w, const T* value) {
  if (w.oWriteUniquePointer(value != nullptr)) EncodeTop(w, *value);
}

}  // namespace rpcmain
