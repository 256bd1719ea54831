#pragma once
// Polls the web client once per frame in the tick step, so that requests of every service
// finish on the main thread.
#include "engine/context/Hooks.h"
#include "engine/net/IWebClient.h"

namespace Tamber::Engine {

class WebClientPump : public ITickable {
 public:
  explicit WebClientPump(IWebClient& client) : _client(client) {}
  void Tick() override { _client.Poll(); }

 private:
  IWebClient& _client;
};

}  // namespace Tamber::Engine
