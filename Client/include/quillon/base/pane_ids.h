// The control ids of the main window's panes; the frame's services and the
// command descriptors (the panes a command shows and hides) name them.
#pragma once

struct SPaneIds {
  enum ePane : int { kPaneToc = 121, kPaneDocuments = 122, kPaneGraphics = 123, kPaneVersions = 124,
                     kPaneReferences = 125, kPanePreview = 126, kPaneNote = 127 };
};
