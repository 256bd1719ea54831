#pragma once
// Readable type names for log lines and composition errors, from the compiler's own
// function signature (no RTTI demangling needed).
#include <string_view>

namespace Tamber::Engine {

template <class T>
constexpr std::string_view TypeName() {
  std::string_view name = __PRETTY_FUNCTION__;
  const auto start = name.find("T = ") + 4;
  const auto end = name.find_first_of(";]", start);
  name = name.substr(start, end - start);
  if (const auto colons = name.rfind("::"); colons != std::string_view::npos && name.find('<') == std::string_view::npos)
    name.remove_prefix(colons + 2);
  return name;
}

}  // namespace Tamber::Engine
