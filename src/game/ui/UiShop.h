#pragma once
// The skins shop: one page per skin group, paged sideways; a page shows its skins as tiles
// (an unlocked tile selects its skin); under the pages, the group's price and an unlock
// button that buys a random locked skin after the tiles bounce in turn, or, for the chest
// room's group, where its skins are won; markers of the pages; and the shop button, whose
// badge shows while some skin is affordable.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/ScreenNodes.h"
#include "game/ui/UiPanel.h"

namespace Tamber::Engine {
class FadeGroup;
class GridLayout;
class Button;
class GameObject;
class Image;
class Label;
class PagedView;
class Transform;
class Tweens;
}  // namespace Tamber::Engine

namespace Tamber::Zemrold {

class SkinData;
class SkinsGroupData;
class SkinsService;

class UiShopSkinView : public Engine::Component {
 public:
  /// The nodes of ui/shop_tile.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::Button> Button{""};
    static constexpr Engine::ScreenPart<Engine::Image> Icon{"Icon"};
    static constexpr Engine::ScreenPart<Engine::Image> LockedIcon{"Locked/LockedIcon"};
    static constexpr Engine::ScreenPart<Engine::GameObject> Locked{"Locked"};
    static constexpr Engine::ScreenPart<Engine::GameObject> Selected{"Selected"};
  };
  static const Engine::ScreenTable Table;

  struct Parts {
    Engine::Button& Button;
    Engine::Image& Icon;
    Engine::Image& LockedIcon;
    Engine::GameObject& LockedPart;
    Engine::GameObject& SelectedPart;
  };
  UiShopSkinView(Engine::Tweens& tweens, Parts parts) : _tweens(tweens), _parts(parts) {}

  void Init(const SkinData& skin, std::function<void(const SkinData&)> onClicked);
  const SkinData* Skin() const { return _skin; }
  void SetUnlocked(bool unlocked);
  void SetSelected(bool selected);
  void DoBounceAnimation(float duration);
  bool IsSelected() const;

 private:
  Engine::Tweens& _tweens;
  Parts _parts;
  const SkinData* _skin = nullptr;
  std::function<void(const SkinData&)> _clicked;
};

class UiShopSkinsPage : public Engine::Component {
 public:
  /// The nodes of ui/shop_page.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::GridLayout> Skins{"Skins"};
  };
  static const Engine::ScreenTable Table;

  static constexpr float BounceStep = 0.3f;
  static constexpr int MostBounces = 4;

  UiShopSkinsPage(SkinsService& skins, Engine::SignalBus& bus, Engine::Tweens& tweens, Engine::Transform& container,
                  std::function<UiShopSkinView&(Engine::Transform&)> makeTile, std::function<void()> arrange)
      : _skins(skins),
        _bus(bus),
        _tweens(tweens),
        _container(container),
        _makeTile(std::move(makeTile)),
        _arrange(std::move(arrange)) {}

  void Init(SkinsGroupData& group);
  void Refresh();
  void SelectSkin(const SkinData& skin);
  void ShowBuyingAnimation(const SkinData& skinToUnlock, std::function<void()> onAnimationDone);
  SkinsGroupData* Group() const { return _group; }
  const std::vector<UiShopSkinView*>& Tiles() const { return _skinViews; }

 private:
  SkinsService& _skins;
  Engine::SignalBus& _bus;
  Engine::Tweens& _tweens;
  Engine::Transform& _container;
  std::function<UiShopSkinView&(Engine::Transform&)> _makeTile;
  std::function<void()> _arrange;
  SkinsGroupData* _group = nullptr;
  std::vector<UiShopSkinView*> _skinViews;
};

class UiShopScreen;

class UiShopBottomPart : public Engine::Component {
 public:
  /// The nodes of ui/shop.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::GameObject> BuyPart{"Bottom/BuyPart"};
    static constexpr Engine::ScreenPart<Engine::GameObject> InfoPart{"Bottom/InfoPart"};
    static constexpr Engine::ScreenPart<Engine::Button> Unlock{"Bottom/BuyPart/Unlock"};
    static constexpr Engine::ScreenPart<Engine::GameObject> NotAvailable{"Bottom/BuyPart/NotAvailable"};
    static constexpr Engine::ScreenPart<Engine::Label> NotAvailableText{"Bottom/BuyPart/NotAvailable/Caption"};
    static constexpr Engine::ScreenPart<Engine::GameObject> Price{"Bottom/BuyPart/Price"};
    static constexpr Engine::ScreenPart<Engine::Label> PriceText{"Bottom/BuyPart/Price/Text"};
  };
  static const Engine::ScreenTable Table;

  struct Parts {
    Engine::GameObject& BuyPart;
    Engine::GameObject& InfoPart;
    Engine::Button& UnlockButton;
    Engine::GameObject& NotAvailablePart;
    Engine::Label& NotAvailableText;
    Engine::GameObject& Price;
    Engine::Label& PriceText;
  };
  UiShopBottomPart(UiShopScreen& shop, SkinsService& skins, Engine::SignalBus& bus, Parts parts)
      : _shop(shop), _skins(skins), _bus(bus), _parts(parts) {}

  void Init();
  void UpdatePage();
  void Refresh(SkinsGroupData* group);
  void RefreshButton();
  void BuyRandomSkin();
  Engine::Button& UnlockButton() const { return _parts.UnlockButton; }
  /// Called as a purchase completes (its sound).
  std::function<void()> Purchased;

 private:
  UiShopScreen& _shop;
  SkinsService& _skins;
  Engine::SignalBus& _bus;
  Parts _parts;
  SkinsGroupData* _currentGroup = nullptr;
};

