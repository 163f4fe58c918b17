// A vector of object pointers that owns its elements: they are deleted when
// the vector is destroyed, cleared or assigned over. Moved, never copied.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

template <class Pointer>
class autovector {
  static_assert(std::is_pointer_v<Pointer>, "autovector holds pointers");

 public:
  using value_type = Pointer;
  using const_iterator = typename std::vector<Pointer>::const_iterator;

  autovector() = default;
  autovector(const autovector&) = delete;
  autovector& operator=(const autovector&) = delete;
  autovector(autovector&& other) noexcept : mvItems(std::move(other.mvItems)) { other.mvItems.clear(); }
  autovector& operator=(autovector&& other) noexcept {
    if (this != &other) {
      clear();
      mvItems.swap(other.mvItems);
    }
    return *this;
  }
  ~autovector() { clear(); }

  // Takes ownership of the object; a failed append deletes it.
  void push_back(Pointer item) {
    try {
      mvItems.push_back(item);
    } catch (...) {
      delete item;
      throw;
    }
  }
  // Deletes every element.
  void clear() {
    for (Pointer item : mvItems) delete item;
    mvItems.clear();
  }

  std::size_t size() const { return mvItems.size(); }
  bool empty() const { return mvItems.empty(); }
  Pointer operator[](std::size_t index) const { return mvItems[index]; }
  Pointer front() const { return mvItems.front(); }
  Pointer back() const { return mvItems.back(); }
  const_iterator begin() const { return mvItems.begin(); }
  const_iterator end() const { return mvItems.end(); }

 private:
  std::vector<Pointer> mvItems;
};
