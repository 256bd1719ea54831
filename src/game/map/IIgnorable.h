#pragma once
// Marks an element that is never entered in a grid cell, so it never stops the donut:
// floors, the spawn, diamonds and keys.
namespace Tamber::Zemrold {

class IIgnorable {
 public:
  virtual ~IIgnorable() = default;
};

}  // namespace Tamber::Zemrold
