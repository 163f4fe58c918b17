// The saved column layout of one document list: the display order of every
// column the list ever showed, each column's width and its filter value
// (with the history of typed filter texts). Columns are known by their
// header text, compared without case. The layout lives under the client's
// registry key + "\" + key, a sub-key per header text holding the column's
// id and width.
//
// A column's header texts in the other user-interface languages name the
// same column: it keeps one id (written under each of its header texts), one
// place in the order and one width, so that switching the language changes
// neither. A column stored under two ids (each language on its own, as older
// layouts did) takes the id and width stored under the header text of the
// language it is added in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fenestra/filters.h"

struct SColumnState {
  std::uint32_t muID = 0;
  std::uint32_t muWidth = 80;
  std::unique_ptr<CFiltVal> mpFilter;
};

struct SHeaderTextLess {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};

class CColumnLayout {
 public:
  explicit CColumnLayout(std::wstring key) : msKey(std::move(key)) {}
  CColumnLayout(const CColumnLayout& other);
  CColumnLayout& operator=(const CColumnLayout& other);

  void Load();
  void Save() const;
  // Registers a column that the list adds and marks it shown; the width to use.
  // otherHeaders: the same column's header texts in the other languages.
  std::uint32_t uAddColumn(const std::wstring& header, const std::wstring& filterName, std::uint32_t defaultWidth,
                           int filterType, bool isDate, const std::vector<std::wstring>& otherHeaders = {});
  void MoveColumn(const std::wstring& header, int position);
  void SetColumnWidth(const std::wstring& header, std::uint32_t width);
  CFiltVal* pCGetFilter(const std::wstring& header) const;
  // The control's column indices in display order.
  void GetShownOrder(std::vector<int>& order) const;
  void ClearShown() { mmapShown.clear(); }

  const std::wstring& rsGetKey() const { return msKey; }
  const std::vector<std::uint32_t>& rvGetOrder() const { return mvOrder; }
  // The state of the column known by one of the header texts; null when none is known.
  const SColumnState* pGetState(const std::wstring& header, const std::vector<std::wstring>& otherHeaders = {}) const;

 private:
  SColumnState* pFind(const std::wstring& header) const;
  // The column of the header (new when no header text of it is known); a
  // second stored id of the column is merged into the header's.
  SColumnState& rJoin(const std::wstring& header, const std::vector<std::wstring>& otherHeaders,
                      std::uint32_t defaultWidth);

  std::wstring msKey;
  std::int32_t miHighestID = -1;
  std::map<std::wstring, std::uint32_t, SHeaderTextLess> mmapHeaderIDs;
  std::map<std::uint32_t, std::unique_ptr<SColumnState>> mmapColumns;
  std::vector<std::uint32_t> mvOrder;
  std::map<std::uint32_t, std::int32_t> mmapShown;
};
