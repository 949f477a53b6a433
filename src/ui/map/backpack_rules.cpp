// The deck rules of the backpack: equipping an item on a hero, the side-effect-free pre-check the
// equip buttons use, unequipping, the deck rows and the closing rule.

#include <algorithm>

#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "persistence/squad.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"
#include "ui/shell/message_box.h"

namespace {

using Item = std::shared_ptr<ArtifactAsset>;
using Artifact::Rarity;

// With no game manager, local player or hero list the result is empty, so the loops over it simply
// do nothing.
std::vector<HeroVisual*> LocalHeroes() {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->heroes) return {};
  return local->heroes->List();
}

// The hero's slot 0..2 among the local heroes, or -1.
int SlotOf(HeroVisual* hero) {
  // The index found here is used as the slot number in the saved squad, so the order of the hero
  // list and of the squad's slots must agree.
  const std::vector<HeroVisual*> heroes = LocalHeroes();
  for (size_t i = 0; i < heroes.size(); ++i)
    if (hero && heroes[i] == hero) return static_cast<int>(i);
  return -1;
}

HeroDeck* DeckOf(HeroVisual* hero) { return hero ? hero->heroDeck : nullptr; }

// Carrying an active card is what makes an item an ability. Items without one count as passives,
// heirlooms and boons included.
bool IsAbility(const ArtifactAsset& a) { return static_cast<bool>(a.ActiveCard.get()); }
bool IsUltimate(const ArtifactAsset& a) {
  std::shared_ptr<CardAsset> card = a.ActiveCard.get();
  return card && card->Ultimate();
}

// The counts over the hero's active list the two tests read.
struct Counts {
  int passives = 0, abilities = 0, heirlooms = 0, boons = 0;
};
// An item can raise two counters: a heirloom without a card adds to passives and to heirlooms.
// Callers therefore take passives - heirlooms - boons for the ordinary ones: three plain passives,
// one heirloom and one boon give 5 - 1 - 1 = 3. An ultimate raises neither passives nor abilities.
Counts CountActive(HeroVisual* hero) {
  Counts c;
  HeroArtifacts* artifacts = hero ? hero->GetComponent<HeroArtifacts>() : nullptr;
  if (!artifacts) return c;
  for (const Item& a : artifacts->ActivatedList()) {
    if (!a) continue;
    if (!IsAbility(*a)) ++c.passives;
    else if (!IsUltimate(*a)) ++c.abilities;
    if (a->Rarity == Rarity::Heirloom) ++c.heirlooms;
    if (a->Rarity == Rarity::Boon) ++c.boons;
  }
  return c;
}

// Compares IDs and not pointers, so a second copy of the same item is found as well.
bool InActiveList(HeroVisual* hero, const std::string& id) {
  HeroArtifacts* artifacts = hero ? hero->GetComponent<HeroArtifacts>() : nullptr;
  if (!artifacts) return false;
  for (const Item& a : artifacts->ActivatedList())
    if (a && a->ID == id) return true;
  return false;
}

int CountID(const std::vector<Item>& list, const std::string& id) {
  // A card with neither an upgraded nor a downgraded form hands in an empty ID, which must add
  // nothing to the duplicate count.
  if (id.empty()) return 0;
  return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const Item& a) { return a && a->ID == id; }));
}

std::string HeroName(HeroVisual* hero) { return hero && hero->heroAsset ? hero->heroAsset->Localized_Name() : ""; }

}  // namespace

// Read from the deck itself, while CountActive reads the activated list. Ultimates, heirlooms and
// boons are left out, so they neither help a deck reach its minimum size nor count as duplicates.
std::vector<Item> UIGauntletBackpack::DeckList(HeroVisual* hero) {
  std::vector<Item> out;
  if (HeroDeck* deck = DeckOf(hero))
    for (const Item& a : deck->Artifacts())
      if (a && IsAbility(*a) && !IsUltimate(*a) && a->Rarity != Rarity::Heirloom && a->Rarity != Rarity::Boon)
        out.push_back(a);
  return out;
}

