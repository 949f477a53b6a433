// A side's area places summoned minions: the summon object comes from the summon template under
// the target slot (or is the one the slot already holds, kept with its first id), starts at its
// caster and moves into place.

#include <string>

#include "battle/card_logic.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/player_area.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "foundation/assets/card_asset.h"
#include "foundation/log/game_log.h"

namespace {

// The minion object under the slot, inactive ones included (a dead minion's object stays there).
Minion* MinionUnder(BoardSlot* slot) {
  for (Minion* m : slot->gameObject()->GetComponentsInChildren<Minion>(true))
    if (!m->gameObject()->destroying()) return m;
  return nullptr;
}

}  // namespace

OneSummonManager* PlayerArea::AddSummonAtIndex(std::shared_ptr<CardAsset> ca, int UniqueID, int boardSlot,
                                               HeroVisual* caster, int promoteAttack, int promoteHP) {
  BoardSlot* slot = GetSlot(boardSlot);
  if (!slot) {
    GameLog::Error("No board slot at position " + std::to_string(boardSlot) + " to summon into");
    return nullptr;
  }
  Minion* minion = MinionUnder(slot);
  if (!minion) {
    engine::GameObject* go = engine::Instantiate(OneSummonManager::TemplateName(), slot->transform());
    minion = go ? go->GetComponent<Minion>() : nullptr;
    if (!minion) {
      GameLog::Error("The summon template carries no minion: " + OneSummonManager::TemplateName());
      if (go) engine::Destroy(go);
      return nullptr;
    }
    // The minion starts where its caster stands and then moves into place.
    if (caster) go->transform()->SetPosition(caster->gameObject()->transform()->position());
    go->tag = std::string(owner == AreaPosition::Top ? "Top" : "Bottom") + "Summon";
    minion->SetOwner(PlayerOwner);
    minion->SetID(UniqueID);
  }
  engine::GameObject* go = minion->gameObject();
  slot->SetItem(go);
  if (promoteAttack > 0 || promoteHP > 0) minion->Promote(promoteAttack, promoteHP);
  OneSummonManager* view = go->GetComponent<OneSummonManager>();
  if (view) {
    view->cardAsset = ca;
    view->ReadSummonFromAsset(PlayerOwner, nullptr);
  }
  minion->SummonCard = ca;
  minion->HeroOwner = caster;
  minion->Load(CardLogic::Get(UniqueID).get());
  go->SetActive(true);
  engine::tween::PunchScale(go->transform(), {0.4f, 0.4f, 0.4f}, engine::Random::Range(0.4f, 0.6f), 10, 1.0f)
      .SetEase(engine::Ease::OutQuad);
  engine::tween::LocalMove(go->transform(), {0, 0, 0}, 0.7f).SetEase(engine::Ease::OutBounce);
  return view;
}
