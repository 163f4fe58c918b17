/*
 * Holds an Open Packaging container in memory as named parts, with helpers for its relationships
 * and content types, and saves it back to disk. mParts maps names to bytes while mvNames keeps
 * their order, so both must change together. Relationships and content types have no state of
 * their own: each call parses the XML part concerned, and a change is written back through
 * SetPart. Saving goes through oWriteReplacing, which swaps in a finished file.
 */
#include "ooxml/package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "package/xml_tree.h"
#include "package/zip_io.h"
#include "win/utf8.h"

namespace ooxml {

const char* const gpcRelOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
const char* const gpcRelWorksheet = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char* const gpcRelSharedStrings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
const char* const gpcRelStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
const char* const gpcRelDrawing = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing";
const char* const gpcRelImage = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
const char* const gpcRelTheme = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";

namespace {

const char* const kContentTypes = "[Content_Types].xml";
const wchar_t* const kRelsNs = L"http://schemas.openxmlformats.org/package/2006/relationships";
const wchar_t* const kTypesNs = L"http://schemas.openxmlformats.org/package/2006/content-types";

std::string sFolderOf(const std::string& part) {
  std::size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

}  // namespace

// msUtf8 is built from msText, so msText must be declared first in the class: members are set in
// the order of their declaration.
COfficeError::COfficeError(std::wstring text) : msText(std::move(text)), msUtf8(sUtf16ToUtf8(msText)) {}

CPackage CPackage::FromBytes(const char* data, std::size_t size) {
  CPackage package;
  ReadZip(data, size, [&package](std::string& entry, std::string& bytes) {
    // Part names are kept without a leading slash; content types and absolute targets add it where
    // they need it.
    std::string name = entry.size() > 1 && entry[0] == '/' ? entry.substr(1) : entry;
    if (package.mParts.count(name) != 0) return;  // the first of a name wins
    package.mvNames.push_back(name);
    package.mParts.emplace(std::move(name), std::move(bytes));
  });
  // The lookup ignores case, so other spellings of this name are accepted.
  if (package.pPart(kContentTypes) == nullptr) throw COfficeError(L"The package has no content types.");
  return package;
}

// Reports failure by exception, so an empty result means an empty file.
std::string sReadFileBytes(const std::wstring& path) {
  std::ifstream in(sUtf16ToUtf8(path), std::ios::binary);
  if (!in) throw COfficeError(L"The file " + path + L" cannot be opened.");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw COfficeError(L"The file " + path + L" cannot be read.");
  return bytes;
}

CPackage CPackage::FromFile(const std::wstring& path) {
  std::string bytes = sReadFileBytes(path);
  return FromBytes(bytes.data(), bytes.size());
}

// The result points into the package and is no copy. It must not be used after the part is removed
// or the package is gone, and SetPart changes the bytes behind it. Null means that there is no
// such part.
const std::string* CPackage::pPart(const std::string& name) const {
  auto it = mParts.find(name);
  if (it != mParts.end()) return &it->second;
  // Part names compare without case.
  std::string lower = sAsciiLower(name);
  for (const auto& [key, value] : mParts)
    if (sAsciiLower(key) == lower) return &value;
  return nullptr;
}

// Matches the name exactly, case included, unlike pPart. A replaced part keeps its place in the
// order, and a new one goes to the end.
void CPackage::SetPart(const std::string& name, std::string data) {
  auto it = mParts.find(name);
  if (it == mParts.end()) {
    mvNames.push_back(name);
    mParts.emplace(name, std::move(data));
  } else {
    it->second = std::move(data);
  }
}

void CPackage::RemovePart(const std::string& name) {
  if (mParts.erase(name) == 0) return;
  std::erase(mvNames, name);
}

// For "xl/workbook.xml" this is "xl/_rels/workbook.xml.rels". An empty part name gives
// "_rels/.rels", which holds the relationships of the package itself.
std::string CPackage::sRelationshipsPart(const std::string& part) {
  std::size_t slash = part.rfind('/');
  if (slash == std::string::npos) return "_rels/" + part + ".rels";
  return part.substr(0, slash + 1) + "_rels/" + part.substr(slash + 1) + ".rels";
}

// Turns a relationship target into a part name. A leading slash counts from the package root,
// anything else from the folder of the part: "../drawings/drawing1.xml" seen from
// "xl/worksheets/sheet1.xml" is "xl/drawings/drawing1.xml".
std::string CPackage::sResolve(const std::string& part, const std::string& target) {
  std::string path = !target.empty() && target.front() == '/' ? target.substr(1) : sFolderOf(part) + target;
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string segment = path.substr(start, slash - start);
    if (segment == "..") {
      // A target that climbs above the root has no part name, and the empty string says so.
      if (segments.empty()) return std::string();
      segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = slash + 1;
  }
  std::string result;
  for (const auto& segment : segments) result += (result.empty() ? "" : "/") + segment;
  return result;
}

// Gives a target that sResolve turns back into child. Parts outside the folder get an absolute
// target, not one with "..".
std::string CPackage::sRelative(const std::string& part, const std::string& child) {
  std::string folder = sFolderOf(part);
  if (child.compare(0, folder.size(), folder) == 0) return child.substr(folder.size());
  return "/" + child;
}

// A part without a relationships part has an empty list, but malformed XML throws. An absent
// attribute reads as an empty string.
std::vector<SRelationship> CPackage::vRelationships(const std::string& part) const {
  std::vector<SRelationship> rels;
  const std::string* bytes = pPart(sRelationshipsPart(part));
  if (bytes == nullptr) return rels;
  auto root = pParseXml(*bytes, sRelationshipsPart(part));
  for (const SXmlElem* rel : root->vChildElems(L"Relationship")) {
    SRelationship r;
    r.sId = sUtf16ToUtf8(rel->sAttr(L"Id"));
    r.sType = sUtf16ToUtf8(rel->sAttr(L"Type"));
    r.sTarget = sUtf16ToUtf8(rel->sAttr(L"Target"));
    // The targets of external relationships lie outside the package and are not part names, so
    // they must not go through sResolve.
    r.oExternal = rel->sAttr(L"TargetMode") == L"External";
    rels.push_back(std::move(r));
  }
  return rels;
}

// Replaces the whole relationships part with this list, so a caller who wants to keep the existing
// entries must pass them in as well.
void CPackage::SetRelationships(const std::string& part, const std::vector<SRelationship>& rels) {
  SXmlElem root;
  root.sName = L"Relationships";
  root.SetAttr(L"xmlns", kRelsNs);
  for (const auto& r : rels) {
    SXmlElem& rel = root.rAdd(L"Relationship");
    rel.SetAttr(L"Id", sUtf8ToUtf16(r.sId));
    rel.SetAttr(L"Type", sUtf8ToUtf16(r.sType));
    rel.SetAttr(L"Target", sUtf8ToUtf16(r.sTarget));
    if (r.oExternal) rel.SetAttr(L"TargetMode", L"External");
  }
  SetPart(sRelationshipsPart(part), sWriteXml(root));
}

std::string CPackage::sAddRelationship(const std::string& part, const std::string& type, const std::string& target) {
  std::vector<SRelationship> rels = vRelationships(part);
  std::string id;
  // The count is only a first guess, as ids may have gaps: with rId1 and rId3 present it tries
  // rId3, finds it taken, and settles on rId4.
  for (std::size_t n = rels.size() + 1;; ++n) {
    id = "rId" + std::to_string(n);
    bool used = false;
    for (const auto& r : rels) used = used || r.sId == id;
    if (!used) break;
  }
  rels.push_back(SRelationship{id, type, target, false});
  SetRelationships(part, rels);
  return id;
}

namespace {

std::unique_ptr<SXmlElem> pTypesTree(const CPackage& package) {
  const std::string* bytes = package.pPart(kContentTypes);
  if (bytes != nullptr) return pParseXml(*bytes, kContentTypes);
  // Without a content types part the callers start from an empty tree, and the setters then store
  // it as a new part.
  auto root = std::make_unique<SXmlElem>();
  root->sName = L"Types";
  root->SetAttr(L"xmlns", kTypesNs);
  return root;
}

}  // namespace

// Takes the extension without its dot, as sContentType looks it up. An entry that is already there
// stays, even if its type differs, because other parts may depend on it.
void CPackage::SetDefaultType(const std::string& extension, const std::string& type) {
  auto root = pTypesTree(*this);
  std::wstring ext = sUtf8ToUtf16(sAsciiLower(extension));
  for (SXmlElem* def : root->vChildElems(L"Default"))
    if (sUtf8ToUtf16(sAsciiLower(sUtf16ToUtf8(def->sAttr(L"Extension")))) == ext) return;
  SXmlElem& def = root->rInsert(0, L"Default");
  def.SetAttr(L"Extension", ext);
  def.SetAttr(L"ContentType", sUtf8ToUtf16(type));
  SetPart(kContentTypes, sWriteXml(*root));
}

// Takes the part name without a leading slash and changes an existing entry in place, so a part
// does not get a second Override.
void CPackage::SetOverrideType(const std::string& part, const std::string& type) {
  auto root = pTypesTree(*this);
  std::wstring name = L"/" + sUtf8ToUtf16(part);
  for (SXmlElem* over : root->vChildElems(L"Override")) {
    if (over->sAttr(L"PartName") == name) {
      over->SetAttr(L"ContentType", sUtf8ToUtf16(type));
      SetPart(kContentTypes, sWriteXml(*root));
      return;
    }
  }
  SXmlElem& over = root->rAdd(L"Override");
  over.SetAttr(L"PartName", name);
  over.SetAttr(L"ContentType", sUtf8ToUtf16(type));
  SetPart(kContentTypes, sWriteXml(*root));
}

std::string CPackage::sContentType(const std::string& part) const {
  auto root = pTypesTree(*this);
  std::string name = sAsciiLower("/" + part);
  // Overrides are searched first, since an entry for one part outranks the default for its
  // extension. An empty result means that neither has the part.
  for (SXmlElem* over : root->vChildElems(L"Override"))
    if (sAsciiLower(sUtf16ToUtf8(over->sAttr(L"PartName"))) == name) return sUtf16ToUtf8(over->sAttr(L"ContentType"));
  std::size_t dot = part.rfind('.');
  std::string ext = dot == std::string::npos ? std::string() : sAsciiLower(part.substr(dot + 1));
  for (SXmlElem* def : root->vChildElems(L"Default"))
    if (sAsciiLower(sUtf16ToUtf8(def->sAttr(L"Extension"))) == ext) return sUtf16ToUtf8(def->sAttr(L"ContentType"));
  return std::string();
}

namespace {

// A new file beside the target, with the target's mode (or the usual one).
bool oWriteReplacing(const std::wstring& path, const std::function<bool(const std::string&)>& write) {
  // The new content goes to a temporary file in the same folder, because rename replaces the
  // target in one step only within one file system. Until then the target keeps its old content,
  // also when writing fails.
  std::string target = sUtf16ToUtf8(path);
  if (target.empty() || target.back() == '/') return false;
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp = folder + "." + name + ".XXXXXX";
  // mkstemp writes the chosen name into temp and creates the file for its owner alone, which is
  // why the mode is set separately below.
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  struct stat old {};
  mode_t mode = 0;
  if (stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    // The umask can be read only by setting it, so it is put back at once.
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = fchmod(fd, mode) == 0;
  // The callback opens the file again by name, so this descriptor is no longer needed.
  close(fd);
  // The order matters: rename runs only after a complete write, and after a failure the temporary
  // file is removed.
  ok = ok && write(temp) && std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace

bool CPackage::oSave(const std::wstring& path) const {
  // Pairs of pointers into mParts, so no bytes are copied. The parts must stay unchanged until the
  // archive is written.
  std::vector<std::pair<const std::string*, const std::string*>> entries;
  // The content types come first, as readers expect.
  auto types = mParts.find(kContentTypes);
  if (types != mParts.end()) entries.emplace_back(&types->first, &types->second);
  for (const std::string& name : mvNames) {
    auto it = mParts.find(name);
    // Skips the content types already entered, which would otherwise appear twice in the archive.
    if (it != mParts.end() && it != types) entries.emplace_back(&it->first, &it->second);
  }
  return oWriteReplacing(path, [&entries](const std::string& temp) { return oWriteZip(temp, entries); });
}

bool oReplaceFile(const std::wstring& path, const std::string& bytes) {
  return oWriteReplacing(path, [&bytes](const std::string& temp) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test brings out errors that show up only when the buffer is flushed, such
    // as a full disk.
    out.close();
    return static_cast<bool>(out);
  });
}

}  // namespace ooxml
