/*
 * Chooses the battle to fight next, clears both boards and loads the chosen wave of enemies onto
 * the enemy side. The choice is kept as the current battle of `_currentStage`: SetNextBattle or
 * SetSpecificBattle puts it there, and LoadWave, the pregame and the battle start read it back
 * through GetCurrentBattle. LoadWave works in a fixed order: boards and hands are emptied, then
 * lanes are filled from assets, then marks and decks are adjusted, then difficulty and mutations
 * act, and healing comes last. Node type, objective and province come from the current map node,
 * or from `_mapFreeBattle` when there is none. PrepareBattle follows once a wave is loaded.
 */
#include "campaign/battle/battle_setup.h"

#include <algorithm>
#include <array>
#include <exception>

#include "battle/battle_objectives.h"
#include "battle/game_manager.h"
#include "battle/hand.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/core/difficulty.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_events.h"
#include "campaign/map/world_map.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/random.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/roll_table.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/settings/settings.h"
#include "foundation/types/combat_types.h"
#include "persistence/hero_collection.h"
#include "status/random_enemy_mutations.h"

// ---- the sides' line-ups ----

namespace {

// A missing side gives three null entries, not an empty list, so loops over the result still run
// three times and must test each pointer.
std::vector<HeroVisual*> HeroesOf(Player* side) {
  if (!side || !side->heroes) return {nullptr, nullptr, nullptr};
  return side->heroes->List();
}

// Unlike HeroesOf, a missing side or board gives an empty list here, so callers compare their
// index with its size before using it.
std::vector<BoardSlot*> HeroSlotsOf(Player* side) {
  if (!side || !side->Board) return {};
  return side->Board->HeroPositions();
}

std::vector<HeroDeck*> DecksOf(Player* side) {
  if (!side || !side->decks) return {};
  return side->decks->List();
}

// Every minion standing on one of the side's slots loses its statuses and dies, with the
// battle-wide character as the source.
void RemoveMinions(Player* side) {
  if (!side || !side->Board) return;
  for (BoardSlot* slot : side->Board->AllPositions()) {
    if (!slot) continue;
    // Heroes stand on these slots too; the cast lets them through untouched, and only minions are
    // removed.
    auto* minion = dynamic_cast<Minion*>(slot->Character());
    if (!minion) continue;
    // The statuses go first, so the minion has none left on it when it dies.
    if (minion->Effects) minion->Effects->RemoveAllStatuses();
    minion->Die(0);
  }
}

// Puts the hero back into the slot as its child at the slot's origin.
void PlaceHero(HeroVisual* hero, BoardSlot* slot, bool active) {
  if (!hero || !slot) return;
  // The slot's record and the transform parent are two separate links to the same hero and have to
  // be changed together. Without the reset of the local position, the hero would keep its old
  // offset under the new parent.
  slot->SetItem(hero->gameObject());
  hero->transform()->SetParent(slot->transform(), false);
  hero->transform()->SetLocalPosition(engine::Vector3{0, 0, 0});
  hero->gameObject()->SetActive(active);
  if (hero->handVis) hero->handVis->StandUnderHero();
}

// Empties a side's hands and decks: the card objects of each hand row destroyed, the heroes'
// card lists and hand rows emptied, every hand's list cleared and every deck cleared.
void ClearHandsAndDecks(Player* side) {
  if (!side) return;
  for (HeroVisual* hero : HeroesOf(side)) {
    if (!hero) continue;
    // The loop walks a copy of the row, so a change to `CardsInHand` while cards are being
    // destroyed cannot invalidate the iteration. The row itself is emptied only afterwards, by
    // RemoveAllCards, because the copy needs its pointers first.
    if (hero->handVis)
      for (engine::GameObject* card : std::vector<engine::GameObject*>(hero->handVis->CardsInHand))
        if (card) engine::Destroy(card);
    hero->heroCards.clear();
    if (hero->handVis) hero->handVis->RemoveAllCards();
  }
  if (side->hand)
    for (HeroHand* hand : side->hand->List())
      if (hand) hand->Cards().clear();
  for (HeroDeck* deck : DecksOf(side))
    if (deck) deck->Clear();
}

// The upgraded form of a card; a card without one stays as it is, so a wave whose cards lack an
// upgrade still fights with its plain deck.
std::shared_ptr<CardAsset> UpgradedOrPlain(const std::shared_ptr<CardAsset>& card) {
  // A null card gives null, which the callers test for before adding anything to a deck.
  if (!card) return nullptr;
  if (auto upgraded = card->Upgrade()) return upgraded;
  GameLog::Warning("LoadWave - " + card->name + " has no upgrade; the plain card is kept");
  return card;
}

// This set contains every type that IsSuperEliteNode and IsHeroNode accept. LoadWave relies on
// that: its special cases for the middle lane sit inside the elite branch, so a type added to
// either of those two must be added here as well.
bool IsEliteNode(GauntletNodeType t) {
  return t == GauntletNodeType::MonsterElite || t == GauntletNodeType::HeroBattle ||
         t == GauntletNodeType::MonsterSuperElite || t == GauntletNodeType::Event_HeroQuest ||
         t == GauntletNodeType::WorldEvent_SuperElite;
}

bool IsSuperEliteNode(GauntletNodeType t) {
  return t == GauntletNodeType::MonsterSuperElite || t == GauntletNodeType::WorldEvent_SuperElite;
}

bool IsHeroNode(GauntletNodeType t) {
  return t == GauntletNodeType::HeroBattle || t == GauntletNodeType::Event_HeroQuest;
}

// Collects the asset's monster cards marked Elite, in their listed order and without upgrading
// them. Entries whose card does not resolve are skipped, and a null asset gives an empty list.
std::vector<std::shared_ptr<CardAsset>> EliteCards(const HeroAsset* asset) {
  std::vector<std::shared_ptr<CardAsset>> out;
  if (!asset) return out;
  for (const auto& entry : asset->MonsterCards)
    if (entry.Type == MonsterCardType::Elite)
      if (auto card = entry.Card.get()) out.push_back(card);
  return out;
}

}  // namespace

