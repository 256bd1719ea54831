#pragma once

namespace Tamber::Zemrold {

/// Builds one level from a level number: the regular one, or the bonus one when asked.
class ILevelCreationController {
 public:
  virtual ~ILevelCreationController() = default;
  virtual void CreateLevel(int levelNumber, bool isBonusLevel) = 0;
};

}  // namespace Tamber::Zemrold
