// The server calls of the document list, the DTD list, notes and the copying
// of tables of contents: a text that comes with their success is shown too.
#pragma once

#include "quillon/server/wrapper.h"

// The document list of the query; each call is timed for the request
// statistics (an exception ends its timing too).
bool oRpcGetDocList(const SSessionContext& session, const SDocListQuery& query, SDocListResult& result);
bool oRpcDtdList(const SSessionContext& session, const SDtd* change, SDtdList*& dtds, bool* warningShown = nullptr);
bool oRpcNote(const SSessionContext& session, const SFileLangKey& key, const SRpcNote* change, bool flag,
              SRpcNote& note);
// A text that comes with success is shown as a warning line.
bool oRpcCopyToc(const SSessionContext& session, const STocCopyRequest* request, bool* warningShown = nullptr);
