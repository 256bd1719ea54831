// What a frame of the game costs while the consent gate waits on a server that accepted its
// request and never answers (the real web client polled in the frame, over loopback), beside
// the same frame with no gate at all: `longest_frame_ms` is the slowest frame's logic.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "BenchAssets.h"
#include "engine/net/FixedNetworkStatus.h"
#include "game/composition/GameScene.h"
#include "game/launch_gate/LaunchGateController.h"
#include "platform/CurlWebClient.h"
#include "support/LoopbackWebServer.h"
#include "support/OverlaidAssets.h"
#include "support/TempDir.h"

using namespace Tamber;

namespace {

void GateFrameWhileDownloading(benchmark::State& state) {
  const bool gate = state.range(0) != 0;
  Testing::LoopbackWebServer server;
  server.Serve("/privacy", Testing::LoopbackWebServer::Route::Silent());
  Testing::TempDir dir;
  Platform::CurlWebClient web;
  Engine::FixedNetworkStatus network(true);
  Zemrold::GameScene::Options options{dir.Path(), false,
                                      Testing::WithGateLinks(BenchAssets(), server.Url("/privacy"), "")};
  options.Platform = {.WebClient = &web, .Network = &network};
  options.LaunchGate = gate;
  Zemrold::GameScene game(options);
  game.Start();
  for (int i = 0; i < 10; ++i) game.Step(1.0f / 60.0f);  // started, the request sent
  double longest = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.Step(1.0f / 60.0f);
    longest =
        std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (gate && !game.SceneContext().Get<LaunchGate::LaunchGateController>().IsDownloading())
    state.SkipWithError("the gate was not downloading all along");
  state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(GateFrameWhileDownloading)->ArgName("gate")->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