// Runs the limits first and changes state after they pass, so a refused item leaves deck, active
// list and squad as they were. Without a given hero the one chosen on the screen is the target.
bool UIGauntletBackpack::AssignArtifact(const Item& artifact, int index, HeroVisual* assignToHero, bool showMessages) {
  (void)index;  // every caller passes -1: a new item goes to the end of the deck
  if (!artifact) return false;
  HeroVisual* target = assignToHero ? assignToHero : CurrentHero();
  HeroDeck* deck = DeckOf(target);
  // Logs the reason in any case and returns false, so a check can end with one return. An empty
  // message means the player is told nothing.
  auto refuse = [&](const std::string& reason, const std::string& message) {
    GameLog::Normal("Assign Artifact " + artifact->name + reason);
    if (showMessages && !message.empty()) ShowMessage(message);
    return false;
  };
  // Without a hero and its deck nothing can be equipped.
  if (!target || !deck) return refuse(": no hero to equip", "");
  // Counted once, before the item is added: a count equal to the maximum already means full.
  const Counts c = CountActive(target);
  const bool ability = IsAbility(*artifact);
  if (!ability && artifact->Rarity != Rarity::Heirloom && artifact->Rarity != Rarity::Boon &&
      c.passives - c.heirlooms - c.boons >= MAX_PASSIVE_ARTIFACTS)
    return refuse(": Didn't pass Max Passive Artifact check", "");
  if (ability && c.abilities >= MAX_ACTIVE_ARTIFACTS) return refuse(": Didn't pass Max Active Artifact check", "");
  if (ability) {
    const std::vector<Item> list = DeckList(target);
    std::shared_ptr<CardAsset> card = artifact->ActiveCard.get();
    // The plain and the upgraded form of a card share one duplicate limit. With one of each in the
    // deck, same is 1 + 1 = 2, whichever form is being added.
    const std::string other = card->HasUpgrade()     ? card->GetUpgradedID()
                              : card->HasDowngrade() ? card->GetDowngradedID()
                                                     : "";
    const int same = CountID(list, artifact->ID) + CountID(list, other);
    if (artifact->Rarity == Rarity::Legendary) {
      if (same >= MAX_LEGENDARY_ABILITIES)
        return refuse(": Didn't pass Active Card 1 Legendary Artifact check",
                      engine::Format(Localizer::Get("Backpack_Legendary_Card_Limit"), MAX_LEGENDARY_ABILITIES));
    } else if (same >= MAX_DUPLICATES) {
      return refuse(": Didn't pass Active Card Max Duplicated Artifact check",
                    engine::Format(Localizer::Get("Backpack_Duplicate_Card_Limit"), MAX_DUPLICATES));
    }
  } else if (artifact->Rarity != Rarity::Boon && InActiveList(target, artifact->ID)) {
    return refuse(": Didn't pass Passive Only 1 Copy of a Passive Artifact check",
                  Localizer::Get("Backpack_Duplicate_Artifact_Limit"));
  }
  // Heirlooms skipped the passive limit above because they replace one another here instead of
  // taking up a passive place.
  if (artifact->Rarity == Rarity::Heirloom) {
    std::shared_ptr<Squad> team = Settings::CurrentTeam();
    if (Squad::Hero* entry = team ? team->Slot(SlotOf(target)) : nullptr) {
      // One heirloom per hero: the one it had goes back to the backpack, unused.
      if (Item previous = entry->Heirloom) RemoveArtifact(previous, false, false, target);
      // This must follow the removal: RemoveArtifact clears the same squad entry when it takes out
      // a heirloom, and would wipe the new one if it were stored first.
      entry->Heirloom = artifact;
    }
  }
  GameLog::Normal("Assign Artifact: Passed Everything");
  deck->AddArtifact(artifact, -1);
  if (HeroArtifacts* artifacts = target->GetComponent<HeroArtifacts>()) artifacts->Activate(artifact);
  // Redraws the rows of the hero chosen on the screen, who need not be the target. That is why the
  // item is activated on the target directly above.
  LoadHeroArtifacts();
  UpdateArtifactCardStatus();
  if (GameManager_Gauntlet* run = Run())
    if (run->MenuBar())
      if (auto* bar = run->MenuBar()->GetComponent<UIGauntletMenuBar>()) bar->UpdateHeroMiniPortraits(false);
  return true;
}

bool UIGauntletBackpack::CheckIfArtifactCanBeAssigned(const Item& artifact, HeroVisual* assignToHero) const {
  if (!artifact) return false;
  HeroVisual* target = assignToHero ? assignToHero : CurrentHero();
  if (!target || !DeckOf(target)) return false;
  const Counts c = CountActive(target);
  const bool ability = IsAbility(*artifact);
  const bool heirloom = artifact->Rarity == Rarity::Heirloom;
  // Stricter than AssignArtifact, which would swap the old heirloom for the new one.
  if (!ability && heirloom && c.heirlooms >= 1) return false;
  if (!ability && !(heirloom && c.heirlooms == 0) && c.passives - c.heirlooms - c.boons >= MAX_PASSIVE_ARTIFACTS)
    return false;
  if (ability) {
    if (c.abilities >= MAX_ACTIVE_ARTIFACTS) return false;
    // Exact copies only: the equip button may show for a card the assignment then refuses.
    return CountID(DeckList(target), artifact->ID) < MAX_DUPLICATES;
  }
  return !InActiveList(target, artifact->ID);
}

// Takes the copy off its tile entirely, rather than marking it unused, and redraws the tab.
void UIGauntletBackpack::TakeOut(const Item& artifact) { RemoveArtifact(artifact, true, true, nullptr); }

