#pragma once
// The chest room: a grid of closed chests, a row of key slots, and a caption naming the room
// or showing the best prize on offer. Each key opens one chest: its lid flies off, and half
// a second later the prize is credited; once the keys are spent the confirm button closes
// the room. The prizes are the chest room service's.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/ScreenNodes.h"
#include "game/progression/ChestRewards.h"
#include "game/ui/UiPanel.h"

namespace Tamber::Engine {
class GridLayout;
class Animator;
class Button;
class GameObject;
class Image;
class Label;
class Transform;
class Tweens;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class ChestRoomService;

/// One key slot.
class UiKeyView : public Engine::Component {
 public:
  /// The nodes of ui/key_slot.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::GameObject> Key{"Key"};
  };
  static const Engine::ScreenTable Table;

  explicit UiKeyView(Engine::GameObject& keyIcon) : _keyIcon(keyIcon) {}
  void SetEmpty(bool empty);
  bool IsEmpty() const { return _isEmpty; }
  void Reset() { SetEmpty(false); }

 private:
  Engine::GameObject& _keyIcon;
  bool _isEmpty = false;
};

/// One chest and its prize display.
class UiChestView : public Engine::Component {
 public:
  /// The nodes of ui/chest.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::Animator> Animator{""};
    static constexpr Engine::ScreenPart<Engine::Button> Button{""};
    static constexpr Engine::ScreenPart<Engine::GameObject> Diamonds{"Diamonds"};
    static constexpr Engine::ScreenPart<Engine::Label> DiamondsAmount{"Diamonds/Amount"};
    static constexpr Engine::ScreenPart<Engine::GameObject> Skin{"Skin"};
    static constexpr Engine::ScreenPart<Engine::Image> SkinIcon{"Skin/Icon"};
  };
  static const Engine::ScreenTable Table;

  static constexpr float OpenSeconds = 0.5f;
  /// When, after the click, the prize pops out from under the lifting lid.
  static constexpr float PrizeSeconds = 0.15f;
  struct DiamondsRewardView {
    Engine::GameObject& Parent;
    Engine::Label& AmountText;
    void SetAmount(int amount);
  };
  struct SkinRewardView {
    Engine::GameObject& Parent;
    Engine::Image& Picture;
  };

  UiChestView(Engine::Tweens& tweens, Engine::Animator& animator, Engine::Button& button, DiamondsRewardView diamonds,
              SkinRewardView skin)
      : _tweens(tweens), _animator(animator), _button(button), _diamondsReward(diamonds), _skinReward(skin) {}

  void Reset();
  void SetReward(const ChestReward* reward);
  const ChestReward* Reward() const { return _reward; }
  bool IsOpen() const { return _isOpen; }
  Engine::Button& ChestButton() const { return _button; }
  void SetIsOpen(bool open) { _isOpen = open; }
  void ShowOpenAnimation(std::function<void()> done);
  /// The prize comes out from under the lid, overshooting its size.
  void PopPrize();

  /// Raised when the chest is clicked.
  std::function<void(UiChestView&)> OnClicked;

 protected:
  void Start() override;

 private:
  Engine::Tweens& _tweens;
  Engine::Animator& _animator;
  Engine::Button& _button;
  DiamondsRewardView _diamondsReward;
  SkinRewardView _skinReward;
  const ChestReward* _reward = nullptr;
  bool _isOpen = false;
};

class UiChestRoomScreen : public Ui::UiPanel {
 public:
  /// The nodes of ui/chest_room.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::GridLayout> Chests{"Chests"};
    static constexpr Engine::ScreenPart<Engine::GameObject> Title{"Title"};
    static constexpr Engine::ScreenPart<Engine::GameObject> BestReward{"BestReward"};
    static constexpr Engine::ScreenPart<Engine::Image> BestRewardIcon{"BestReward/Icon"};
    static constexpr Engine::ScreenPart<Engine::GridLayout> Keys{"Keys"};
    static constexpr Engine::ScreenPart<Engine::Button> Confirm{"Confirm"};
    static constexpr Engine::ScreenPart<Engine::GameObject> WalletIcon{"Wallet/Icon"};
    static constexpr Engine::ScreenPart<Engine::Label> WalletAmount{"Wallet/Amount"};
    static constexpr Engine::ScreenPart<Engine::GameObject> Flyers{"Flyers"};
  };
  static const Engine::ScreenTable Table;
  static constexpr float FlightSeconds = 0.6f;

  struct Parts {
    Engine::Transform& ChestsContainer;
    Engine::GameObject& TitleObject;
    Engine::GameObject& BestRewardPart;
    Engine::Image& BestRewardIcon;
    Engine::GameObject& KeysContainer;
    Engine::Button& ConfirmButton;
    /// Build one chest, or one key slot, under the given parent (from their screen files).
    std::function<UiChestView&(Engine::Transform&)> MakeChest;
    std::function<UiKeyView&(Engine::Transform&)> MakeKey;
    std::function<void()> ArrangeChests, ArrangeKeys;
    /// The player's diamonds, shown in the room's corner; won ones fly there.
    Engine::GameObject& WalletIcon;
    Engine::Label& WalletAmount;
    std::function<int()> Diamonds;
    /// Diamond pictures that fly from an opened chest to the wallet (all the same parent).
    Engine::GameObject& Flyers;
  };

  UiChestRoomScreen(Engine::SignalBus& bus, Engine::Tweens& tweens, ChestRoomService& chestRoomService, Parts parts);
  ~UiChestRoomScreen() override;

  void Show(bool ignoreAnimation) override;
  bool IsOpeningLeft() const;
  void ChestClicked(UiChestView& chestView);
  /// Called as a chest begins to open (its sound).
  std::function<void()> ChestOpening;
  const std::vector<UiChestView*>& Chests() const { return _allChests; }
  const std::vector<UiKeyView*>& Keys() const { return _allKeys; }
  Engine::Button& ConfirmButton() const { return _parts.ConfirmButton; }

 protected:
  void Start() override;

 private:
  void Credit(UiChestView& chest);
  void ShowConfirmIfNeeded();
  void ShowWallet();
  void FlyDiamonds(const UiChestView& chest, int amount);

  Engine::Tweens& _tweens;
  ChestRoomService& _chestRoomService;
  Parts _parts;
  std::vector<UiChestView*> _allChests;
  std::vector<UiKeyView*> _allKeys;
  std::vector<ChestReward> _rewards;  ///< this showing's prizes, one per chest
  int _openedChests = 0;   ///< counted at the click
  int _creditedChests = 0; ///< counted as each prize is given
};

}  // namespace Tamber::Zemrold
