// Zip reading from memory and writing to a file through minizip.
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <cstring>
#include <ctime>

#include "ooxml/package.h"
#include "package/zip_io.h"
#include "win/utf8.h"

namespace ooxml {

namespace {

constexpr std::size_t kMaxPart = std::size_t(512) << 20;
constexpr std::size_t kMaxTotal = std::size_t(1) << 30;

struct SMemStream {
  const char* pData;
  std::size_t uSize;
  std::size_t uPos = 0;
};

voidpf ZCALLBACK MemOpen(voidpf opaque, const void*, int) { return opaque; }
uLong ZCALLBACK MemRead(voidpf, voidpf stream, void* buf, uLong size) {
  auto* mem = static_cast<SMemStream*>(stream);
  std::size_t n = std::min<std::size_t>(size, mem->uSize - mem->uPos);
  if (n > 0) std::memcpy(buf, mem->pData + mem->uPos, n);
  mem->uPos += n;
  return static_cast<uLong>(n);
}
uLong ZCALLBACK MemWrite(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T ZCALLBACK MemTell(voidpf, voidpf stream) { return static_cast<SMemStream*>(stream)->uPos; }
long ZCALLBACK MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* mem = static_cast<SMemStream*>(stream);
  ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? mem->uPos : mem->uSize;
  ZPOS64_T target = base + offset;
  if (target > mem->uSize) return -1;
  mem->uPos = static_cast<std::size_t>(target);
  return 0;
}
int ZCALLBACK MemClose(voidpf, voidpf) { return 0; }
int ZCALLBACK MemError(voidpf, voidpf) { return 0; }

[[noreturn]] void Damaged(const std::wstring& why) { throw COfficeError(L"The package cannot be read: " + why); }

}  // namespace

void ReadZip(const char* data, std::size_t size, const std::function<void(std::string&, std::string&)>& onEntry) {
  SMemStream mem{data, size};
  zlib_filefunc64_def funcs{};
  funcs.zopen64_file = MemOpen;
  funcs.zread_file = MemRead;
  funcs.zwrite_file = MemWrite;
  funcs.ztell64_file = MemTell;
  funcs.zseek64_file = MemSeek;
  funcs.zclose_file = MemClose;
  funcs.zerror_file = MemError;
  funcs.opaque = &mem;
  unzFile zip = unzOpen2_64("", &funcs);
  if (zip == nullptr) Damaged(L"not a zip archive.");
  struct SCloser {
    unzFile z;
    ~SCloser() { unzClose(z); }
  } closer{zip};
  std::size_t total = 0;
  for (int rc = unzGoToFirstFile(zip); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(zip)) {
    if (rc != UNZ_OK) Damaged(L"damaged directory.");
    unz_file_info64 info{};
    char name[1024];
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
      Damaged(L"damaged entry.");
    std::string entry(name, std::min<std::size_t>(info.size_filename, sizeof name - 1));
    if (entry.empty() || entry.back() == '/') continue;
    if ((info.flag & 1) != 0) Damaged(L"encrypted entry.");
    if (unzOpenCurrentFile(zip) != UNZ_OK) Damaged(L"entry cannot be opened.");
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::min<ZPOS64_T>(info.uncompressed_size, 1 << 24)));
    char buffer[65536];
    int n = 0;
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
      if (bytes.size() > kMaxPart || total + bytes.size() > kMaxTotal) {
        unzCloseCurrentFile(zip);
        Damaged(L"the contents are too large.");
      }
    }
    if (unzCloseCurrentFile(zip) != UNZ_OK || n < 0) Damaged(L"damaged data (CRC or compression).");
    total += bytes.size();
    onEntry(entry, bytes);
  }
}

bool oWriteZip(const std::string& path, const std::vector<std::pair<const std::string*, const std::string*>>& entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return false;
  bool ok = true;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  zip_fileinfo info{};
  info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
  info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
  info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
  for (const auto& [name, data] : entries) {
    if (!ok) break;
    // Pictures are compressed already; a lower level costs little elsewhere.
    int level = data->size() < 64 ? 0 : 1;
    if (zipOpenNewFileInZip64(zip, name->c_str(), &info, nullptr, 0, nullptr, 0, nullptr, level == 0 ? 0 : Z_DEFLATED,
                              level, data->size() >= 0xFFFFFFFFu ? 1 : 0) != ZIP_OK) {
      ok = false;
      break;
    }
    std::size_t offset = 0;
    while (ok && offset < data->size()) {
      unsigned n = static_cast<unsigned>(std::min<std::size_t>(data->size() - offset, 1u << 30));
      ok = zipWriteInFileInZip(zip, data->data() + offset, n) == ZIP_OK;
      offset += n;
    }
    if (zipCloseFileInZip(zip) != ZIP_OK) ok = false;
  }
  if (zipClose(zip, nullptr) != ZIP_OK) ok = false;
  return ok;
}

}  // namespace ooxml
