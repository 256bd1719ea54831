#pragma once
// What the consent gate asks for: whether it shows by itself at launch, which documents it
// asks the player to confirm and where their texts come from. Read from
// settings/launch_gate.json; the downloaded texts are set at run time and never saved.
#include <string>

namespace Tamber::Engine {
class AssetSource;
}  // namespace Tamber::Engine

namespace Tamber::LaunchGate {

class LaunchGateSettings {
 public:
  LaunchGateSettings() = default;
  LaunchGateSettings(bool showManualy, bool usePrivacyPolicy, std::string privacyPolicyLink, bool useTermsOfService,
                     std::string termsOfServiceLink)
      : _showManualy(showManualy),
        _usePrivacyPolicy(usePrivacyPolicy),
        _privacyPolicyLink(std::move(privacyPolicyLink)),
        _useTermsOfService(useTermsOfService),
        _termsOfServiceLink(std::move(termsOfServiceLink)) {}

  /// Throws `AssetError` naming the file and the field when the file is broken.
  static LaunchGateSettings Load(const Engine::AssetSource& assets, const std::string& path);

  bool ShowManualy() const { return _showManualy; }
  bool UsePrivacyPolicy() const { return _usePrivacyPolicy; }
  const std::string& PrivacyPolicyLink() const { return _privacyPolicyLink; }
  bool UseTermsOfService() const { return _useTermsOfService; }
  const std::string& TermsOfServiceLink() const { return _termsOfServiceLink; }

  std::string PrivacyPolicyText;
  std::string TermsOfServiceText;

 private:
  bool _showManualy = false;
  bool _usePrivacyPolicy = true;
  std::string _privacyPolicyLink;
  bool _useTermsOfService = true;
  std::string _termsOfServiceLink;
};

}  // namespace Tamber::LaunchGate
