// An ordered set of object pointers that owns its elements: they are deleted
// when the set is destroyed or cleared, and an inserted object that equals
// one already held is deleted in favour of it. Moved, never copied.
#pragma once

#include <cstddef>
#include <set>
#include <type_traits>
#include <utility>

template <class Pointer, class Less>
class autoset {
  static_assert(std::is_pointer_v<Pointer>, "autoset holds pointers");

 public:
  using value_type = Pointer;
  using const_iterator = typename std::set<Pointer, Less>::const_iterator;

  autoset() = default;
  autoset(const autoset&) = delete;
  autoset& operator=(const autoset&) = delete;
  autoset(autoset&& other) noexcept : mItems(std::move(other.mItems)) { other.mItems.clear(); }
  autoset& operator=(autoset&& other) noexcept {
    if (this != &other) {
      clear();
      mItems.swap(other.mItems);
    }
    return *this;
  }
  ~autoset() { clear(); }

  // Takes ownership; the element held (the new one, or the equal one that
  // was there, the new one then deleted) and whether it was inserted.
  std::pair<Pointer, bool> insert(Pointer item) {
    try {
      auto [it, inserted] = mItems.insert(item);
      if (!inserted) delete item;
      return {*it, inserted};
    } catch (...) {
      delete item;
      throw;
    }
  }
  // As insert, the item placed as close as possible before the hint (in
  // constant time when it belongs there).
  std::pair<Pointer, bool> insert(const_iterator hint, Pointer item) {
    try {
      const std::size_t before = mItems.size();
      auto it = mItems.insert(hint, item);
      const bool inserted = mItems.size() != before;
      if (!inserted) delete item;
      return {*it, inserted};
    } catch (...) {
      delete item;
      throw;
    }
  }
  // Deletes the element and takes it out.
  void erase(const_iterator position) {
    Pointer item = *position;
    mItems.erase(position);
    delete item;
  }
  void clear() {
    for (Pointer item : mItems) delete item;
    mItems.clear();
  }
  using const_pointer = std::add_pointer_t<const std::remove_pointer_t<Pointer>>;
  // Lookups by an object that compares like the elements (never stored).
  const_iterator find(const_pointer key) const { return mItems.find(const_cast<Pointer>(key)); }
  const_iterator lower_bound(const_pointer key) const { return mItems.lower_bound(const_cast<Pointer>(key)); }

  std::size_t size() const { return mItems.size(); }
  bool empty() const { return mItems.empty(); }
  const_iterator begin() const { return mItems.begin(); }
  const_iterator end() const { return mItems.end(); }

 private:
  std::set<Pointer, Less> mItems;
};
