// Start-up to the first presented frame, side by side with the minimal SDL2 program that
// opens the same window and presents one cleared frame: the game with an empty Mesa shader
// cache (a first start, or one after a driver update) and with a warm one, in turns with the
// minimal program in one run. The game's first frame is its background, shown as soon as the
// window is open; it is timed as a whole run that builds the game and quits without drawing
// a scene (`--frames 0`), which the shown frame precedes. The first frame of the scene (the
// board, its shaders compiled) is timed as a run of one frame, the whole picture (shadows and
// the interface joining in the next frame) as a run of two. Also: the resident memory of a
// run that presents one frame, and the size of the stripped game binary. Both programs run
// on the offscreen driver when there is no display, so they do the same work either way.
// Each program runs under /usr/bin/time: a child spawned straight from this (large) process
// would report this process's peak memory as its own, since the peak survives exec.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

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

void UseOffscreenWithoutDisplay() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

void StartupToFirstFrame(benchmark::State& state) {
  UseOffscreenWithoutDisplay();
  const auto temp = std::filesystem::temp_directory_path() / ("zemrold-bench-startup-" + std::to_string(::getpid()));
  const auto data = temp / "data";
  const auto warmCache = temp / "warm-cache";
  const auto game = [&](const char* frames) {
    return std::vector<std::string>{ZEMROLD_BINARY, "--frames", frames, "--data-dir", data.string()};
  };
  const auto withCache = [](const std::filesystem::path& cache) {
    return EnvironmentWith("MESA_SHADER_CACHE_DIR", cache.string());
  };
  Spawn(game("1"), withCache(warmCache));  // fills the warm cache
  double cold = 0, warm = 0, coldScene = 0, warmScene = 0, coldWhole = 0, minimal = 0, gameMb = 0, minimalMb = 0;
  int turn = 0;
  const auto coldCache = [&] { return withCache(temp / ("cold-cache-" + std::to_string(turn++))); };
  for (auto _ : state) {
    const Run first = Spawn(game("0"), coldCache());
    const Run scene = Spawn(game("1"), coldCache());
    const Run whole = Spawn(game("2"), coldCache());
    const Run bare = Spawn({ZEMROLD_MINIMAL_WINDOW}, withCache(warmCache));
    const Run warmFirst = Spawn(game("0"), withCache(warmCache));
    const Run warmScene1 = Spawn(game("1"), withCache(warmCache));
    if (!first.Ok || !scene.Ok || !whole.Ok || !bare.Ok || !warmFirst.Ok || !warmScene1.Ok) {
      state.SkipWithError("a program did not start or did not quit cleanly (is /usr/bin/time there?)");
      break;
    }
    cold += first.Milliseconds, coldScene += scene.Milliseconds, coldWhole += whole.Milliseconds;
    minimal += bare.Milliseconds;
    warm += warmFirst.Milliseconds, warmScene += warmScene1.Milliseconds;
    gameMb += warmScene1.PeakResidentMb, minimalMb += bare.PeakResidentMb;
  }
  std::filesystem::remove_all(temp);
  const auto runs = static_cast<double>(state.iterations());
  if (runs == 0) return;
  state.counters["cold_ms"] = cold / runs;
  state.counters["warm_ms"] = warm / runs;
  state.counters["minimal_ms"] = minimal / runs;
  state.counters["cold_ratio"] = cold / minimal;
  state.counters["warm_ratio"] = warm / minimal;
  state.counters["cold_scene_ratio"] = coldScene / minimal;
  state.counters["warm_scene_ratio"] = warmScene / minimal;
  state.counters["cold_whole_ratio"] = coldWhole / minimal;
  state.counters["game_rss_mb"] = gameMb / runs;
  state.counters["minimal_rss_mb"] = minimalMb / runs;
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
