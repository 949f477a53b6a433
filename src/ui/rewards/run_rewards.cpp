/*
 * Builds the pick panels and the flying reward cards, and hands them to the run. The run_picks
 * functions get their panel from one factory, which ties the panel's life to its confirmation;
 * they then add the entries and show it, and a null from the factory ends the call. The
 * component's Offer methods adapt these functions for the rules: they wrap the caller's callback
 * and turn the returned panel into a bool or a ref. A flight is built on the run's flight canvas,
 * loaded, placed and scaled, then passed to SendObjectToMenuBarLoc. The transmutation dialog and
 * the boon picker are kept between calls.
 */
#include "ui/rewards/run_rewards.h"

#include <algorithm>
#include <functional>
#include <string>

#include "campaign/boons/boon_manager.h"
#include "campaign/rewards/reward_consumables.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/roll_table.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/squad.h"
#include "ui/collection/card_companions.h"
#include "ui/rewards/ability_transmutation.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/rewards/shard_picker.h"
#include "ui/rewards/ui_boon_picker.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/gold_card.h"
#include "ui/widgets/ui_card.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Rarity = Artifact::Rarity;

// ---------------------------------------------------------------- the run's pick panels

namespace run_picks {
namespace {

// Entries in an offer of minions, consumables or hero bundles. The ability and artifact draw does
// not use it: ArtifactCollection::Pick3 decides how many come back.
constexpr int PICKS = 3;

// A new panel of the run without the gold alternative; it goes once confirmed. Null (logged)
// without a screen to show it on.
UIBattleWonPick* NewPickPanel(GameManager_Gauntlet& run, const char* what, PickCallback callback) {
  // Tested before anything is created, so a failed call leaves no object behind. The text in what
  // serves the log line alone.
  engine::Transform* parent = run.PickersParent();
  if (!parent) {
    GameLog::Error(std::string("Pick panel (") + what + "): the run has no screen to show it on");
    return nullptr;
  }
  UIBattleWonPick* panel = UIBattleWonPick::Create(parent);
  panel->ToggleGold(false);
  panel->SelectedCallback = std::move(callback);
  // The closure keeps a Ref and tests it, so confirming a panel that is already gone destroys
  // nothing.
  engine::Ref<engine::GameObject> go = panel->gameObject();
  panel->ConfirmedCallback = [go] {
    if (go) engine::Destroy(go.get());
  };
  return panel;
}

}  // namespace

UIBattleWonPick* Pick3(GameManager_Gauntlet& run, bool pickAbilities, Rarity rarity, PickCallback callback,
                       const HeroAsset* specificHero, bool disableOKButton) {
  // Checked before the panel is made: the draw needs the squad, and returning later would leave an
  // empty panel on the screen.
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  if (!squad) {
    GameLog::Error("Pick of three: no squad to draw the offer for");
    return nullptr;
  }
  UIBattleWonPick* panel = NewPickPanel(run, pickAbilities ? "abilities" : "artifacts", std::move(callback));
  if (!panel) return nullptr;
  // Rolled once for the whole offer, so all its cards are drawn for the same rarity rather than
  // each for its own.
  if (rarity == Rarity::None) rarity = RollTable::Rarity();
  // Filled by the draw below with those artifacts of the offer that count as upgraded.
  std::vector<std::shared_ptr<ArtifactAsset>> upgraded;
  const auto offer = ArtifactCollection::Instance().Pick3(upgraded, *squad, run.CurrentNodeProvince(), rarity,
                                                          pickAbilities, 0, nullptr, specificHero);
  panel->SetTitle(pickAbilities ? "Pick3_Title_Ability" : "Pick3_Title_Artifact");
  // The match is by pointer: an entry is marked upgraded when the very same object is in the
  // upgraded list, while an equal copy would not be found.
  for (const auto& artifact : offer)
    panel->Add(artifact, std::find(upgraded.begin(), upgraded.end(), artifact) != upgraded.end(), false);
  panel->Show();
  // Comes after Show, so that whatever state Show gives the button, off is the one that stands.
  if (disableOKButton) panel->ToggleOKButton(false);
  return panel;
}

// Nothing is drawn or rolled here, so no squad is needed. Entries are added in the caller's order,
// none is marked upgraded, and the panel keeps the title it was created with.
UIBattleWonPick* Pick3(GameManager_Gauntlet& run, const std::vector<std::shared_ptr<ArtifactAsset>>& cards,
                       PickCallback callback) {
  UIBattleWonPick* panel = NewPickPanel(run, "the given cards", std::move(callback));
  if (!panel) return nullptr;
  for (const auto& artifact : cards) panel->Add(artifact, false, false);
  panel->Show();
  return panel;
}

UIBattleWonPick* Pick3Challenge(GameManager_Gauntlet& run, const std::vector<std::shared_ptr<ArtifactAsset>>& banes,
                                PickCallback callback) {
  UIBattleWonPick* panel = NewPickPanel(run, "challenges", std::move(callback));
  if (!panel) return nullptr;
  // The bane state is given twice: this flag tells the panel what kind of offer it holds, and the
  // last argument of Add marks the single entry.
  panel->BaneOffer = true;
  for (const auto& bane : banes) panel->Add(bane, false, true);
  panel->SetTitle("Arena_ChooseYourChallenge");
  panel->Show();
  return panel;
}

UIBattleWonPick* Pick3_Minions(GameManager_Gauntlet& run, PickCallback callback) {
  UIBattleWonPick* panel = NewPickPanel(run, "minions", std::move(callback));
  if (!panel) return nullptr;
  const Rarity rarity = RollTable::Rarity();
  ArtifactCollection& catalogue = ArtifactCollection::Instance();
  // Searches all sources of the catalogue. An artifact without an active card is left out, and the
  // rarity compared is the artifact's own, not the card's.
  const auto candidates = catalogue.FindAll(
      [rarity](const ArtifactAsset& a) {
        std::shared_ptr<CardAsset> card = a.ActiveCard.get();
        return card && card->IsMinion && a.Rarity == rarity;
      },
      ArtifactCollection::Source::All);
  // Two or fewer would repeat a card in the offer: the panel then offers none.
  if (candidates.size() > 2) {
    // The draws index the list, so they run from 0 to size - 1: five candidates give three
    // different numbers from 0 to 4, and three candidates give 0, 1 and 2 in some order.
    RandomNoRepeat draw(0, static_cast<int>(candidates.size()));
    for (int i = 0; i < PICKS; ++i)
      panel->Add(ArtifactCollection::Instantiate(*candidates[static_cast<size_t>(draw.Next())]), false, false);
  } else {
    GameLog::Normal("Minion pick: the catalogue has " + std::to_string(candidates.size()) +
                    " minion cards of the rolled rarity; none is offered");
  }
  panel->SetTitle("Pick3_Title_Minion");
  // The panel is shown and returned even without entries, so OfferMinions answers true whenever
  // there was a screen, not only when cards were offered.
  panel->Show();
  return panel;
}

UIBattleWonPick* Pick3_Potions(GameManager_Gauntlet& run, PickCallback callback) {
  UIBattleWonPick* panel = NewPickPanel(run, "consumables", std::move(callback));
  if (!panel) return nullptr;
  const Rarity rarity = RollTable::Rarity();
  const auto candidates = reward_consumables::OfRarity(rarity);
  // Each drawn once: a short list offers what it has rather than one consumable twice.
  const int offered = std::min(PICKS, static_cast<int>(candidates.size()));
  if (offered < PICKS)
    GameLog::Normal("Consumable pick: the content has " + std::to_string(candidates.size()) +
                    " consumables of the rolled rarity; " + std::to_string(offered) + " are offered");
  // With five candidates, offered is 3 and three are drawn; with two, offered is 2 and both appear
  // in drawn order. A single one is added without a draw, and none leaves the panel empty. Clones
  // are added, so the content's own items are not what the player takes.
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

UIBattleWonPick* Pick3_HeroBundle(GameManager_Gauntlet& run, HeroVisual* hero, int numCards, PickCallback callback) {
  UIBattleWonPick* panel = NewPickPanel(run, "hero bundles", std::move(callback));
  if (!panel) return nullptr;
  // The three calls are the same on purpose: which cards a bundle holds is settled by the panel,
  // not here.
  for (int i = 0; i < PICKS; ++i) panel->Add(hero, Rarity::None, true, numCards);
  panel->SetTitle("HeroBundle_ArenaStart_Title");
  panel->Show();
  return panel;
}

}  // namespace run_picks

// ---------------------------------------------------------------- the screens' component

UIRunRewards* UIRunRewards::Of(const GameManager_Gauntlet* run) {
  return run ? run->GetComponent<UIRunRewards>() : nullptr;
}

UIRunRewards* UIRunRewards::AddTo(GameManager_Gauntlet* run) {
  if (!run) return nullptr;
  // Makes a second call harmless: the component already on the object is returned instead of
  // adding another, which would register a second set of screens.
  if (UIRunRewards* screens = Of(run)) return screens;
  return run->gameObject()->AddComponent<UIRunRewards>();
}

// From here on the rules reach these screens through RunRewardScreens. OnDestroy has to undo it,
// or the registration would outlive the component.
void UIRunRewards::Awake() { Register(this, this); }

void UIRunRewards::OnDestroy() { Unregister(this); }

// Looked up on the same object at each call instead of being stored. It is null when the object
// has no run manager, which is why the callers test it.
GameManager_Gauntlet* UIRunRewards::Run() const { return GetComponent<GameManager_Gauntlet>(); }

// True means that a panel was put up, not that something was picked: the pick comes later, and
// with a null callback nobody here is told of it.
bool UIRunRewards::OfferCards(bool abilities, Rarity rarity) {
  GameManager_Gauntlet* run = Run();
  return run && run_picks::Pick3(*run, abilities, rarity, nullptr);
}

bool UIRunRewards::OfferMinions() {
  GameManager_Gauntlet* run = Run();
  return run && run_picks::Pick3_Minions(*run, nullptr);
}

bool UIRunRewards::OfferConsumables() {
  GameManager_Gauntlet* run = Run();
  return run && run_picks::Pick3_Potions(*run, nullptr);
}

bool UIRunRewards::OfferHeroBundles(HeroVisual* hero, int numCards, std::function<void()> taken) {
  GameManager_Gauntlet* run = Run();
  // The rules get no screen type: the wrapper drops the chosen entry and just reports that one was
  // taken. An empty taken is allowed.
  return run && run_picks::Pick3_HeroBundle(*run, hero, numCards, [taken = std::move(taken)](engine::Component*) {
           if (taken) taken();
         });
}

engine::Ref<engine::Component> UIRunRewards::OfferChallenges(const std::vector<std::shared_ptr<ArtifactAsset>>& cards,
                                                             Picked picked) {
  GameManager_Gauntlet* run = Run();
  if (!run) return nullptr;
  return run_picks::Pick3Challenge(*run, cards, [picked = std::move(picked)](engine::Component* entry) {
    // A null entry, or one that is not a card, makes the cast null, and picked is then called with
    // no artifact rather than not at all.
    auto* card = dynamic_cast<UICard*>(entry);
    if (picked) picked(card ? card->ArtifactCard : nullptr);
  });
}

// The run and its screen are needed only while there is no dialog. If the kept dialog has been
// destroyed, its ref tests empty and the next call builds another.
void UIRunRewards::Transmute(bool artifacts) {
  if (!_transmutation) {
    GameManager_Gauntlet* run = Run();
    engine::Transform* parent = run ? run->PickersParent() : nullptr;
    if (!parent) {
      GameLog::Error("Transmutation: the run has no screen to show it on");
      return;
    }
    _transmutation = UIAbilityTransmutation::Create(parent);
  }
  if (UIAbilityTransmutation* t = _transmutation.get()) t->Show(artifacts);
}

UIAbilityTransmutation* UIRunRewards::Transmutation() const { return _transmutation.get(); }

// The null town means that the picker shows no Cancel button and charges nobody when it is done.
void UIRunRewards::UpgradeCards(int count, Rarity upTo) { UIShardPicker::Open(count, upTo, nullptr); }

void UIRunRewards::ShowBoonPicker() {
  if (!_boonPicker) {
    BoonManager* boons = BoonManager::Instance;
    if (!boons) {
      GameLog::Warning("Boon pick: the run has no boon manager");
      return;
    }
    engine::GameObject* popup = engine::GameObject::Create("UIBoonPicker", boons->transform());
    _boonPicker = popup->AddComponent<UIBoonPicker>();
  }
  // Runs at each call, for a picker just made as well as for the kept one.
  if (UIBoonPicker* picker = _boonPicker.get()) picker->Show();
}

// ---------------------------------------------------------------- the cards that fly

namespace {

constexpr const char* FLYING_TAG_NAME = "Flying ";

// A card face for a flight, on the flights' canvas at the world position pos (the canvas's middle
// for the zero position), at the flight's scale, loaded by load, with no portraits and no glow.
GameObject* FlyingCard(Transform* canvas, const ArtifactAsset& artifact, const Vector3& pos,
                       const std::function<void(UICard&)>& load) {
  UICard* card = UICard::Create(canvas, std::string(FLYING_TAG_NAME) + artifact.name);
  // Loading comes before the toggles, so that portraits or glows it may turn on are off when the
  // flight starts.
  load(*card);
  card->ToggleHeroPortraits(false, false, false);
  card->ToggleCardGlows(false);
  // The exact zero vector stands for "no position", so a reward that really appeared at the
  // world's origin also starts from the canvas's middle.
  if (pos == Vector3{}) engine::RectTransform::Of(card->gameObject())->SetAnchoredPosition({0, 0});
  else card->transform()->SetPosition(pos);
  const float s = GameManager_Gauntlet::FLIGHT_CARD_SCALE;
  card->transform()->SetLocalScale({s, s, s});
  // The flight owns the card's scale: the card's own grow-in would fight it.
  card->SetEnabled(false);
  return card->gameObject();
}

// A reward card for a flight on the flights' canvas at pos (the canvas's middle for the zero
// position), at the flight's scale; the flight owns the card's scale.
void PlaceForFlight(engine::Component* card, const std::string& name, const Vector3& pos) {
  // For cards built and loaded by their own factories, where FlyingCard would make a UICard.
  // "Gold" becomes the object name "Flying Gold".
  GameObject* go = card->gameObject();
  go->name = std::string(FLYING_TAG_NAME) + name;
  if (pos == Vector3{}) engine::RectTransform::Of(go)->SetAnchoredPosition({0, 0});
  else go->transform()->SetPosition(pos);
  const float s = GameManager_Gauntlet::FLIGHT_CARD_SCALE;
  go->transform()->SetLocalScale({s, s, s});
  card->SetEnabled(false);
}

}  // namespace

void UIRunRewards::FlyCard(const Vector3& pos, const std::shared_ptr<ArtifactAsset>& artifact, MenuBarLocation to,
                           float extraDelay) {
  GameManager_Gauntlet* run = Run();
  if (!artifact || !run) return;
  // An artifact with an active card flies as that ability card, with the artifact still attached;
  // one without flies as an artifact card. The lambda may capture by reference because FlyingCard
  // calls it before returning.
  GameObject* card = FlyingCard(run->FlightCanvas(), *artifact, pos, [&](UICard& c) {
    if (std::shared_ptr<CardAsset> active = artifact->ActiveCard.get())
      c.Load(active, c.transform()->parent(), false, artifact);
    else c.LoadArtifactAsset(artifact, c.transform()->parent(), false);
  });
  run->SendObjectToMenuBarLoc(card, to, extraDelay);
}

void UIRunRewards::FlySpecial(const Vector3& pos, const std::shared_ptr<ArtifactAsset>& artifact, MenuBarLocation to,
                              bool injury, bool bane) {
  GameManager_Gauntlet* run = Run();
  if (!artifact || !run) return;
  GameObject* card = FlyingCard(run->FlightCanvas(), *artifact, pos, [&](UICard& c) {
    // The injury and bane flags are the last parameters, so those before them must be written out.
    // A parameter added to LoadArtifactAsset ahead of them would shift what the flags mean here.
    c.LoadArtifactAsset(artifact, c.transform()->parent(), false, false, false, false, false, false, false, false,
                        false, nullptr, nullptr, injury, bane);
  });
  run->SendObjectToMenuBarLoc(card, to, 1.0f);
}

void UIRunRewards::FlyConsumable(const Vector3& pos, const std::shared_ptr<GauntletItem>& item, bool upgraded) {
  GameManager_Gauntlet* run = Run();
  if (!item || !run) return;
  // The consumable has its own card class, so the placing and scaling are done here instead of in
  // FlyingCard. Its goal is fixed to the backpack, without extra delay.
  UIGauntletConsumableCard* card = UIGauntletConsumableCard::Create(run->FlightCanvas(), "FlyingPotion " + item->name);
  card->Show(static_cast<int>(item->ConsumableType), item, upgraded, false, false);
  card->ToggleEquipButton(false);
  card->ToggleCardGlows(false);
  card->ShowPreview = false;
  if (pos == Vector3{}) engine::RectTransform::Of(card->gameObject())->SetAnchoredPosition({0, 0});
  else card->transform()->SetPosition(pos);
  const float s = GameManager_Gauntlet::FLIGHT_CARD_SCALE;
  card->transform()->SetLocalScale({s, s, s});
  run->SendObjectToMenuBarLoc(card->gameObject(), MenuBarLocation::Backpack, 0);
}

void UIRunRewards::FlyGold(const Vector3& pos, int amount) {
  GameManager_Gauntlet* run = Run();
  // Returning here also means that no gold is paid, since the payment hangs on the card being
  // loaded. For the same reason a caller that has already added the amount must not fly it with
  // this method.
  if (!run) return;
  // The card pays the amount into the run's gold as it is loaded.
  UIGauntletGoldCard* card = UIGauntletGoldCard::Create(run->FlightCanvas(), "Gold");
  card->Load(amount, Rarity::Common, false, false);
  card->ToggleCardGlows(false);
  PlaceForFlight(card, "Gold", pos);
  run->SendObjectToMenuBarLoc(card->gameObject(), MenuBarLocation::Gold, 0);
}

void UIRunRewards::FlyStones(const Vector3& pos, ComboType combo, int amount) {
  GameManager_Gauntlet* run = Run();
  if (!run) return;
  // Built at the canvas's middle and moved to pos by PlaceForFlight once it is loaded.
  UIProvinceStoneCard* card = UIProvinceStoneCard::Build(run->FlightCanvas(), {0, 0});
  card->Load(combo, amount);
  PlaceForFlight(card, "Stones", pos);
  run->SendObjectToMenuBarLoc(card->gameObject(), MenuBarLocation::Backpack, 0);
}
