// The clipboard as the Windows clipboard calls see it: formats by number,
// open, empty, put and get data, registered format names. The data of a
// format is its bytes as Windows keeps them (CF_TEXT: 8-bit text with a
// terminating zero; CF_UNICODETEXT: UTF-16LE with a terminating zero unit).
//
// The clipboard itself is a provider that a display layer installs (the
// user-interface library installs one over its toolkit); without a provider
// every operation fails. CMemoryClipboard keeps the data in the process.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "win/types.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_UNICODETEXT = 13;

class IClipboardProvider {
 public:
  virtual ~IClipboardProvider() = default;
  // Takes the clipboard for this caller; false when another holds it.
  virtual bool oOpen() = 0;
  virtual void Close() = 0;
  // Removes every format; only while open.
  virtual bool oEmpty() = 0;
  // Sets one format's bytes; only while open.
  virtual bool oSetData(UINT format, const std::string& bytes) = 0;
  // The bytes of one format; only while open.
  virtual bool oGetData(UINT format, std::string& bytes) = 0;
  virtual bool oHasFormat(UINT format) = 0;
};

// Installs the provider (null: none). The caller keeps ownership.
void SetClipboardProvider(IClipboardProvider* provider);
IClipboardProvider* pGetClipboardProvider();

// The number of a named format, 0xC000 and up, the same for the same name
// during the life of the process; 0 for an empty name.
UINT RegisterClipboardFormatA(const char* name);
// The name of a registered format; empty for others.
std::string sGetClipboardFormatName(UINT format);

// A clipboard in memory, shared by every thread of the process.
class CMemoryClipboard : public IClipboardProvider {
 public:
  bool oOpen() override;
  void Close() override;
  bool oEmpty() override;
  bool oSetData(UINT format, const std::string& bytes) override;
  bool oGetData(UINT format, std::string& bytes) override;
  bool oHasFormat(UINT format) override;
  // While locked, opening fails as when another program holds the clipboard.
  void SetHeldElsewhere(bool held);

 private:
  std::mutex mMutex;
  bool mbOpen = false;
  bool mbHeldElsewhere = false;
  std::map<UINT, std::string> mFormats;
};
