// The program meets the consent gate once per data folder: autoplay reads both texts from a
// loopback server and confirms, the server sees one GET per document, the preferences keep
// the confirmation, and the next run asks for nothing; --reset-consent asks again.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/Preferences.h"
#include "support/LoopbackWebServer.h"
#include "support/OverlaidAssets.h"
#include "support/TempDir.h"

using namespace Tamber;

namespace {

struct ProgramRun {
  int Status = -1;
  std::string Output;
};

ProgramRun Zemrold(const std::string& arguments) {
  ProgramRun run;
  FILE* pipe = ::popen((std::string("'") + ZEMROLD_BINARY + "' " + arguments + " 2>/dev/null").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.Output += buffer;
  const int status = ::pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(LaunchGateProgram, AutoplayConfirmsOnceAndTheNextRunAsksForNothing) {
  Tamber::Testing::LoopbackWebServer server;
  ASSERT_TRUE(server.Listening());
  // Slower than a headless run's frames, as a real download is: autoplay waits on the clock.
  server.Serve("/privacy", Tamber::Testing::LoopbackWebServer::Route::Late("Privacy, <b>plainly</b>.",
                                                                           std::chrono::milliseconds(300)));
  server.Serve("/terms", Tamber::Testing::LoopbackWebServer::Route::Text("The terms."));
  Tamber::Testing::TempDir dir;
  const std::filesystem::path assets = dir.Path() / "assets", data = dir.Path() / "data";
  std::filesystem::copy(ZEMROLD_BUILD_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
  std::ofstream(assets / "settings" / "launch_gate.json")
      << Tamber::Testing::GateSettings(server.Url("/privacy"), server.Url("/terms"));
  const std::string arguments =
      "--headless --autoplay --levels 1 --data-dir '" + data.string() + "' --assets '" + assets.string() + "'";

  const ProgramRun first = Zemrold(arguments);
  EXPECT_EQ(first.Status, 0) << first.Output;
  EXPECT_NE(first.Output.find("gate: read privacy, read terms, confirmed\n"), std::string::npos) << first.Output;
  EXPECT_EQ(server.Gets("/privacy"), 1);
  EXPECT_EQ(server.Gets("/terms"), 1);
  EXPECT_EQ(server.AllGets(), 2);
  Engine::Preferences preferences(data);
  preferences.Initialize();
  EXPECT_EQ(preferences.GetInt("launch_gate_confirmed", 0), 1);

  const ProgramRun second = Zemrold(arguments);
  EXPECT_EQ(second.Status, 0) << second.Output;
  EXPECT_NE(second.Output.find("gate: closed\n"), std::string::npos) << second.Output;
  EXPECT_EQ(server.AllGets(), 2) << "a confirmed gate sends no request";

  const ProgramRun reset = Zemrold(arguments + " --reset-consent");
  EXPECT_NE(reset.Output.find("gate: read privacy, read terms, confirmed\n"), std::string::npos) << reset.Output;
  EXPECT_EQ(server.AllGets(), 4);
}

}  // namespace
