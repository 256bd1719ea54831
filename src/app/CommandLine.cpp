/*
 * Turns argv into a CommandLine in one pass from left to right, matching each argument against the
 * option names and taking a value, where one is needed, from the argument after it. Small parsers
 * check the values, and the first fault ends the pass with a message and no result, so a caller
 * never gets a half-filled line. Rules between options wait until the pass is over, which leaves
 * their order free. An option given twice keeps its last value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

namespace Tamber::App {

namespace {
// Accepts the text only if from_chars used all of it, so "12px", an empty text, a leading plus and
// a number too big for an int all fail. A refused text may still have changed `number`: "12px"
// leaves 12 there, so callers must not use it after false.
bool ParseWholeNumber(std::string_view digits, int& number) {
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return ec == std::errc() && end == digits.data() + digits.size() && number >= 0;
}

/// A finite number from 0 to `most`.
bool ParseSeconds(std::string_view text, float most, float& number) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars also reads "nan" and "inf". The range check refuses both, since NaN fails every
  // comparison and infinity is above `most`.
  return ec == std::errc() && end == text.data() + text.size() && number >= 0.0f && number <= most;
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// no whole number. The sizes go straight into `line`, even when the check then fails, so the
// caller has to give up the whole line on false.
bool ParseWindowSize(std::string_view text, CommandLine& line) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseWholeNumber(text.substr(0, x), line.WindowWidth) &&
         ParseWholeNumber(text.substr(x + 1), line.WindowHeight) && line.WindowWidth > 0 && line.WindowHeight > 0;
}
// "L,T,R,B": four whole numbers of pixels.
bool ParseSafeArea(std::string_view text, Engine::SafeInsets& insets) {
  // In the order the option lists them; the loop index picks the side to fill.
  float* sides[] = {&insets.Left, &insets.Top, &insets.Right, &insets.Bottom};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto comma = text.find(',');
    // The first three numbers must have a comma after them and the fourth must not. "0,44,0" fails
    // at the third number for want of a comma, and a fifth number fails at the fourth because one
    // is left over.
    if ((i < 3) == (comma == std::string_view::npos)) return false;
    int value = 0;
    // With no comma left, substr takes the rest of the text, which is how the fourth number is
    // read.
    if (!ParseWholeNumber(text.substr(0, comma), value) || value < 0) return false;
    *sides[i] = static_cast<float>(value);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  return true;
}
}  // namespace

bool IsMsaaSamples(int samples) { return samples == 0 || samples == 2 || samples == 4; }

// A const at namespace scope is private to its source file by default; the extern declaration in
// the included header is what lets other files link to this one. The defaults in the text are
// written by hand, so a change to a CommandLine default such as 540x960 or one level has to be
// made here too.
const char* const UsageText =
    "Usage: zemrold [options]\n"
    "  --headless        run without a window, at a fixed step of 1/60 s\n"
    "  --frames N        run N frames, then quit (headless and screenshots: 60 unless given)\n"
    "  --data-dir DIR    keep the save and preferences in DIR instead of the player's own folder\n"
    "  --autoplay        let the built-in solver play, through the same swipes a finger makes\n"
    "  --levels N        with --autoplay: play N levels (default 1), then quit\n"
    "  --memory-every N  with --autoplay: print the resident memory after every N levels\n"
    "  --state           print the saved progress as one JSON line and quit\n"
    "  --reminders       print the pending reminders (time, title, body) and quit\n"
    "  --assets DIR      read the levels, skins and settings from DIR\n"
    "  --window WxH      open the window at W by H pixels (default 540x960)\n"
    "  --safe-area L,T,R,B  keep the interface and the board off these pixels at the window's\n"
    "                    edges, as a phone's notch and home bar do (default none)\n"
    "  --fullscreen      start in full screen (F11 toggles it)\n"
    "  --mute            play without sound this run (the sound setting stays as it is)\n"
    "  --msaa N          smooth edges with N samples: 0, 2 or 4 (default: the data folder's\n"
    "                    \"msaa\" preference, else 4 on a graphics card and 0 on a software one)\n"
    "  --screenshot FILE render the frames, write the last one to FILE as a PNG, then quit;\n"
    "                    without a display, draws off screen; with --autoplay, the level\n"
    "                    that follows the levels played\n"
    "  --fps             show the version, frame time and frame rate in the top-left corner\n"
    "  --ui-dump         at the end, print each active interface object as a JSON line\n"
    "  --reset-consent   forget that the privacy policy and terms were confirmed: the consent\n"
    "                    gate shows again this run (for testers)\n"
    "  --debug-ui        show the debug controls (a button that plays a rewarded video)\n"
    "  --skip-levels     with --autoplay: skip every level that offers it by watching the video\n"
    "  --unpaced         with --autoplay: show each frame as soon as it is drawn, not 60 a second;\n"
    "                    the same play, only sooner (for tests)\n"
    "  --skip-wait S     offer the skip after S seconds of play (default: settings/skip_level.json)\n"
    "  --ads-fill-delay S  the sandbox ad network answers a request after S seconds\n"
    "  --ads-no-fill P   the sandbox ad network has no ad for a request with chance P (0 to 1)\n"
    "  --help            show this text\n";

// Help does not end the parsing: a fault later in the line still gives an error instead of the
// help. `error` is written only on failure and not cleared on success, so the returned optional is
// what tells the two apart.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Moves `i` on to the value, so the loop's own step then passes over it. The next argument is
    // taken whatever it looks like: "--frames --mute" fails because "--mute" is no number. At the
    // end of argv it sets `error` itself, so callers only return.
    auto value = [&]() -> const char* {
      if (i + 1 < argc) return argv[++i];
      error = std::string(arg) + " needs a value";
      return nullptr;
    };
    if (arg == "--help" || arg == "-h") {
      line.Help = true;
    } else if (arg == "--headless") {
      line.Headless = true;
    } else if (arg == "--autoplay") {
      line.Autoplay = true;
    } else if (arg == "--state") {
      line.State = true;
    } else if (arg == "--reminders") {
      line.Reminders = true;
    } else if (arg == "--fullscreen") {
      line.Fullscreen = true;
    } else if (arg == "--fps") {
      line.ShowFps = true;
    } else if (arg == "--ui-dump") {
      line.UiDump = true;
    } else if (arg == "--reset-consent") {
      line.ResetConsent = true;
    } else if (arg == "--mute") {
      line.Mute = true;
    } else if (arg == "--debug-ui") {
      line.DebugUi = true;
    } else if (arg == "--skip-levels") {
      line.SkipLevels = true;
    } else if (arg == "--unpaced") {
      line.Unpaced = true;
    } else if (arg == "--skip-wait" || arg == "--ads-fill-delay" || arg == "--ads-no-fill") {
      const char* text = value();
      if (!text) return std::nullopt;
      // One branch serves three options: this flag picks both the upper limit, 1 or 86400 (a day
      // in seconds), and the wording of the error.
      const bool chance = arg == "--ads-no-fill";
      // Parsed into a local so that the optional field is set only by a value that passed; unset
      // keeps meaning that the option was not given.
      float number = 0.0f;
      if (!ParseSeconds(text, chance ? 1.0f : 86400.0f, number)) {
        error = std::string(arg) + (chance ? " needs a chance from 0 to 1" : " needs seconds from 0 to 86400") +
                ", not '" + text + "'";
        return std::nullopt;
      }
      (arg == "--skip-wait" ? line.SkipWait : chance ? line.AdsNoFill : line.AdsFillDelay) = number;
    } else if (arg == "--frames" || arg == "--levels" || arg == "--memory-every") {
      const char* text = value();
      if (!text) return std::nullopt;
      // A reference to the chosen field, so the parser writes straight into it. Zero is accepted
      // for all three.
      int& number = arg == "--frames" ? line.Frames : arg == "--levels" ? line.Levels : line.MemoryEvery;
      if (!ParseWholeNumber(text, number)) {
        error = std::string(arg) + " needs a whole number, not '" + text + "'";
        return std::nullopt;
      }
    } else if (arg == "--msaa") {
      const char* text = value();
      if (!text) return std::nullopt;
      int samples = 0;
      if (!ParseWholeNumber(text, samples) || !IsMsaaSamples(samples)) {
        error = "--msaa needs 0, 2 or 4, not '" + std::string(text) + "'";
        return std::nullopt;
      }
      line.Msaa = samples;
    } else if (arg == "--window") {
      const char* text = value();
      if (!text) return std::nullopt;
      if (!ParseWindowSize(text, line)) {
        error = "--window needs a size like 540x960, not '" + std::string(text) + "'";
        return std::nullopt;
      }
    } else if (arg == "--safe-area") {
      const char* text = value();
      if (!text) return std::nullopt;
      if (!ParseSafeArea(text, line.SafeArea)) {
        error = "--safe-area needs four pixel counts like 0,44,0,34, not '" + std::string(text) + "'";
        return std::nullopt;
      }
    } else if (arg == "--data-dir" || arg == "--assets" || arg == "--screenshot") {
      const char* text = value();
      if (!text) return std::nullopt;
      (arg == "--data-dir" ? line.DataDirectory
       : arg == "--assets" ? line.AssetsDirectory
                           : line.ScreenshotFile) = text;
    } else {
      // Bare words end here too, and so does "--frames=5", since a value has to be an argument of
      // its own.
      error = "unknown option '" + std::string(arg) + "'";
      return std::nullopt;
    }
  }
  // Checked after the loop so that "--unpaced --autoplay" is as good as the other way round. If
  // both options lack --autoplay, the message names --skip-levels, the first in the list.
  for (const auto& [given, name] : {std::pair{line.SkipLevels, "--skip-levels"}, std::pair{line.Unpaced, "--unpaced"}})
    if (given && !line.Autoplay) {
      error = std::string(name) + " goes with --autoplay";
      return std::nullopt;
    }
  return line;
}

}  // namespace Tamber::App
