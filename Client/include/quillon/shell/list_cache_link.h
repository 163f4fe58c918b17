// Puts the client's local cache behind the document lists' cache questions.
#pragma once

void AttachListsToLocalCache();
