/*
 * Turns the kernel's resident page count into megabytes through the page size: 25600 pages of 4096
 * bytes give 100.
 */
#include "app/ResidentMemory.h"

#include <unistd.h>

#include <fstream>

namespace Tamber::App {

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long totalPages = 0, residentPages = 0;
  if (!(statm >> totalPages >> residentPages)) return 0.0;
  return static_cast<double>(residentPages) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace Tamber::App
