#pragma once
// Visits a variant with one lambda per alternative: std::visit(Overloaded{...}, value).

namespace Tamber {

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace Tamber
