/*
 * Brings a run to the point where it can be played, either new or from the save in the current
 * slot. RunStartCO first lays down new-run values through CommonPreparation; a restore then writes
 * the saved ones over them in two passes, a frame apart. The first pass covers balances, team
 * effects, hero health and consumables, the second equipment and artifacts, plus quests in a
 * campaign. The passes share one RunSaveRecord, and _loading stays set from before the first of
 * them until RestoreCommonTail clears it.
 */
#include "campaign/run/run_start.h"

#include <algorithm>
#include <exception>

#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/arena/gauntlet_arena.h"
#include "campaign/core/boss_behaviour.h"
#include "campaign/core/difficulty.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/core/team_effects.h"
#include "campaign/core/xp_manager.h"
#include "campaign/items/inventory.h"
#include "campaign/map/corruption_manager.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/shard_fall_schedule.h"
#include "campaign/map/world_map.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/guarded_call.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_rewards.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"
#include "persistence/arena_save_game.h"
#include "persistence/artifact_collection.h"
#include "persistence/run_history.h"
#include "persistence/save_game.h"
#include "persistence/squad.h"

namespace {

// The position in this list ties a hero to its saved values: index i here is index i in Health,
// UnlockedSlots and EquipedArtifacts. Entries can be null, so callers test them. Without a
// manager, a local player or heroes the list is empty and loops over it do nothing.
std::vector<HeroVisual*> LocalHeroes(GameManager* gm) {
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->heroes) return {};
  return local->heroes->List();
}

// Takes the same index as LocalHeroes. An index past the last deck gives null, so asking for deck
// 2 of a party of two does not read beyond the list.
HeroDeck* DeckOf(GameManager* gm, size_t index) {
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->decks || index >= local->decks->List().size()) return nullptr;
  return local->decks->List()[index];
}

// These five values are also listed in kSchools in RestoreCampaignFirst; the two lists have to
// change together.
bool IsSchool(ComboType t) {
  return t == ComboType::Arcana || t == ComboType::Elemental || t == ComboType::Light || t == ComboType::Nature ||
         t == ComboType::Void;
}

// Compares by ID, so a clone counts as the same card. Two null cards do not match, which keeps a
// hero without an ultimate from passing as a card's owner.
bool SameCard(const std::shared_ptr<CardAsset>& a, const std::shared_ptr<CardAsset>& b) {
  return a && b && a->ID == b->ID;
}

}  // namespace

engine::Routine GameManager_Gauntlet::RunStartCO() {
  co_await engine::EndOfFrame{};
  // Runs on both paths and before any restore, since it resets gold, fragments and unlocked slots;
  // called later it would wipe what the save brought back.
  CommonPreparation();

  const bool arena = Settings::GameMode == GameModeID::Arena;
  // Held by the coroutine itself, so the record stays alive across the waits between the two
  // restore passes. Null from here on means a new run.
  std::shared_ptr<const RunSaveRecord> save;
  if (Settings::LoadSavedGame) {
    // A save that cannot be read has been reported (and kept aside) by its store.
    if (arena) {
      if (auto stored = ArenaSaveGame::Get(Settings::CurrentSaveSlot); stored->Exists())
        save = stored->ToRunSaveRecord();
    } else {
      if (auto stored = SaveGame::Get(Settings::CurrentSaveSlot); stored->Exists()) save = stored->ToRunSaveRecord();
    }
    if (!save)
      GameLog::Error(std::string("Run start - there is no ") + (arena ? "Arena" : "campaign") + " save in slot " +
                     std::to_string(static_cast<int>(Settings::CurrentSaveSlot) + 1) + "; a new run starts instead");
  }

  if (!save) {
    // A new run forgets which artifacts were used; a restore gets that list from the save in
    // RestoreSecondPart instead.
    ArtifactCollection::Instance().ClearUsedList();
    co_await engine::Seconds{1.0f};
  } else if (arena && save->GameOver) {
    // An Arena run that has ended restores nothing but still closes its restore.
    _loading = true;
    RestoreCommonTail();
    co_await engine::Seconds{1.0f};
  } else {
    _loading = true;
    if (arena) RestoreArenaFirst(*save);
    else RestoreCampaignFirst(*save);
    co_await engine::NextFrame{};
    if (arena) RestoreArenaSecond(*save);
    else RestoreCampaignSecond(*save);
    co_await engine::Seconds{1.0f};
    // The clock goes straight into the field: a restored clock is no move, so nothing that
    // reacts to moves hears of it.
    _turns = std::clamp(save->Turns, 0, std::max(0, MaxTurns));
    co_await engine::Seconds{0.2f};
    // An Arena run resumes at time 0 of the day whatever its record says; a campaign takes both
    // values from the save.
    if (arena) SetDaytime(0, true);
    else SetDaytime(save->DayTime, save->IsDay);
    // Comes after the clock and the daytime, because it redraws the turns text and ends the
    // loading state.
    RestoreCommonTail();
    co_await engine::Seconds{1.0f};
  }

  // The backpack builds its contents off-screen once, so it opens at once later.
  if (_backpack) {
    // Moved away before it is activated, so it is not seen while it builds.
    _backpack->transform()->SetLocalPosition(engine::Vector3{0, 10000, 0});
    _backpack->SetActive(true);
  }
  co_await engine::Seconds{2.0f};
  // Tested again because other code had two seconds to run. It is hidden before it moves back, or
  // it would show for a moment at its normal place.
  if (_backpack) {
    _backpack->SetActive(false);
    _backpack->transform()->SetLocalPosition(engine::Vector3{0, 0, 0});
  }
  MenuBarRefresh("ToggleQuestButton", &RunMenuBar::ToggleQuestButton, true);
  RunHistory::Instance().Start(Settings::RunID);
  co_await engine::Seconds{1.0f};
  // Set last, so a save made under this flag holds the whole run and not a half-restored one.
  CanSave = true;
}