// Without a battle manager this is three null pointers, so callers check each hero before use.
std::vector<HeroVisual*> GameManager_Gauntlet::AllyHeroes() const {
  return HeroesOf(_gm ? _gm->LocalPlayer() : nullptr);
}
std::vector<HeroVisual*> GameManager_Gauntlet::EnemyHeroes() const {
  return HeroesOf(_gm ? _gm->RemotePlayer() : nullptr);
}
std::vector<BoardSlot*> GameManager_Gauntlet::AllyBoardSlots() const {
  return HeroSlotsOf(_gm ? _gm->LocalPlayer() : nullptr);
}
std::vector<BoardSlot*> GameManager_Gauntlet::EnemyBoardSlots() const {
  return HeroSlotsOf(_gm ? _gm->RemotePlayer() : nullptr);
}

// ---- the stage and the choice of a battle ----

void GameManager_Gauntlet::SetNextStage(std::shared_ptr<GauntletStage> stage) { _currentStage = std::move(stage); }

std::shared_ptr<GauntletStage> GameManager_Gauntlet::GetCurrentStage() const { return _currentStage; }

// Null both when no stage is set and when the stage has no battle yet; callers have to handle
// either case the same way.
std::shared_ptr<GauntletWave> GameManager_Gauntlet::GetCurrentBattle() const {
  return _currentStage ? _currentStage->CurrentBattle : nullptr;
}

namespace {
WorldEventID ShardBattleEvent(const QuestAsset* q) {
  // A null quest is given the super elite's type, so it ends in the default branch like every
  // quest kind not listed here.
  switch (q ? q->Type() : QuestType::WorldEvent_SuperElite) {
    case QuestType::WorldEvent_Assault: return WorldEventID::Assault;
    case QuestType::WorldEvent_HoldTheLine: return WorldEventID::HoldTheLine;
    case QuestType::WorldEvent_Breach: return WorldEventID::Breach;
    default: return WorldEventID::SuperElite;
  }
}
}  // namespace

