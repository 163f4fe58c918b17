// What the client's families ask of the main view: the project steps, the
// command-enable flags and the check-in watch list. The main view puts itself
// in place while it exists. User-interface thread.
#pragma once

#include <array>
#include <cstdint>

#include "quillon/base/frame_services.h"
#include "quillon/base/watched_file.h"

class IMainView {
 public:
  virtual ~IMainView() = default;
  // Opens the project of the call context; false when the user has no
  // rights to it.
  virtual bool OpenProject() = 0;
  virtual void CloseProject() = 0;
  // After the project changed or was closed; false when the user has no
  // rights to it.
  virtual bool UpdateProjectState() = 0;
  // With full false the TOC editor may first save; its Cancel stops.
  virtual void RefreshProjectViews(bool full) = 0;
  // Adds the file to the check-in watch list (told when it is already in it).
  virtual void AddCheckInWatch(const SWatchedFile& file) = 0;
  virtual std::array<std::uint8_t, kViewFlagCount>& rGetCommandFlags() = 0;
  virtual const std::array<std::uint8_t, kViewFlagCount>& rGetCommandFlags() const = 0;
  // A command of the menus, toolbars, accelerators or context menus, chosen at the place.
  virtual void OnCommand(std::uint32_t id, eCommandPlace place = eCommandPlace::kFrame) = 0;

  // The column of the open context menu (-1 none) and whether it may be filtered.
  int miContextColumn = 0;
  bool moContextFilterable = false;
};

// The main view; null while there is none.
IMainView* pMainView();
void SetMainView(IMainView* view);