// Also adds the components that the restore looks up later: without a CorruptionManager on the
// object, RestoreCampaignFirst would drop the saved milestone.
void GameManager_Gauntlet::CommonPreparation() {
  const std::vector<HeroVisual*> heroes = LocalHeroes(_gm);
  for (HeroVisual* hero : heroes)
    if (hero) _savedHeroPositions[hero] = -1;
  // The test keeps a component that is already on the object from being added twice.
  if (!GetComponent<CorruptionManager>()) gameObject()->AddComponent<CorruptionManager>();
  if (!GetComponent<ShardFallSchedule>()) gameObject()->AddComponent<ShardFallSchedule>();
  SetCanvasRatios();
  for (HeroVisual* hero : heroes)
    if (hero) _unlockedSlots[hero] = UnlockAbilitiySlots::None;
  auto economy = EconomyAsset::Get();
  SetTotalGold(economy ? economy->STARTING_GOLD : 0);
  SetFragments(0);
  MenuBarRefresh("UpdateTurnsText", &RunMenuBar::UpdateTurnsText);
  MenuBarRefresh("UpdateThreatBar", &RunMenuBar::UpdateThreatBar);
  if (Settings::GameMode == GameModeID::Arena && !GetComponent<GauntletArena>())
    gameObject()->AddComponent<GauntletArena>();
  // A boss whose content cannot fight as its behaviour says is named now, file and field, not
  // first at its battle.
  std::vector<std::shared_ptr<GauntletStage>> stages;
  // Without a world map the list stays empty, and CheckBosses gets no stage to look at.
  if (UIGauntletWorldMap* world = WorldMapController())
    for (UIGauntletProvince* province : world->AllProvinces())
      if (province) stages.push_back(GauntletStage::ForProvince(province->Map()));
  BossBehaviour::CheckBosses(stages);
}

void GameManager_Gauntlet::RestoreGoldAndPotions(const RunSaveRecord& save) {
  // A restored balance is no gain: the wealth boon's bonus must not be paid on it again.
  _wealthPays = false;
  SetTotalGold(save.Gold);
  _wealthPays = true;
  // Essence is restored from the record's Shards field. The consumables themselves come back in
  // RestoreFragmentsTimeAndPotions.
  SetEssence(save.Shards);
}

