// The rarer types' libraries, loaded on the kit's first use of the type.
#include <tiffio.h>

#include "kit_fixtures.h"

using kittest::FillPattern;

// CTest runs each suite in a process of its own: here the kit has not used
// libtiff yet when the handlers are removed (the program links libtiff for
// its checks, so the library is the one the kit loads later).
TEST(CodecLibraries, TiffHandlersRemovedBeforeTheFirstTiffStayRemoved) {
  RemoveTiffMessageHandlers();
  CxImage source;
  FillPattern(source, 9, 5, 8);
  std::vector<BYTE> data;
  ASSERT_TRUE(source.Encode(data, IMAGE_TYPE_TIF)) << source.GetLastError();
  testing::internal::CaptureStderr();
  TIFFError("probe", "%s", "after");
  TIFFWarning("probe", "%s", "after");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
