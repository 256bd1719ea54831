/*
 * Follows the /proc/self/exe link to the running program and drops the file name from the result.
 */
#include "engine/storage/ExecutableDirectory.h"

#include <system_error>

namespace Tamber::Engine {

std::filesystem::path ExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace Tamber::Engine