void GameManager_Gauntlet::SetNextBattle(GauntletNodeType battleType, QuestAsset* q, bool loadWave) {
  // Cleared before the choice so that the last battle's world event is not begun again in this
  // one. Only the boss and shard cases below set a new one; Pregame begins it for battles other
  // than the boss's.
  _battleWorldEvent = WorldEventID::None;
  if (_currentStage) {
    GauntletStage& stage = *_currentStage;
    switch (battleType) {
      case GauntletNodeType::Monster:
        stage.GetRandomMonsterBattle(q, false);
        stage.BattleType = BattleTypeID::Normal;
        break;
      case GauntletNodeType::MonsterElite:
        stage.GetRandomMonsterEliteBattle(q, false);
        stage.BattleType = BattleTypeID::Elite;
        break;
      case GauntletNodeType::WorldEvent_MonsterBoss:
        stage.GetBossBattle();
        stage.BattleType = BattleTypeID::ActBoss;
        _battleWorldEvent = WorldEventID::BossBattle;
        break;
      case GauntletNodeType::HeroBattle: {
        std::shared_ptr<HeroAsset> target = q ? q->KillTarget() : nullptr;
        stage.GetRandomHeroBattle(target);
        stage.BattleType = BattleTypeID::Hero;
        break;
      }
      case GauntletNodeType::MonsterSuperElite:
        stage.GetRandomMonsterSuperEliteBattle(q, false, false);
        stage.BattleType = BattleTypeID::SuperElite;
        break;
      case GauntletNodeType::Vekor:
        GameLog::Normal("SetNextBattle - Vekor");
        stage.GetVekorBattle();
        stage.BattleType = BattleTypeID::FinalBoss;
        break;
      case GauntletNodeType::WorldEvent_SuperElite: {
        // The shard battle's objective is its quest's kind (a node without a quest is the super
        // elite's); the super elite is the one the shard story names, as its encounter showed it.
        std::shared_ptr<GauntletStory> story = WorldEvents::ConclusionStory();
        // SuperEliteOf takes the story by reference, so a missing story has to be caught here;
        // null is then passed as the super elite.
        stage.GetShardBattle(q, story ? WorldEvents::SuperEliteOf(*story) : nullptr);
        stage.BattleType = BattleTypeID::Shard;
        _battleWorldEvent = ShardBattleEvent(q);
        break;
      }
      // A type not listed leaves the stage's battle and battle type as they were, although the
      // world event has already been cleared.
      default: break;
    }
  } else {
    GameLog::Warning("SetNextBattle - no stage is set; the battle stays as it was");
  }
  // Null means the stage's current battle. This runs even when no stage is set; LoadWave then logs
  // that there is nothing to load.
  if (loadWave) LoadWave(nullptr);
}

void GameManager_Gauntlet::SetSpecificBattle(std::shared_ptr<GauntletWave> wave, bool superElite) {
  // Creates a stage when there is none, so a battle can be set without a map or a run stage. With
  // `superElite` false the world event keeps its value, which lets LoadWave store a custom wave
  // without changing the event.
  if (!_currentStage) _currentStage = std::make_shared<GauntletStage>();
  _currentStage->CurrentBattle = std::move(wave);
  if (superElite) _battleWorldEvent = WorldEventID::SuperElite;
}

// ---- the boards ----

void GameManager_Gauntlet::RemoveLocalPlayerMinions() { RemoveMinions(_gm ? _gm->LocalPlayer() : nullptr); }

void GameManager_Gauntlet::RemoveRemotePlayerMinions() { RemoveMinions(_gm ? _gm->RemotePlayer() : nullptr); }

