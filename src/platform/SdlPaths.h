#pragma once
#include <filesystem>

namespace Tamber::Platform {

/// The player's own persistent-data directory (created if missing); empty if SDL cannot
/// provide one.
std::filesystem::path PreferencePath();

}  // namespace Tamber::Platform
