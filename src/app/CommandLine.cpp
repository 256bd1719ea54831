#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

namespace Tamber::App {

const char* const UsageText =
    "Usage: zemrold [options]\n"
    "  --headless        run without a window, at a fixed step of 1/60 s\n"
    "  --frames N        with --headless: run N frames, then quit\n"
    "  --data-dir DIR    keep the save and preferences in DIR instead of the player's own folder\n"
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
    } else if (arg == "--frames") {
      const char* text = value();
      if (!text) return std::nullopt;
      const std::string_view digits(text);
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), line.Frames);
      if (ec != std::errc() || end != digits.data() + digits.size() || line.Frames < 0) {
        error = "--frames needs a whole number of frames, not '" + std::string(digits) + "'";
        return std::nullopt;
      }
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
