/*
 * Installs the build tree into a temporary prefix with cmake's own install command, then inspects
 * the files that land there. Icons are judged by the size in their PNG header, the desktop entry
 * by its lines and, where the tool exists, by its validator.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ProcessRunner.h"
#include "support/TempDir.h"

namespace {
// The width and height a PNG file's header gives, or 0 x 0.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  // A missing or short file fails this read and gives 0 x 0, which then shows up as a failed size
  // comparison.
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {0, 0};
  if (std::string(reinterpret_cast<char*>(header) + 12, 4) != "IHDR") return {0, 0};
  // PNG stores its numbers with the highest byte first: 0, 0, 1, 0 is 256.
  const auto big = [&](int at) {
    return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 | std::uint32_t{header[at + 2]} << 8 |
           header[at + 3];
  };
  return {big(16), big(20)};
}
}  // namespace

TEST(Install, PutsTheIconAndADesktopEntryWhereTheDesktopLooksForThem) {
  Tamber::Testing::TempDir prefix;
  const std::filesystem::path build = std::filesystem::path(ZEMROLD_BINARY).parent_path();
  // The quotes keep a path with spaces in one piece for the shell.
  const std::string command = "cmake --install '" + build.string() + "' --prefix '" + prefix.Path().string() + "' >'" +
                              (prefix / "install.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const std::uint32_t size : {256u, 64u}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(PngSize(prefix / ("share/icons/hicolor/" + folder + "/apps/zemrold.png")), std::make_pair(size, size));
  }
  const std::filesystem::path entry = prefix / "share/applications/zemrold.desktop";
  ASSERT_TRUE(std::filesystem::is_regular_file(entry));
  std::ifstream in(entry);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The newlines on both sides demand the whole line, so Icon=zemrold-256 would not match.
  EXPECT_NE(text.find("\nIcon=zemrold\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nExec=zemrold\n"), std::string::npos) << text;
  // The reminders' icon travels with the assets too, for a game run from its build folder.
  EXPECT_EQ(PngSize(prefix / "share/zemrold/icons/zemrold-256.png"), std::make_pair(256u, 256u));
  // The validator is optional: without it the test ends here and passes, so checks that must run
  // everywhere belong above this line.
  if (Tamber::Platform::ProcessRunner::Find("desktop-file-validate").empty()) return;
  EXPECT_EQ(Tamber::Platform::ProcessRunner::Run({"desktop-file-validate", entry.string()}), 0)
      << "desktop-file-validate " << entry;
}
