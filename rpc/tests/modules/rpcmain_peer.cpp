// The peer of the wire checks against impacket:
//   describe        the member kinds of every record and list type (JSON)
//   samples         sample values of every type with our encoding, a line each
//   decode          lines "type hex" on stdin, each answered by the value decoded
//   fuzz-seeds S C  writes sample requests into folder S and sample answers
//                   into folder C (the seeds of the two fuzz targets)
//   requests        a sample request of every procedure: "opnum:hex", a line each
//   serve           a server on the skeleton on a free loopback port (the port
//                   on stdout; stops when stdin closes) answering 0, 2, 3, 4, 5,
//                   21, 60 and 87
#include "row_samples.h"
#include "type_catalogue.h"

#include "rpcmain/rpcmain.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace rpcsample;

// Gives another program our side of the encoding: main picks a mode from the first argument and
// prints its results, while the fuzz seeds go to files. The describe, samples and decode modes
// work from one catalogue of types; requests and fuzz-seeds take their bytes from TRowSamples. In
// serve mode CTestHandler answers the calls. A file transfer there is a context: open creates an
// STransfer, write appends to it, read empties it and close ends it.
std::string sHex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : bytes) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

std::vector<std::uint8_t> vFromHex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  // Two digits make one byte, high half first as sHex writes them: "1f" becomes 31.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// The state behind one context handle, shared by the calls that carry it; the mutex keeps vData
// whole when they overlap.
struct STransfer {
  std::mutex mutex;
  std::vector<std::uint8_t> vData;
};

wchar_t* pText(const wchar_t* text) { return rpcmain::pCopyText(text); }

class CTestHandler : public CRpcMainHandler {
 public:
  using CRpcMainHandler::oHandle;

  bool oHandle(rpcmain::rows::ZERAN_Ping) override { return true; }

  bool oHandle(rpcmain::rows::ZERAN_FileOpen, SContextHandle* handle, const STransferContext* context,
               const wchar_t* path, std::int32_t mode, wchar_t** error) override {
    // Accepts only mode 1 with a path and a user id other than 0; on refusal the handle is not
    // set.
    if (path == nullptr || mode != 1 || context->miUserId == 0) {
      *error = pText(L"no such transfer");
      return false;
    }
    *handle = Call().hNewContext(std::make_shared<STransfer>());
    return true;
  }

  bool oHandle(rpcmain::rows::ZERAN_FileWrite, SContextHandle handle, const SByteBlock* block, wchar_t**) override {
    // The cast relies on FileOpen being the only place here that creates contexts, always with an
    // STransfer. A second kind of context would break it.
    auto transfer = std::static_pointer_cast<STransfer>(Call().pContext(handle));
    std::lock_guard lock(transfer->mutex);
    transfer->vData.insert(transfer->vData.end(), block->pItems(), block->pItems() + block->miCount);
    return true;
  }

  bool oHandle(rpcmain::rows::ZERAN_FileRead, SContextHandle handle, SByteBlock** block, wchar_t**) override {
    auto transfer = std::static_pointer_cast<STransfer>(Call().pContext(handle));
    std::lock_guard lock(transfer->mutex);
    if (transfer->vData.empty()) return true;  // the end: a null chunk
    // One read takes everything: after writes of 3 and 2 bytes the first read returns 5 and the
    // next one the null chunk.
    const auto count = transfer->vData.size();
    *block = static_cast<SByteBlock*>(rpcmain::pAllocate(RpcListBytes<std::uint8_t>(count)));
    (*block)->miCount = static_cast<std::int32_t>(count);
    std::copy(transfer->vData.begin(), transfer->vData.end(), (*block)->pItems());
    transfer->vData.clear();
    return true;
  }

  bool oHandle(rpcmain::rows::ZERAN_FileClose, SContextHandle* handle) override {
    Call().CloseContext(*handle);
    *handle = SContextHandle{};
    return true;
  }

  bool oHandle(rpcmain::rows::ZERAN_GetUserRights, const SSessionContext* session, SUserRights* rights,
               wchar_t** error) override {
    if (session->miUserId == 0) {
      *error = pText(L"not logged on");
      return false;
    }
    *rights = SUserRights{true, false, 1, 2, 3, 6};
    return true;
  }

  // One file row per filter pattern, with the query's folder and kind.
  bool oHandle(rpcmain::rows::ZERAN_GetDocList, const SSessionContext*, const SDocListQuery* query,
               SDocListResult* result, wchar_t**) override {
    // Filters come in pairs, the pattern second: 4 texts make 2 rows, named by the texts at index
    // 1 and 3. Without a filter list there are no rows, but the column is still returned.
    const int count = query->mpFilters == nullptr ? 0 : query->mpFilters->miCount / 2;
    result->mpColumns = static_cast<SDocListColumnList*>(rpcmain::pAllocateZeroed(RpcListBytes<SDocListColumn>(1)));
    result->mpColumns->miCount = 1;
    result->mpColumns->pItems()[0] = SDocListColumn{7, query->mbDocuments, pText(L"Status")};
    if (count == 0) return true;
    // Zeroed, so the members not set below go out as null or 0 and not as leftover heap content.
    result->mpFiles = static_cast<SFileStatusList*>(rpcmain::pAllocateZeroed(RpcListBytes<SFileStatus>(count)));
    result->mpFiles->miCount = count;
    for (int i = 0; i < count; ++i) {
      SFileStatus& row = result->mpFiles->pItems()[i];
      // Folder 12 gives the ids 1200, 1201 and so on.
      row.miFileId = query->miFolderId * 100 + i;
      row.miProjectId = query->miActiveLabelId;
      row.mpwFileName = pText(query->mpFilters->pItems()[2 * i + 1]);
      row.mdDate1 = 45000.5;
      row.mbFlag4 = true;
    }
    return true;
  }

