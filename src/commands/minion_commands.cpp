/*
 * Puts a card's minion on a board and raises the figures of one already standing. The summon finds
 * its card, summon and caster in the constructor and leaves the board to the run. There the old
 * minion's figures are read, the old minion is replaced and the new one is added, in that order.
 * The upgrade holds a reference to its minion and tests it again at run time.
 */
#include "commands/minion_commands.h"

#include <exception>
#include <string>

#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/log/game_log.h"

PlaySummonWaveCommand::PlaySummonWaveCommand(const std::string& playedCardID, int playerID, int boardSlot, int summonID,
                                             int heroID, bool, int)
    : Command(playerID), _boardSlot(boardSlot), _summon(CardLogic::Get(summonID)) {
  auto& fromID = AssetServices::Get().CardFromID;
  _ca = fromID ? fromID(playedCardID, true) : nullptr;
  if (!_ca) GameLog::Error("Summon wave: no card " + playedCardID + " in the catalogue");
  Player* side = Owner();
  if (side && side->heroes) _caster = side->heroes->Get(heroID);
}

void PlaySummonWaveCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Both checks come before the board is touched, so a summon that fails here leaves the
    // standing minion in place.
    Player* side = Owner();
    if (!side || !side->Board) throw std::runtime_error("the summoning side has no board");
    if (!_ca) throw std::runtime_error("no card to summon into slot " + std::to_string(_boardSlot));
    HeroVisual* caster = _caster.get();
    int promoteAttack = 0;
    int promoteHP = 0;
    // A missing slot or minion only means there is nothing to replace.
    try {
      BoardSlot* slot = side->Board->GetSlot(_boardSlot);
      auto* old = slot ? dynamic_cast<Minion*>(slot->Character()) : nullptr;
      const bool promotes = (_ca && _ca->Promote) ||
                            (caster && caster->Effects() && caster->Effects()->Has(HeroEffects::InspiringPresence));
      // Read before Replace, which kills the old minion. A living one with 7 health and 3 attack
      // hands over 7 and 3; a dead one hands over 0 and 0.
      if (old && promotes && !old->IsDead()) {
        promoteHP = old->Health();
        promoteAttack = old->AttackDamage();
      }
      if (old) old->Replace();
    } catch (const std::exception& e) {
      GameLog::Warning(std::string("Summon wave: the minion in slot ") + std::to_string(_boardSlot) +
                       " could not be replaced: " + e.what());
    }
    // This stands outside the inner try, so the new minion is added even when replacing the old
    // one threw.
    side->Board->AddSummonAtIndex(_ca, _summon ? _summon->ID : 0, _boardSlot, caster, promoteAttack, promoteHP);
  });
}

UpgradeMinionCommand::UpgradeMinionCommand(Minion* minion, int damageFlat, int healthFlat)
    : _minion(minion), _damageFlat(damageFlat), _healthPercent(healthFlat) {}

void UpgradeMinionCommand::StartCommandExecution() {
  Minion* minion = _minion.get();
  if (!minion || !minion->MyBoardSlot()) return;
  if (_damageFlat > 0) minion->ChangeAttackDamage(_damageFlat);
  if (_healthPercent > 0) minion->ChangeMaxHealth(_healthPercent);
}
