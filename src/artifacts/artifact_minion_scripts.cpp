#include "artifacts/artifact_minion_scripts.h"

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/battle_context.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_effects.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/player_area.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/lose_health_command.h"
#include "engine/core/routine.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"

namespace {

// The owner's lane; -1 off the board.
int LaneOf(const HeroVisual* hero) {
  BoardSlot* slot = hero ? hero->boardSlot() : nullptr;
  return slot ? slot->Lane : -1;
}

// The first death of the owner in a battle summons the card of entry 1 (a card id, read as it
// stands) into the summon slot of its lane. Without that entry the script cannot be made.
class Artifact_DemonicScroll : public ListeningArtifactScript {
 public:
  Artifact_DemonicScroll(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    if (!a || a->PassiveBonuses.size() < 2)
      throw std::invalid_argument("Artifact_DemonicScroll needs the summon's card id in bonus entry 1");
    _summonCardID = a->PassiveBonuses[1].Value;
    Listen(&Artifact_DemonicScroll::OnHeroDied);
    Listen(&Artifact_DemonicScroll::OnBattleCompleted);
  }

 private:
  void OnHeroDied(void*, EventHeroDied& e) {
    if (_used || e.HeroKilled != Owner) return;
    _used = true;
    Player* side = OwnerSide();
    BoardSlot* summon = side && side->Board ? side->Board->GetSummonByLane(LaneOf(Owner)) : nullptr;
    if (summon) side->PlayASummonFromWave(_summonCardID, summon->ID, Owner);
  }
  void OnBattleCompleted(void*, EventGauntletBattleCompleted&) { _used = false; }
  bool _used = false;
  std::string _summonCardID;
};

// The owner's death, once in the script's life, heals its row neighbours (and its own slot) to
// full and takes every negative status off them.
class Artifact_InfusionScroll : public ListeningArtifactScript {
 public:
  Artifact_InfusionScroll(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_InfusionScroll::OnHeroDied);
  }

 private:
  void OnHeroDied(void* sender, EventHeroDied&) {
    BoardManager* board = BattleContext::Board();
    if (_activated || sender != static_cast<void*>(Owner) || !board) return;
    _activated = true;
    const ComboType school = Artifact ? Artifact->School : ComboType::None;
    for (BoardSlot* slot : board->GetAdjacentTargets(OwnerID(), true)) {
      ICharacter* c = slot ? slot->Character() : nullptr;
      if (!c) continue;
      std::make_shared<HealCommand>(HealType::Artifact, school, IdOf(c), OwnerID(), c->MaxHealth(), true, nullptr, true)
          ->AddToQueue();
      std::make_shared<ApplyCleanseCommand>(IdOf(c), OwnerID(), INT_MAX, false)->AddToQueue();
    }
  }
  bool _activated = false;
};

// A minion dying in the owner's lane, on either side, shields the owner at once.
class Artifact_BeastslayersTrophy : public ListeningArtifactScript {
 public:
  Artifact_BeastslayersTrophy(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&Artifact_BeastslayersTrophy::OnSummonDied);
  }

 private:
  void OnSummonDied(void*, EventSummonDied& e) {
    BoardSlot* slot = e.SummonKilled ? e.SummonKilled->MyBoardSlot() : nullptr;
    if (slot && slot->Lane == LaneOf(Owner)) Owner->AddShield(ShieldType::Artifact, _value, OwnerID());
  }
  int _value;
};

// The owner's new minions.
class SpawnScript : public ListeningArtifactScript {
 public:
  SpawnScript(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) { Listen(&SpawnScript::OnSpawned); }

 protected:
  virtual void Act(Minion& minion) = 0;

 private:
  void OnSpawned(void*, EventMinionSpawned& e) {
    if (e.Caster == Owner && e.Minion) Act(*e.Minion);
  }
};

class Artifact_CaptainsHat : public SpawnScript {
 public:
  using SpawnScript::SpawnScript;
  void Act(Minion& minion) override { minion.Attack(false); }
};

// More attack (entry 1) and health (entry 2) for the owner's new minions.
class Artifact_CommandersHorn : public SpawnScript {
 public:
  Artifact_CommandersHorn(HeroVisual* o, ArtifactAsset* a) : SpawnScript(o, a), _value1(ToInt(1)), _value2(ToInt(2)) {}
  void Act(Minion& minion) override {
    minion.ChangeAttackDamage(_value1);
    minion.ChangeMaxHealth(_value2);
    RaiseTriggered();
  }

 private:
  int _value1, _value2;
};

// As the horn, and the owner pays entry-3 health for it.
class Artifact_Dragonheart : public SpawnScript {
 public:
  Artifact_Dragonheart(HeroVisual* o, ArtifactAsset* a)
      : SpawnScript(o, a), _value1(ToInt(1)), _value2(ToInt(2)), _value3(ToInt(3)) {}
  void Act(Minion& minion) override {
    RaiseTriggered();
    minion.ChangeAttackDamage(_value1);
    minion.ChangeMaxHealth(_value2);
    std::make_shared<LoseHealthCommand>(Owner, Owner, _value3, nullptr)->AddToQueue();
  }

 private:
  int _value1, _value2, _value3;
};

// The owner's new minions fire their death effects at once; a new carcass also makes the owner's
// later carcasses stronger, four frames on, while the battle still runs.
class Artifact_DarkEphigy : public SpawnScript {
 public:
  static constexpr const char* CARCASS_ID = "eaa2d955-7d39-4a74-b256-69e6d47ca122";
  static constexpr const char* CARCASS_PLUS_ID = "6404d628-e2c1-450d-8f15-c8b2eb8dfdc8";
  using SpawnScript::SpawnScript;
  void Act(Minion& minion) override {
    RaiseTriggered();
    minion.DeathRattle();
    const CardAsset* card = minion.Manager ? minion.Manager->cardAsset.get() : nullptr;
    if (card && (card->ID == CARCASS_ID || card->ID == CARCASS_PLUS_ID))
      Owner->StartCoroutine(CountCarcassCO(engine::Ref<HeroVisual>(Owner)));
  }

 private:
  static engine::Routine CountCarcassCO(engine::Ref<HeroVisual> owner) {
    for (int i = 0; i < 4; ++i) co_await engine::EndOfFrame{};
    HeroVisual* hero = owner.get();
    if (hero && hero->Effects() && BattleContext::InBattle()) ++hero->Effects()->AnimatedCarcassBonus;
  }
};

// Marks the owner's new minions to expire; no rule reads the mark.
class Artifact_FoulFamiliar : public SpawnScript {
 public:
  using SpawnScript::SpawnScript;
  void Act(Minion& minion) override {
    if (minion.Effects) minion.Effects->Set(MinionEffects::Expire);
  }
};

}  // namespace

void RegisterArtifactMinionScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_DemonicScroll);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_InfusionScroll);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BeastslayersTrophy);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CaptainsHat);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CommandersHorn);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Dragonheart);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_DarkEphigy);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_FoulFamiliar);
}
