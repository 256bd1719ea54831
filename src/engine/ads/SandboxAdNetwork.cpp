/*
 * Simulates an advertising network in memory, with timers for answers, expiry and playback.
 * Requests queue until a step answers them; a filled one joins the delivered ads, from which Show
 * fills the single video slot. Tick drives the timers through Advance, and listeners are called
 * from inside it, so they may call back into the network mid-step. Showing an ad does not remove
 * it: it stays in the list until destroyed or expired.
 */
#include "engine/ads/SandboxAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Tamber::Ads {

namespace {
// Rounds up, so 4.2 seconds left reads 5, and 0 appears only once the time is used up.
int WholeSecondsLeft(float seconds) { return std::max(0, static_cast<int>(std::ceil(seconds))); }
}  // namespace

SandboxAdNetwork::SandboxAdNetwork(const SandboxAdSettings& settings, IVideoScreen* screen, std::uint32_t seed)
    : _settings(settings), _screen(screen), _chance(seed) {}

void SandboxAdNetwork::Configure(const std::string& appId, const AppOptions& options,
                                 const std::vector<std::string>& zoneIds) {
  _configured = true;
  _appId = appId;
  _options = options;
  _zones = zoneIds;
}

void SandboxAdNetwork::RequestInterstitial(const std::string& zoneId, const AdOptions&) {
  _requests.push_back({zoneId, _settings.FillDelay, _step});
}

bool SandboxAdNetwork::Show(const InterstitialAd& ad) {
  if (_showing) return false;
  const auto found =
      std::find_if(_delivered.begin(), _delivered.end(), [&ad](const Delivered& d) { return d.Ad == ad; });
  if (found == _delivered.end()) return false;
  _showing = Showing{ad, _settings.VideoLength, WholeSecondsLeft(_settings.VideoLength)};
  if (_screen) {
    _screen->Open([this] { CloseVideo(); });
    _screen->ShowRemaining(_showing->ShownSeconds);
  }
  return true;
}

void SandboxAdNetwork::Destroy(const InterstitialAd& ad) {
  std::erase_if(_delivered, [&ad](const Delivered& d) { return d.Ad == ad; });
  if (_showing && _showing->Ad == ad) CloseVideo();
}

void SandboxAdNetwork::CloseVideo() {
  if (!_showing) return;
  _showing.reset();
  if (_screen) _screen->Close();
}

void SandboxAdNetwork::Tick() { Advance(Engine::Time::UnscaledDeltaTime()); }

void SandboxAdNetwork::Advance(float seconds) {
  // What is made during this step (a request made when an ad expires or a video ends, an
  // ad delivered now) starts counting with the next one.
  ++_step;
  ExpireAds(seconds);
  AnswerRequests(seconds);
  AdvanceVideo(seconds);
}

void SandboxAdNetwork::AdvanceVideo(float seconds) {
  if (!_showing) return;
  _showing->Left -= seconds;
  if (_showing->Left > 0.0f) {
    const int seconds = WholeSecondsLeft(_showing->Left);
    if (seconds == _showing->ShownSeconds) return;
    _showing->ShownSeconds = seconds;
    if (_screen) _screen->ShowRemaining(seconds);
    return;
  }
  // Copied first, because CloseVideo destroys the showing ad. Closing before the event frees the
  // slot for a Show made by the listener. A video closed early never gets here and earns nothing.
  const std::string zone = _showing->Ad.ZoneId;
  CloseVideo();
  if (Events.RewardGranted) Events.RewardGranted(zone, RewardName, true, 1);
}

bool SandboxAdNetwork::Fills() {
  // With a chance of 0.25, draws below 0.25 refuse, about one in four; 0 and 1 decide without
  // drawing.
  if (_settings.NoFillChance <= 0.0f) return true;
  if (_settings.NoFillChance >= 1.0f) return false;
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(_chance) >= _settings.NoFillChance;
}

void SandboxAdNetwork::AnswerRequests(float seconds) {
  // Answers may ask for more: they are taken out of the queue before anyone hears of them.
  std::vector<Request> due;
  for (Request& request : _requests)
    if (request.Step < _step) request.Left -= seconds;
  // The step test holds back a request an Expiring listener has just made, even with a zero delay;
  // stability keeps answers in asking order.
  const auto firstDue = std::stable_partition(_requests.begin(), _requests.end(),
                                              [this](const Request& r) { return r.Step == _step || r.Left > 0.0f; });
  due.assign(firstDue, _requests.end());
  _requests.erase(firstDue, _requests.end());
  for (const Request& request : due) {
    // Checked only when the answer is due, so an unknown zone also waits out the delay before
    // failing.
    const bool known = _configured && std::find(_zones.begin(), _zones.end(), request.ZoneId) != _zones.end();
    if (!known || !Fills()) {
      if (Events.RequestFailed) Events.RequestFailed(request.ZoneId);
      continue;
    }
    const InterstitialAd ad{++_lastAdId, request.ZoneId};
    // Stored before the event, so the listener can show the ad at once.
    _delivered.push_back({ad, _settings.ExpiryTime, _step});
    if (Events.RequestSucceeded) Events.RequestSucceeded(ad);
  }
}

void SandboxAdNetwork::ExpireAds(float seconds) {
  std::vector<InterstitialAd> expired;
  for (Delivered& delivered : _delivered) {
    // A playing ad does not age.
    if (delivered.Step == _step || (_showing && _showing->Ad == delivered.Ad)) continue;
    delivered.Left -= seconds;
    if (delivered.Left <= 0.0f) expired.push_back(delivered.Ad);
  }
  // A second pass, since a listener may change the delivered list; when it hears, Show already
  // refuses the ad.
  for (const InterstitialAd& ad : expired) {
    std::erase_if(_delivered, [&ad](const Delivered& d) { return d.Ad == ad; });
    if (Events.Expiring) Events.Expiring(ad);
  }
}

}  // namespace Tamber::Ads
