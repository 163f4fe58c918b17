// The file head of one analysed input file: the plain record the vocabulary
// reads (schema version and major) and the vocabulary lookups in the file's
// schema generation. The analysis fills the fields.
#pragma once

#include <string>

#include "pressel/tag.h"

class CFileHead {
 public:
  CFileHead() = default;

  const std::wstring& rsGetSchemaVersion() const { return msSchemaVersion; }
  unsigned long uGetSchemaMajor() const { return muSchemaMajor; }

  const std::wstring& rsGetTag(CTag::eName id) const { return CTag::rsGet(id, this); }
  const std::wstring& rsGetTag(CTag::eRelPath id) const { return CTag::rsGet(id, this); }
  const std::wstring& rsGetTag(CTag::ePath id) const { return CTag::rsGet(id, this); }
  const std::wstring& rsGetTag(CTag::eSuppl id) const { return CTag::rsGet(id, this); }
  const std::wstring& rsGetTag(CTag::eCfg id) const { return CTag::rsGet(id, this); }
  const wchar_t* pcGetTag(CTag::eName id) const { return CTag::pcGet(id, this); }
  const wchar_t* pcGetTag(CTag::eRelPath id) const { return CTag::pcGet(id, this); }
  const wchar_t* pcGetTag(CTag::ePath id) const { return CTag::pcGet(id, this); }
  const wchar_t* pcGetTag(CTag::eSuppl id) const { return CTag::pcGet(id, this); }
  const wchar_t* pcGetTag(CTag::eCfg id) const { return CTag::pcGet(id, this); }

 protected:
  std::wstring msSchemaVersion;     // version part of the schema name ("4.1")
  unsigned long muSchemaMajor = 0;  // its integer part
};