// Returns each hero to the slot recorded when the player pressed the start button in
// OnClick_StartBattle, or to the slot of its own lane if nothing was recorded. With slot IDs 10,
// 11 and 12, the first hero goes to the third slot if 12 was saved, and to the first slot if
// nothing or an unknown ID was saved.
void GameManager_Gauntlet::ResetLocalPlayerBoard(bool activeHeroes) {
  RemoveLocalPlayerMinions();
  const std::vector<BoardSlot*> slots = AllyBoardSlots();
  const std::vector<HeroVisual*> heroes = AllyHeroes();
  for (size_t i = 0; i < heroes.size(); ++i) {
    HeroVisual* hero = heroes[i];
    if (!hero) continue;
    auto saved = _savedHeroPositions.find(hero);
    // -1 stands for "no saved position", so it is never looked up as a slot ID.
    const int s = saved == _savedHeroPositions.end() ? -1 : saved->second;
    BoardSlot* slot = nullptr;
    if (s == -1) {
      slot = i < slots.size() ? slots[i] : nullptr;
    } else {
      auto it = std::find_if(slots.begin(), slots.end(), [s](BoardSlot* b) { return b && b->ID == s; });
      // A saved id that is none of the side's hero slots puts the hero back on its own lane's
      // slot rather than leaving it off the board.
      if (it != slots.end()) slot = *it;
      else if (i < slots.size()) slot = slots[i];
    }
    PlaceHero(hero, slot, activeHeroes);
  }
}

// Enemy heroes have no saved positions: lane and slot are matched by index, and the shorter of the
// two lists ends the loop.
void GameManager_Gauntlet::ResetRemotePlayerBoard(bool activeHeroes) {
  RemoveRemotePlayerMinions();
  const std::vector<BoardSlot*> slots = EnemyBoardSlots();
  const std::vector<HeroVisual*> heroes = EnemyHeroes();
  for (size_t i = 0; i < heroes.size() && i < slots.size(); ++i) PlaceHero(heroes[i], slots[i], activeHeroes);
}

// ---- loading a wave ----