  // Stores the given project (as the first of the list) before a fixed one.
  bool oHandle(rpcmain::rows::ZERAN_ProjectList, const SSessionContext*, const SProject* project, SProjectList** list,
               wchar_t**) override {
    const int count = project == nullptr ? 1 : 2;
    *list = static_cast<SProjectList*>(rpcmain::pAllocateZeroed(RpcListBytes<SProject>(count)));
    (*list)->miCount = count;
    // The fixed project is last in either case: at index 0 when alone, at 1 behind a given one.
    SProject& fixed = (*list)->pItems()[count - 1];
    fixed = SProject{1, 2, 4, pText(L"Sample"), nullptr, pText(L""), 3, true};
    if (project != nullptr) {
      SProject& stored = (*list)->pItems()[0];
      // This also copies the text pointers, which still belong to the request. The next three
      // lines replace them with copies of their own; otherwise request and answer would share
      // blocks. Null is kept apart because pCopyText builds a std::wstring, which cannot be made
      // from a null pointer.
      stored = *project;
      stored.mpwName = project->mpwName ? pText(project->mpwName) : nullptr;
      stored.mpwDescription = project->mpwDescription ? pText(project->mpwDescription) : nullptr;
      stored.mpwNote = project->mpwNote ? pText(project->mpwNote) : nullptr;
    }
    return true;
  }
};

int Serve() {
  CTestHandler handler;
  CRpcServer server;
  server.AddInterface(RpcMainServerInterface(handler));
  if (server.Listen() != RPC_S_OK) return 1;
  // endl flushes, which matters because the reader of a pipe waits for the port before it
  // connects.
  std::cout << server.uPort() << std::endl;
  std::string line;
  // Blocks until stdin closes; the lines themselves are ignored.
  while (std::getline(std::cin, line)) {
  }
  // Stopped while the handler still exists, since the interface holds a reference to it.
  server.Stop();
  return 0;
}

void WriteFuzzSeeds(const std::string& serverFolder, const std::string& clientFolder) {
  for (std::uint16_t opnum : {0, 2, 4, 19, 21, 60, 63, 73, 77, 79, 87, 118}) {
    ForRow(opnum, [&]<class Row>() {
      auto write = [opnum](const std::string& folder, std::vector<std::uint8_t> bytes) {
        // The opnum goes in front as a single byte; the numbers listed stay below 256 and fit.
        bytes.insert(bytes.begin(), static_cast<std::uint8_t>(opnum));
        // Both folders get a file of the same name, so they must differ. They also have to exist,
        // as ofstream creates no folders.
        std::ofstream(folder + "/" + Row::kName, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      };
      write(serverFolder, TRowSamples<Row>::vRequest());
      write(clientFolder, TRowSamples<Row>::vAnswer());
    });
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "serve") return Serve();
  if (mode == "requests") {
    for (std::uint16_t opnum = 0; opnum < kRpcMainProcedureCount; ++opnum)
      ForRow(opnum, [opnum]<class Row>() { std::cout << opnum << ':' << sHex(TRowSamples<Row>::vRequest()) << '\n'; });
    return 0;
  }
  // Four arguments are the program, the mode and the two folders; with any other number the mode
  // ends in the usage line.
  if (mode == "fuzz-seeds" && argc == 4) {
    WriteFuzzSeeds(argv[2], argv[3]);
    return 0;
  }
  const Catalogue catalogue = MakeCatalogue();
  if (mode == "describe") {
    std::string json = "{";
    for (const auto& [name, entry] : catalogue) {
      // Longer than the opening brace means an entry is already there and needs a comma behind it.
      if (json.size() > 1) json += ',';
      json += "\"" + name + "\":" + entry.sDescription;
    }
    std::cout << json << "}" << std::endl;
    return 0;
  }
  if (mode == "samples") {
    const std::pair<const char*, SShape> shapes[] = {
        {"texts, lists of three", {eTexts::eValue, 3}},
        {"empty texts, lists of one", {eTexts::eEmpty, 1}},
        {"null texts, null lists", {eTexts::eNull, 0}},
    };
    for (const auto& [name, entry] : catalogue)
      for (const auto& [shapeName, shape] : shapes) {
        std::string json;
        // One call returns the bytes and fills json with the same value, so the two always belong
        // together.
        const std::vector<std::uint8_t> bytes = entry.encodeSample(shape, json);
        std::cout << "{\"type\":\"" << name << "\",\"shape\":\"" << shapeName << "\",\"value\":" << json
                  << ",\"hex\":\"" << sHex(bytes) << "\"}" << std::endl;
      }
    return 0;
  }
  if (mode == "decode") {
    std::string type, hex;
    // Type and hex are separated by white space, and each pair is answered and flushed before the
    // next is read, so the other side may wait for every answer.
    while (std::cin >> type >> hex) {
      try {
        std::cout << catalogue.at(type).decodeToJson(vFromHex(hex)) << std::endl;
      } catch (const CRpcException& e) {
        // A refused value still gets its one line, which keeps answers and inputs in step.
        std::cout << "{\"error\":" << e.iStatus() << "}" << std::endl;
      }
    }
    return 0;
  }
  std::cerr << "usage: rpcmain_peer describe|samples|decode|requests|serve" << std::endl;
  return 2;
}
