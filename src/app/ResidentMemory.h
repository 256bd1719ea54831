#pragma once
// How much memory the program holds right now, for long runs that watch it stay flat.

namespace Tamber::App {

/// Resident memory in megabytes (from /proc/self/statm); 0 where the system cannot tell.
double ResidentMegabytes();

}  // namespace Tamber::App
