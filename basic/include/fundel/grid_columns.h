// Descriptors of one column of an editable data grid: kind bits, limits,
// format, choice list, check and action functions; the database form adds
// the column's place in a table, the property-grid form a name/value pair.
// Plain structs with public fields; wide (W) and 8-bit (A) twins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fundel/choice_list.h"
#include "win/types.h"

class CWnd;

// Kind bits of muFlags.
constexpr DWORD guGridEditable = 0x1;
constexpr DWORD guGridNullable = 0x2;
constexpr DWORD guGridUnique = 0x4;
constexpr DWORD guGridUpper = 0x8;
constexpr DWORD guGridWithIds = 0x10;
constexpr DWORD guGridYesNo = 0x20;
constexpr DWORD guGridList = 0x40;
constexpr DWORD guGridDecimal = 0x100;
constexpr DWORD guGridInteger = 0x200;
constexpr DWORD guGridPositive = 0x400;
constexpr DWORD guGridNotNegative = 0x800;

template <class S>
struct SGridColBaseT {
  // Check or action function: dialog, field name, value text, data.
  using ColumnFunc = bool (*)(const CWnd* dialog, const S& field, const S& value, void* data);

  explicit SGridColBaseT(unsigned long flags) : muFlags(static_cast<std::uint32_t>(flags)) {}

  // The value to store for a shown text: "1"/"0" for a yes/no column (the
  // yes word of the basic library's language, exactly), the id of the first
  // entry with exactly that text for an id/text list ("-1" when none), else
  // the text.
  S sReplaceByID(const S& text) const;

  std::uint32_t muFlags;
  std::uint32_t muMaxLen = 0;
  S msFormat;
  std::vector<S_ID_StringT<S>> mvList;
  void* mpData = nullptr;
  ColumnFunc mpfCheck = nullptr;
  ColumnFunc mpfAction = nullptr;
};

template <class S>
struct SGridColT : SGridColBaseT<S> {
  SGridColT() : SGridColBaseT<S>(guGridNullable) {}
  S msColumn;
  S msListQuery;
  S msDefault;
};

template <class S>
struct SGridCol2T : SGridColBaseT<S> {
  SGridCol2T(const S& name, const S& value, unsigned long flags)
      : SGridColBaseT<S>(flags), msName(name), msValue(value) {}
  // sReplaceByID of the value read as a signed decimal ("-1" gives 0xFFFFFFFF).
  std::uint32_t uReplaceByID() const;
  S msName;
  S msValue;
  bool moModified = false;
};

using SGridColBaseW = SGridColBaseT<std::wstring>;
using SGridColBaseA = SGridColBaseT<std::string>;
using SGridColW = SGridColT<std::wstring>;
using SGridColA = SGridColT<std::string>;
using SGridCol2W = SGridCol2T<std::wstring>;
using SGridCol2A = SGridCol2T<std::string>;

extern template struct SGridColBaseT<std::wstring>;
extern template struct SGridColBaseT<std::string>;
extern template struct SGridCol2T<std::wstring>;
extern template struct SGridCol2T<std::string>;