class UiShopPageCounter : public Engine::Component {
 public:
  /// The nodes of ui/shop_marker.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::GameObject> Selected{"Selected"};
  };
  static const Engine::ScreenTable Table;

  explicit UiShopPageCounter(Engine::GameObject& selectedPart) : _selectedPart(selectedPart) {}
  void SetSelected(bool selected);

 private:
  Engine::GameObject& _selectedPart;
};

class UiShopPagesCounter : public Engine::Component {
 public:
  UiShopPagesCounter(UiShopScreen& shop, std::function<UiShopPageCounter&(Engine::Transform&)> makeMarker,
                     std::function<void()> arrange)
      : _shop(shop), _makeMarker(std::move(makeMarker)), _arrange(std::move(arrange)) {}
  void Init();
  void RefreshCounter();
  const std::vector<UiShopPageCounter*>& Markers() const { return _counters; }

 private:
  UiShopScreen& _shop;
  std::function<UiShopPageCounter&(Engine::Transform&)> _makeMarker;
  std::function<void()> _arrange;
  std::vector<UiShopPageCounter*> _counters;
};

class UiShopScreen : public Ui::UiPanel {
 public:
  /// The nodes of ui/shop.json its code works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::Button> Close{"Close"};
    static constexpr Engine::ScreenPart<Engine::GameObject> Pages{"Pages"};
    static constexpr Engine::ScreenPart<Engine::GameObject> Content{"Pages/Content"};
    static constexpr Engine::ScreenPart<Engine::GameObject> Bottom{"Bottom"};
    static constexpr Engine::ScreenPart<Engine::GridLayout> PagesCounter{"PagesCounter"};
  };
  static const Engine::ScreenTable Table;

  struct Parts {
    Engine::Button& CloseButton;
    Engine::Transform& PagesContainer;
    Engine::PagedView& HorizontalScroll;
    std::function<UiShopSkinsPage&(Engine::Transform&)> MakePage;
    /// Built after the screen itself, since they need it.
    std::function<UiShopBottomPart&(UiShopScreen&)> MakeBottomPart;
    std::function<UiShopPagesCounter&(UiShopScreen&)> MakePagesCounter;
  };

  UiShopScreen(Engine::SignalBus& bus, Engine::Tweens& tweens, SkinsService& skins, Parts parts)
      : UiPanel(bus, tweens), _skins(skins), _parts(std::move(parts)) {}

  UiShopSkinsPage* CurrentPage() const;
  const std::vector<UiShopSkinsPage*>& SkinPages() const { return _skinPages; }
  Engine::PagedView& HorizontalScroll() const { return _parts.HorizontalScroll; }
  void GoToFirstPageWithUnlockingAvailable();
  UiShopBottomPart* BottomPart() const { return _bottomPart; }
  Engine::Button& CloseButton() const { return _parts.CloseButton; }

 protected:
  void Start() override;

 private:
  SkinsService& _skins;
  Parts _parts;
  std::vector<UiShopSkinsPage*> _skinPages;
  UiShopBottomPart* _bottomPart = nullptr;
  UiShopPagesCounter* _pagesCounter = nullptr;
};

/// What a purchase shows: the new skin's name on a card that pops in over the pages, a
/// sparkle turning on its corner, both gone again after a moment.
class UiSkinReveal : public Engine::Component {
 public:
  /// The nodes of ui/shop.json it works with (its table below).
  struct Nodes {
    static constexpr Engine::ScreenPart<Engine::FadeGroup> Card{"Reveal"};
    static constexpr Engine::ScreenPart<Engine::Label> Text{"Reveal/Text"};
    static constexpr Engine::ScreenPart<Engine::GameObject> Sparkle{"Reveal/Sparkle"};
  };
  static const Engine::ScreenTable Table;
  static constexpr float ShownSeconds = 1.6f;

  UiSkinReveal(Engine::Tweens& tweens, Engine::FadeGroup& card, Engine::Label& text, Engine::GameObject& sparkle)
      : _tweens(tweens), _card(card), _text(text), _sparkle(sparkle) {}
  void Show(const SkinData& skin);

 private:
  Engine::Tweens& _tweens;
  Engine::FadeGroup& _card;
  Engine::Label& _text;
  Engine::GameObject& _sparkle;
};

class UiShopButton : public Engine::Component {
 public:
  UiShopButton(UiShopScreen& shop, Engine::SignalBus& bus, SkinsService& skins, Engine::Button& button,
               Engine::GameObject& notification)
      : _shop(shop), _bus(bus), _skins(skins), _button(button), _notification(notification) {}
  void RefreshNotification();

 protected:
  void Start() override;

 private:
  UiShopScreen& _shop;
  Engine::SignalBus& _bus;
  SkinsService& _skins;
  Engine::Button& _button;
  Engine::GameObject& _notification;
};

}  // namespace Tamber::Zemrold
