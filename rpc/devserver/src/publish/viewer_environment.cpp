#include "publish/viewer_environment.h"

#include <fstream>
#include <system_error>

#include "packrat/zipper.h"

namespace devserver {

namespace {

struct SEnvFile {
  const char* folder;
  const char* name;
  const char* text;
};

const SEnvFile kEnvironmentFiles[] = {
    {"__WorkPublish", "Publish_ZERAN.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Quirevo version=\"8.1\">\n"
     "  <Config><Debug>no</Debug><UsedCores>2</UsedCores></Config>\n"
     "  <Main><CSSPath>css</CSSPath><TransStyleSheet>toc.xsl</TransStyleSheet><DTDCatalogue>DTDs</DTDCatalogue></Main>\n"
     "  <Images><SymScale>100</SymScale></Images>\n"
     "  <Database><MDBConnection>ivData.mdb</MDBConnection></Database>\n"
     "  <Output><WebServer>localhost</WebServer><WebPort>8080</WebPort><OutPath>PubOut</OutPath></Output>\n"
     "</Quirevo>\n"},
    {"__WorkPublish/__VXStyles/xslt", "de-prvwHTML-inc.xsl",
     "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
     "  <xsl:param name=\"styleDir\" select=\"'$$StyleDir$$'\"/>\n"
     "  <xsl:param name=\"linkPort\" select=\"'$$ZeranLinkPort$$'\"/>\n"
     "  <xsl:param name=\"lang\" select=\"'de'\"/>\n</xsl:stylesheet>\n"},
    {"__WorkPublish/__VXStyles/xslt", "en-prvwHTML-inc.xsl",
     "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
     "  <xsl:param name=\"styleDir\" select=\"'$$StyleDir$$'\"/>\n"
     "  <xsl:param name=\"linkPort\" select=\"'$$ZeranLinkPort$$'\"/>\n"
     "  <xsl:param name=\"lang\" select=\"'en'\"/>\n</xsl:stylesheet>\n"},
    {"__WorkPublish/.log-style", "Log.xsl",
     "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
     "  <xsl:template match=\"/\"><html><body><xsl:value-of select=\".\"/></body></html></xsl:template>\n"
     "</xsl:stylesheet>\n"},
};

}  // namespace

bool oWriteViewerEnvironment(const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  const fs::path folder = dataDir / "Publish" / "Leafscope";
  const fs::path staging = folder / "env-staging";
  std::error_code error;
  fs::create_directories(staging, error);
  CZipper zipper;
  if (!zipper.OpenZip((folder / "ZERAN_PublishIETD.zip").string().c_str())) return false;
  bool ok = true;
  for (const SEnvFile& file : kEnvironmentFiles) {
    const fs::path local = staging / file.name;
    std::ofstream(local, std::ios::binary) << file.text;
    ok = zipper.AddFileToZip(local.string().c_str(), file.folder, nullptr) && ok;
  }
  ok = zipper.CloseZip() && ok;
  fs::remove_all(staging, error);
  return ok;
}

}  // namespace devserver
