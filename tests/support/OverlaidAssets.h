#pragma once
// The shipped assets with some files replaced, so a test can point one setting elsewhere
// (the consent gate's links at a loopback server) and read every other file as shipped.
#include <map>
#include <memory>
#include <string>

#include "engine/storage/AssetSource.h"

namespace Tamber::Testing {

class OverlaidAssets : public Engine::AssetSource {
 public:
  OverlaidAssets(std::shared_ptr<const Engine::AssetSource> base, std::map<std::string, std::string> files)
      : _base(std::move(base)), _files(std::move(files)) {}

  std::optional<std::string> Read(const std::string& path) const override {
    if (const auto found = _files.find(path); found != _files.end()) return found->second;
    return _base->Read(path);
  }
  std::string Locate(const std::string& path) const override { return _base->Locate(path); }

 private:
  std::shared_ptr<const Engine::AssetSource> _base;
  std::map<std::string, std::string> _files;
};

/// settings/launch_gate.json with these links (an empty link disables its document).
inline std::string GateSettings(const std::string& privacy, const std::string& terms, bool manual = false) {
  const auto flag = [](bool on) { return on ? "true" : "false"; };
  return std::string("{\"ShowManualy\": ") + flag(manual) + ", \"UsePrivacyPolicy\": " + flag(!privacy.empty()) +
         ", \"PrivacyPolicyLink\": \"" + privacy + "\", \"UseTermsOfService\": " + flag(!terms.empty()) +
         ", \"TermsOfServiceLink\": \"" + terms + "\"}";
}

/// `base` with the consent gate's links set as GateSettings says.
inline std::shared_ptr<const Engine::AssetSource> WithGateLinks(std::shared_ptr<const Engine::AssetSource> base,
                                                                const std::string& privacy, const std::string& terms) {
  return std::make_shared<OverlaidAssets>(
      std::move(base), std::map<std::string, std::string>{{"settings/launch_gate.json", GateSettings(privacy, terms)}});
}

}  // namespace Tamber::Testing
