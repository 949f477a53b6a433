#include "artifacts/artifact_start_scripts.h"

#include <memory>
#include <string>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/calculate.h"
#include "battle/hero_deck.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/burn_commands.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "effects/statuses/resilience_effects.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"
#include "status/effect_type_id.h"

namespace {

// Entry 1, used at each of the owner side's turn starts.
class StartScript : public ListeningArtifactScript {
 public:
  StartScript(HeroVisual* o, ArtifactAsset* a, bool readsValue = true)
      : ListeningArtifactScript(o, a), _value(readsValue ? ToInt(1) : 0) {
    Listen(&StartScript::OnTurnStarted);
  }

 protected:
  virtual void Act() = 0;
  // The owner's lane; -1 off the board.
  int Lane() const {
    BoardSlot* slot = Owner->boardSlot();
    return slot ? slot->Lane : -1;
  }
  void QueueOwnHeal(int amount, bool healFormula) const {
    std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, OwnerID(), OwnerID(), amount, true, nullptr,
                                  healFormula)
        ->AddToQueue();
  }
  int _value;

 private:
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) Act();
  }
};

class Artifact_HeavyGirdle : public StartScript {
 public:
  using StartScript::StartScript;
  void Act() override { QueueOwnHeal(_value, false); }
};

class Artifact_ParagonofFortitude : public StartScript {
 public:
  using StartScript::StartScript;
  void Act() override {
    std::make_shared<ApplyResilienceCommannd>(Owner, Owner, _value, _value, nullptr)->AddToQueue();
  }
};

// A shield at once while the owner's deck (hand and piles together) holds at least entry 1 cards.
class Artifact_ShimmeringAmulet : public StartScript {
 public:
  Artifact_ShimmeringAmulet(HeroVisual* o, ArtifactAsset* a) : StartScript(o, a), _value2(ToInt(2)) {}
  void Act() override {
    if (Owner->heroDeck && Owner->heroDeck->CardCount() >= _value)
      Owner->AddShield(ShieldType::Artifact, _value2, OwnerID());
  }

 private:
  int _value2;
};

// A heal, with the owner's heal bonuses, while a minion of its side stands in its lane.
class Artifact_ClawofMaldorn : public StartScript {
 public:
  using StartScript::StartScript;
  void Act() override {
    Player* side = OwnerSide();
    BoardSlot* summon = side && side->Board ? side->Board->GetSummonByLane(Lane()) : nullptr;
    if (!summon || !dynamic_cast<Minion*>(summon->Character())) return;
    RaiseTriggered();
    QueueOwnHeal(_value, true);
  }
};

class Artifact_CombatStaff : public StartScript {
 public:
  using StartScript::StartScript;
  void Act() override {
    RaiseTriggered();
    std::make_shared<ApplyMightCommand>(Owner, Owner, _value, _value, nullptr)->AddToQueue();
  }
};

// Burns the living enemy hero facing the owner in its lane.
class Artifact_HellfireSpear : public StartScript {
 public:
  using StartScript::StartScript;
  void Act() override {
    Player* side = OwnerSide();
    PlayerArea* enemyBoard = side && side->Board ? side->Board->EnemyBoard : nullptr;
    BoardSlot* facing = enemyBoard ? enemyBoard->GetHeroByLane(Lane()) : nullptr;
    auto* hero = facing ? dynamic_cast<HeroVisual*>(facing->Character()) : nullptr;
    if (!hero || hero->IsDead()) return;
    RaiseTriggered();
    std::make_shared<ApplyBurnCommand>(hero->ID(), OwnerID(), _value, 1, nullptr, true)->AddToQueue();
  }
};

// It hears the owner side's turn starts and does nothing with them.
class Artifact_DefendersMark : public StartScript {
 public:
  Artifact_DefendersMark(HeroVisual* o, ArtifactAsset* a) : StartScript(o, a, false) {}
  void Act() override {}
};

// When a battle begins, entry-1 copies of one card go to the end of the owner's draw pile, just
// before the piles are shuffled.
class DrawPileSeeder : public ListeningArtifactScript {
 public:
  DrawPileSeeder(HeroVisual* o, ArtifactAsset* a, const char* cardID)
      : ListeningArtifactScript(o, a), _value(ToInt(1)), _cardID(cardID) {
    Listen(&DrawPileSeeder::OnMatchStarted);
  }

