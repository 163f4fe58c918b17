// Weekly time windows ("Mo 08:00-17:00, Fr 08:00-12:00").
#pragma once

#include <string>
#include <vector>

// A set of slots within the week, each inside one day, bounds inclusive.
// Empty means never inside. Not locked: one object per thread.
class CTaskTime {
 public:
  CTaskTime() = default;
  CTaskTime(const CTaskTime&) = default;
  CTaskTime& operator=(const CTaskTime&) = default;
  CTaskTime(CTaskTime&& other) noexcept;
  CTaskTime& operator=(CTaskTime&& other) noexcept;
  ~CTaskTime() = default;

  // Appends the whole week (Monday 00:00 to the end of Sunday).
  void AddSlotAlways();
  // Appends the slots of a text of entries "<day> HH:MM-HH:MM" separated by
  // ","; days "Mo" "Di" "Mi" "Do" "Fr" "Sa" "So". False at the first invalid
  // entry (slots of the earlier entries stay) and for an empty text.
  bool oAddSlots(const std::string& text);
  bool oAddSlots(const std::wstring& text);
  // Empties the list, then adds the text's slots when useText and the text is
  // not empty (result ignored), else the whole week.
  void InitSlots(const std::string& text, bool useText);

  // The week position of the OLE date lies in a slot.
  bool oIsInSlot(double date) const;
  bool oIsInSlotNowLoc() const;
  bool oIsInSlotNowUTC() const;

 private:
  std::vector<double> mvBounds;  // start, end of each slot in week days (0.0 = Monday 00:00)
};