void GameManager_Gauntlet::RestoreHeroHealth(const RunSaveRecord& save) {
  // The pointer tables let one loop fill the numbered fields: index 0 is Hero1, index 2 is Hero3.
  int* current[] = {&Hero1CurrentHealth, &Hero2CurrentHealth, &Hero3CurrentHealth};
  int* wounded[] = {&Hero1WoundedHealth, &Hero2WoundedHealth, &Hero3WoundedHealth};
  const std::vector<HeroVisual*> heroes = LocalHeroes(_gm);
  for (size_t i = 0; i < 3; ++i) {
    *current[i] = save.Health[i];
    *wounded[i] = save.WoundedHealth[i];
    // The run's own fields are filled for all three places, but only a place with a hero goes
    // further. In a party of two, i = 2 writes the Hero3 fields and stops here.
    HeroVisual* hero = i < heroes.size() ? heroes[i] : nullptr;
    if (!hero) continue;
    // The wounded health goes back into the hero's health history, or the next battle would
    // forget the wounds the run carried.
    try {
      // The leading :: names the global type, which shares its name with the hero's accessor.
      if (::HealthHistory* history = hero->HealthHistory()) history->SetWoundedHealth(save.WoundedHealth[i]);
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
    // Outside the try block, so a hero whose history threw a standard exception still gets its
    // saved health, and the loop goes on to the next hero.
    hero->SetHealth(save.Health[i]);
  }
}

void GameManager_Gauntlet::RestoreFragmentsTimeAndPotions(const RunSaveRecord& save) {
  // Written straight to the field with a floor of 0, so the event has to be raised by hand. It
  // carries the balance twice, for example 40 and 40, so listeners learn the number without seeing
  // a gain.
  _fragments = std::max(0, save.Fragments);
  EventFragmentsChanged::Trigger(this, EventFragmentsChanged(_fragments, _fragments));
  GameTime = save.RunSeconds;
  // The owned consumables come back unequipped, each a copy of its kind; a kind the content no
  // longer ships is skipped with a word.
  UIGauntletInventory* consumables = UIGauntletInventory::Of(this);
  if (!consumables) return;
  for (const SavedPotion& potion : save.BackpackPotions) {
    std::shared_ptr<GauntletItem> kind = GauntletItem::Template(potion.ConsumableType);
    if (!kind) {
      GameLog::Warning("Saved consumable of type " + std::to_string(potion.ConsumableType) +
                       " is not in the game; it is not restored");
      continue;
    }
    // Two potions of one type must be two objects, because RestoreEquippedPotions tells copies
    // apart by pointer.
    consumables->Add(kind->Clone(), false);
  }
  // The marks for new potions travel as type numbers, not as the copies added above.
  std::vector<int> fresh;
  for (const SavedPotion& potion : save.BackpackNewPotions) fresh.push_back(potion.ConsumableType);
  consumables->SetNewPotions(fresh);
}

void GameManager_Gauntlet::RestoreCampaignFirst(const RunSaveRecord& save) {
  Settings::Difficulty = save.Difficulty;
  // The ranks are handed over before Change, so they are in place when the level is applied again.
  // With no current level there is nothing to correct.
  if (DifficultyManager* difficulty = GetComponent<DifficultyManager>()) {
    // The level comes back with the bane ranks its run was saved with; a save without its banes
    // gets the level's own.
    difficulty->KeepRanks(save.Banes ? RanksOf(*save.Banes) : BaneRanks{});
    // A level chosen before the save was read is the wrong one.
    if (difficulty->Current()) difficulty->Change(save.Difficulty);
  }
  RestoreGoldAndPotions(save);
  SetBossStones(save.BossStones);
  SetHearts(static_cast<float>(save.Hearts));
  XPManager::Instance().Add(XPSource::SaveLoaded, nullptr, save.RunXP);
  const std::vector<HeroVisual*> heroes = LocalHeroes(_gm);
  // A saved number outside 0 to 3 is pulled to the nearer end before the cast, so 7 becomes 3 and
  // -1 becomes 0.
  for (size_t i = 0; i < heroes.size() && i < 3; ++i)
    if (heroes[i])
      _unlockedSlots[heroes[i]] = static_cast<UnlockAbilitiySlots>(std::clamp(save.UnlockedSlots[i], 0, 3));
  // Has to precede the Blessing_of_Vaviru test below, which asks these same effects; run later,
  // the blessing would be missed and its health not added.
  if (GauntletTeamEffects* effects = TeamEffects.get()) effects->Deserialize(save.TeamEffectsJSON);
  SetEssenceCommon(save.EssenceCommon);
  SetEssenceRare(save.EssenceRare);
  SetEssenceEpic(save.EssenceEpic);
  SetAct1SuperEliteID(save.ActSuperEliteID[0]);
  SetAct2SuperEliteID(save.ActSuperEliteID[1]);
  SetAct3SuperEliteID(save.ActSuperEliteID[2]);
  SetAct4SuperEliteID(save.ActSuperEliteID[3]);
  Hero1ShrinesUsesLeft = save.ShrinesUsesLeft[0];
  Hero2ShrinesUsesLeft = save.ShrinesUsesLeft[1];
  Hero3ShrinesUsesLeft = save.ShrinesUsesLeft[2];
  // A saved value that is not one of the five schools falls back to Arcana.
  _vekorsPrimaryType = IsSchool(save.VekorsPrimaryType) ? save.VekorsPrimaryType : ComboType::Arcana;
  // The secondary type must be a school and differ from the primary; otherwise one of the other
  // four is drawn. With Light saved for both, others holds Arcana, Elemental, Nature and Void, and
  // Range(0, 4) gives an index from 0 to 3.
  if (IsSchool(save.VekorsSecondaryType) && save.VekorsSecondaryType != _vekorsPrimaryType) {
    _vekorsSecondaryType = save.VekorsSecondaryType;
  } else {
    static constexpr ComboType kSchools[] = {ComboType::Arcana, ComboType::Elemental, ComboType::Light,
                                             ComboType::Nature, ComboType::Void};
    std::vector<ComboType> others;
    for (ComboType t : kSchools)
      if (t != _vekorsPrimaryType) others.push_back(t);
    _vekorsSecondaryType = others[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];
  }
  if (CorruptionManager* corruption = GetComponent<CorruptionManager>())
    corruption->NextCorruptedNodeMilestone = save.NextCorruptedNodeMilestone;
  ExtraBossHealth = save.ExtraBossHealth;
  SetTeleportCharges(save.TeleportCharges);
  SetCataclysmDamage(save.CataclysmDamage);
  SetCompletedShardBattles(save.CompletedShardBattles);
  SetCampCharges(save.CampCharges);
  if (Player* local = _gm ? _gm->LocalPlayer() : nullptr) {
    local->SetStartingAP(save.StartingAP);
    local->SetRefreshAP(save.RefreshAP);
  }
  // The ten points are added, not set, so this step may run once per restore; a second run would
  // make them twenty.
  if (TeamEffects && TeamEffects->Has(BlessingID::Blessing_of_Vaviru))
    for (HeroVisual* hero : heroes)
      if (hero && hero->Effects()) {
        hero->Effects()->HealthFlat += 10;
        // A passing state: RestoreHeroHealth runs next and sets the saved health, so a hero saved
        // at 35 is set to 35 and not left full.
        hero->SetHealth(hero->MaxHealth());
      }
  RestoreHeroHealth(save);
  RestoreFragmentsTimeAndPotions(save);
}

// Takes just the part of the record that an Arena run resumes. Difficulty, unlocked slots, the
// Vekors types and the corruption milestone are not read from it here.
void GameManager_Gauntlet::RestoreArenaFirst(const RunSaveRecord& save) {
  RestoreGoldAndPotions(save);
  XPManager::Instance().Add(XPSource::SaveLoaded, nullptr, save.RunXP);
  if (GauntletTeamEffects* effects = TeamEffects.get()) effects->Deserialize(save.TeamEffectsJSON);
  if (Player* local = _gm ? _gm->LocalPlayer() : nullptr) {
    local->SetStartingAP(save.StartingAP);
    local->SetRefreshAP(save.RefreshAP);
  }
  RestoreHeroHealth(save);
  RestoreFragmentsTimeAndPotions(save);
}

// Needs the consumables that RestoreFragmentsTimeAndPotions added in the first pass. With two
// owned copies of a type and three saved slots naming it, the first two slots take one copy apiece
// and the third finds none and stays empty.
void GameManager_Gauntlet::RestoreEquippedPotions(const RunSaveRecord& save) {
  // Each equipped potion takes the first owned copy of its type that no quick slot holds yet, so
  // one copy never fills two slots.
  UIGauntletInventory* consumables = UIGauntletInventory::Of(this);
  if (!consumables) return;
  RunBackpackScreen* backpack = RunBackpackScreen::Current();
  for (const SavedPotion& equipped : save.EquipedPotions) {
    const auto& owned = consumables->BackpackConsumables();
    auto it = std::find_if(owned.begin(), owned.end(), [&](const std::shared_ptr<GauntletItem>& p) {
      return static_cast<int>(p->ConsumableType) == equipped.ConsumableType && !consumables->IsEquipped(p.get());
    });
    if (it == owned.end()) continue;
    // Keeps its own pointer, because equipping may change the list that the iterator points into.
    const std::shared_ptr<GauntletItem> copy = *it;
    if (backpack) backpack->AssignPotion(copy);
    else consumables->Equip(copy);
  }
}

// Walks the backpack and opens up owner-only cards whose owner is neither among the battle heroes
// nor in the current squad. With byUltimateID set, which the campaign does, a battle hero's
// ultimate or its plus form also proves ownership, matched by card ID.
void GameManager_Gauntlet::FreeOwnerOnlyCards(bool byUltimateID) {
  const std::vector<HeroVisual*> heroes = LocalHeroes(_gm);
  std::vector<std::shared_ptr<HeroAsset>> squadHeroes;
  if (std::shared_ptr<Squad> team = Settings::CurrentTeam())
    for (Squad::Hero* slot : team->Heroes())
      if (slot->Asset) squadHeroes.push_back(slot->Asset);
  for (const auto& item : BackpackArtifacts) {
    if (!item) continue;
    std::shared_ptr<CardAsset> card = item->ActiveCard.get();
    if (!card || !card->OwnerHeroOnly) continue;
    bool owned = false;
    for (HeroVisual* hero : heroes) {
      if (!hero || !hero->heroAsset) continue;
      HeroAsset& asset = *hero->heroAsset;
      if (asset.HeroCards.Has(*card)) owned = true;
      if (byUltimateID && (SameCard(card, asset.Ultimate()) || SameCard(card, asset.UltimatePlus()))) owned = true;
    }
    if (owned) continue;
    for (const auto& asset : squadHeroes)
      if (asset->HeroCards.Has(*card)) owned = true;
    if (owned) continue;
    // The card's owner is not in the party: any hero may use it from now on.
    auto free = card->Clone();
    // The edits go to the clone, so whoever else holds the original card keeps its owner rule.
    free->OwnerHeroOnly = false;
    free->heroClass = HeroClass::None;
    // The item carries a class of its own beside the card's, so both are cleared.
    item->Class = HeroClass::None;
    item->ActiveCard.Set(free);
  }
}

// Boons are activated straight from the record, since they are not looked up in the backpack.
// Other items are matched by ID with a backpack entry, so the hero and the backpack share one
// object.
void GameManager_Gauntlet::RestoreEquippedArtifacts(const RunSaveRecord& save) {
  const std::vector<HeroVisual*> heroes = LocalHeroes(_gm);
  // An equipped heirloom is also its squad hero's heirloom.
  const std::shared_ptr<Squad> team = Settings::CurrentTeam();
  // Holds the items taken so far, so one copy cannot serve two heroes. If A and A2 share an ID and
  // the backpack is A, B, A2, two heroes saved with that ID get A and then A2, and the list ends
  // as B, A, A2.
  std::vector<std::shared_ptr<ArtifactAsset>> equipped;
  for (size_t i = 0; i < 3; ++i) {
    HeroVisual* hero = i < heroes.size() ? heroes[i] : nullptr;
    HeroDeck* deck = DeckOf(_gm, i);
    HeroArtifacts* artifacts = hero ? hero->GetComponent<HeroArtifacts>() : nullptr;
    for (const auto& saved : save.EquipedArtifacts[i]) {
      if (!saved) continue;
      if (saved->Rarity == Artifact::Rarity::Boon) {
        if (artifacts) artifacts->Activate(saved);
        if (deck) deck->AddArtifact(saved, -1);
        continue;
      }
      auto it = std::find_if(BackpackArtifacts.begin(), BackpackArtifacts.end(),
                             [&](const std::shared_ptr<ArtifactAsset>& a) { return a && a->ID == saved->ID; });
      if (it == BackpackArtifacts.end()) {
        GameLog::Warning("Restore - equipped item " + saved->ID + " is not in the backpack any more; skipped");
        continue;
      }
      // Copied out first, because the erase invalidates the iterator.
      std::shared_ptr<ArtifactAsset> found = *it;
      BackpackArtifacts.erase(it);
      if (artifacts) artifacts->Activate(found);
      if (deck) deck->AddArtifact(found, -1);
      equipped.push_back(found);
      if (found->Rarity == Artifact::Rarity::Heirloom)
        if (Squad::Hero* slot = team ? team->Slot(static_cast<int>(i)) : nullptr) slot->Heirloom = found;
    }
  }
  // Equipped items belong in the backpack list too; without this step they would vanish from it.
  BackpackArtifacts.insert(BackpackArtifacts.end(), equipped.begin(), equipped.end());
}

// The order matters: the backpack has to be filled before owner-only cards are freed, and both
// have to be done before artifacts are equipped from it.
void GameManager_Gauntlet::RestoreSecondPart(const RunSaveRecord& save, bool arena) {
  RestoreEquippedPotions(save);
  ArtifactCollection::Instance().SetUsedArtifactIDs(save.UsedArtifactIDList);
  for (const auto& item : save.BackpackAritfacts)
    if (item) BackpackArtifacts.push_back(item);
  // The items about to be equipped are still in the backpack list here, so Activate and
  // AddArtifact later get them with their cards already freed.
  FreeOwnerOnlyCards(!arena);
  RestoreEquippedArtifacts(save);
  NewArtifacts.clear();
  for (const auto& item : save.BackpackNewAritfacts)
    if (item) NewArtifacts.push_back(item);
}

void GameManager_Gauntlet::RestoreCampaignSecond(const RunSaveRecord& save) {
  RestoreSecondPart(save, false);
  for (const std::string& json : save.QuestJSON) {
    if (json.empty()) continue;
    // FromJSON names what it could not read; the quest is then skipped.
    std::shared_ptr<QuestAsset> quest = QuestAsset::FromJSON(json);
    if (!quest) continue;
    // A quest a map node already continued is not continued a second time.
    if (QuestCollection::Instance().ActiveWithID(quest->ID)) continue;
    quest->Continue(nullptr);
  }
}

// Passing true turns off the ownership match by ultimate; no quests are continued here.
void GameManager_Gauntlet::RestoreArenaSecond(const RunSaveRecord& save) { RestoreSecondPart(save, true); }

// Also runs for an Arena run that has ended, where no restore pass came before it, so it must not
// count on restored values.
void GameManager_Gauntlet::RestoreCommonTail() {
  MenuBarRefresh("UpdateTurnsText", &RunMenuBar::UpdateTurnsText);
  MenuBarRefresh("UpdateThreatBar", &RunMenuBar::UpdateThreatBar);
  MenuBarRefresh("UpdateDifficulty", &RunMenuBar::UpdateDifficulty);
  MenuBarRefresh("UpdateFastTravelButton", &RunMenuBar::UpdateFastTravelButton);
  SwitchToMapAmbientLight();
  // Refreshing through the first matching node is enough: the loop stops there, so the labels are
  // refreshed at most once.
  bool shards = false;
  try {
    if (UIGauntletWorldMap* world = WorldMapController())
      for (UIGauntletNode* node : world->AllNodes())
        if (node->NodeType() == GauntletNodeType::WorldEvent_SuperElite ||
            node->NodeType() == GauntletNodeType::ShardEvent) {
          node->RefreshShardNodeLabels();
          shards = true;
          break;
        }
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  // Also logged when there is no world map, or when the search failed before it found a node.
  if (!shards) GameLog::Normal("No Shards on Map");
  // Reached even after a standard exception in the search above, so a failed label refresh does
  // not leave the run loading.
  _loading = false;
}