 private:
  void OnMatchStarted(void*, EventMatchStarted&) {
    std::shared_ptr<CardAsset> card = CardList::Instance().FromID(_cardID, true);
    if (!card || !Owner->heroDeck) return;
    for (int i = 0; i < _value; ++i) Owner->heroDeck->DrawPile_Add(card);
  }
  int _value;
  std::string _cardID;
};

class Artifact_LostMedallion : public DrawPileSeeder {
 public:
  Artifact_LostMedallion(HeroVisual* o, ArtifactAsset* a)
      : DrawPileSeeder(o, a, "85bc40ee-e10b-45bd-9f0e-18acbc46b495") {}
};
class Artifact_MimikosPhaseshifter : public DrawPileSeeder {
 public:
  Artifact_MimikosPhaseshifter(HeroVisual* o, ArtifactAsset* a)
      : DrawPileSeeder(o, a, "4905a190-4a1d-4a0d-963a-373f4dd78f73") {}
};
class Artifact_BountyhuntersSatchel : public DrawPileSeeder {
 public:
  Artifact_BountyhuntersSatchel(HeroVisual* o, ArtifactAsset* a)
      : DrawPileSeeder(o, a, "553a6da5-901c-4014-a4f1-63b43e20d7bc") {}
};

// Thorns when the owner moves of its own accord or is swapped with by the hero that did; a hero
// pushed, pulled or dodged by the AI gives nothing.
class Artifact_FlameguardSabaton : public ListeningArtifactScript {
 public:
  Artifact_FlameguardSabaton(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&Artifact_FlameguardSabaton::OnHeroMoved);
  }

 private:
  void OnHeroMoved(void*, EventHeroMoved& e) {
    if (!e.Mover || (e.MovingHero != Owner && e.SwappedHero != Owner)) return;
    RaiseTriggered();
    std::make_shared<ApplyThornsCommand>(OwnerID(), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }
  int _value;
};

// Every damage over time put on the owner, new or stacked onto, loses entry 1 of its amount, and
// ends below 1.
class Artifact_ApprenticeRobes : public ListeningArtifactScript {
 public:
  Artifact_ApprenticeRobes(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&Artifact_ApprenticeRobes::OnAdded);
    Listen(&Artifact_ApprenticeRobes::OnUpdated);
  }

 private:
  void Shrink(BaseStatusEffect* effect, ICharacter* target) {
    if (!effect || !IsOwner(target) || effect->EffectType() != EffectTypeID::DoT) return;
    RaiseTriggered();
    effect->SetAmount(effect->Amount() - _value);
    if (effect->Amount() < 1) effect->End();
  }
  void OnAdded(void*, EventStatusEffectAdded& e) { Shrink(e.Effect, e.Target); }
  void OnUpdated(void*, EventStatusEffectUpdated& e) { Shrink(e.Effect, e.Target); }
  int _value;
};

// Armour, with the owner's armour bonuses, for each card of the owner's that is recycled.
class Artifact_GatekeepersSeal : public ListeningArtifactScript {
 public:
  Artifact_GatekeepersSeal(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _armor(ToInt(1)) {
    Listen(&Artifact_GatekeepersSeal::OnCardRecycled);
  }

 private:
  void OnCardRecycled(void*, EventCardRecycled& e) {
    if (e.Hero != Owner) return;
    const int armor =
        Calculate::Armor(ShieldType::Artifact, Artifact ? Artifact->School : ComboType::None, Owner, Owner, _armor);
    Owner->AddArmor(ShieldType::Artifact, armor, OwnerID());
  }
  int _armor;
};

}  // namespace

void RegisterArtifactStartScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_HeavyGirdle);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ParagonofFortitude);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ShimmeringAmulet);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ClawofMaldorn);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CombatStaff);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_HellfireSpear);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_DefendersMark);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_LostMedallion);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_MimikosPhaseshifter);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BountyhuntersSatchel);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_FlameguardSabaton);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ApprenticeRobes);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_GatekeepersSeal);
}
