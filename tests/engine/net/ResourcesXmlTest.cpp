// Built-in text resources and XML documents: lookups by name, refused names, and parse
// errors reported with their place instead of thrown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/net/Resources.h"
#include "engine/net/Xml.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Exercises text lookup in a content folder and the XML reader and writer. The resource tests run
// on a small temporary folder that SetUp fills and selects, with one file placed just outside it
// to show that names cannot lead out. The XML tests need no fixture: they parse literals, walk the
// tree through node handles, and check that failures come back as an error with an offset.
class ResourcesTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    dir_ = TempDir() / "content";
    std::filesystem::create_directories(dir_ / "config");
    std::ofstream(dir_ / "config" / "sample.xml") << "<GameData/>";
    std::ofstream(dir_ / "notes.txt") << "plain";
    // This file really exists, so a failed lookup of "../secret" comes from refusing the name and
    // not from a missing file.
    std::ofstream(TempDir() / "secret.txt") << "outside";
    Resources::SetContentDirectory(dir_.string());
  }
  void TearDown() override {
    // The folder is a static setting that outlives the fixture; clearing it keeps later tests from
    // looking in this one's folder.
    Resources::SetContentDirectory("");
    EngineFixture::TearDown();
  }
  std::filesystem::path dir_;
};

TEST_F(ResourcesTest, NamesWithoutExtensionAndNamesThatLeaveTheFolder) {
  EXPECT_EQ(Resources::LoadText("config/sample").value_or("?"), "<GameData/>");
  EXPECT_EQ(Resources::LoadText("notes").value_or("?"), "plain");
  EXPECT_EQ(Resources::LoadText("notes.txt").value_or("?"), "plain");
  EXPECT_FALSE(Resources::LoadText("missing"));
  EXPECT_FALSE(Resources::LoadText("config"));  // a folder is not a resource
  EXPECT_FALSE(Resources::LoadText("../secret"));
  EXPECT_FALSE(Resources::LoadText((TempDir() / "secret").string()));
}

TEST_F(ResourcesTest, TheEnvironmentNamesTheFolderAndASettingOverridesIt) {
  // An empty setting means none, which lets the environment variable take effect.
  Resources::SetContentDirectory("");
  const char* old = std::getenv("PINFALL_CONTENT_DIR");
  // Copied before setenv, which may invalidate the pointer getenv returned. old itself is used
  // later only to tell whether the variable was set.
  std::string saved = old ? old : "";
  setenv("PINFALL_CONTENT_DIR", dir_.c_str(), 1);
  EXPECT_EQ(Resources::ContentDirectory(), dir_.string());
  EXPECT_EQ(Resources::LoadText("notes").value_or("?"), "plain");
  Resources::SetContentDirectory("/somewhere/else");
  EXPECT_EQ(Resources::ContentDirectory(), "/somewhere/else");
  if (old)
    setenv("PINFALL_CONTENT_DIR", saved.c_str(), 1);
  else
    unsetenv("PINFALL_CONTENT_DIR");
}

TEST(Xml, ReadsElementsAndAttributes) {
  XmlParseResult r = XmlDocument::Parse(R"(<?xml version="1.0"?>
<GameData>
  <AdType RotationType="1,2,3" IsAdsOn="1" Gap="x"/>
  <moregames IsMgOn="1" mgImgLink1="a.png" mgImgLink3="c.png"/>
  <Level>5</Level><Level>7</Level>
</GameData>)");
  ASSERT_TRUE(r) << r.error;
  XmlNode root = r.document.root();
  EXPECT_EQ(root.name(), "GameData");
  XmlNode ad = root.child("AdType");
  EXPECT_EQ(ad.attribute("RotationType", ""), "1,2,3");
  EXPECT_EQ(ad.attributeInt("IsAdsOn"), 1);
  EXPECT_EQ(ad.attributeInt("Gap", -1), -1) << "not a number reads as the fallback";
  EXPECT_EQ(ad.attributeInt("Absent", 9), 9);
  EXPECT_FALSE(root.child("moregames").attribute("mgImgLink2"));
  auto levels = root.children("Level");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1].text(), "7");
  // AdType, moregames and two Level elements make 4; the line breaks and indentation between them
  // do not count as children.
  EXPECT_EQ(root.children().size(), 4u);
  // Chained lookups through missing elements stay empty instead of failing.
  EXPECT_FALSE(root.child("Nope").child("Deeper"));
  EXPECT_EQ(root.child("Nope").attribute("x", "fallback"), "fallback");
}

TEST(Xml, ParseErrorsCarryTheirPlace) {
  struct Case {
    const char* text;
    size_t offset;
  };
  const Case cases[] = {
      {"", 0},                // no document at all
      {"not xml at all", 0},  // text without an element
      {"<a><b></a>", 8},      // mismatched end tag
      {"<a x=\"1></a>", 3},   // unterminated attribute
      {"<a/><b/>", 4},        // two roots
  };
  for (const Case& c : cases) {
    XmlParseResult r = XmlDocument::Parse(c.text);
    EXPECT_FALSE(r.ok()) << c.text;
    EXPECT_FALSE(r.error.empty()) << c.text;
    // The listed offset is the earliest acceptable place, not the exact one. In "<a/><b/>" the
    // first root fills bytes 0 to 3, so the error must lie at 4 or later.
    EXPECT_GE(r.offset, c.offset) << c.text << ": " << r.error;
    EXPECT_FALSE(r.document.root()) << c.text;
  }
  // Read as UTF-16 (a leading zero byte): the place stays within the text given.
  const std::string wide("\0<?xml version=\"1.0\" encoding=\"utf-8\"?><a", 42);
  XmlParseResult r = XmlDocument::Parse(wide);
  EXPECT_FALSE(r.ok());
  // An offset counted in the converted text could point past the 42 bytes given, where a caller
  // could not use it to find the place.
  EXPECT_LE(r.offset, wide.size());
}

TEST(Xml, MergingEditsTheDocument) {
  XmlParseResult common = XmlDocument::Parse(R"(<GameData><AdType RotationType="1,2,3"/></GameData>)");
  ASSERT_TRUE(common);
  XmlNode root = common.document.root();
  // Nodes are handles into the document and not copies, so edits made through them show up in
  // ToString(). Setting an attribute replaces an existing value, here "1,2,3", and adds the
  // attribute if it is absent.
  root.child("AdType").setAttribute("RotationType", "2");
  root.child("AdType").setAttribute("RotationRewardType", "3");
  root.appendChild("NetworkC").setAttribute("ID", "123");
  // Parsing the written text again shows that the edits survive output, not just that the tree in
  // memory changed.
  XmlParseResult again = XmlDocument::Parse(common.document.ToString());
  ASSERT_TRUE(again) << again.error;
  EXPECT_EQ(again.document.root().child("AdType").attribute("RotationType", ""), "2");
  EXPECT_EQ(again.document.root().child("AdType").attribute("RotationRewardType", ""), "3");
  EXPECT_EQ(again.document.root().child("NetworkC").attribute("ID", ""), "123");
}

}  // namespace
