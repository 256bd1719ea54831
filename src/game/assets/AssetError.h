#pragma once
// A broken piece of authored data found while loading it. Its message names the file, the
// place inside it (layer and cell where there is one) and what was expected; start-up stops.
#include <stdexcept>
#include <string>

namespace Tamber::Zemrold {

class AssetError : public std::runtime_error {
 public:
  AssetError(const std::string& file, const std::string& what) : std::runtime_error(file + ": " + what), _file(file) {}

  const std::string& File() const { return _file; }

 private:
  std::string _file;
};

}  // namespace Tamber::Zemrold
