// Writing a document through an open file: the bytes of a save to a path.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "xml/document.h"
#include "xml/error.h"

namespace xml_descriptor_write_test {

// Gives each test a new temporary folder, paths in it and documents loaded from it. A constructor
// cannot use ASSERT_*, so a failed setup is left as an empty mFolder, which each test checks
// first.
class XmlDescriptorWrite : public ::testing::Test {
 protected:
  XmlDescriptorWrite() {
    // mkdtemp puts the real name over the six X's in the string's own buffer; on failure the
    // string is cleared so that the destructor has nothing to remove.
    mFolder = (std::filesystem::temp_directory_path() / "zeran_xml_fd_XXXXXX").string();
    if (mkdtemp(mFolder.data()) == nullptr) mFolder.clear();
  }
  ~XmlDescriptorWrite() override {
    if (!mFolder.empty()) std::filesystem::remove_all(mFolder);
  }
  std::string sPath(const std::string& name) const { return mFolder + "/" + name; }
  std::wstring sWide(const std::string& name) const {
    const std::string path = sPath(name);
    // Each byte becomes one wide character, which names the same file only while the path is
    // ASCII.
    return std::wstring(path.begin(), path.end());
  }
  std::string sRead(const std::string& name) const {
    std::ifstream in(sPath(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The document loaded from the text, with an "xml" instruction of the
  // data put first when there is one.
  CXmlDocument Load(const std::string& text, const wchar_t* declaration) const {
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // load reads the file.
    std::ofstream(sPath("in.xml"), std::ios::binary) << text;
    CXmlDocument doc = CXmlDocument::create();
    doc.SetProhibitDTD(false);
    // The document types of the cases declare no elements, so the documents would not be valid
    // against them.
    doc.SetValidateOnParse(false);
    doc.SetPreserveWhiteSpace(true);
    EXPECT_TRUE(doc.load(sWide("in.xml")));
    if (declaration != nullptr)
      doc.asNode().insertBefore(doc.createProcessingInstruction(L"xml", declaration), doc.asNode().firstChild());
    return doc;
  }
  std::string mFolder;
};

TEST_F(XmlDescriptorWrite, WritesTheBytesOfTheSaveAfterWhatTheFileHolds) {
  ASSERT_FALSE(mFolder.empty());
  struct SCase {
    const char* name;
    std::string text;
    const wchar_t* declaration;  // an "xml" instruction put first, or none
  } cases[] = {
      {"no declaration", "<a b='1'>x<c/> <d>&amp;&lt;</d></a>", nullptr},
      {"UTF-8 with non-ASCII", "<?xml version='1.0' encoding='UTF-8'?><a>\xC3\xA4\xE2\x82\xAC</a>", nullptr},
      {"Latin-1", "<?xml version='1.0' encoding='ISO-8859-1'?><a t='\xE4'>\xFC\xDF</a>", nullptr},
      {"standalone", "<?xml version='1.0' standalone='yes'?><a/>", nullptr},
      {"document type and entities",
       "<!DOCTYPE a [<!ENTITY e 'text'><!ENTITY f SYSTEM 'f.png' NDATA png><!NOTATION png SYSTEM 'png'>]>"
       "<!-- before --><?pi data?><a g='f'>&e; &#x20AC;</a><!-- after -->",
       nullptr},
      {"instruction as declaration", "<!DOCTYPE a><a>\xC3\xA4</a>", L"version=\"1.0\" encoding=\"ISO-8859-1\""},
      {"instruction without encoding", "<a>\xC3\xA4</a>", L"version=\"1.0\""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CXmlDocument doc = Load(c.text, c.declaration);
    doc.save(sWide("saved.xml"));
    // Each case writes to the same name, so O_TRUNC has to drop the previous case's bytes; the end
    // of a longer result would otherwise follow a shorter one's tail.
    const int fd = ::open(sPath("written.xml").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    // The file offset is 4 after this, so a write that went back to the start of the file would
    // overwrite the head and fail the comparison below.
    ASSERT_EQ(::write(fd, "head", 4), 4);
    EXPECT_TRUE(doc.oWriteTo(fd));
    // The file stays open for more.
    EXPECT_EQ(::write(fd, "tail", 4), 4);
    ::close(fd);
    EXPECT_EQ(sRead("written.xml"), "head" + sRead("saved.xml") + "tail");
    // The instruction is back in its place: a second write gives the same.
    doc.save(sWide("again.xml"));
    EXPECT_EQ(sRead("again.xml"), sRead("saved.xml"));
  }
}

TEST_F(XmlDescriptorWrite, FailsAsTheSaveDoes) {
  ASSERT_FALSE(mFolder.empty());
  // An encoding without a converter: nothing is written.
  const CXmlDocument unknown = Load("<a/>", L"version=\"1.0\" encoding=\"no-such-encoding\"");
  const int fd = ::open(sPath("unknown.xml").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(fd, 0);
  EXPECT_THROW(unknown.oWriteTo(fd), CXmlError);
  ::close(fd);
  // The file is new and got no other write, so finding it empty shows that the failure comes
  // before the first byte.
  EXPECT_TRUE(sRead("unknown.xml").empty());
  EXPECT_THROW(unknown.save(sWide("unknown2.xml")), CXmlError);
  // A file open for reading only.
  const CXmlDocument plain = Load("<a/>", nullptr);
  // Load has just written in.xml, so the open succeeds and the failure comes from writing to a
  // read-only descriptor.
  const int readOnly = ::open(sPath("in.xml").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(readOnly, 0);
  EXPECT_THROW(plain.oWriteTo(readOnly), CXmlError);
  ::close(readOnly);
}
}  // namespace xml_descriptor_write_test
