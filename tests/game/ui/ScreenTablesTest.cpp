// The screens' tables against their files and against assets/ui/README.md: the README lists
// every screen file with exactly the nodes its code needs, and a file lacking one of them
// stops start-up with one line naming the file and the node.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/ScreenLoader.h"
#include "game/composition/GameScene.h"
#include "game/ui/ScreenTables.h"
#include "support/DataDir.h"
#include "support/OverlaidAssets.h"
#include "support/TempDir.h"

using namespace Tamber;
using namespace Tamber::Zemrold;

namespace {

using Rows = std::map<std::string, std::set<std::string>>;  ///< file -> "path: widget"

std::string Row(std::string_view path, std::string_view widget) {
  return std::string(path.empty() ? "(root)" : path) + ": " + std::string(widget);
}

// Every table the desktop game with its gate checked its files against, by file.
Rows Loaded() {
  Testing::TempDir dir;
  GameScene::Options options{dir.Path(), true, Testing::Assets()};
  options.LaunchGate = true;
  GameScene game(options);
  game.Start();
  game.Step(1.0f / 60.0f);  // the chest room and the shop build their parts as they start
  Rows rows;
  for (const Engine::ScreenTable* table : game.AppContext().Get<ScreenTables>().All())
    for (const Engine::ScreenNode& node : table->Nodes)
      rows[std::string(table->File)].insert(Row(node.Path, node.Widget));
  return rows;
}

// The README's sections "### `file.json`" and their rows "| `path` | `Widget` |".
Rows Documented() {
  std::ifstream in(Testing::AssetsDir() / "ui" / "README.md");
  const std::regex section(R"(^### `([a-z_]+\.json)`)");
  const std::regex row(R"(^\| `([^`]*)` \| `(\w+)` \|)");
  Rows rows;
  std::string line, file;
  std::smatch match;
  while (std::getline(in, line)) {
    if (std::regex_search(line, match, section)) file = "ui/" + match[1].str();
    if (!file.empty() && std::regex_search(line, match, row)) {
      const std::string path = match[1].str() == "(root)" ? "" : match[1].str();
      rows[file].insert(Row(path, match[2].str()));
    }
  }
  return rows;
}

}  // namespace

TEST(ScreenTables, TheReadmeListsEveryScreenFileWithTheNodesItsCodeNeeds) {
  const Rows loaded = Loaded();
  EXPECT_EQ(Documented(), loaded);
  std::set<std::string> shipped;
  for (const auto& entry : std::filesystem::directory_iterator(Testing::AssetsDir() / "ui"))
    if (entry.path().extension() == ".json") shipped.insert("ui/" + entry.path().filename().string());
  std::set<std::string> tabled;
  for (const auto& [file, rows] : loaded) tabled.insert(file);
  EXPECT_EQ(tabled, shipped) << "every shipped screen file has a screen that loads it";
}

TEST(ScreenTables, AFileWithoutANodeItsTableNamesStopsStartUpNamingFileAndNode) {
  const struct {
    const char* file;
    const char* from;
    const char* to;
    const char* message;
  } cases[] = {
      {"ui/ingame.json", "\"name\": \"LevelText\"", "\"name\": \"Caption\"", "expected a node there"},
      {"ui/result.json", "\"button\": {}", "\"image\": {}",
       "ui/result.json: Result/Buttons/Next: expected a Button there"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream in(Testing::AssetsDir() / c.file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    Testing::TempDir dir;
    GameScene::Options options{dir.Path(), false,
                               std::make_shared<Testing::OverlaidAssets>(
                                   Testing::Assets(), std::map<std::string, std::string>{{c.file, text}})};
    try {
      GameScene game(options);
      game.Start();
      ADD_FAILURE() << "started";
    } catch (const Engine::ScreenFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
    }
  }
}
