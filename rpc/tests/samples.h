// Sample values of every type of the interface, made from the member tables:
// filled from a seed, compared deeply, and written as JSON for the wire
// checks against impacket. Texts carry a non-ASCII unit and a surrogate pair.
#pragma once

#include "rpcmain/rpcmain.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

namespace rpcsample {

enum class eTexts { eNull, eEmpty, eValue };

// How a sample looks: its texts, and how many items its lists have (0: the
// list pointers are null).
struct SShape {
  eTexts eText = eTexts::eValue;
  int iListCount = 2;
};

template <class T>
struct TIsUniqueSlot : std::false_type {};
template <class R>
struct TIsUniqueSlot<rpcmain::TUniqueSlot<R>> : std::true_type {};

template <class T>
void Fill(T& value, int& seed, const SShape& shape) {
  if constexpr (std::is_same_v<T, SContextHandle>) {
    value = SContextHandle{};
    value.aUuid[0] = static_cast<std::uint8_t>(seed++);
    value.aUuid[15] = 0xC7;
  } else if constexpr (TIsUniqueSlot<T>::value) {
    value.mbPresent = true;
    Fill(value.mValue, seed, shape);
  } else {
    constexpr eRpcWireKind kind = RpcWireKindOf<T>();
    const int n = seed++;
    if constexpr (kind == eRpcWireKind::eInt32) value = n % 3 == 0 ? -n * 1001 : n * 7 + 1;
    else if constexpr (kind == eRpcWireKind::eBoolean) value = n % 2 == 0;
    else if constexpr (kind == eRpcWireKind::eDouble) value = 45000.0 + n + 0.25;
    else if constexpr (kind == eRpcWireKind::eInt64) value = (static_cast<std::int64_t>(n) << 33) - 5;
    else if constexpr (kind == eRpcWireKind::eByte) value = static_cast<std::uint8_t>(n * 37);
    else if constexpr (kind == eRpcWireKind::eText) {
      if (shape.eText == eTexts::eNull) value = nullptr;
      else if (shape.eText == eTexts::eEmpty) value = rpcmain::pCopyText(L"");
      else value = rpcmain::pCopyText(L"t" + std::to_wstring(n) + L"-\x00E4\x20AC\xD83D\xDE00");
    } else if constexpr (kind == eRpcWireKind::eText8) {
      if (shape.eText == eTexts::eNull) value = nullptr;
      else if (shape.eText == eTexts::eEmpty) value = rpcmain::pCopyText8("");
      else value = rpcmain::pCopyText8("a" + std::to_string(n) + "-\xE9");
    } else if constexpr (kind == eRpcWireKind::eListPointer) {
      using Item = std::remove_reference_t<decltype(value->maItems[0])>;
      value = nullptr;
      if (shape.iListCount == 0) return;
      value = static_cast<T>(rpcmain::pAllocateZeroed(RpcListBytes<Item>(shape.iListCount)));
      value->miCount = shape.iListCount;
      for (int i = 0; i < shape.iListCount; ++i) Fill(value->pItems()[i], seed, shape);
    } else {
      RpcForEachMember(value, [&](auto& member) { Fill(member, seed, shape); });
    }
  }
}

template <class T>
bool oSame(const T& a, const T& b);

template <class T, auto... Members>
bool oSameMembers(const T& a, const T& b, TRpcMembers<Members...>) {
  return (oSame(a.*Members, b.*Members) && ...);
}

template <class T>
bool oSame(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, SContextHandle>) {
    return a == b;
  } else if constexpr (TIsUniqueSlot<T>::value) {
    return a.mbPresent == b.mbPresent && (!a.mbPresent || oSame(a.mValue, b.mValue));
  } else if constexpr (std::is_pointer_v<T>) {
    using U = std::remove_cv_t<std::remove_pointer_t<T>>;
    if (a == nullptr || b == nullptr) return a == b;
    if constexpr (std::is_same_v<U, wchar_t>) return std::wcscmp(a, b) == 0;
    else if constexpr (std::is_same_v<U, char>) return std::strcmp(a, b) == 0;
    else return oSame<U>(*a, *b);
  } else if constexpr (RpcListType<T>) {
    if (a.miCount != b.miCount) return false;
    for (int i = 0; i < a.miCount; ++i)
      if (!oSame(a.pItems()[i], b.pItems()[i])) return false;
    return true;
  } else if constexpr (RpcRecordType<T>) {
    return oSameMembers(a, b, typename TRpcRecord<T>::Members{});
  } else {
    return a == b;
  }
}

// Frees a sample (a slot of any kind).
template <class T>
void Release(T& value) {
  if constexpr (TIsUniqueSlot<T>::value) Release(value.mValue);
  else if constexpr (std::is_same_v<T, SContextHandle>) value = SContextHandle{};
  else RpcFreeValue(value);
}

inline void AppendText(std::string& out, const wchar_t* text) {
  if (text == nullptr) {
    out += "null";
    return;
  }
  out += '"';
  char unit[8];
  for (const wchar_t* p = text; *p != 0; ++p) {
    std::snprintf(unit, sizeof unit, "\\u%04x", static_cast<unsigned>(*p) & 0xFFFF);
    out += unit;
  }
  out += '"';
}

// JSON: numbers, true/false, texts as strings (text8 as a string of its
// bytes in hex), lists as arrays, records as arrays of their members, null.
template <class T>
void AppendJson(std::string& out, const T& value) {
  constexpr eRpcWireKind kind = RpcWireKindOf<T>();
  if constexpr (kind == eRpcWireKind::eInt32 || kind == eRpcWireKind::eInt64 || kind == eRpcWireKind::eByte) {
    out += std::to_string(value);
  } else if constexpr (kind == eRpcWireKind::eBoolean) {
    out += value ? "true" : "false";
  } else if constexpr (kind == eRpcWireKind::eDouble) {
    char number[32];
    std::snprintf(number, sizeof number, "%.17g", value);
    out += number;
  } else if constexpr (kind == eRpcWireKind::eText) {
    AppendText(out, value);
  } else if constexpr (kind == eRpcWireKind::eText8) {
    if (value == nullptr) {
      out += "null";
      return;
    }
    out += "{\"hex\":\"";
    char byte[4];
    for (const char* p = value; *p != 0; ++p) {
      std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(*p));
      out += byte;
    }
    out += "\"}";
  } else if constexpr (kind == eRpcWireKind::eListPointer) {
    if (value == nullptr) {
      out += "null";
      return;
    }
    out += '[';
    for (int i = 0; i < value->miCount; ++i) {
      if (i > 0) out += ',';
      AppendJson(out, value->pItems()[i]);
    }
    out += ']';
  } else {
    out += '[';
    bool first = true;
    RpcForEachMember(value, [&](const auto& member) {
      if (!first) out += ',';
      first = false;
      AppendJson(out, member);
    });
    out += ']';
  }
}

}  // namespace rpcsample
