// The building blocks of the interface's records: counted lists as one malloc
// block, the member table of a record, and the wire kind of each member type.
// A record is declared as a plain structure plus a TRpcRecord specialisation
// that lists its members in wire order; the codecs and free routines are made
// from that list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// {int32 count; items[count]}: allocated as one block of
// RpcListBytes<T>(count) bytes; maItems is the start of the items.
template <class T>
struct TRpcList {
  std::int32_t miCount;
  T maItems[1];
  T* pItems() { return maItems; }
  const T* pItems() const { return maItems; }
};

template <class T>
constexpr std::size_t RpcListBytes(std::size_t count) {
  return offsetof(TRpcList<T>, maItems) + (count == 0 ? 1 : count) * sizeof(T);
}

// The member list of a record: pointers to its members in wire order.
template <auto... Members>
struct TRpcMembers {};

// Specialised for every record: using Members = TRpcMembers<...>; kName.
template <class T>
struct TRpcRecord;

template <class T>
concept RpcRecordType = requires { typename TRpcRecord<T>::Members; };

template <class T>
struct TRpcIsList : std::false_type {};
template <class T>
struct TRpcIsList<TRpcList<T>> : std::true_type {};
template <class T>
concept RpcListType = TRpcIsList<T>::value;

// The wire kinds of members.
enum class eRpcWireKind { eInt32, eBoolean, eDouble, eInt64, eByte, eText, eText8, eListPointer, eEmbedded };

template <class T>
constexpr eRpcWireKind RpcWireKindOf() {
  if constexpr (std::is_same_v<T, std::int32_t>) return eRpcWireKind::eInt32;
  else if constexpr (std::is_same_v<T, bool>) return eRpcWireKind::eBoolean;
  else if constexpr (std::is_same_v<T, double>) return eRpcWireKind::eDouble;
  else if constexpr (std::is_same_v<T, std::int64_t>) return eRpcWireKind::eInt64;
  else if constexpr (std::is_same_v<T, std::uint8_t>) return eRpcWireKind::eByte;
  else if constexpr (std::is_same_v<T, wchar_t*>) return eRpcWireKind::eText;
  else if constexpr (std::is_same_v<T, char*>) return eRpcWireKind::eText8;
  else if constexpr (std::is_pointer_v<T> && RpcListType<std::remove_pointer_t<T>>) return eRpcWireKind::eListPointer;
  else {
    static_assert(RpcRecordType<T>, "a member type without a wire kind");
    return eRpcWireKind::eEmbedded;
  }
}

template <class T, class M>
M RpcMemberTypeOf(M T::*);

// Calls f(member) for every member of a record in wire order.
template <class T, class F, auto... Members>
constexpr void RpcForEachMember(T& record, F&& f, TRpcMembers<Members...>) {
  (f(record.*Members), ...);
}
template <class T, class F>
  requires RpcRecordType<std::remove_const_t<T>>
constexpr void RpcForEachMember(T& record, F&& f) {
  RpcForEachMember(record, f, typename TRpcRecord<std::remove_const_t<T>>::Members{});
}

// Calls f.template operator()<MemberType>() for every member type.
template <class F, auto... Members>
constexpr void RpcForEachMemberType(F&& f, TRpcMembers<Members...>) {
  (f.template operator()<decltype(RpcMemberTypeOf(Members))>(), ...);
}

// NDR alignment of a value of type T.
template <class T>
constexpr std::size_t RpcWireAlign();

template <class T>
constexpr std::size_t RpcWireAlignOfRecord() {
  std::size_t align = 1;
  RpcForEachMemberType([&align]<class M>() { align = std::max(align, RpcWireAlign<M>()); },
                       typename TRpcRecord<T>::Members{});
  return align;
}

template <class T>
constexpr std::size_t RpcWireAlign() {
  constexpr eRpcWireKind kind = RpcWireKindOf<T>();
  if constexpr (kind == eRpcWireKind::eBoolean || kind == eRpcWireKind::eByte) return 1;
  else if constexpr (kind == eRpcWireKind::eDouble || kind == eRpcWireKind::eInt64) return 8;
  else if constexpr (kind == eRpcWireKind::eEmbedded) return RpcWireAlignOfRecord<T>();
  else return 4;
}

// Alignment of a list's structure: its count and its items.
template <class T>
constexpr std::size_t RpcListWireAlign() {
  return std::max<std::size_t>(4, RpcWireAlign<T>());
}

// The fewest bytes a value of T takes on the wire (its pointees not counted):
// bounds a count read from outside input before anything is allocated.
template <class T>
constexpr std::size_t RpcMinWireSize() {
  constexpr eRpcWireKind kind = RpcWireKindOf<T>();
  if constexpr (kind == eRpcWireKind::eBoolean || kind == eRpcWireKind::eByte) return 1;
  else if constexpr (kind == eRpcWireKind::eDouble || kind == eRpcWireKind::eInt64) return 8;
  else if constexpr (kind == eRpcWireKind::eEmbedded) {
    std::size_t size = 0;
    RpcForEachMemberType([&size]<class M>() { size += RpcMinWireSize<M>(); }, typename TRpcRecord<T>::Members{});
    return size;
  } else return 4;
}

// True when a value of T holds a text or list pointer (then freeing it means
// more than freeing its block).
template <class T>
constexpr bool RpcHoldsPointers() {
  constexpr eRpcWireKind kind = RpcWireKindOf<T>();
  if constexpr (kind == eRpcWireKind::eText || kind == eRpcWireKind::eText8 || kind == eRpcWireKind::eListPointer)
    return true;
  else if constexpr (kind == eRpcWireKind::eEmbedded) {
    bool holds = false;
    RpcForEachMemberType([&holds]<class M>() { holds = holds || RpcHoldsPointers<M>(); },
                         typename TRpcRecord<T>::Members{});
    return holds;
  } else return false;
}
