// zemrold-levels: see LevelsTool.h.
#include <iostream>

#include "tools/levels/LevelsTool.h"

int main(int argc, char** argv) {
  // argv + 1 skips the program name, which Run does not expect.
  return Tamber::Zemrold::LevelsTool(std::cout, std::cerr).Run(std::vector<std::string>(argv + 1, argv + argc));
}
