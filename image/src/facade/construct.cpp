// Construction, type names and the reading and writing of image data.
#include <cstdio>
#include <cwctype>
#include <memory>
#include <mutex>

#include "pictavo/image_api.h"
#include "win/utf8.h"

namespace {

// Serialises the decoding of JPEG 2000 files in the constructors.
std::mutex gJpeg2000Mutex;

// The image's escape for a checked read.
constexpr LONG kCheckedEscape = -2;

// Takes the path as Latin-1 and opens it as UTF-8, so the byte E9 becomes C3 A9. A null path gives
// a null file, which callers treat like one that cannot be opened.
std::FILE* pOpenFile(const char* path, const char* mode) {
  if (!path) return nullptr;
  return std::fopen(sLatin1ToUtf8(path).c_str(), mode);
}

std::FILE* pOpenFile(const wchar_t* path, const char* mode) {
  if (!path) return nullptr;
  std::wstring wide(path);
  return std::fopen(sUtf16ToUtf8(wide).c_str(), mode);
}

// Closes the file on every way out of the scope, exceptions included. A null file is skipped.
struct SFileCloser {
  std::FILE* pFile;
  ~SFileCloser() {
    if (pFile) std::fclose(pFile);
  }
};

struct STypeName {
  const wchar_t* pcName;
  DWORD uType;
};

// Entries must be three lower-case letters, since the lookup lowers only the name it is given and
// compares three characters.
constexpr STypeName kTypeNames[] = {
    {L"bmp", 1},  {L"gif", 2},  {L"jpg", 3},  {L"jpe", 3},  {L"jfi", 3},  {L"png", 4},  {L"ico", 5},
    {L"cur", 5},  {L"tif", 6},  {L"tga", 7},  {L"pcx", 8},  {L"wbm", 9},  {L"wmf", 10}, {L"emf", 10},
    {L"jp2", 11}, {L"j2k", 11}, {L"jpc", 12}, {L"j2c", 12}, {L"pgx", 13}, {L"pnm", 14}, {L"pgm", 14},
    {L"ppm", 14}, {L"ras", 15}, {L"mng", 17}, {L"jng", 17}, {L"ska", 18}, {L"nef", 19}, {L"crw", 19},
    {L"cr2", 19}, {L"dng", 19}, {L"arw", 19}, {L"erf", 19}, {L"3fr", 19}, {L"dcr", 19}, {L"raw", 19},
    {L"x3f", 19}, {L"mef", 19}, {L"raf", 19}, {L"mrw", 19}, {L"pef", 19}, {L"sr2", 19}, {L"orf", 19},
};

}  // namespace

// msError is a copy taken at the end of construction; later operations change the image's own
// text, not this one.
CxImageAPI::CxImageAPI(DWORD type) : mpImage(new CxImage(type)) { msError = mpImage->GetLastError(); }

CxImageAPI::CxImageAPI(DWORD width, DWORD height, DWORD bpp, DWORD type) : mpImage(new CxImage(type)) {
  mpImage->Create(width, height, bpp, type);
  msError = mpImage->GetLastError();
}

void CxImageAPI::DecodeFile(std::FILE* pFile, DWORD type, LONG escape) {
  // The lock is deferred and taken only for JPEG 2000, so decodes of other types do not wait for
  // each other. It is released on return.
  std::unique_lock<std::mutex> lock(gJpeg2000Mutex, std::defer_lock);
  if (type == IMAGE_TYPE_JP2) lock.lock();
  try {
    mpImage = new CxImage(type);
    // The escape steers the decode, so it is set before it and cleared after it; otherwise a later
    // Load on the same image would inherit the header-only or checked mode.
    mpImage->SetEscape(escape);
    // If Decode throws, this assignment never happens and moSound keeps its initial false.
    moSound = mpImage->Decode(pFile, type);
    mpImage->SetEscape(0);
    msError = mpImage->GetLastError();
  } catch (...) {
    // A failed decode leaves no image behind; the caller sees IsValid false.
    delete mpImage;
    mpImage = nullptr;
    msError.clear();
  }
}

CxImageAPI::CxImageAPI(const char* path, DWORD type, bool headerOnly) {
  SFileCloser file{pOpenFile(path, "rb")};
  // When the file cannot be opened, mpImage stays null, which is why the other methods test it
  // before use.
  if (file.pFile) DecodeFile(file.pFile, type, headerOnly ? -1 : 0);
}

CxImageAPI::CxImageAPI(const wchar_t* path, DWORD type, bool headerOnly) {
  SFileCloser file{pOpenFile(path, "rb")};
  if (file.pFile) DecodeFile(file.pFile, type, headerOnly ? -1 : 0);
}

