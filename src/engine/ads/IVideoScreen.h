#pragma once
// Where a network's video plays: opened over everything with a way to close it early, told
// the whole seconds left while it plays, closed when it ends.
#include <functional>

namespace Tamber::Ads {

class IVideoScreen {
 public:
  virtual ~IVideoScreen() = default;
  /// `close` is what the player's close button does.
  virtual void Open(std::function<void()> close) = 0;
  virtual void ShowRemaining(int seconds) = 0;
  virtual void Close() = 0;
};

}  // namespace Tamber::Ads