void GameManager_Gauntlet::LoadWave(std::shared_ptr<GauntletWave> customBattle) {
  Player* local = _gm ? _gm->LocalPlayer() : nullptr;
  Player* enemy = _gm ? _gm->RemotePlayer() : nullptr;
  ResetLocalPlayerBoard(true);
  ResetRemotePlayerBoard(true);
  if (_gm) _gm->SetGameOver(false);
  _deadEnemies = 0;

  // These bonuses belong to a single battle; without the reset the party would carry them into the
  // next one.
  for (HeroVisual* hero : AllyHeroes())
    if (hero && hero->Effects()) {
      hero->Effects()->AnimatedCarcassBonus = 0;
      hero->Effects()->BoneSpikeBonus = 0;
      hero->Effects()->RitualCurseBonus = 0;
    }

  const std::vector<HeroVisual*> enemies = EnemyHeroes();
  for (HeroVisual* hero : enemies) {
    // The same hero objects serve wave after wave. The marks are cleared here because an ordinary
    // wave does not touch them later: a lane that held an elite last time would otherwise still
    // count as one.
    if (!hero) continue;
    hero->Revive(1.0f, hero->ID(), false, true, 0, false);
    hero->IsEliteMonster = false;
    hero->IsCorruptedHero = false;
    hero->IsSuperEliteMonster = false;
    hero->SpawningElusive = false;
    if (hero->Effects()) hero->Effects()->SetGoldReducePercent(0);
    hero->SetRespawnCount(2);
  }

  // Both sides are emptied, but only the enemy's decks are refilled below. The local side gets its
  // cards later, when PrepareBattleCO calls LoadCustomDeck and DrawFirstHands.
  ClearHandsAndDecks(enemy);
  ClearHandsAndDecks(local);
  // The summon rows: the enemy's, then the local side's.
  RemoveMinions(enemy);
  RemoveMinions(local);

  // Emptied before the check for a wave, so a load that finds no battle leaves no enemies of the
  // previous wave in the list.
  _waveEnemies.clear();
  std::shared_ptr<GauntletWave> wave = customBattle ? customBattle : GetCurrentBattle();
  if (!wave) {
    GameLog::Error("LoadWave - there is no battle to load; the enemy side stays as it is");
    // The event is sent on this early exit too, so listeners waiting for the load are not left
    // hanging.
    EventWaveLoaded::Trigger(this, EventWaveLoaded{});
    return;
  }
  // Stored on the stage because Pregame, OnClick_StartBattle and StartBattle ask GetCurrentBattle
  // for the wave's type rather than receiving it from here.
  if (customBattle) SetSpecificBattle(customBattle, false);

  // The wave's heroes onto the enemy side by lane: an empty lane's hero is hidden, every other
  // hero is loaded from its asset with full health and takes the asset's cards but the ultimates.
  const std::vector<std::shared_ptr<HeroAsset>> assets = wave->ToSquad();
  const std::vector<HeroDeck*> enemyDecks = DecksOf(enemy);
  for (size_t i = 0; i < enemies.size(); ++i) {
    HeroVisual* hero = enemies[i];
    if (!hero) continue;
    // A squad shorter than the side counts as having empty lanes: with two assets, the hero at
    // index 2 gets null and is hidden. The conditional yields a temporary, whose life the const
    // reference extends to the end of the loop pass.
    const std::shared_ptr<HeroAsset>& asset = i < assets.size() ? assets[i] : nullptr;
    if (!asset) {
      hero->gameObject()->SetActive(false);
      // ResetRemotePlayerBoard has just put this hero on a slot, so hiding it is not enough; the
      // slot has to be freed as well.
      if (hero->startingBoardSlot) hero->startingBoardSlot->SetItem(nullptr);
      else if (BoardSlot* slot = hero->boardSlot()) slot->SetItem(nullptr);
      continue;
    }
    // The asset must be assigned before the load on the next line, which reads the hero's values
    // from it.
    hero->heroAsset = asset;
    hero->LoadHeroInfoFromAsset(true, true);
    hero->gameObject()->SetActive(true);
    HeroDeck* deck = hero->heroDeck ? hero->heroDeck.get() : (i < enemyDecks.size() ? enemyDecks[i] : nullptr);
    if (deck)
      for (const auto& card : asset->AllCards())
        if (card && !card->Ultimate()) deck->AddCard(card);
    // Only lanes that were really filled enter the list, so the mutation step below does not reach
    // hidden heroes.
    _waveEnemies.push_back(hero);
  }

  const GauntletNodeType nodeType = wave->NodeType;
  if (IsEliteNode(nodeType)) {
    for (size_t i = 0; i < enemies.size(); ++i) {
      HeroVisual* hero = enemies[i];
      if (!hero || !hero->heroAsset) continue;
      hero->IsEliteMonster = true;
      const bool middle = i == 1;
      // The middle lane (index 1) of a super elite wave keeps its deck as loaded, without upgrades
      // or elite cards. Every other lane of an elite wave gets both: 8 loaded cards and 2 elite
      // cards become a deck of 10, each upgraded where an upgrade exists.
      if (!(middle && IsSuperEliteNode(nodeType))) {
        HeroDeck* deck = hero->heroDeck;
        if (deck) {
          // The cards are copied out first, since the deck is cleared and then refilled from this
          // list.
          const std::vector<std::shared_ptr<CardAsset>> plain = deck->Cards();
          deck->Clear();
          for (const auto& card : plain)
            if (auto up = UpgradedOrPlain(card)) deck->AddCard(up);
          for (const auto& card : EliteCards(hero->heroAsset.get()))
            if (auto up = UpgradedOrPlain(card)) deck->AddCard(up);
        }
      }
      if (middle && IsSuperEliteNode(nodeType)) {
        hero->IsEliteMonster = false;
        hero->IsSuperEliteMonster = true;
      }
      // The middle hero of a hero battle has already received the upgraded deck above; only its
      // mark changes, from elite to corrupted hero.
      if (middle && IsHeroNode(nodeType)) {
        hero->IsEliteMonster = false;
        hero->IsSuperEliteMonster = false;
        hero->IsCorruptedHero = true;
      }
      // Loaded a second time once the marks are final; the first load ran while all of them were
      // still false.
      hero->LoadHeroInfoFromAsset(true, true);
    }
  }

  // In an ordinary wave the banes add the elite cards without upgrading them, and the rest of the
  // deck stays plain. The conditions are joined by "or", so several of these banes together still
  // add the cards only once.
  if (nodeType == GauntletNodeType::Monster &&
      (BaneAsset::IsBaneActive(BaneAsset::ID::NormalEnemiesGetEliteCard) ||
       BaneAsset::IsBaneActive(BaneAsset::ID::NormalEnemiesGetEliteCardSuperElitesBossesUltMore) ||
       BaneAsset::IsBaneActive(BaneAsset::ID::NormalEnemiesGetEliteCardPassive))) {
    for (HeroVisual* hero : enemies)
      if (hero && hero->heroAsset && hero->heroDeck)
        for (const auto& card : EliteCards(hero->heroAsset.get())) hero->heroDeck->AddCard(card);
  }

  for (HeroVisual* hero : enemies) {
    if (!hero) continue;
    hero->OriginalHeroAsset = nullptr;
    hero->IsEllusive = false;
  }
  // A fallen monster may stand up again as the elusive of a difficulty of the wave's band, and
  // then takes that elusive's passive card: it is read here with the wave, not at that revival in
  // the middle of the battle.
  if (!NoElusives) {
    const std::array<HeroDifficulty, 3> band = RollTable::WaveDifficulty();
    // A monster qualifies only if it has one of the three elusive IDs and its difficulty is also
    // in the wave's band.
    const auto mayAppear = [&band](const HeroAsset& h) {
      return (h.ID == GauntletStage::ELUSIVE_EASY || h.ID == GauntletStage::ELUSIVE_NORMAL ||
              h.ID == GauntletStage::ELUSIVE_DIFFICULT) &&
             std::find(band.begin(), band.end(), h.HeroDifficulty) != band.end();
    };
    for (const auto& elusive : HeroCollection::Instance().FindAll(mayAppear, HeroCollection::Source::Monsters))
      elusive->GetPassive(HeroPassiveType::Trash);
  }

  // A failing bane must not stop the wave from loading.
  if (DifficultyManager* difficulty = GetComponent<DifficultyManager>()) {
    try {
      // Runs after lanes, decks and marks are set, so it acts on the finished line-up, and before
      // the mutations are drawn and the heroes healed, both of which depend on its outcome.
      difficulty->Activate();
    } catch (const std::exception& e) {
      GameLog::Error(std::string("LoadWave - activating the difficulty failed: ") + e.what());
    }
  }

  // The enemies that the mutation bane marked draw their mutations now, with their elite marks
  // and assets known; the pregame gives them again.
  for (HeroVisual* hero : _waveEnemies)
    if (RandomEnemyMutations* mutations = hero ? hero->GetComponent<RandomEnemyMutations>() : nullptr)
      mutations->PickRandom();

  for (HeroVisual* hero : enemies) {
    if (!hero || !hero->heroAsset) continue;
    // The maximum is read only now, after difficulty and mutations. A hero whose maximum was
    // raised from 40 to 50 by then is healed by 50, not 40.
    hero->Heal(HealType::Refresh, hero->MaxHealth(), 0, false);
    hero->UpdateHealthBars();
    if (hero->Combo()) hero->Combo()->End();
  }

  // The objective comes from the map node or the map-free record, not from the wave, so one of
  // them has to be in place before LoadWave is called.
  AttachBattleObjective(gameObject(), CurrentNodeBattleType());

  if (_gm && _currentStage) _gm->SetRemotePlayerLbl(_currentStage->Name());

  // Sent last, so listeners find the lanes, decks, health and objective complete.
  EventWaveLoaded::Trigger(this, EventWaveLoaded{});
}

