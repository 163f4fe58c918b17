// Every record and list type that the procedures' parameters reach (members
// followed), by name, with its wire description, sample encodings and a
// decoder, for the wire checks against impacket. Records are encoded as an
// [in] parameter by reference, lists as the unique pointer of an allocated
// out-parameter.
#pragma once

#include "samples.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rpcsample {

struct SCatalogueEntry {
  std::string sDescription;                       // JSON array of member kinds
  std::function<std::vector<std::uint8_t>(const SShape&, std::string& json)> encodeSample;
  std::function<std::string(std::span<const std::uint8_t>)> decodeToJson;
};

using Catalogue = std::map<std::string, SCatalogueEntry>;

template <class T>
std::string sTypeName();

template <class T>
std::string sKindJson() {
  constexpr eRpcWireKind kind = RpcWireKindOf<T>();
  if constexpr (kind == eRpcWireKind::eInt32) return "\"int32\"";
  else if constexpr (kind == eRpcWireKind::eBoolean) return "\"boolean\"";
  else if constexpr (kind == eRpcWireKind::eDouble) return "\"double\"";
  else if constexpr (kind == eRpcWireKind::eInt64) return "\"int64\"";
  else if constexpr (kind == eRpcWireKind::eByte) return "\"byte\"";
  else if constexpr (kind == eRpcWireKind::eText) return "\"text\"";
  else if constexpr (kind == eRpcWireKind::eText8) return "\"text8\"";
  else if constexpr (kind == eRpcWireKind::eListPointer) return "[\"list\",\"" + sTypeName<std::remove_pointer_t<T>>() + "\"]";
  else return "[\"record\",\"" + sTypeName<T>() + "\"]";
}

template <class T>
std::string sTypeName() {
  if constexpr (RpcListType<T>) {
    using Item = std::remove_reference_t<decltype(std::declval<T&>().maItems[0])>;
    if constexpr (RpcRecordType<Item>) return "L:" + std::string(TRpcRecord<Item>::kName);
    else return "L:" + sKindJson<Item>().substr(1, sKindJson<Item>().size() - 2);
  } else {
    return TRpcRecord<T>::kName;
  }
}

template <class T>
void AddType(Catalogue& catalogue);

template <class T>
void AddReached(Catalogue& catalogue) {
  if constexpr (std::is_pointer_v<T> && RpcListType<std::remove_pointer_t<T>>) AddType<std::remove_pointer_t<T>>(catalogue);
  else if constexpr (RpcListType<T> || RpcRecordType<T>) AddType<T>(catalogue);
}

template <class T>
void AddType(Catalogue& catalogue) {
  const std::string name = sTypeName<T>();
  if (catalogue.count(name) != 0) return;
  SCatalogueEntry& entry = catalogue[name];
  if constexpr (RpcListType<T>) {
    using Item = std::remove_reference_t<decltype(std::declval<T&>().maItems[0])>;
    entry.sDescription = "[" + sKindJson<Item>() + "]";
    entry.encodeSample = [](const SShape& shape, std::string& json) {
      // The list itself always has items; the shape's lists are its items' lists.
      const int count = shape.iListCount == 0 ? 1 : shape.iListCount;
      T* list = static_cast<T*>(rpcmain::pAllocateZeroed(RpcListBytes<Item>(count)));
      list->miCount = count;
      int seed = 1;
      for (int i = 0; i < count; ++i) Fill(list->pItems()[i], seed, shape);
      AppendJson(json, list);
      CNdrWriter w;
      rpcmain::EncodeUnique(w, list);
      RpcFreeValue(list);
      return w.vTake();
    };
    entry.decodeToJson = [](std::span<const std::uint8_t> data) {
      CNdrReader r(data);
      T* list = nullptr;
      rpcmain::PInListRef<T>::Accept(r, list);
      std::string json;
      AppendJson(json, list);
      RpcFreeValue(list);
      return json;
    };
    AddReached<Item>(catalogue);
  } else {
    entry.sDescription = "[";
    RpcForEachMemberType([&entry]<class M>() {
      if (entry.sDescription.size() > 1) entry.sDescription += ',';
      entry.sDescription += sKindJson<M>();
    }, typename TRpcRecord<T>::Members{});
    entry.sDescription += "]";
    entry.encodeSample = [](const SShape& shape, std::string& json) {
      T record{};
      int seed = 1;
      Fill(record, seed, shape);
      AppendJson(json, record);
      CNdrWriter w;
      rpcmain::EncodeTop(w, record);
      RpcFreeValue(record);
      return w.vTake();
    };
    entry.decodeToJson = [](std::span<const std::uint8_t> data) {
      CNdrReader r(data);
      T record{};
      rpcmain::DecodeTop(r, record);
      std::string json;
      AppendJson(json, record);
      RpcFreeValue(record);
      return json;
    };
    RpcForEachMemberType([&catalogue]<class M>() { AddReached<M>(catalogue); }, typename TRpcRecord<T>::Members{});
  }
}

template <class Row>
struct TAddRowTypes;
template <std::uint16_t Opnum, TRpcName Name, class Result, class... P>
struct TAddRowTypes<TRpcProcedure<Opnum, Name, Result, P...>> {
  static void Add(Catalogue& catalogue) {
    (AddReached<std::remove_cv_t<std::remove_pointer_t<std::remove_cv_t<std::remove_pointer_t<typename P::Arg>>>>>(catalogue), ...);
  }
};

template <std::uint16_t... Opnum>
Catalogue MakeCatalogue(std::integer_sequence<std::uint16_t, Opnum...>) {
  Catalogue catalogue;
  (TAddRowTypes<typename TRpcMainProcedureRow<Opnum>::Type>::Add(catalogue), ...);
  return catalogue;
}

inline Catalogue MakeCatalogue() {
  return MakeCatalogue(std::make_integer_sequence<std::uint16_t, kRpcMainProcedureCount>{});
}

}  // namespace rpcsample
