// Start-up to the first presented frame, side by side with the minimal SDL2 program that
// opens the same window and presents one cleared frame: the game with an empty Mesa shader
// cache (a first start, or one after a driver update) and with a warm one, in turns with the
// minimal program in one run. The game's first frame is its background, shown as soon as the
// window is open; it is timed as a whole run that builds the game and quits without drawing
// a scene (`--frames 0`), which the shown frame precedes. The first frame of the scene (the
// board, its shaders compiled) is timed as a run of one frame, the whole picture (shadows and
// the interface joining in the next frame: the third frame shown) as a run of two, from an
// empty and from a warm cache. The minimal program asks for no multisampling, as the game
// takes none on a software renderer. Also: the resident memory of a warm run to the whole
// picture, and the size of the stripped game binary. The floor under the game's figures: the
// minimal program again, drawing one triangle through one shader, then four through four,
// before it shows its frame, cold and warm: what each driver state that a first picture needs
// costs before anything of the game's own. Both programs run
// on the offscreen driver when there is no display, so they do the same work either way.
// Each program runs under /usr/bin/time: a child spawned straight from this (large) process
// would report this process's peak memory as its own, since the peak survives exec.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "BenchAssets.h"

extern char** environ;

namespace {
struct Run {
  double Milliseconds = 0;
  double PeakResidentMb = 0;
  bool Ok = false;
};

/// The environment with one variable set (or the environment as it is for an empty name).
std::vector<std::string> EnvironmentWith(const std::string& name, const std::string& value) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry)
    if (name.empty() || !std::string_view(*entry).starts_with(name + "=")) variables.emplace_back(*entry);
  if (!name.empty()) variables.push_back(name + "=" + value);
  return variables;
}

Run Spawn(std::vector<std::string> program, std::vector<std::string> environment = EnvironmentWith("", "")) {
  const auto report = std::filesystem::temp_directory_path() / ("zemrold-bench-rss-" + std::to_string(::getpid()));
  std::vector<std::string> arguments = {"/usr/bin/time", "-f", "%M", "-o", report.string()};
  arguments.insert(arguments.end(), program.begin(), program.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return {};
  int status = 0;
  waitpid(child, &status, 0);
  Run run;
  run.Milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::ifstream in(report);
  double kilobytes = 0;
  in >> kilobytes;
  run.PeakResidentMb = kilobytes / 1024.0;
  run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && kilobytes > 0;
  std::filesystem::remove(report);
  return run;
}

// One program run per turn: what it runs, with which shader cache, and what its times add up to.
struct Timed {
  const char* Name;    ///< the counter's stem: "<name>_ms" and "<name>_ratio" against the bare window
  const char* Frames;  ///< the game's --frames, or null for the minimal program
  bool ColdCache;
  const char* States = nullptr;  ///< the minimal program's --states
  double Milliseconds = 0;
  double PeakResidentMb = 0;
};

void StartupToFirstFrame(benchmark::State& state) {
  UseOffscreenWithoutDisplay();
  const auto temp = std::filesystem::temp_directory_path() / ("zemrold-bench-startup-" + std::to_string(::getpid()));
  const auto data = temp / "data";
  const auto warmCache = temp / "warm-cache";
  int turn = 0;
  const auto program = [&](const Timed& timed) {
    if (!timed.Frames && timed.States) return std::vector<std::string>{ZEMROLD_MINIMAL_WINDOW, "--states", timed.States};
    if (!timed.Frames) return std::vector<std::string>{ZEMROLD_MINIMAL_WINDOW};
    return std::vector<std::string>{ZEMROLD_BINARY, "--frames", timed.Frames, "--data-dir", data.string()};
  };
  const auto cache = [&](bool cold) {
    const auto folder = cold ? temp / ("cold-cache-" + std::to_string(turn++)) : warmCache;
    return EnvironmentWith("MESA_SHADER_CACHE_DIR", folder.string());
  };
  // The background (--frames 0), the board (1) and the whole picture, interface included
  // (2: the third frame the window shows), each from an empty and from a warm cache.
  std::vector<Timed> runs = {
      {"cold", "0", true},  {"cold_scene", "1", true},  {"cold_whole", "2", true},  {"minimal", nullptr, false},
      {"warm", "0", false}, {"warm_scene", "1", false}, {"warm_whole", "2", false},
      {"one_state_cold", nullptr, true, "1"}, {"one_state_warm", nullptr, false, "1"},
      {"four_states_cold", nullptr, true, "4"}, {"four_states_warm", nullptr, false, "4"},
  };
  const auto named = [&](std::string_view name) -> const Timed& {
    return *std::find_if(runs.begin(), runs.end(), [&](const Timed& timed) { return timed.Name == name; });
  };
  Spawn(program(named("warm_whole")), cache(false));  // fills the warm cache
  Spawn(program(named("four_states_warm")), cache(false));
  bool failed = false;
  for (auto _ : state) {
    for (Timed& timed : runs) {
      const Run run = Spawn(program(timed), cache(timed.ColdCache));
      failed = failed || !run.Ok;
      timed.Milliseconds += run.Milliseconds;
      timed.PeakResidentMb += run.PeakResidentMb;
    }
    if (failed) {
      state.SkipWithError("a program did not start or did not quit cleanly (is /usr/bin/time there?)");
      break;
    }
  }
  std::filesystem::remove_all(temp);
  const auto iterations = static_cast<double>(state.iterations());
  if (failed || iterations == 0) return;
  const Timed& minimal = named("minimal");
  for (const Timed& timed : runs) {
    state.counters[std::string(timed.Name) + "_ms"] = timed.Milliseconds / iterations;
    if (&timed != &minimal)
      state.counters[std::string(timed.Name) + "_ratio"] = timed.Milliseconds / minimal.Milliseconds;
  }
  state.counters["game_rss_mb"] = named("warm_whole").PeakResidentMb / iterations;
  state.counters["minimal_rss_mb"] = minimal.PeakResidentMb / iterations;
}
BENCHMARK(StartupToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

void StrippedBinarySize(benchmark::State& state) {
  const auto stripped = std::filesystem::temp_directory_path() / "zemrold-bench-stripped";
  for (auto _ : state) {
    const std::string command = std::string("strip -o '") + stripped.string() + "' '" + ZEMROLD_BINARY + "'";
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("strip failed");
      return;
    }
  }
  state.counters["stripped_mb"] = static_cast<double>(std::filesystem::file_size(stripped)) / (1024.0 * 1024.0);
  state.counters["unstripped_mb"] = static_cast<double>(std::filesystem::file_size(ZEMROLD_BINARY)) / (1024.0 * 1024.0);
  std::filesystem::remove(stripped);
}
BENCHMARK(StrippedBinarySize)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
