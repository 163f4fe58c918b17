/*
 * Keeps the installed provider in an atomic pointer, the registered format names in a map behind
 * one lock, and each in-memory clipboard's state behind its own mutex. Emptying, setting and
 * getting data need a successful oOpen first and fail again after Close.
 */
#include "clipboard/clipboard.h"

#include <atomic>

namespace {

std::atomic<IClipboardProvider*> gpProvider{nullptr};
std::mutex gFormatsLock;
std::map<std::string, UINT> gFormats;

}  // namespace

void SetClipboardProvider(IClipboardProvider* provider) { gpProvider = provider; }
IClipboardProvider* pGetClipboardProvider() { return gpProvider; }

UINT RegisterClipboardFormatA(const char* name) {
  if (!name || !*name) return 0;
  std::lock_guard<std::mutex> lock(gFormatsLock);
  auto [it, added] = gFormats.emplace(name, 0);
  // The map already counts the new name here, so the first gets 0xC000 and the third 0xC002. Names
  // are never erased, so the size only grows.
  if (added) it->second = static_cast<UINT>(0xC000 + gFormats.size() - 1);
  return it->second;
}

std::string sGetClipboardFormatName(UINT format) {
  std::lock_guard<std::mutex> lock(gFormatsLock);
  for (const auto& [name, number] : gFormats)
    if (number == format) return name;
  return {};
}

bool CMemoryClipboard::oOpen() {
  std::lock_guard<std::mutex> lock(mMutex);
  if (mbOpen || mbHeldElsewhere) return false;
  mbOpen = true;
  return true;
}

void CMemoryClipboard::Close() {
  std::lock_guard<std::mutex> lock(mMutex);
  mbOpen = false;
}

bool CMemoryClipboard::oEmpty() {
  std::lock_guard<std::mutex> lock(mMutex);
  if (!mbOpen) return false;
  mFormats.clear();
  return true;
}

bool CMemoryClipboard::oSetData(UINT format, const std::string& bytes) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (!mbOpen || format == 0) return false;
  mFormats[format] = bytes;
  return true;
}

bool CMemoryClipboard::oGetData(UINT format, std::string& bytes) {
  std::lock_guard<std::mutex> lock(mMutex);
  auto it = mFormats.find(format);
  if (!mbOpen || it == mFormats.end()) return false;
  bytes = it->second;
  return true;
}

bool CMemoryClipboard::oHasFormat(UINT format) {
  std::lock_guard<std::mutex> lock(mMutex);
  // Answers while closed too, unlike oGetData.
  return mFormats.count(format) > 0;
}

void CMemoryClipboard::SetHeldElsewhere(bool held) {
  std::lock_guard<std::mutex> lock(mMutex);
  // Affects later oOpen calls only; a clipboard already open stays usable until Close.
  mbHeldElsewhere = held;
}
