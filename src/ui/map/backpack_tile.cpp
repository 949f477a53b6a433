// A backpack tile: the copies of one item ID drawn as one card with its count.

#include <algorithm>

#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/backpack.h"
#include "ui/widgets/ui_card.h"

namespace {

using Item = std::shared_ptr<ArtifactAsset>;

// Classes are tested as bit masks, so one shared bit is enough: an item with bits 011 fits a hero
// with 010 but not one with 100. An item of class None fits every hero.
bool ClassFits(HeroClass item, HeroClass hero) {
  return item == HeroClass::None || (static_cast<int>(item) & static_cast<int>(hero)) != 0;
}

// Without a local player or a hero list the answer is false, so the copy counts as free to equip.
bool InAnyDeck(const Item& a) {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->heroes) return false;
  for (HeroVisual* h : local->heroes->List())
    if (h && h->heroDeck && h->heroDeck->ContainsArtifact(a)) return true;
  return false;
}

}  // namespace

UIBackpackArtifactHolder* UIBackpackArtifactHolder::Create(engine::Transform* parent, const std::string& name) {
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, UICard::SIZE);
  UIBackpackArtifactHolder* tile = root->AddComponent<UIBackpackArtifactHolder>();
  tile->_card = UICard::Create(root->transform());
  // The count of copies left to equip, in a dark chip over the card's top corner.
  engine::Image* chip =
      screen::Box(root->transform(), "Count", {0.5f, 0.5f}, {UICard::SIZE.x / 2 - 18, UICard::SIZE.y / 2 - 4}, {44, 30},
                  engine::Color(0.05f, 0.06f, 0.09f, 0.92f));
  // The chip lies over the card, so it must let the pointer through for clicks at that corner to
  // reach the card.
  chip->raycastTarget = false;
  tile->_countLbl = screen::Label(chip->transform(), "CountLabel", 18, {0, 0}, {44, 30});
  // The click handler holds a Ref and tests it, so a click that comes after the tile is destroyed
  // does nothing.
  engine::Ref<UIBackpackArtifactHolder> self = tile;
  tile->_card->OnSelected = [self] {
    if (self) self->OnClicked();
  };
  return tile;
}

// The card is drawn from this first copy alone; further copies come through Add and change only
// the count and the new mark.
void UIBackpackArtifactHolder::Load(const Item& artifact, int hero) {
  if (!artifact) return;
  CurrentHero = hero;
  if (UICard* card = _card.get()) {
    std::shared_ptr<CardAsset> active = artifact->ActiveCard.get();
    if (active) card->Load(active, transform(), true, artifact, true);
    else card->LoadArtifactAsset(artifact, transform(), true, false, true);
    // A tile is clicked, or dragged onto the deck, to equip; the rewards' equip buttons have no
    // use here.
    card->ToggleEquipButtons(false);
    card->DraggingEnabled = true;
    card->ToggleCardGlows(false);
  }
  Add(artifact);
}

void UIBackpackArtifactHolder::Add(const Item& artifact) {
  // Copies are told apart by object, not by item ID: the same object twice is ignored, while a
  // second copy with an equal ID raises the count.
  if (!artifact || std::find(_copies.begin(), _copies.end(), artifact) != _copies.end()) return;
  _copies.push_back(artifact);
  _unused.push_back(artifact);
  // One new copy marks the whole tile, and adding an older copy later doesn't clear the mark;
  // MarkAsSeen does.
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
    if (std::find(run->NewArtifacts.begin(), run->NewArtifacts.end(), artifact) != run->NewArtifacts.end())
      IsNew = true;
  if (UICard* card = _card.get(); card && IsNew) card->MarkCardAsNew(true);
  Refresh();
}

// The copy leaves both lists, because each unused copy must also be in _copies.
void UIBackpackArtifactHolder::Remove(const Item& artifact) {
  _copies.erase(std::remove(_copies.begin(), _copies.end(), artifact), _copies.end());
  _unused.erase(std::remove(_unused.begin(), _unused.end(), artifact), _unused.end());
  Refresh();
}

