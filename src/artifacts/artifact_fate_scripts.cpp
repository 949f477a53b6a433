#include "artifacts/artifact_fate_scripts.h"

#include <climits>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/battle_context.h"
#include "battle/battle_run_hooks.h"
#include "battle/calculate.h"
#include "battle/hero_deck.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/player_area.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/resilience_effects.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"

namespace {

ComboType SchoolOfArtifact(const ArtifactAsset* a) { return a ? a->School : ComboType::None; }

// ---- deaths, kills and summons ----

// A hero the owner kills takes every negative status off the owner.
class Artifact_OkuboMaul : public ListeningArtifactScript {
 public:
  Artifact_OkuboMaul(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_OkuboMaul::OnHeroDied);
  }

 private:
  void OnHeroDied(void*, EventHeroDied& e) {
    if (e.KilledByID == OwnerID())
      std::make_shared<ApplyCleanseCommand>(OwnerID(), OwnerID(), INT_MAX, false)->AddToQueue();
  }
};

// A hero the owner kills draws it entry-1 cards.
class Artifact_TrackersBreaches : public ListeningArtifactScript {
 public:
  Artifact_TrackersBreaches(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _drawCount(ToInt(1)) {
    Listen(&Artifact_TrackersBreaches::OnHeroDied);
  }

 private:
  void OnHeroDied(void*, EventHeroDied& e) {
    if (e.KilledByID != OwnerID()) return;
    for (int i = 0; i < _drawCount; ++i) OwnerDrawsACard();
  }
  int _drawCount;
};

// A minion the owner kills is summoned again for the owner, in the summon slot of its lane.
class Artifact_SteelCage : public ListeningArtifactScript {
 public:
  Artifact_SteelCage(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_SteelCage::OnSummonDied);
  }

 private:
  void OnSummonDied(void*, EventSummonDied& e) {
    if (e.KilledByID != OwnerID() || !e.SummonKilled || !e.SummonKilled->Manager) return;
    const std::shared_ptr<CardAsset>& card = e.SummonKilled->Manager->cardAsset;
    Player* side = OwnerSide();
    BoardSlot* own = Owner->boardSlot();
    BoardSlot* summon = side && side->Board && own ? side->Board->GetSummonByLane(own->Lane) : nullptr;
    if (card && summon) side->PlayASummonFromWave(card->ID, summon->ID, Owner);
  }
};

// Once a battle: the owner's first death in it.
class FirstDeathScript : public ListeningArtifactScript {
 public:
  FirstDeathScript(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&FirstDeathScript::OnHeroDied);
    Listen(&FirstDeathScript::OnBattleCompleted);
  }

 protected:
  virtual void Fell() = 0;
  int _value;

 private:
  void OnHeroDied(void*, EventHeroDied& e) {
    if (_used || e.HeroKilled != Owner) return;
    _used = true;
    Fell();
  }
  void OnBattleCompleted(void*, EventGauntletBattleCompleted&) { _used = false; }
  bool _used = false;
};

// The run pays entry-1 hearts for the owner's first death in a battle.
class Artifact_ScrollofFate : public FirstDeathScript {
 public:
  using FirstDeathScript::FirstDeathScript;
  void Fell() override {
    BattleRunHooks& run = BattleRunHooks::Current();
    run.SetHearts(run.Hearts() - static_cast<float>(_value));
  }
};

// The owner's first death in a battle armours its slot and its row neighbours.
class Artifact_ScrollofProtection : public FirstDeathScript {
 public:
  using FirstDeathScript::FirstDeathScript;
  void Fell() override {
    BoardManager* board = BattleContext::Board();
    if (!board) return;
    for (BoardSlot* slot : board->GetAOETargets(OwnerID(), false))
      if (ICharacter* c = slot ? slot->Character() : nullptr)
        std::make_shared<ApplyArmorCommand>(SchoolOfArtifact(Artifact), c, Owner, _value, nullptr, true)->AddToQueue();
  }
};

// A fallen owner comes back with full health when an ally beside it in its row dies. Its own
// death does not count: the death sequence goes on after its death event and would leave a
// revived hero marked dead with full health.
class Artifact_ParagonofGlory : public ListeningArtifactScript {
 public:
  Artifact_ParagonofGlory(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_ParagonofGlory::OnHeroDied);
  }

 private:
  void OnHeroDied(void*, EventHeroDied& e) {
    BoardManager* board = BattleContext::Board();
    if (!board || !e.HeroKilled || e.HeroKilled == Owner || Owner->State() == HeroState::Alive) return;
    if (e.HeroKilled->Owner() != OwnerSide()) return;
    for (BoardSlot* slot : board->GetAdjacentTargets(OwnerID(), true))
      if (slot && slot->Character() == e.HeroKilled) {
        Owner->Revive(1.0f, OwnerID(), true, false, 0, true);
        return;
      }
  }
};

// The owner's new minions get armour worth a share (entry 1) of the owner's maximum health.
class Artifact_IronSpaulders : public ListeningArtifactScript {
 public:
  Artifact_IronSpaulders(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _hpShieldPercent(ToPercent01(1)) {
    Listen(&Artifact_IronSpaulders::OnSpawned);
  }

 private:
  void OnSpawned(void*, EventMinionSpawned& e) {
    if (e.Caster != Owner || !e.Minion) return;
    const int armor = engine::Mathf::RoundToInt(_hpShieldPercent * static_cast<float>(Owner->MaxHealth()));
    e.Minion->AddArmor(ShieldType::Artifact, armor, OwnerID());
  }
  float _hpShieldPercent;
};

// ---- battle start, moves, heals and the deck ----

// At every battle start the owner is stunned for a turn and its fury filled.
class Artifact_MedusasGaze : public ListeningArtifactScript {
 public:
  Artifact_MedusasGaze(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_MedusasGaze::OnMatchStarted);
  }

