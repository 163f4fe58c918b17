/*
 * Implements the reference counting that the wrapper classes inherit. Copying adds a reference,
 * moving or detaching hands the existing one on, and ReleaseDispatch is the single place where one
 * is given back.
 */
#include "calvo/dispatch.h"

#include <utility>

#include "win/utf8.h"

CDispatchError::CDispatchError(HRESULT code, std::wstring description)
    : mhrCode(code), msDescription(std::move(description)), msUtf8(sUtf16ToUtf8(msDescription)) {}

COleDispatchDriver::COleDispatchDriver(IDispatch* dispatch, bool autoRelease)
    : m_lpDispatch(dispatch), m_bAutoRelease(autoRelease) {}

COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& other)
    : m_lpDispatch(other.m_lpDispatch), m_bAutoRelease(true) {
  if (m_lpDispatch != nullptr) m_lpDispatch->AddRef();
}

COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& other) {
  if (this == &other) return *this;
  // The new reference is taken before the old one goes. If both holders point at one object and
  // this holder has its last counted reference, releasing first would destroy the object about to
  // be kept.
  if (other.m_lpDispatch != nullptr) other.m_lpDispatch->AddRef();
  ReleaseDispatch();
  m_lpDispatch = other.m_lpDispatch;
  m_bAutoRelease = true;
  return *this;
}

COleDispatchDriver::COleDispatchDriver(COleDispatchDriver&& other) noexcept
    : m_lpDispatch(std::exchange(other.m_lpDispatch, nullptr)), m_bAutoRelease(other.m_bAutoRelease) {}

COleDispatchDriver& COleDispatchDriver::operator=(COleDispatchDriver&& other) noexcept {
  if (this == &other) return *this;
  ReleaseDispatch();
  m_lpDispatch = std::exchange(other.m_lpDispatch, nullptr);
  m_bAutoRelease = other.m_bAutoRelease;
  return *this;
}

COleDispatchDriver::~COleDispatchDriver() { ReleaseDispatch(); }

void COleDispatchDriver::AttachDispatch(IDispatch* dispatch, bool autoRelease) {
  ReleaseDispatch();
  m_lpDispatch = dispatch;
  m_bAutoRelease = autoRelease;
}

IDispatch* COleDispatchDriver::DetachDispatch() { return std::exchange(m_lpDispatch, nullptr); }

void COleDispatchDriver::ReleaseDispatch() {
  // The member is emptied before Release runs, so a repeated call finds null and does nothing.
  // With m_bAutoRelease off the pointer is merely forgotten.
  IDispatch* dispatch = std::exchange(m_lpDispatch, nullptr);
  if (dispatch != nullptr && m_bAutoRelease) dispatch->Release();
}
