// A process-wide slot that publishes one object of a type while a guard
// lives: the phase that owns the object makes it reachable to the code it
// cannot hand it to (a module's parse, a TOC entry's index build); when the
// guard ends the slot holds again what it held before. The slot of a type
// is defined once, in its source file:
//   template <> std::atomic<T*> CPublishedSlot<T>::gpObject{nullptr};
// and declared after the type's declaration (the same without "{nullptr}").
#pragma once

#include <atomic>

template <class T>
class CPublishedSlot {
 public:
  // The object published (null: none).
  static T* pGet() { return gpObject.load(); }

  class CGuard {
   public:
    // Publishes the object (null: none) until the guard's destruction.
    explicit CGuard(T* object) : mpBefore(gpObject.exchange(object)) {}
    ~CGuard() { gpObject.store(mpBefore); }
    CGuard(const CGuard&) = delete;
    CGuard& operator=(const CGuard&) = delete;

   private:
    T* mpBefore;
  };

 private:
  static std::atomic<T*> gpObject;
};
