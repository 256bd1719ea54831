#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

namespace Tamber::App {

const char* const UsageText =
    "Usage: zemrold [options]\n"
    "  --headless        run without a window, at a fixed step of 1/60 s\n"
    "  --frames N        with --headless: run N frames, then quit\n"
    "  --data-dir DIR    keep the save and preferences in DIR instead of the player's own folder\n"
    "  --autoplay        let the built-in solver play, through the same swipes a finger makes\n"
    "  --levels N        with --autoplay: play N levels (default 1), then quit\n"
    "  --state           print the saved progress as one JSON line and quit\n"
    "  --assets DIR      read the levels, skins and settings from DIR\n"
    "  --help            show this text\n";

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 < argc) return argv[++i];
      error = std::string(arg) + " needs a value";
      return nullptr;
    };
    if (arg == "--help" || arg == "-h") {
      line.Help = true;
    } else if (arg == "--headless") {
      line.Headless = true;
    } else if (arg == "--frames" || arg == "--levels") {
      const char* text = value();
      if (!text) return std::nullopt;
      int& target = arg == "--frames" ? line.Frames : line.Levels;
      const std::string_view digits(text);
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), target);
      if (ec != std::errc() || end != digits.data() + digits.size() || target < 0) {
        error = std::string(arg) + " needs a whole number, not '" + std::string(digits) + "'";
        return std::nullopt;
      }
    } else if (arg == "--autoplay") {
      line.Autoplay = true;
    } else if (arg == "--state") {
      line.State = true;
    } else if (arg == "--assets") {
      const char* text = value();
      if (!text) return std::nullopt;
      line.AssetsDirectory = text;
    } else if (arg == "--data-dir") {
      const char* text = value();
      if (!text) return std::nullopt;
      line.DataDirectory = text;
    } else {
      error = "unknown option '" + std::string(arg) + "'";
      return std::nullopt;
    }
  }
  return line;
}

}  // namespace Tamber::App
