/*
 * Checks how asset paths are resolved and read, for a whole asset folder and for a single loose
 * file. Resolve works on strings and yields a path inside the root or nothing; a source then reads
 * that path, so the tests chain the two for files that refer to neighbours.
 */
#include <gtest/gtest.h>

#include "engine/storage/AssetSource.h"
#include "support/TempDir.h"

using namespace Tamber;
using Engine::AssetSource;

TEST(AssetSource, ResolvesBesideTheReferringFileAndNeverLeavesTheRoot) {
  // From maps/bonus/a.tmj, "./../b/./c.tsj" starts in maps/bonus, goes up to maps and ends at
  // maps/b/c.tsj. Climbing above the root, absolute paths, empty paths and paths that end in a
  // folder give nothing.
  const struct {
    const char* from;
    const char* relative;
    std::optional<std::string> expected;
  } cases[] = {
      {"maps/a.tmj", "elements.tsj", "maps/elements.tsj"},
      {"maps/a.tmj", "../elements.json", "elements.json"},
      {"maps/bonus/a.tmj", "./../b/./c.tsj", "maps/b/c.tsj"},
      {"a.tmj", "sets//b.tsj", "sets/b.tsj"},
      {"maps/a.tmj", "../../etc/passwd", std::nullopt},
      {"a.tmj", "../a.tmj", std::nullopt},
      {"maps/a.tmj", "/etc/passwd", std::nullopt},
      {"maps/a.tmj", "", std::nullopt},
      {"maps/a.tmj", "sets/", std::nullopt},
      {"maps/a.tmj", "..", std::nullopt},
      {"maps/a.tmj", "sets/..", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AssetSource::Resolve(c.from, c.relative), c.expected) << c.from << " + " << c.relative;
}

TEST(AssetSource, AFolderReadsOnlyItsRegularFiles) {
  Testing::TempDir dir;
  dir.Write("maps/a.tmj", "{}");
  const Engine::FolderAssetSource assets(dir.Path());
  EXPECT_EQ(assets.Read("maps/a.tmj"), "{}");
  // A folder gives nothing, just like a missing file, rather than an error.
  EXPECT_EQ(assets.Read("maps"), std::nullopt);
  EXPECT_EQ(assets.Read("maps/missing.tmj"), std::nullopt);
  EXPECT_EQ(assets.Locate("maps/a.tmj"), (dir.Path() / "maps/a.tmj").string());
}

TEST(AssetSource, ALooseFileReadsItselfAndItsNeighbours) {
  Testing::TempDir dir;
  dir.Write("level.tmj", "map");
  dir.Write("elements.tsj", "set");
  const Engine::LooseFile loose(dir / "level.tmj");
  EXPECT_EQ(loose.Source.Read(loose.Path), "map");
  EXPECT_EQ(loose.Source.Read(*AssetSource::Resolve(loose.Path, "elements.tsj")), "set");
}