 private:
  void OnMatchStarted(void*, EventMatchStarted&) {
    std::make_shared<ApplyStunCommand>(OwnerID(), OwnerID(), 1, 1, nullptr)->AddToQueue();
    Owner->SetHeroFury(Owner->MaxFury);
  }
};

// Lends the run entry-1 consumables for one battle: at the pre-game it equips copies of random
// item records (a record may come twice) until it has lent its number or the inventory's menu is
// full, and at the battle's completion takes back those still in the inventory. The item records
// are counted once, when the script is made; a run without any has nothing to lend, and says so.
class Artifact_RecipeBook : public ListeningArtifactScript {
 public:
  Artifact_RecipeBook(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _addItems(ToInt(1)), _items(BattleRunHooks::Current().ConsumableItemCount()) {
    Listen(&Artifact_RecipeBook::OnMatchPregame);
    Listen(&Artifact_RecipeBook::OnBattleCompleted);
  }

 private:
  void OnMatchPregame(void*, EventMatchPregame&) {
    if (_addItems > 0 && _items < 1) {
      GameLog::Warning("Recipe Book: the run has no consumable items to lend");
      return;
    }
    try {
      for (int i = 0; i < _addItems; ++i)
        if (auto entry = BattleRunHooks::Current().EquipConsumable(engine::Random::Range(0, _items)))
          _itemsAdded.push_back(*entry);
    } catch (const std::exception& e) {
      // The picks left of this pre-game are skipped; what was lent is taken back as usual.
      GameLog::Error(std::string("Recipe Book: lending a consumable failed: ") + e.what());
    }
  }
  void OnBattleCompleted(void*, EventGauntletBattleCompleted&) {
    for (const int entry : _itemsAdded) BattleRunHooks::Current().RemoveConsumable(entry);
    _itemsAdded.clear();
  }
  int _addItems;
  int _items;
  std::vector<int> _itemsAdded;
};

// Resilience when the owner moves of its own accord or an ally swaps itself into its place.
class Artifact_PlatedGreaves : public ListeningArtifactScript {
 public:
  Artifact_PlatedGreaves(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value1(ToInt(1)) {
    Listen(&Artifact_PlatedGreaves::OnHeroMoved);
  }

 private:
  void OnHeroMoved(void*, EventHeroMoved& e) {
    if (!e.Mover || (e.MovingHero != Owner && e.SwappedHero != Owner)) return;
    RaiseTriggered();
    std::make_shared<ApplyResilienceCommannd>(Owner, Owner, _value1, _value1, nullptr)->AddToQueue();
  }
  int _value1;
};

// Whatever the owner heals or shields (a shield taken away included) gains haste.
class Artifact_SilkweaveBandages : public ListeningArtifactScript {
 public:
  Artifact_SilkweaveBandages(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _hastePercent(ToInt(1)), _duration(ToInt(2)) {
    Listen(&Artifact_SilkweaveBandages::OnHealed);
    Listen(&Artifact_SilkweaveBandages::OnShielded);
  }

 private:
  void Haste(ICharacter* target) {
    if (target)
      std::make_shared<ApplyHasteCommand>(IdOf(target), OwnerID(), _hastePercent, _duration, nullptr)->AddToQueue();
  }
  void OnHealed(void*, EventHealed& e) {
    if (e.SourceID == OwnerID()) Haste(e.Target);
  }
  void OnShielded(void*, EventShielded& e) {
    if (e.SourceID == OwnerID()) Haste(e.Target);
  }
  int _hastePercent, _duration;
};

// A heal each time the owner's draw pile runs out; armed again once the pile holds a card.
class Artifact_TomeofInfinity : public ListeningArtifactScript {
 public:
  Artifact_TomeofInfinity(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value1(ToInt(1)) {
    Listen(&Artifact_TomeofInfinity::OnDeckChanged);
  }

 private:
  void OnDeckChanged(void*, EventDeckChanged& e) {
    if (!IsOwner(e.Target) || !Owner->heroDeck) return;
    const int pile = Owner->heroDeck->DrawPileSize();
    if (pile >= 1) _used = false;
    if (pile > 0 || _used) return;
    std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, OwnerID(), OwnerID(), _value1, true, nullptr,
                                  false)
        ->AddToQueue();
    _used = true;
  }
  int _value1;
  bool _used = false;
};

// Armour worth a share (entry 1) of the owner's maximum health, through its armour bonuses, each
// time its energy is set to the maximum.
class Artifact_ShimeringAmulet : public ListeningArtifactScript {
 public:
  Artifact_ShimeringAmulet(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _shieldPercent(ToPercent01(1)) {
    Listen(&Artifact_ShimeringAmulet::OnEnergy);
  }

 private:
  void OnEnergy(void* sender, EventHeroEnergy& e) {
    if (sender != static_cast<void*>(Owner) || !e.MaxEnergy) return;
    const int share = engine::Mathf::RoundToInt(_shieldPercent * static_cast<float>(Owner->MaxHealth()));
    const int armor = Calculate::Armor(ShieldType::Artifact, SchoolOfArtifact(Artifact), Owner, Owner, share);
    Owner->AddArmor(ShieldType::Artifact, armor, OwnerID());
  }
  float _shieldPercent;
};

}  // namespace

void RegisterArtifactFateScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_OkuboMaul);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TrackersBreaches);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SteelCage);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ScrollofFate);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ScrollofProtection);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ParagonofGlory);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_IronSpaulders);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_MedusasGaze);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_RecipeBook);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_PlatedGreaves);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SilkweaveBandages);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TomeofInfinity);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ShimeringAmulet);
}
