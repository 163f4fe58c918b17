// What the project commands of the view ask of the TOC editor in the TOC
// pane; nothing while there is none.
#pragma once

// Lets the TOC editor save or discard its changes; false when the user
// cancelled (offered only with withCancel). True without a TOC editor.
bool oTocSaveModified(bool withCancel);
using FnTocSaveModified = bool (*)(bool withCancel);
// Puts an answer in place of the TOC editor's (tests; null: the editor again).
void SetTocSaveModified(FnTocSaveModified function);

// The TOC editor's active TOC and its loading.
void SetActiveToc(int tocId);
// Forgets the TOCs opened before (Last Opened TOC has none to go back to).
void ClearTocHistory();
void LoadActiveToc(bool keepExpansion);
