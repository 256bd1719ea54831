/*
 * Finds a free name beside a file, made from its own name and a UTC stamp, then either renames the
 * file to it or writes given text there. Both ways share the naming, so earlier copies keep their
 * names.
 */
#include "engine/storage/UnreadableFile.h"

#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/storage/AtomicFile.h"

namespace Tamber::Engine {

namespace {

std::string UtcStamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::filesystem::path FreeAsideName(const std::filesystem::path& file, const std::string& stamp) {
  std::filesystem::path base = file;
  base += ".unreadable-" + stamp;
  std::filesystem::path candidate = base;
  // symlink_status does not follow links, so a dangling link also counts as a taken name.
  for (int suffix = 2; std::filesystem::symlink_status(candidate).type() != std::filesystem::file_type::not_found;
       ++suffix) {
    // Starting again from the base gives "-3" after "-2", not "-2-3".
    candidate = base;
    candidate += "-" + std::to_string(suffix);
  }
  return candidate;
}

}  // namespace

std::filesystem::path UnreadableFile::SetAside(const std::filesystem::path& file,
                                               std::chrono::system_clock::time_point now) {
  const std::filesystem::path aside = FreeAsideName(file, UtcStamp(now));
  std::error_code error;
  // On POSIX a rename silently replaces an existing target file, which is why a free name is
  // looked up first.
  std::filesystem::rename(file, aside, error);
  if (error) {
    throw std::system_error(error, "cannot set aside \"" + file.string() + "\" as \"" + aside.string() + "\"");
  }
  return aside;
}

std::filesystem::path UnreadableFile::KeepCopy(const std::filesystem::path& file, std::string_view text,
                                               std::chrono::system_clock::time_point now) {
  const std::filesystem::path aside = FreeAsideName(file, UtcStamp(now));
  AtomicFile::Write(aside, text);
  return aside;
}

}  // namespace Tamber::Engine