CxImageAPI::CxImageAPI(const char* path, DWORD type, eRead read) {
  SFileCloser file{pOpenFile(path, "rb")};
  if (file.pFile) DecodeFile(file.pFile, type, read == eRead::eChecked ? kCheckedEscape : 0);
}

CxImageAPI::CxImageAPI(unsigned char* buffer, DWORD size, DWORD type, eRead read) {
  std::unique_lock<std::mutex> lock(gJpeg2000Mutex, std::defer_lock);
  if (type == IMAGE_TYPE_JP2) lock.lock();
  // Exceptions leave this constructor, and the destructor does not run for an object whose
  // constructor threw. The unique_ptr therefore owns the image until the last line hands it to
  // mpImage.
  auto image = std::make_unique<CxImage>(type);
  if (read == eRead::eChecked) image->SetEscape(kCheckedEscape);
  moSound = image->Decode(buffer, size, type);
  image->SetEscape(0);
  msError = image->GetLastError();
  mpImage = image.release();
}

CxImageAPI::~CxImageAPI() { delete mpImage; }

// Only the first three letters count: "JPEG" matches jpe and gives 3, "tiff" matches tif and gives
// 6. Shorter or unknown names give 0.
DWORD CxImageAPI::GetTypeIdFromName(const std::wstring& name) {
  if (name.size() < 3) return 0;
  for (const STypeName& entry : kTypeNames) {
    bool same = true;
    for (int i = 0; i < 3 && same; ++i)
      same = std::towlower(static_cast<wint_t>(name[i])) == static_cast<wint_t>(entry.pcName[i]);
    if (same) return entry.uType;
  }
  return 0;
}

DWORD CxImageAPI::GetTypeIdFromName(const std::string& name) {
  std::wstring wide;
  // Going through unsigned char keeps bytes from 80 up in the range 0x80 to 0xFF where plain char
  // is signed.
  for (char c : name) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return GetTypeIdFromName(wide);
}

void CxImageAPI::NoErrorMessages() { RemoveTiffMessageHandlers(); }

std::string CxImageAPI::sGetTypeExtension(DWORD type) const {
  // Without an image the own type counts as 0, which yields the empty string.
  if (type == 0xFFFFFFFFu) type = mpImage ? mpImage->GetType() : 0;
  switch (type) {
    case 1: return "bmp";
    case 2: return "gif";
    case 3: return "jpg";
    case 4: return "png";
    case 5: return "ico";
    case 6: return "tif";
    default: return "";
  }
}

// Returns false for a facade left without an image. The result and error of this decode do not
// reach moSound or msError, which keep their values from construction; the current text comes from
// GetLastErrorMsg.
bool CxImageAPI::Load(const char* path, DWORD type) {
  if (!mpImage) return false;
  SFileCloser file{pOpenFile(path, "rb")};
  return file.pFile && mpImage->Decode(file.pFile, type);
}

bool CxImageAPI::Load(const wchar_t* path, DWORD type) {
  if (!mpImage) return false;
  SFileCloser file{pOpenFile(path, "rb")};
  return file.pFile && mpImage->Decode(file.pFile, type);
}

namespace {

bool oSaveTo(CxImage& image, std::FILE* pFile, DWORD type) {
  if (!pFile) return false;
  bool ok = image.Encode(pFile, type);
  // Buffered data may reach the disk only at the close, so a failed close turns success into
  // failure. The close stands first in the condition so that it also runs after a failed encode,
  // whose own error text is then kept.
  if (std::fclose(pFile) != 0 && ok) {
    image.SetError("the file cannot be written");
    ok = false;
  }
  return ok;
}

}  // namespace

bool CxImageAPI::Save(const char* path, DWORD type) {
  // Without an image the file is not opened, so an existing one is not emptied. With an image it
  // is emptied before encoding starts, even if the encode then fails.
  return mpImage && oSaveTo(*mpImage, pOpenFile(path, "wb"), type);
}

bool CxImageAPI::Save(const wchar_t* path, DWORD type) {
  return mpImage && oSaveTo(*mpImage, pOpenFile(path, "wb"), type);
}

bool CxImageAPI::Decode(unsigned char* buffer, DWORD size, DWORD type) {
  return mpImage && mpImage->Decode(buffer, size, type);
}

bool CxImageAPI::Encode(unsigned char*& buffer, LONG& size, DWORD type) {
  // Without an image, buffer and size are left untouched.
  return mpImage && mpImage->Encode(buffer, size, type);
}

LONG CxImageAPI::Draw(HDC hdc, LONG x, LONG y, LONG cx, LONG cy) {
  return mpImage ? mpImage->Draw(hdc, x, y, cx, cy) : 0;
}
