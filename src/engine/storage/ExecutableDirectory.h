#pragma once
// The folder the running program lies in, where its build or installed copy keeps the assets.
#include <filesystem>

namespace Tamber::Engine {

/// Empty when the system does not say.
std::filesystem::path ExecutableDirectory();

}  // namespace Tamber::Engine