// ---- the final boss's forms ----

void GameManager_Gauntlet::SetVekorBattleType() {
  static constexpr ComboType kSchools[] = {ComboType::Arcana, ComboType::Elemental, ComboType::Light, ComboType::Nature,
                                           ComboType::Void};
  // Two different schools: the second draw skips the first one's index.
  const int first = engine::Random::Range(0, 5);
  // Four values are drawn for the four schools that remain, and those at or above `first` move up
  // by one. With `first` 2, a draw of 1 stays 1, 2 becomes 3 and 3 becomes 4, so the same school
  // cannot come up twice and no second draw is needed.
  int second = engine::Random::Range(0, 4);
  if (second >= first) ++second;
  _vekorsPrimaryType = kSchools[first];
  _vekorsSecondaryType = kSchools[second];
  GameLog::Normal("Vekors Primary Form is " + EnumName(_vekorsPrimaryType, ComboTypeInfo()) +
                  " and his Secondary form is " + EnumName(_vekorsSecondaryType, ComboTypeInfo()));
}

std::shared_ptr<HeroAsset> GameManager_Gauntlet::GetVekorForm(bool primaryForm) const {
  const ComboType school = primaryForm ? _vekorsPrimaryType : _vekorsSecondaryType;
  // The default also serves Arcana, which has no case of its own below.
  const char* name = "Vekor the Deceiver";
  switch (school) {
    case ComboType::Elemental: name = "Vekor the Destroyer"; break;
    case ComboType::Nature: name = "Vekor the Evolved"; break;
    case ComboType::Void: name = "Vekor the Devourer"; break;
    case ComboType::Light: name = "Vekor the Ascended"; break;
    default: break;
  }
  // The form is looked up by its name, so these strings must match the names of the hero assets
  // exactly.
  return HeroCollection::Instance().FromName(name);
}

