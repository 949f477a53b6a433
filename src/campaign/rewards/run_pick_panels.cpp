// The run's pick panels (a pick of three for a story, a quest's reward, the start province's
// bonus or the console) and its transmutation dialog.

#include <algorithm>
#include <string>

#include "campaign/rewards/reward_consumables.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/roll_table.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/squad.h"
#include "ui/rewards/ability_transmutation.h"
#include "ui/rewards/battle_won_pick.h"

using Rarity = Artifact::Rarity;

namespace {

constexpr int PICKS = 3;

// A new panel of the run without the gold alternative; it goes once confirmed. Null (logged)
// without a screen to show it on.
UIBattleWonPick* NewPickPanel(GameManager_Gauntlet& run, const char* what, GameManager_Gauntlet::PickCallback callback) {
  engine::Transform* parent = run.PickersParent();
  if (!parent) {
    GameLog::Error(std::string("Pick panel (") + what + "): the run has no screen to show it on");
    return nullptr;
  }
  UIBattleWonPick* panel = UIBattleWonPick::Create(parent);
  panel->ToggleGold(false);
  panel->SelectedCallback = std::move(callback);
  engine::Ref<engine::GameObject> go = panel->gameObject();
  panel->ConfirmedCallback = [go] {
    if (go) engine::Destroy(go.get());
  };
  return panel;
}

}  // namespace

engine::Transform* GameManager_Gauntlet::PickersParent() const {
  if (Pick3Parent) return Pick3Parent->transform();
  if (RunPopupQueue::On(_popupManager)) return _popupManager->transform();
  return WorldCanvas ? WorldCanvas->transform() : nullptr;
}

UIBattleWonPick* GameManager_Gauntlet::Pick3(bool pickAbilities, Rarity rarity, PickCallback callback,
                                             const HeroAsset* specificHero, bool disableOKButton) {
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  if (!squad) {
    GameLog::Error("Pick of three: no squad to draw the offer for");
    return nullptr;
  }
  UIBattleWonPick* panel = NewPickPanel(*this, pickAbilities ? "abilities" : "artifacts", std::move(callback));
  if (!panel) return nullptr;
  if (rarity == Rarity::None) rarity = RollTable::Rarity();
  std::vector<std::shared_ptr<ArtifactAsset>> upgraded;
  const auto offer = ArtifactCollection::Instance().Pick3(upgraded, *squad, CurrentNodeProvince(), rarity, pickAbilities, 0,
                                                          nullptr, specificHero);
  panel->SetTitle(pickAbilities ? "Pick3_Title_Ability" : "Pick3_Title_Artifact");
  for (const auto& artifact : offer)
    panel->Add(artifact, std::find(upgraded.begin(), upgraded.end(), artifact) != upgraded.end(), false);
  panel->Show();
  if (disableOKButton) panel->ToggleOKButton(false);
  return panel;
}

UIBattleWonPick* GameManager_Gauntlet::Pick3(const std::vector<std::shared_ptr<ArtifactAsset>>& cards, PickCallback callback) {
  UIBattleWonPick* panel = NewPickPanel(*this, "the given cards", std::move(callback));
  if (!panel) return nullptr;
  for (const auto& artifact : cards) panel->Add(artifact, false, false);
  panel->Show();
  return panel;
}

UIBattleWonPick* GameManager_Gauntlet::Pick3Challenge(const std::vector<std::shared_ptr<ArtifactAsset>>& banes,
                                                      PickCallback callback) {
  UIBattleWonPick* panel = NewPickPanel(*this, "challenges", std::move(callback));
  if (!panel) return nullptr;
  panel->BaneOffer = true;
  for (const auto& bane : banes) panel->Add(bane, false, true);
  panel->SetTitle("Arena_ChooseYourChallenge");
  panel->Show();
  return panel;
}

UIBattleWonPick* GameManager_Gauntlet::Pick3_Minions(PickCallback callback) {
  UIBattleWonPick* panel = NewPickPanel(*this, "minions", std::move(callback));
  if (!panel) return nullptr;
  const Rarity rarity = RollTable::Rarity();
  ArtifactCollection& catalogue = ArtifactCollection::Instance();
  const auto candidates = catalogue.FindAll(
      [rarity](const ArtifactAsset& a) {
        std::shared_ptr<CardAsset> card = a.ActiveCard.get();
        return card && card->IsMinion && a.Rarity == rarity;
      },
      ArtifactCollection::Source::All);
  // Two or fewer would repeat a card in the offer: the panel then offers none.
  if (candidates.size() > 2) {
    RandomNoRepeat draw(0, static_cast<int>(candidates.size()));
    for (int i = 0; i < PICKS; ++i)
      panel->Add(ArtifactCollection::Instantiate(*candidates[static_cast<size_t>(draw.Next())]), false, false);
  } else {
    GameLog::Normal("Minion pick: the catalogue has " + std::to_string(candidates.size()) + " minion cards of the rolled rarity; none is offered");
  }
  panel->SetTitle("Pick3_Title_Minion");
  panel->Show();
  return panel;
}

UIBattleWonPick* GameManager_Gauntlet::Pick3_Potions(PickCallback callback) {
  UIBattleWonPick* panel = NewPickPanel(*this, "consumables", std::move(callback));
  if (!panel) return nullptr;
  const Rarity rarity = RollTable::Rarity();
  const auto candidates = reward_consumables::OfRarity(rarity);
  // Each drawn once: a short list offers what it has rather than one consumable twice.
  const int offered = std::min(PICKS, static_cast<int>(candidates.size()));
  if (offered < PICKS)
    GameLog::Normal("Consumable pick: the content has " + std::to_string(candidates.size()) +
                    " consumables of the rolled rarity; " + std::to_string(offered) + " are offered");
  if (candidates.size() >= 2) {
    RandomNoRepeat draw(0, static_cast<int>(candidates.size()));
    for (int i = 0; i < offered; ++i) panel->Add(candidates[static_cast<size_t>(draw.Next())]->Clone());
  } else if (offered == 1) {
    panel->Add(candidates.front()->Clone());
  }
  panel->SetTitle("Pick3_Title_Item");
  panel->Show();
  return panel;
}

UIBattleWonPick* GameManager_Gauntlet::Pick3_HeroBundle(HeroVisual* hero, int numCards, PickCallback callback) {
  UIBattleWonPick* panel = NewPickPanel(*this, "hero bundles", std::move(callback));
  if (!panel) return nullptr;
  for (int i = 0; i < PICKS; ++i) panel->Add(hero, Rarity::None, true, numCards);
  panel->SetTitle("HeroBundle_ArenaStart_Title");
  panel->Show();
  return panel;
}

namespace {

UIAbilityTransmutation* TransmutationOf(GameManager_Gauntlet& run, engine::Ref<UIAbilityTransmutation>& kept) {
  if (UIAbilityTransmutation* t = kept.get()) return t;
  engine::Transform* parent = run.PickersParent();
  if (!parent) {
    GameLog::Error("Transmutation: the run has no screen to show it on");
    return nullptr;
  }
  kept = UIAbilityTransmutation::Create(parent);
  return kept.get();
}

}  // namespace

void GameManager_Gauntlet::TransmuteAbility() {
  if (UIAbilityTransmutation* t = TransmutationOf(*this, _transmutation)) t->Show(false);
}

void GameManager_Gauntlet::TransmuteArtifact() {
  if (UIAbilityTransmutation* t = TransmutationOf(*this, _transmutation)) t->Show(true);
}

UIAbilityTransmutation* GameManager_Gauntlet::Transmutation() const { return _transmutation.get(); }
