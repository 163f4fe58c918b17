// The rules of the export dialog without widgets: the prefix and suffix the
// server defines for one kind, which option boxes are offered, the rows of
// the master/slave pairs, the checks on OK and the result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rpcmain/records_session.h"

class CFileExportChoice {
 public:
  // The pair list is the request's (flat master, slave, ...), edited in place.
  CFileExportChoice(bool documents, const std::wstring& folder, bool documentsToo, bool sortStart,
                    std::vector<std::wstring>& pairs);

  bool oIsDocuments() const { return mbDocuments; }
  // Only a dialog whose kind's files keep their own names asks the server.
  bool oNeedsDefinitions() const { return !mbDocumentsToo; }
  // Builds the prefix and suffix texts from the server's definitions.
  void FillPreSuffix(const SMetaDefList* fields, const SExportDefList* definitions);
  // Presets the boxes from the setting "ExportUsePreSuffix" (bits 1, 2 for
  // documents, 4, 8 for graphics); a box without a text stays off and
  // disabled, both when documents go along.
  void PresetBoxes(std::int32_t usePreSuffix);
  bool oPrefixEnabled() const { return !mbDocumentsToo && !msPrefix.empty(); }
  bool oSuffixEnabled() const { return !mbDocumentsToo && !msSuffix.empty(); }
  // The rows of the pair list: master + "  ->  " + slave.
  std::vector<std::wstring> vPairRows() const;

  // The message that refuses OK (50167 empty, 50276 invalid, 50172 below the
  // cache root), or 0; on 0 the pair list is cut to the ticked rows.
  std::uint32_t uAccept(const std::wstring& folder, const std::vector<bool>& ticked, const std::wstring& cacheRoot);
  // The folder, the prefix (1 / 4) and suffix (2 / 8) bits ORed in, the sort flag.
  void GetResult(std::wstring& folder, std::int32_t& options, bool& sort) const;

  std::wstring msFolder;
  bool mbUsePrefix = false;
  bool mbUseSuffix = false;
  bool mbSort = false;
  std::wstring msPrefix;
  std::wstring msSuffix;

 private:
  bool mbDocuments;
  bool mbDocumentsToo;
  std::vector<std::wstring>* mpPairs;
};

// Whether the folder is the cache root or lies below it (without regard to case).
bool oIsBelowFolder(const std::wstring& folder, const std::wstring& root);
