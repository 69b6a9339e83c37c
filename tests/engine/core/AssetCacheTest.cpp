// The asset cache: what one run stores the next reads back, for the same code version only,
// and a damaged entry reads as absent so that the asset is made again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AssetCache.h"
#include "engine/render/SpriteLibrary.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AssetCacheTest : public testing_support::EngineFixture {
 protected:
  void TearDown() override {
    AssetCache::Close();
    EngineFixture::TearDown();
  }
  std::vector<uint8_t> bytes{1, 2, 3, 250, 0, 7};
};

TEST_F(AssetCacheTest, EntriesBelongToTheirVersion) {
  std::string dir = (TempDir() / "cache").string();
  std::vector<uint8_t> out;
  AssetCache::Store("a", bytes.data(), bytes.size());  // closed: kept nowhere
  AssetCache::Open(dir, "v1");
  EXPECT_FALSE(AssetCache::Load("a", out));
  AssetCache::Store("a", bytes.data(), bytes.size());
  ASSERT_TRUE(AssetCache::Load("a", out));
  EXPECT_EQ(out, bytes);
  EXPECT_FALSE(AssetCache::Load("b", out));
  AssetCache::Open(dir, "v2");  // the code changed
  EXPECT_FALSE(AssetCache::Load("a", out));
  AssetCache::Store("a", bytes.data(), bytes.size());
  // Only the open version's entries stay: the old ones would pile up build after build.
  int folders = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) folders += e.is_directory();
  EXPECT_EQ(folders, 1);
  AssetCache::Open(dir, "v1");
  EXPECT_FALSE(AssetCache::Load("a", out));
}

TEST_F(AssetCacheTest, DamagedEntriesReadAsAbsent) {
  std::filesystem::path dir = TempDir() / "cache";
  AssetCache::Open(dir.string(), "v1");
  AssetCache::Store("a", bytes.data(), bytes.size());
  std::filesystem::path file;
  for (auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file()) file = e.path();
  ASSERT_FALSE(file.empty());
  auto size = std::filesystem::file_size(file);
  std::vector<uint8_t> out;
  std::filesystem::resize_file(file, size - 1);
  EXPECT_FALSE(AssetCache::Load("a", out)) << "truncated";
  std::filesystem::resize_file(file, size + 4);
  EXPECT_FALSE(AssetCache::Load("a", out)) << "longer than written";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a cache entry";
  EXPECT_FALSE(AssetCache::Load("a", out)) << "foreign";
}

// A later run (the library's recipes registered anew) shows the picture without drawing it.
TEST_F(AssetCacheTest, SpritesDrawnOnceAcrossRuns) {
  AssetCache::Open((TempDir() / "cache").string(), "v1");
  int draws = 0;
  auto recipe = [&draws](SpriteCanvas& c) {
    ++draws;
    c.FillCircle(c.center(), 6, Color::white());
  };
  SpriteDef def{.width = 16, .height = 12, .pixelsPerUnit = 16};
  SpriteLibrary::Register("cache_test_dot", def, recipe);
  Sprite first = SpriteLibrary::Get("cache_test_dot");
  SpriteLibrary::Register("cache_test_dot", def, recipe);
  Sprite second = SpriteLibrary::Get("cache_test_dot");
  EXPECT_EQ(draws, 1);
  ASSERT_EQ(second.width(), 16);
  ASSERT_EQ(second.height(), 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_TRUE(first.GetPixel(x, y) == second.GetPixel(x, y)) << x << "," << y;
  // Another size is another picture.
  SpriteLibrary::Register("cache_test_dot", {.width = 8, .height = 8, .pixelsPerUnit = 8}, recipe);
  EXPECT_EQ(SpriteLibrary::Get("cache_test_dot").width(), 8);
  EXPECT_EQ(draws, 2);
}

}  // namespace
