// Office packages: the parts of a zip archive held in memory by name, their
// relationships and content types, and saving that never loses the old file.
#pragma once

#include <cstddef>
#include <exception>
#include <map>
#include <string>
#include <vector>

namespace ooxml {

// A package, part or value the layer cannot read or write.
class COfficeError : public std::exception {
 public:
  explicit COfficeError(std::wstring text);
  const std::wstring& rsText() const { return msText; }
  const char* what() const noexcept override { return msUtf8.c_str(); }

 private:
  std::wstring msText;
  std::string msUtf8;
};

struct SRelationship {
  std::string sId;
  std::string sType;    // the full type URI
  std::string sTarget;  // as written
  bool oExternal = false;
};

// Relationship type URIs of the parts the layer reads and writes.
extern const char* const gpcRelOfficeDocument;
extern const char* const gpcRelWorksheet;
extern const char* const gpcRelSharedStrings;
extern const char* const gpcRelStyles;
extern const char* const gpcRelDrawing;
extern const char* const gpcRelImage;
extern const char* const gpcRelTheme;

class CPackage {
 public:
  // Reads every entry of a zip archive into memory. Entry names never reach
  // the file system. Throws COfficeError for a damaged or encrypted archive
  // or one beyond the size limits.
  static CPackage FromBytes(const char* data, std::size_t size);
  static CPackage FromFile(const std::wstring& path);

  // The part of that name (without a leading "/"), null when there is none.
  const std::string* pPart(const std::string& name) const;
  void SetPart(const std::string& name, std::string data);
  void RemovePart(const std::string& name);
  // Part names in archive order (new parts at the end).
  const std::vector<std::string>& vNames() const { return mvNames; }

  // The relationships of a part ("" for the package's own).
  std::vector<SRelationship> vRelationships(const std::string& part) const;
  // Writes the relationships of a part.
  void SetRelationships(const std::string& part, const std::vector<SRelationship>& rels);
  // Adds a relationship with a new id and returns the id.
  std::string sAddRelationship(const std::string& part, const std::string& type, const std::string& target);
  // The part name a relative target of part points at ("" when it leaves the package).
  static std::string sResolve(const std::string& part, const std::string& target);
  // The target of child written relative to part's folder.
  static std::string sRelative(const std::string& part, const std::string& child);
  static std::string sRelationshipsPart(const std::string& part);

  // Content types: a default for an extension, an override for a part.
  void SetDefaultType(const std::string& extension, const std::string& type);
  void SetOverrideType(const std::string& part, const std::string& type);
  std::string sContentType(const std::string& part) const;

  // Writes the package to a new file in path's folder and renames it over
  // path. False when any step fails; an existing file at path is then kept.
  bool oSave(const std::wstring& path) const;

 private:
  std::map<std::string, std::string> mParts;
  std::vector<std::string> mvNames;
};

// The bytes of a file; throws COfficeError when it cannot be read.
std::string sReadFileBytes(const std::wstring& path);

// Writes bytes to a new file in path's folder and renames it over path;
// false (old file kept) on failure.
bool oReplaceFile(const std::wstring& path, const std::string& bytes);

}  // namespace ooxml