// ---- a battle without a map ----

void GameManager_Gauntlet::StartBattleWithoutMap(const std::vector<std::shared_ptr<HeroAsset>>& enemies,
                                                 Province battleground, NodeBattleID objective,
                                                 GauntletNodeType nodeType) {
  // Must be recorded before the two calls below: LoadWave reads the objective from it, and the
  // preparation reads the battleground and node type. A current map node takes precedence over it
  // in all three getters.
  _mapFreeBattle = MapFreeBattle{battleground, objective, nodeType};
  auto wave = GauntletWave::Of(enemies, nodeType, objective);
  SetSpecificBattle(wave, false);
  // Null makes LoadWave take the wave just stored on the stage.
  LoadWave(nullptr);
  PrepareBattle();
}

GauntletNodeType GameManager_Gauntlet::CurrentNodeType() const {
  if (UIGauntletNode* node = CurrentMapNode()) return node->NodeType();
  if (_mapFreeBattle) return _mapFreeBattle->nodeType;
  return GauntletNodeType::None;
}

NodeBattleID GameManager_Gauntlet::CurrentNodeBattleType() const {
  if (UIGauntletNode* node = CurrentMapNode()) return node->BattleType;
  if (_mapFreeBattle) return _mapFreeBattle->objective;
  // Stands for "no battle objective" when there is neither a map node nor a map-free battle.
  return NodeBattleID::Last_Not_A_Battle_Type;
}

Province GameManager_Gauntlet::CurrentNodeProvince() const {
  // A node without a province gives None directly; the map-free battleground is consulted only
  // when there is no node at all.
  if (UIGauntletNode* node = CurrentMapNode()) return node->Province ? node->Province->Map() : Province::None;
  if (_mapFreeBattle) return _mapFreeBattle->battleground;
  return Province::None;
}