// The copy stays in _copies, so Unuse can later recognise it and give it back.
void UIBackpackArtifactHolder::Use(const Item& artifact) {
  auto it = std::find(_unused.begin(), _unused.end(), artifact);
  if (it != _unused.end()) _unused.erase(it);
  Refresh();
}

void UIBackpackArtifactHolder::Unuse(const Item& artifact) {
  // A copy this tile doesn't own is refused, and one already free isn't added twice, which keeps
  // the count right.
  if (std::find(_copies.begin(), _copies.end(), artifact) == _copies.end()) return;
  if (std::find(_unused.begin(), _unused.end(), artifact) == _unused.end()) _unused.push_back(artifact);
  Refresh();
}

// Rebuilds the free copies from the decks themselves, replacing what Use and Unuse had tracked:
// with three copies and one in a deck, the label reads x2. Without a hero the tile is not usable
// and goes dark.
void UIBackpackArtifactHolder::UpdateStatus(const HeroAsset* hero) {
  _unused.clear();
  for (const Item& a : _copies)
    if (!InAnyDeck(a)) _unused.push_back(a);
  const Item first = Artifact();
  Usable = hero && first && UsableBy(*first, *hero);
  Refresh();
}

void UIBackpackArtifactHolder::MarkAsSeen() {
  IsNew = false;
  if (UICard* card = _card.get()) card->MarkCardAsNew(false);
}

void UIBackpackArtifactHolder::OnClicked() { EquipOn(nullptr, true); }

// A click passes no hero and leaves the choice to the backpack. The copy is marked as used only
// after the backpack accepts it, so a refused equip leaves the count unchanged.
bool UIBackpackArtifactHolder::EquipOn(HeroVisual* hero, bool showMessages) {
  UIGauntletBackpack* backpack = Backpack.get();
  Item copy = FirstUnused();
  if (!backpack || !copy) return false;
  // Decks change only on the map; in battle the screen shows what each hero carries.
  if (GameManager* gm = GameManager::Instance; gm && !gm->OnMap) return false;
  if (!backpack->AssignArtifact(copy, -1, hero, showMessages)) return false;
  Use(copy);
  return true;
}

UICard* UIBackpackArtifactHolder::Card() const { return _card.get(); }
Item UIBackpackArtifactHolder::Artifact() const { return _copies.empty() ? nullptr : _copies.front(); }
Item UIBackpackArtifactHolder::FirstUnused() const { return _unused.empty() ? nullptr : _unused.front(); }

void UIBackpackArtifactHolder::Refresh() {
  if (_countLbl) _countLbl->SetText("x" + std::to_string(_unused.size()));
  UICard* card = _card.get();
  if (!card) return;
  if (!Usable || _unused.empty()) card->DarkenCard();
  else card->BrightenCard(false);
}

// The first rule that matches decides, so the order matters. An item without an active card suits
// any hero unless it is an heirloom, which needs the hero's own heirloom list or a fitting class.
bool UIBackpackArtifactHolder::UsableBy(const ArtifactAsset& item, const HeroAsset& hero) {
  std::shared_ptr<CardAsset> card = item.ActiveCard.get();
  if (!card) {
    if (item.Rarity != Artifact::Rarity::Heirloom) return true;
    for (const auto& own : hero.HeirloomArtifacts)
      if (std::shared_ptr<ArtifactAsset> a = own.Artifact.get(); a && a->ID == item.ID) return true;
    return ClassFits(item.Class, hero.Class);
  }
  HeroAsset& h = const_cast<HeroAsset&>(hero);  // the ultimate lookups are not const
  if (card->Ultimate()) {
    // An ultimate must match one of the hero's two ultimates by ID; class and school are not
    // considered.
    auto same = [&](const std::shared_ptr<CardAsset>& u) { return u && u->ID == card->ID; };
    return same(h.Ultimate()) || same(h.UltimatePlus());
  }
  // This comes before the owner-only and class checks, so a hero's own card passes even where
  // those would refuse it.
  if (hero.HeroCards.Has(*card)) return true;
  if (card->OwnerHeroOnly) return false;
  if (!ClassFits(item.Class, hero.Class)) return false;
  const ComboType school = card->comboType;
  return card->IsNeutral || school == ComboType::None || school == hero.ComboType_Primary ||
         school == hero.ComboType_Secondary;
}
