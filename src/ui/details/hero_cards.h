#pragma once
// The hero page's card pieces: the captioned card slot of its paths and card list, the paged list
// of a hero's cards (three starters, the ultimate and every level unlock, each marked whether the
// player has it), and the heirloom page (the hero's three heirloom artifacts, each unlocked at a
// hero level, and the one the hero carries into runs, kept in the hero roster).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

class ArtifactAsset;
class CardAsset;
class HeroAsset;
class UIArtifactEntry;
class UICard;
namespace engine {
class Button;
class Slider;
class Text;
class Transform;
}  // namespace engine

// A page slider under parent: a track with its handle, whole numbers from 0, calling onChange.
engine::Slider* DetailsPageSlider(engine::Transform* parent, engine::Vector2 at, float width,
                                  std::function<void()> onChange);
// "Page 2/3" of a page index counted from 0 and a number of pages.
std::string DetailsPageText(int page, int pages);

// One captioned card: the card widget with a caption under it; locked cards are darkened.
class UIHeroDetailsCard : public engine::Component {
 public:
  static constexpr float CARD_SCALE = 1.0f;
  static UIHeroDetailsCard* Create(engine::Transform* parent, const std::string& name, engine::Vector2 at);

  // Without a card the slot hides itself. Otherwise it shows the card and the caption (the localized
  // "Unlocked" for an unlocked card whose caption says "Unlocked", else the caption as given).
  void Load(const std::shared_ptr<CardAsset>& card, const std::string& lbl, bool unlocked);

  UICard* Card() const;
  engine::Text* _captionLbl = nullptr;

 private:
  engine::Ref<UICard> _card;
};

class UIHeroCards : public engine::Component {
 public:
  struct Entry {
    std::shared_ptr<CardAsset> Card;
    std::string Description;
    bool Unlocked = false;
  };
  static constexpr int CARDS_PER_PAGE = 8;

  static UIHeroCards* Create(engine::Transform* parent);

  // Builds the hero's list (starters and ultimate, then the unlocks had by level or bought) and shows
  // the current page; the page is kept between heroes.
  void Show(const std::shared_ptr<HeroAsset>& hero);
  void Add(const std::shared_ptr<CardAsset>& card, const std::string& desc, bool unlocked);
  void UpdatePage();
  // The arrows wrap around from the first page to the last and back.
  void OnLeft_Clicked();
  void OnRight_Clicked();
  void PageSlider_Clicked();

  const std::vector<Entry>& List() const { return _cardList; }
  int CurrentPage() const { return _currentPage; }
  // The number of pages: enough for every entry, at least one.
  int Pages() const;

  std::vector<engine::Ref<UIHeroDetailsCard>> _cards;
  engine::Button *_leftBtn = nullptr, *_rightBtn = nullptr;
  engine::Text* _pgLbl = nullptr;
  engine::Slider* _pageSlider = nullptr;

 private:
  std::vector<Entry> _cardList;
  int _currentPage = 0;
};

// The heirloom page: the hero's three heirlooms as artifact tiles, each with its flavour text (or
// the level that unlocks it) and its equip button, and under them the heirloom slot that shows the
// one the hero carries into runs. An unlocked tile dragged onto the slot (or onto another tile of
// the page) is equipped; the carried one dragged off the page onto nothing is unequipped.
class UIHeroHeirloom : public engine::Component {
 public:
  static constexpr int HEIRLOOMS = 3;
  // The heirloom slot's tag: an artifact tile dropped on it is equipped.
  static constexpr const char* SLOT_TAG = "Artifact1";
  static UIHeroHeirloom* Create(engine::Transform* parent);

  // The first three heirloom entries of the hero: each shows its artifact, unlocked from its level
  // on, and its flavour text; entries past the hero's list keep what they showed.
  void Load(const std::shared_ptr<HeroAsset>& hero);
  // Stores entry num (1 to 3) as the hero's heirloom when it is unlocked.
  void OnClick_Equip(int num);
  void OnClick_Unequip();
  // Stores the artifact (none for the roster's default) and announces it.
  void SetHeirloom(const std::shared_ptr<ArtifactAsset>& artifact);
  // Marks the entry whose artifact the roster gives as the hero's heirloom, and names it in the
  // slot.
  void UpdateEquipButtons();
  // A tile for the page: an artifact entry under parent at scale one, loaded with the artifact, its
  // unlocked state and the hero, draggable when canDrag.
  static UIArtifactEntry* Create(const std::shared_ptr<ArtifactAsset>& artifact, engine::Transform* parent,
                                 bool unlocked, bool canDrag, const std::shared_ptr<HeroAsset>& hero);

  const std::shared_ptr<ArtifactAsset>& EntryArtifact(int i) const { return _artifacts[static_cast<size_t>(i)]; }
  bool EntryOwned(int i) const { return _owned[static_cast<size_t>(i)]; }
  bool EquippedMarkShown(int i) const;
  UIArtifactEntry* Entry(int i) const;

  std::array<engine::Ref<UIArtifactEntry>, HEIRLOOMS> _heirlooms;
  std::array<engine::Text*, HEIRLOOMS> _flavors{};
  std::array<engine::GameObject*, HEIRLOOMS> _equipOn{};
  // Shown for an unlocked entry only.
  std::array<engine::Button*, HEIRLOOMS> _equipBtns{};
  // The heirloom slot (tagged SLOT_TAG) and the name of the heirloom it holds.
  engine::GameObject* _slot = nullptr;
  engine::Text* _slotLbl = nullptr;

 private:
  std::shared_ptr<HeroAsset> _hero;
  std::array<std::shared_ptr<ArtifactAsset>, HEIRLOOMS> _artifacts;
  std::array<bool, HEIRLOOMS> _owned{};
};
