#include "artifacts/artifact_turn_scripts.h"

#include <memory>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/battle_context.h"
#include "battle/hero_effects.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/hex_effects.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"

namespace {

// One whole-number parameter (entry 1), used at each of the owner's turn starts or ends.
template <class E>
class OwnerTurnScript : public ListeningArtifactScript {
 public:
  OwnerTurnScript(HeroVisual* owner, ArtifactAsset* artifact)
      : ListeningArtifactScript(owner, artifact), _value(ToInt(1)) {
    Listen(&OwnerTurnScript::OnTurn);
  }

 protected:
  virtual void Act() = 0;
  int _value = 0;

 private:
  void OnTurn(void*, E& e) {
    if (IsOwnerSide(e.Player)) Act();
  }
};

using TurnStartScript = OwnerTurnScript<EventTurnStarted>;
using TurnEndScript = OwnerTurnScript<EventTurnEnded>;

// An artifact heal: no heal formula, numbers shown, no card.
void QueueArtifactHeal(int targetID, int casterID, int amount) {
  std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, targetID, casterID, amount, true, nullptr, false)
      ->AddToQueue();
}

void QueueOwnShield(HeroVisual* owner, int amount) {
  std::make_shared<ApplyShieldCommand>(ComboType::None, owner, owner, amount, nullptr, false)->AddToQueue();
}

class Artifact_AgharsDominion : public TurnStartScript {
 public:
  Artifact_AgharsDominion(HeroVisual* o, ArtifactAsset* a) : TurnStartScript(o, a) {
    Hold(HeroEffects::AgharsDominion);
  }
  int Value() const { return _value; }  // entry 1
  void Act() override {
    std::make_shared<ApplyThornsCommand>(OwnerID(), OwnerID(), _value, 1, nullptr, false)->AddToQueue();
  }
};

class Artifact_CleansingBalm : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override {
    RaiseTriggered();
    QueueArtifactHeal(OwnerID(), OwnerID(), _value);
  }
};

// Hexes every position of the enemy board, heroes and summons, in board order.
class Artifact_MaleficientCrown : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override {
    Player* side = OwnerSide();
    PlayerArea* enemyBoard = side && side->Board ? side->Board->EnemyBoard : nullptr;
    if (!enemyBoard) return;
    RaiseTriggered();
    for (BoardSlot* slot : enemyBoard->AllPositions())
      if (ICharacter* c = slot ? slot->Character() : nullptr)
        std::make_shared<ApplyHexCommand>(IdOf(c), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }
};

// Heals the owner's slot and its row neighbours (no wrap at the row's ends).
class Artifact_MoonlightGarment : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override {
    BoardManager* board = BattleContext::Board();
    if (!board) return;
    RaiseTriggered();
    for (BoardSlot* slot : board->GetAOETargets(OwnerID(), false))
      if (ICharacter* c = slot ? slot->Character() : nullptr) QueueArtifactHeal(IdOf(c), OwnerID(), _value);
  }
};

class Artifact_WoodenTargon : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override {
    RaiseTriggered();
    QueueOwnShield(Owner, _value);
  }
};

// AP at once, capped at the hero's maximum by the hero. The two boon artifacts are the same.
class OwnerAPScript : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override { Owner->SetHeroAP(Owner->HeroAP() + _value); }
};
class Artifact_BoonofBrilliance : public OwnerAPScript {
 public:
  using OwnerAPScript::OwnerAPScript;
};
class Artifact_BoonofMadness : public OwnerAPScript {
 public:
  using OwnerAPScript::OwnerAPScript;
};

// The owner pays health every turn: artifact damage from itself, armour pierced.
class Artifact_VoidPower : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override { Owner->Damage(DamageSource::Artifact, ComboType::None, _value, OwnerID(), false, true); }
};

// A shield for an owner that ends its turn with none left at all.
class Artifact_RunicSafeguard : public TurnEndScript {
 public:
  using TurnEndScript::TurnEndScript;
  void Act() override {
    if (Owner->Shield() == 0) QueueOwnShield(Owner, _value);
  }
};

// A heal for an owner that ends its turn with an empty hand.
class Artifact_TravelersCape : public TurnEndScript {
 public:
  using TurnEndScript::TurnEndScript;
  void Act() override {
    if (Owner->heroCards.empty()) Owner->Heal(HealType::Artifact, _value, OwnerID(), true);
  }
};

}  // namespace

void RegisterArtifactTurnScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_AgharsDominion);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CleansingBalm);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_MaleficientCrown);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_MoonlightGarment);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_WoodenTargon);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BoonofBrilliance);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BoonofMadness);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_VoidPower);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_RunicSafeguard);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TravelersCape);
}
