// File contents between the client and the server: a server file opened,
// read or written in chunks and closed. Every other module that moves file
// contents goes through these two.
#pragma once

#include <cstdint>

// Open modes the server interprets: ordinary downloads, uploads, and
// downloads of files the server produced for this client.
inline constexpr std::int32_t kTransferDownload = 0;
inline constexpr std::int32_t kTransferUpload = 1;
inline constexpr std::int32_t kTransferProduced = 2;

// Upload chunk size; downloads take the chunks as the server sends them.
inline constexpr std::size_t kUploadChunkBytes = 0x10000;

// Downloads the server file into the local path (fewer than 256 characters,
// else 39019 and no server call). The chunks go into a temporary file in the
// target's folder that replaces the target only when the transfer ended
// well, so a failure never leaves a partial file and never removes an older
// target. With bFileTime the file gets the server's time stamp (unless the
// server gives -1; a missing server file shows 39015).
bool oRpcDownloadFile(const wchar_t* localPath, const wchar_t* serverPath, std::int32_t mode, bool bFileTime);

// Uploads the local file to the server path in chunks of 64 KiB. A file that
// cannot be opened, or that ends before its size was read, shows 39014.
bool oRpcUploadFile(const wchar_t* localPath, const wchar_t* serverPath);
