// The automation layer of the office library: reference-counted objects
// behind IDispatch pointers, the holder the wrapper classes derive from, and
// the error an office operation raises.
#pragma once

#include <exception>
#include <string>

#include "win/types.h"

constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);

// An object of the office layer (application, workbook, sheet, range,
// document). Each pointer handed out carries one reference.
class IDispatch {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IDispatch() = default;
};

// What an office operation raises: a code and a description.
class CDispatchError : public std::exception {
 public:
  CDispatchError(HRESULT code, std::wstring description);
  HRESULT hrCode() const { return mhrCode; }
  const std::wstring& rsDescription() const { return msDescription; }
  const char* what() const noexcept override { return msUtf8.c_str(); }

 private:
  HRESULT mhrCode;
  std::wstring msDescription;
  std::string msUtf8;
};

// Holds one reference to an IDispatch; copies take their own reference.
class COleDispatchDriver {
 public:
  COleDispatchDriver() = default;
  explicit COleDispatchDriver(IDispatch* dispatch, bool autoRelease = true);
  COleDispatchDriver(const COleDispatchDriver& other);
  COleDispatchDriver& operator=(const COleDispatchDriver& other);
  COleDispatchDriver(COleDispatchDriver&& other) noexcept;
  COleDispatchDriver& operator=(COleDispatchDriver&& other) noexcept;
  ~COleDispatchDriver();

  // Takes over the reference the pointer carries (released first: the one held before).
  void AttachDispatch(IDispatch* dispatch, bool autoRelease = true);
  // Gives up the reference without releasing it.
  IDispatch* DetachDispatch();
  void ReleaseDispatch();

  IDispatch* m_lpDispatch = nullptr;
  bool m_bAutoRelease = true;
};
