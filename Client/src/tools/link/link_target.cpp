// Showing a link target in the lists of the main frame.
#include "quillon/tools/link_resolution.h"

void SZeranLinkTarget::Show() const {
  IZeranLinkFrame& frame = rGetZeranLinkFrame();
  if (miProjectId != frame.iCurrentProjectId()) {
    if (!frame.oConfirmProjectChange()) return;
    if (frame.iListFolderId(mbDocument) == -1) frame.ToggleFolderPane(mbDocument);
    if (!frame.oOpenProject(msProjectName, miProjectId)) {
      frame.CloseProject();
      return;
    }
  }
  const int shown = frame.iListFolderId(mbDocument);
  if (shown == -1 || shown == miFolderId)
    frame.DeselectAll(mbDocument);
  else if (!frame.oSelectFolder(mbDocument, miFolderId))
    return;
  frame.MarkRows(mbDocument, {{miFileId, {msFileName, miLanguage}}}, true);
  frame.FocusPane(mbDocument);
}