// With removeFromHolder the copy leaves its tile, and the tile goes when its last copy does.
// Without it the copy stays on the tile and becomes free to equip again.
void UIGauntletBackpack::RemoveArtifact(const Item& artifact, bool removeFromHolder, bool reloadBackpack,
                                        HeroVisual* specificHero) {
  if (!artifact) return;
  HeroVisual* hero = specificHero ? specificHero : CurrentHero();
  if (hero)
    if (HeroArtifacts* artifacts = hero->GetComponent<HeroArtifacts>()) artifacts->Deactivate(artifact);
  // The copy leaves every deck of the squad that lists it.
  for (HeroVisual* h : LocalHeroes())
    if (HeroDeck* deck = DeckOf(h); deck && deck->ContainsArtifact(artifact)) deck->RemoveArtifact(artifact);
  auto it = _holders.find(artifact->ID);
  if (it != _holders.end())
    if (UIBackpackArtifactHolder* tile = it->second.get()) {
      if (removeFromHolder) {
        tile->Remove(artifact);
        if (tile->count() <= 0) {
          engine::Destroy(tile->gameObject());
          // The iterator is invalid after this and is not used again. The tile's entry in the
          // display order is swept out by the next LoadBackpackArtifacts.
          _holders.erase(it);
        }
      } else {
        tile->Unuse(artifact);
      }
    }
  if (artifact->Rarity == Rarity::Heirloom && hero) {
    std::shared_ptr<Squad> team = Settings::CurrentTeam();
    if (Squad::Hero* entry = team ? team->Slot(SlotOf(hero)) : nullptr) entry->Heirloom = nullptr;
  }
  // AssignArtifact passes false while it swaps heirlooms, so the tab is not rebuilt halfway
  // through the exchange.
  if (reloadBackpack) RebuildCurrentTab();
  UpdateHeroDeckBonusStats();
  if (GameManager_Gauntlet* run = Run())
    if (run->MenuBar())
      if (auto* bar = run->MenuBar()->GetComponent<UIGauntletMenuBar>()) bar->UpdateHeroMiniPortraits(false);
}

// Marks the copy as used on its tile and nothing more. An item whose ID has no tile is ignored.
void UIGauntletBackpack::UseArtifact(const Item& artifact) {
  if (!artifact) return;
  auto it = _holders.find(artifact->ID);
  if (it != _holders.end())
    if (UIBackpackArtifactHolder* tile = it->second.get()) tile->Use(artifact);
}

// LoadBackpackArtifacts reads the tiles' Usable flag straight after this call to decide what to
// show, so the status must be brought up to date for the chosen hero first.
void UIGauntletBackpack::UpdateArtifactCardStatus() {
  HeroVisual* hero = CurrentHero();
  if (!hero) return;
  for (auto& [id, ref] : _holders)
    if (UIBackpackArtifactHolder* tile = ref.get()) {
      tile->CurrentHero = heroNum;
      tile->UpdateStatus(hero->heroAsset.get());
    }
}

// Stops at the first hero whose deck is too small and returns its number counted from 1, which
// leaves 0 free to mean that no deck holds the screen open.
int UIGauntletBackpack::HeroWithTooFewCards(bool showMessage) {
  const std::vector<HeroVisual*> heroes = LocalHeroes();
  for (size_t i = 0; i < heroes.size(); ++i) {
    HeroVisual* hero = heroes[i];
    if (!hero || !hero->heroAsset || hero->heroAsset->Type == HeroType::DoNotUse) continue;
    const int size = static_cast<int>(DeckList(hero).size());
    // A deck that was already smaller when the screen opened (a squad that starts with fewer
    // cards) need not grow before the screen closes, or the player could never leave it: it may
    // only not shrink further.
    const int need = std::min(MIN_ACTIVE_ARTIFACTS, _openDeckSizes[i]);
    // A deck that opened with 3 cards, below the minimum, has a need of 3: it passes with 3 and is
    // reported with 2.
    if (size >= need) continue;
    if (showMessage)
      ShowMessage(engine::Format(Localizer::Get("Backpack_Deck_Not_Enough_Cards"), HeroName(hero), size, need,
                                 MAX_ACTIVE_ARTIFACTS));
    return static_cast<int>(i) + 1;
  }
  return 0;
}

UIMessageBox* UIGauntletBackpack::MessageBox() const { return _msgBox.get(); }

// The box is made at the first message, as a child of this screen, and used again for later ones.
void UIGauntletBackpack::ShowMessage(const std::string& text) {
  if (!_msgBox) _msgBox = UIMessageBox::Create(transform());
  if (UIMessageBox* box = _msgBox.get()) box->Show(text, MessageBoxBtns::Close, nullptr);
}
