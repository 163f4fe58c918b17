// Raw deflate streams made to be followed by another one, so that streams
// deflated apart join into one. Internal only.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <vector>

namespace packrat {

// Walks a stream's blocks with an inflater of its own (one per thread,
// reused): clears the final bit of the last block and ends the stream on a
// byte boundary with an empty stored block, as a sync flush does. Another
// raw deflate stream may then follow it directly.
class CDeflateJoiner {
 public:
  CDeflateJoiner();
  ~CDeflateJoiner();
  CDeflateJoiner(const CDeflateJoiner&) = delete;
  CDeflateJoiner& operator=(const CDeflateJoiner&) = delete;

  // Opens the end of the raw deflate stream stream[begin, end): true when it
  // inflates to exactly the size bytes at source and was opened (it grows by
  // 4 or 5 bytes); false, with stream left as it was, when it does not
  // inflate to them or the inflater could not be had.
  bool oOpenEnd(std::vector<unsigned char>& stream, std::size_t begin, const unsigned char* source, std::size_t size);

 private:
  z_stream mInflater{};
  bool moReady = false;
  std::vector<unsigned char> mScratch;
};

}  // namespace packrat
