// The parameter kinds of the interface's procedures and callbacks. Each kind
// says how its C++ argument (Arg) goes on the wire in either direction and
// what a side keeps of it while a call runs (Slot):
//   caller:  Check(arg); Send(w, arg) when kIn; Receive(r, slot, arg) and
//            Commit(arg, slot) when kOut; Release(slot) when a later part of
//            the answer fails.
//   callee:  Accept(r, slot) when kIn; Pass(slot) gives the handler's
//            argument; Reply(w, slot) when kOut; Release(slot) at the end.
// A caller's reference parameter that is null raises RPC_X_NULL_REF_POINTER;
// an [in] context handle that is null RPC_X_SS_IN_NULL_CONTEXT.
#pragma once

#include "rpcmain/codec.h"
#include "rpcmain/free_value.h"
#include "rpcmain/records_basic.h"

#include <type_traits>

namespace rpcmain {

template <class T>
void CheckReference(const T* p) {
  if (p == nullptr) throw CRpcException(RPC_X_NULL_REF_POINTER);
}

struct SParameterBase {
  static constexpr bool kIn = false;
  static constexpr bool kOut = false;
  static constexpr bool kError = false;
};

// [in] plain value: int32, boolean, double, int64.
template <class V>
struct PIn : SParameterBase {
  static constexpr bool kIn = true;
  using Arg = V;
  using Slot = V;
  static void Check(Arg) {}
  static void Send(CNdrWriter& w, Arg a) { Encode(w, a); }
  static void Accept(CNdrReader& r, Slot& s) { Decode(r, s); }
  static Arg Pass(Slot& s) { return s; }
  static void Release(Slot&) {}
};

// [in, unique, string] text or text8; null allowed.
template <class C>
struct PInTextOf : SParameterBase {
  static constexpr bool kIn = true;
  using Arg = const C*;
  using Slot = C*;
  static void Check(Arg) {}
  static void Send(CNdrWriter& w, Arg a) { EncodeTopText(w, a); }
  static void Accept(CNdrReader& r, Slot& s) { DecodeTopText(r, s); }
  static Arg Pass(Slot& s) { return s; }
  static void Release(Slot& s) { RpcFreeValue(s); }
};
using PInText = PInTextOf<wchar_t>;
using PInText8 = PInTextOf<char>;

// What a callee keeps of a record or list it received: a list as its block,
// a record as a value.
template <class R>
struct TReceived {
  using Type = std::conditional_t<RpcListType<R>, R*, R>;
  static void Decode(CNdrReader& r, Type& s) {
    if constexpr (RpcListType<R>) DecodeTopList(r, s);
    else DecodeTop(r, s);
  }
  static const R* pOf(Type& s) {
    if constexpr (RpcListType<R>) return s;
    else return &s;
  }
};

// [in] record or list by reference.
template <class R>
struct PInRef : SParameterBase {
  static constexpr bool kIn = true;
  using Arg = const R*;
  using Slot = typename TReceived<R>::Type;
  static void Check(Arg a) { CheckReference(a); }
  static void Send(CNdrWriter& w, Arg a) { EncodeTop(w, *a); }
  static void Accept(CNdrReader& r, Slot& s) { TReceived<R>::Decode(r, s); }
  static Arg Pass(Slot& s) { return TReceived<R>::pOf(s); }
  static void Release(Slot& s) { RpcFreeValue(s); }
};

// [in] record by value.
template <class R>
struct PInValue : SParameterBase {
  static constexpr bool kIn = true;
  using Arg = R;
  using Slot = R;
  static void Check(const Arg&) {}
  static void Send(CNdrWriter& w, const Arg& a) { EncodeTop(w, a); }
  static void Accept(CNdrReader& r, Slot& s) { DecodeTop(r, s); }
  static Arg Pass(Slot& s) { return s; }
  static void Release(Slot& s) { RpcFreeValue(s); }
};

// What a side keeps of a unique pointer to a record or list.
template <class R>
struct TUniqueSlot {
  bool mbPresent = false;
  typename TReceived<R>::Type mValue{};
};

template <class R>
void EncodeUnique(CNdrWriter& w, const R* p) {
  if (w.oWriteUniquePointer(p != nullptr)) EncodeTop(w, *p);
}
template <class R>
void DecodeUnique(CNdrReader& r, TUniqueSlot<R>& s) {
  s.mbPresent = r.oReadUniquePointer();
  if (s.mbPresent) TReceived<R>::Decode(r, s.mValue);
}
template <class R>
R* pUniqueOf(TUniqueSlot<R>& s) {
  return s.mbPresent ? const_cast<R*>(TReceived<R>::pOf(s.mValue)) : nullptr;
}

// [in, unique] record or list "or null".
template <class R>
struct PInUnique : SParameterBase {
  static constexpr bool kIn = true;
  using Arg = const R*;
  using Slot = TUniqueSlot<R>;
  static void Check(Arg) {}
  static void Send(CNdrWriter& w, Arg a) { EncodeUnique(w, a); }
  static void Accept(CNdrReader& r, Slot& s) { DecodeUnique(r, s); }
  static Arg Pass(Slot& s) { return pUniqueOf(s); }
  static void Release(Slot& s) { RpcFreeValue(s.mValue); }
};

// [in] reference to a unique pointer to a list.
template <class L>
struct PInListRef : SParameterBase {
  static constexpr bool kIn = true;
  using Arg = L**;
  using Slot = L*;
  static void Check(Arg a) { CheckReference(a); }
  static void Send(CNdrWriter& w, Arg a) { EncodeUnique(w, *a); }
  static void Accept(CNdrReader& r, Slot& s) {
    s = nullptr;
    if (r.oReadUniquePointer()) DecodeTopList(r, s);
  }
  static Arg Pass(Slot& s) { return &s; }
  static void Release(Slot& s) { RpcFreeValue(s); }
};

// [out] plain value.
template <class V>
struct POut : SParameterBase {
  static constexpr bool kOut = true;
  using Arg = V*;
  using Slot = V;
  static void Check(Arg a) { CheckReference(a); }
  static Arg Pass(Slot& s) { return &s; }
  static void Reply(CNdrWriter& w, Slot& s) { Encode(w, s); }
  static void Receive(CNdrReader& r, Slot& s, Arg) { Decode(r, s); }
  static void Commit(Arg a, Slot& s) { *a = s; }
  static void Release(Slot&) {}
};

// [in, out] plain value.
template <class V>
struct PInOut : POut<V> {
  static constexpr bool kIn = true;
  using Arg = V*;
  using Slot = V;
  static void Send(CNdrWriter& w, Arg a) { Encode(w, *a); }
  static void Accept(CNdrReader& r, Slot& s) { Decode(r, s); }
};

// [out] caller-provided record, filled in place.
template <class R>
struct POutRecord : SParameterBase {
  static constexpr bool kOut = true;
  using Arg = R*;
  using Slot = R;
  static void Check(Arg a) { CheckReference(a); }
  static Arg Pass(Slot& s) { return &s; }
  static void Reply(CNdrWriter& w, Slot& s) { EncodeTop(w, s); }
  static void Receive(CNdrReader& r, Slot& s, Arg) { DecodeTop(r, s); }
  static void Commit(Arg a, Slot& s) {
    *a = s;
    s = Slot{};
  }
  static void Release(Slot& s) { RpcFreeValue(s); }
};

// [out] reference to a unique pointer that receives an allocated list (null
// when there is nothing).
template <class L>
struct POutAlloc : SParameterBase {
  static constexpr bool kOut = true;
  using Arg = L**;
  using Slot = L*;
  static void Check(Arg a) { CheckReference(a); }
  static Arg Pass(Slot& s) { return &s; }
  static void Reply(CNdrWriter& w, Slot& s) { EncodeUnique(w, s); }
  static void Receive(CNdrReader& r, Slot& s, Arg) { PInListRef<L>::Accept(r, s); }
  static void Commit(Arg a, Slot& s) {
    *a = s;
    s = nullptr;
  }
  static void Release(Slot& s) { RpcFreeValue(s); }
};

// [out] reference to a unique pointer to a text or text8.
template <class C>
struct POutTextOf : SParameterBase {
  static constexpr bool kOut = true;
  using Arg = C**;
  using Slot = C*;
  static void Check(Arg a) { CheckReference(a); }
  static Arg Pass(Slot& s) { return &s; }
  static void Reply(CNdrWriter& w, Slot& s) { EncodeTopText(w, s); }
  static void Receive(CNdrReader& r, Slot& s, Arg) { DecodeTopText(r, s); }
  static void Commit(Arg a, Slot& s) {
    *a = s;
    s = nullptr;
  }
  static void Release(Slot& s) { RpcFreeValue(s); }
};
using POutText = POutTextOf<wchar_t>;
using POutText8 = POutTextOf<char>;

// E: the error text, the last parameter of most procedures.
struct PError : POutText {
  static constexpr bool kError = true;
};

// The error text of the one procedure whose error text has 8-bit characters.
struct PError8 : POutText8 {
  static constexpr bool kError = true;
};

// [in, out, unique] list, which the answer replaces (the old block is freed).
template <class L>
struct PInOutList : POutAlloc<L> {
  static constexpr bool kIn = true;
  using Arg = L**;
  using Slot = L*;
  static void Send(CNdrWriter& w, Arg a) { EncodeUnique(w, *a); }
  static void Accept(CNdrReader& r, Slot& s) { PInListRef<L>::Accept(r, s); }
  static void Commit(Arg a, Slot& s) {
    RpcFreeValue(*a);
    *a = s;
    s = nullptr;
  }
};

// [in, out, unique] record "pointer, may be null": filled in place; an answer
// with a record where the caller passed none is refused.
template <class R>
struct PInOutUnique : SParameterBase {
  static constexpr bool kIn = true;
  static constexpr bool kOut = true;
  using Arg = R*;
  using Slot = TUniqueSlot<R>;
  static void Check(Arg) {}
  static void Send(CNdrWriter& w, Arg a) { EncodeUnique<R>(w, a); }
  static void Accept(CNdrReader& r, Slot& s) { DecodeUnique(r, s); }
  static Arg Pass(Slot& s) { return pUniqueOf(s); }
  static void Reply(CNdrWriter& w, Slot& s) { EncodeUnique<R>(w, pUniqueOf(s)); }
  static void Receive(CNdrReader& r, Slot& s, Arg a) {
    DecodeUnique(r, s);
    if (s.mbPresent && a == nullptr) RaiseBadStubData();
  }
  static void Commit(Arg a, Slot& s) {
    if (a != nullptr && s.mbPresent) {
      *a = s.mValue;
      s = Slot{};
    }
  }
  static void Release(Slot& s) { RpcFreeValue(s.mValue); }
};

// Context handles: a new one received, an open one used, an open one that the
// answer may close (null).
struct PNewContext : SParameterBase {
  static constexpr bool kOut = true;
  using Arg = SContextHandle*;
  using Slot = SContextHandle;
  static void Check(Arg a) { CheckReference(a); }
  static Arg Pass(Slot& s) { return &s; }
  static void Reply(CNdrWriter& w, Slot& s) { w.WriteContextHandle(s); }
  static void Receive(CNdrReader& r, Slot& s, Arg) { s = r.hReadContextHandle(); }
  static void Commit(Arg a, Slot& s) { *a = s; }
  static void Release(Slot&) {}
};

struct PContext : SParameterBase {
  static constexpr bool kIn = true;
  using Arg = SContextHandle;
  using Slot = SContextHandle;
  static void Check(const Arg& a) {
    if (a.oIsNull()) throw CRpcException(RPC_X_SS_IN_NULL_CONTEXT);
  }
  static void Send(CNdrWriter& w, const Arg& a) { w.WriteContextHandle(a); }
  static void Accept(CNdrReader& r, Slot& s) { s = r.hReadContextHandle(); }
  static Arg Pass(Slot& s) { return s; }
  static void Release(Slot&) {}
};

struct PInOutContext : PNewContext {
  static constexpr bool kIn = true;
  static void Send(CNdrWriter& w, Arg a) { w.WriteContextHandle(*a); }
  static void Accept(CNdrReader& r, Slot& s) { s = r.hReadContextHandle(); }
};

// The session record, the first parameter of most procedures.
using PSession = PInRef<SSessionContext>;

// Results: the boolean of a procedure, none, the int32 of callback 0.
struct RBool {
  using Type = bool;
  static void Reply(CNdrWriter& w, bool v) { w.WriteBoolean(v); }
  static bool Receive(CNdrReader& r) { return r.oReadBoolean(); }
};
struct RNone {
  using Type = void;
};
struct RInt32 {
  using Type = std::int32_t;
  static void Reply(CNdrWriter& w, std::int32_t v) { w.WriteInt32(v); }
  static std::int32_t Receive(CNdrReader& r) { return r.iReadInt32(); }
};

}  // namespace rpcmain
