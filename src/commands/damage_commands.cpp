/*
 * Carries already computed hits and heals to heroes and minions, together with the small lookup
 * and floating-number helpers the commands share. The constructors fix what must be settled early
 * (battle ids, a board slot, a random roll or neighbour), while the runs turn those into live
 * characters and call their Damage, Heal or Revive. Each run goes through CatchAndLog, so a throw
 * from a lookup ends that command there and is logged instead of reaching the caller. Follow-up
 * work such as lifesteal or the hit behind a crit is put on the command queue rather than run
 * inline. DealDamageCommand is the centre: its numbered steps depend on order, because piercing
 * and the critical mark must be settled before delivery, and the number and minion lifesteal need
 * the amount that delivery returned.
 */
#include "commands/damage_commands.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "artifacts/artifact_flag_scripts.h"
#include "artifacts/artifact_rule_scripts.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "commands/lifesteal_command.h"
#include "engine/core/application.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"

// ---- shared helpers ----

namespace command_support {

void ShowText(engine::GameObject* at, const std::string& text, float scale, int color) {
  if (at) DamageEffects::CreateTextEffect(at->transform()->position(), text, scale, color, 1.0f);
}

void ShowDamageNumber(engine::GameObject* at, int amount, ComboType school, bool isCrit) {
  if (at) DamageEffects::CreateDamageEffect(at->transform()->position(), amount, school, 1.0f, isCrit, false);
}

void ShowHealNumber(engine::GameObject* at, int amount) {
  if (at) DamageEffects::CreateHealthEffect(at->transform()->position(), amount, false, false, false, false);
}

// Null for anything CharacterAs does not see as a Minion, and possibly null for a minion whose
// Effects is unset, so callers must test the result before reading the sheet.
MinionStatus* MinionSheet(ICharacter* character) {
  auto* minion = CharacterAs<Minion>(character);
  return minion ? minion->Effects : nullptr;
}

bool IsMinion(ICharacter* character) { return CharacterAs<Minion>(character) != nullptr; }

engine::GameObject* NumberAnchor(ICharacter* character) {
  if (!character) return nullptr;
  // A hero without a health-bar edge falls back to its own object, so its numbers still have a
  // place to appear.
  if (HeroVisual* hero = AsHero(character))
    return hero->view.HPEdgeGO ? hero->view.HPEdgeGO->gameObject() : hero->gameObject();
  return character->gameObject();
}

int IDOf(ICharacter* character) { return IdOf(character); }

ICharacter* Resolve(int id) { return IDHolder::GetICharacter(id); }

// A null hero, or one without an effect sheet, counts as not in stasis. Callers rely on this to
// pass AsHero's result straight in, even when the character is a minion.
bool InStasis(HeroVisual* hero) { return hero && hero->Effects() && hero->Effects()->Has(HeroEffects::Stasis); }

bool StasisRefuses(HeroVisual* hero) {
  if (!InStasis(hero)) return false;
  ShowText(hero->gameObject(), "STASIS");
  return true;
}

// Asks both sides of the board manager first, since a character may stand on either one. The
// owner's own board is only the fallback, used when there is no manager or neither side holds the
// character.
BoardSlot* SlotOf(ICharacter* character) {
  if (!character) return nullptr;
  if (BoardManager* board = BoardManager::instance) {
    for (PlayerArea* area : {board->LocalPlayer, board->RemotePlayer})
      if (area)
        if (BoardSlot* slot = area->GetSlot(character)) return slot;
  }
  if (PlayerArea* area = BoardOf(character->Owner())) return area->GetSlot(character);
  return nullptr;
}

PlayerArea* BoardOf(Player* side) { return side ? side->Board : nullptr; }

// Goes through the card's weak reference, so the result shares ownership with the existing handles
// and keeps the card alive while a command waits in the queue. A card that no shared_ptr owns
// gives null instead of a second, independent owner.
std::shared_ptr<CardLogic> Share(CardLogic* card) { return card ? card->weak_from_this().lock() : nullptr; }

int ObjectID(engine::GameObject* go) {
  if (!go) return 0;
  // A negative id on the holder counts as unset and drops through to the id of the object's
  // character; 0 is a set id and is returned as it is.
  if (auto* holder = go->GetComponent<IDHolder>())
    if (holder->UniqueID() >= 0) return holder->UniqueID();
  return IDOf(IDHolder::ComponentCharacter(go));
}

}  // namespace command_support

using namespace command_support;

namespace {

bool OneOf(DamageSource s, std::initializer_list<DamageSource> list) {
  for (DamageSource d : list)
    if (s == d) return true;
  return false;
}

// Matches a part of the name, not the whole, so an effect whose name merely contains the text
// counts. Effect slots that are empty are skipped.
bool AnyEffectNamed(const CardLogic& card, const std::string& part) {
  for (const AbilityEffects* e : {card.effect.get(), card.effect2.get(), card.effect3.get()})
    if (e && e->Name.find(part) != std::string::npos) return true;
  return false;
}

// The character registered under the id while it is still in the battle; null once it has left.
ICharacter* StillThere(int id) { return IDHolder::Contains(id) ? Resolve(id) : nullptr; }

}  // namespace

// ---- DealDamageCommand ----

DealDamageCommand::DealDamageCommand(DamageSource source, ComboType type, int targetID, int casterID, int amount,
                                     bool isCrit, CardLogic* ca, bool showFX, bool comboCard, bool piercing)
    : targetID(targetID),
      casterID(casterID),
      amount(amount),
      cardLogic(Share(ca)),
      _isCrit(isCrit),
      _showFX(showFX),
      _comboCard(comboCard),
      _dmgSource(source),
      _comboType(type),
      _piercing(piercing) {}

void DealDamageCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void DealDamageCommand::Run() {
  // Cleared first because the early returns below leave these untouched; otherwise a second run
  // that stops early would still report the previous hit.
  _dealt = 0;
  _pierced = false;

  // 1. The target; a target that has gone is logged and nothing happens.
  ICharacter* target = nullptr;
  try {
    target = Resolve(targetID);
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return;
  }
  if (!target) {
    GameLog::Error("DealDamageCommand - the object registered under id " + std::to_string(targetID) +
                   " is no character");
    return;
  }

  // 2. The caster. One that has left the battle (a dead minion whose poison still ticks) no longer
  // adds anything to the hit, but the hit itself still lands, credited to nobody.
  ICharacter* caster = nullptr;
  // Stays the given id unless the lookup throws. It becomes 0 in that case, and this value, not
  // casterID, is what the target's Damage and the lifesteal heal receive as their source.
  int sourceID = casterID;
  try {
    caster = Resolve(casterID);
  } catch (const std::exception& e) {
    GameLog::Error("DealDamageCommand - caster " + std::to_string(casterID) +
                   " is not in the battle; the hit lands as from nobody: " + e.what());
    sourceID = 0;
  }
  HeroVisual* heroCaster = AsHero(caster);
  HeroStatus* casterFX = heroCaster ? heroCaster->Effects() : nullptr;
  CardLogic* card = cardLogic.get();

  // 3. The caster's damage preview of this card comes off the target's slot, except for the
  // damage over time that never had one.
  if (card) {
    try {
      // The caster found above (its id is the source's whenever it was found).
      HeroVisual* previewer = heroCaster;
      // Only a hero caster has a preview to remove. A target that stands in no slot has none
      // either, so that case passes quietly.
      if (previewer && !OneOf(_dmgSource, {DamageSource::DOT, DamageSource::Poison, DamageSource::Bleed,
                                           DamageSource::Burn, DamageSource::Hex})) {
        BoardSlot* slot = SlotOf(target);
        if (slot) PreviewDamage::Remove(previewer, slot, card);
      }
    } catch (const std::exception& e) {
      GameLog::Error(e);
      return;
    }
  }

  // 4-5. Piercing from the card and from the creator.
  bool cardPiercing = false;
  if (card && card->CardAsset) {
    const CardAsset& asset = *card->CardAsset;
    if ((asset.cardPierceType == PierceType::PierceArmor || asset.cardPierceType == PierceType::PierceShield) &&
        !OneOf(_dmgSource, {DamageSource::Poison, DamageSource::Bleed, DamageSource::Burn, DamageSource::Hex}))
      cardPiercing = _dmgSource != DamageSource::DOT;
    // Separate from the rule above: it looks at MinionPierceType and ignores the damage source, so
    // with this asset setting even a Poison or DOT tick pierces a minion, while the same tick on a
    // hero does not pierce through the card.
    if (IsMinion(target) && asset.MinionPierceType == PierceType::PierceArmor) cardPiercing = true;
  }
  // Either origin is enough. The steps below can only turn piercing on; the one thing that takes
  // it away again is the hero target's own flag at delivery.
  bool piercing = cardPiercing || _piercing;

  // 6. Piercing from the caster's artifacts and stances.
  if (casterFX) {
    // The first two flags pierce unconditionally, so the bleed lookup is made only when neither is
    // set. SilverCanon needs the target to be bleeding, and SharpenedBlade below needs
    // StanceStrike on the same caster.
    if (casterFX->Has(HeroEffects::VoltaBlaster) || casterFX->Has(HeroEffects::PierceShield)) piercing = true;
    else if (casterFX->Has(HeroEffects::SilverCanon) && BaseStatusEffect::HasEffect(EffectID::Bleed, targetID))
      piercing = true;
    if (casterFX->Has(HeroEffects::SharpenedBlade) && casterFX->Has(HeroEffects::StanceStrike)) piercing = true;
  }

  // 7. The caster's artifacts that make the hit critical; the amount stays as computed.
  if (casterFX) {
    // These checks only ever raise _isCrit, so a hit created as critical stays so and several
    // matching artifacts have the same effect as one. The status tests look at the target by id,
    // the plain flags at the caster alone. They stand before delivery because Damage is told the
    // final mark.
    if (casterFX->Has(HeroEffects::JungleHacker) && BaseStatusEffect::HasEffect(EffectID::Weak, targetID))
      _isCrit = true;
    if (card && card->VaviruianBow) _isCrit = true;
    if (card && card->BroadSword) _isCrit = true;
    if (casterFX->Has(HeroEffects::SnakeTooth) && BaseStatusEffect::HasEffect(EffectID::Poison, targetID))
      _isCrit = true;
    // The hunting rifle: the hit is critical when the card left the hand empty.
    if (casterFX->Has(HeroEffects::HuntingRifle))
      if (const Artifact_HuntingRifle* rifle = Artifact_HuntingRifle::Of(casterFX); rifle && rifle->ActiveOnPlay())
        _isCrit = true;
    if (casterFX->Has(HeroEffects::Razorblade)) _isCrit = true;
    if (casterFX->Has(HeroEffects::VodooTrinket) && BaseStatusEffect::HasEffect(EffectID::Hex, targetID))
      _isCrit = true;
    if (casterFX->Has(HeroEffects::FieryWand) && BaseStatusEffect::HasEffect(EffectID::Burn, targetID)) _isCrit = true;
  }
  // Written back to the shared card so that others holding it can see the crit. It is only set
  // here: a later hit of the same card that is not critical leaves the mark standing.
  if (card && _isCrit) card->IsCritical = true;

  // 8. Delivery.
  HeroVisual* heroTarget = AsHero(target);
  // The hero test comes first, so a character that passes both is treated as a hero. One that is
  // neither receives no damage and shows no number.
  bool minionTarget = !heroTarget && IsMinion(target);
  if (heroTarget) {
    // Leaves before delivery, so no number, axe lifesteal or minion lifesteal follows. The preview
    // has already been removed and the card's critical mark already set by this point.
    if (InStasis(heroTarget)) {
      ShowText(heroTarget->gameObject(), "STASIS");
      return;
    }
    HeroStatus* targetFX = heroTarget->Effects();
    // NoPierceShield on the target beats every source of piercing gathered above. It lives on the
    // hero's sheet and is asked for heroes only; the minion branch passes piercing on unchanged.
    bool pierce = piercing && !(targetFX && targetFX->Has(HeroEffects::NoPierceShield));
    _pierced = pierce;
    // The return value, not amount, feeds the displayed number and the minion's lifesteal, so
    // whatever the target's own Damage changes is reflected in both.
    _dealt = heroTarget->Damage(_dmgSource, _comboType, amount, sourceID, _isCrit, pierce);
    // The Executioner's Axe steals back the health this hit took, unless the card steals it itself.
    if (casterFX && card && casterFX->Has(HeroEffects::ExecutionersAxe) && !AnyEffectNamed(*card, "ReturnHealth")) {
      // Caught locally so that a failure in the axe costs only its lifesteal. Without this the
      // exception would leave Run and the damage number of a hit that has already landed would be
      // skipped.
      try {
        Artifact_ExecutionersAxe* axe = Artifact_ExecutionersAxe::Of(heroCaster);
        if (axe && axe->CheckHealth())
          std::make_shared<ApplyLifestealCommand>(ComboType::None, target, heroCaster, 0, 100, false, card, false)
              ->AddToQueue();
      } catch (const std::exception& e) {
        engine::Application::LogMessage(std::string("Failed Executioners Axe Lifesteal: ") + e.what(),
                                        engine::LogType::Log);
      }
    }
  } else if (minionTarget) {
    _pierced = piercing;
    _dealt = target->Damage(_dmgSource, _comboType, amount, sourceID, _isCrit, piercing);
  }

  // 9. The number.
  if (_showFX && (heroTarget || minionTarget)) ShowDamageNumber(NumberAnchor(target), _dealt, _comboType, _isCrit);

  // 10. A minion heals the hero of its lane by its lifesteal share of what it dealt.
  if (caster && IsMinion(caster)) {
    MinionStatus* sheet = MinionSheet(caster);
    // LifestealPercent is used as a fraction, not as a number out of 100. At 0.25 a hit that dealt
    // 8 heals 2; at 0.1 a hit that dealt 4 gives 0.4, which rounds to 0 and queues nothing.
    int heal = sheet ? engine::Mathf::RoundToInt(sheet->LifestealPercent * static_cast<float>(_dealt)) : 0;
    if (heal >= 1) {
      // The slot is looked up after the hit has landed, and any missing link (no slot, no owning
      // board, no hero in the lane) means no heal. The receiver is the hero on the minion's own
      // side, in the minion's lane.
      BoardSlot* slot = SlotOf(caster);
      BoardSlot* heroSlot = slot && slot->Owner ? slot->Owner->GetHeroByLane(slot->Lane) : nullptr;
      if (HeroVisual* laneHero = heroSlot ? AsHero(heroSlot->Character()) : nullptr)
        std::make_shared<HealCommand>(HealType::Direct, _comboType, laneHero->ID(), sourceID, heal, true, nullptr, true)
            ->AddToQueue();
    }
  }
}

// ---- DealRandomDamageCommand ----

DealRandomDamageCommand::DealRandomDamageCommand(int playerID, int casterID, int targetID, int upperRange,
                                                 int lowerRange, int cardLogicID, bool isCrit, bool /*dodged*/,
                                                 bool /*send*/, int damage)
    : Command(playerID), _casterID(casterID), _targetID(targetID), _isCrit(isCrit) {
  // An unknown card id ends the constructor here with _damage still 0, even when a damage value
  // was given.
  _cardLogic = CardLogic::Get(cardLogicID);
  if (!_cardLogic) return;
  // The value -1 asks for a roll here. Any other value, 0 included, is taken as the finished
  // amount and skips both the roll and the formula.
  if (damage != -1) {
    _damage = damage;
    return;
  }
  try {
    ICharacter* caster = Resolve(casterID);
    ICharacter* target = Resolve(targetID);
    // The upper bound of the integer Range is exclusive, hence the + 1. With lowerRange 3 and
    // upperRange 5 the call is Range(3, 6), which yields 3, 4 or 5.
    int roll = engine::Random::Range(lowerRange, upperRange + 1);
    HeroVisual* hero = AsHero(caster);
    if (!hero || !hero->Effects())
      throw std::runtime_error("DealRandomDamageCommand - caster " + std::to_string(casterID) + " is no battle hero");
    // The formula runs now, with the caster's and target's state at creation. What changes while
    // the command is queued no longer alters the amount. A failure is logged and leaves a hit of
    // 0.
    _damage = hero->Effects()->CalcDamage(DamageSource::Direct, ComboType::None, roll, target, isCrit, _cardLogic.get(),
                                          false, true, false);
  } catch (const std::exception& e) {
    GameLog::Error(e);
    _damage = 0;
  }
}

void DealRandomDamageCommand::StartCommandExecution() {
  CatchAndLog([this] {
    // Both ids must still resolve: a throw for either one ends the run before any damage, unlike
    // DealDamageCommand, which carries on without its caster.
    ICharacter* caster = Resolve(_casterID);
    ICharacter* target = Resolve(_targetID);
    if (!target)
      throw std::runtime_error("DealRandomDamageCommand - id " + std::to_string(_targetID) + " is no character");
    if (HeroVisual* hero = AsHero(caster)) {
      BoardSlot* slot = SlotOf(target);
      if (slot) PreviewDamage::Remove(hero, slot, _cardLogic.get());
    }
    target->Damage(DamageSource::Direct, ComboType::None, _damage, _casterID, _isCrit, false);
    // The crit flag is passed as false because this command announces a crit with its own "CRIT!"
    // text below instead of the mark on the number.
    if (AsHero(target) || IsMinion(target)) ShowDamageNumber(NumberAnchor(target), _damage, ComboType::None, false);
    if (_isCrit) ShowText(target->gameObject(), "CRIT!");
  });
}

// ---- CritCommnad ----

CritCommnad::CritCommnad(int playerID, int casterID, int targetID, int damage, bool crit, CardLogic* cardLogic,
                         bool /*send*/)
    : Command(playerID), _isCrit(crit), _damage(damage), _casterID(casterID), _cardLogic(Share(cardLogic)) {
  // An id the registry does not hold fails here, in the creator.
  engine::GameObject* item = IDHolder::GetObjectWithID(targetID);
  PlayerArea* board = BoardOf(Owner());
  // Only the enemy board of the owner's side is searched. When that board is missing, or the
  // object is not on it, the slot stays empty and the run throws, which CatchAndLog records.
  if (board && board->EnemyBoard) _targetBS = board->EnemyBoard->GetSlot(item);
}

void CritCommnad::StartCommandExecution() {
  CatchAndLog([this] {
    // The command remembers the slot, not the character, so the hit goes to whatever stands there
    // at run time, which may differ from the object it was made with.
    BoardSlot* slot = _targetBS.get();
    if (!slot) throw std::runtime_error("CritCommnad - the target is on no slot of the enemy board");
    engine::GameObject* item = slot->Item();
    HeroVisual* hero = item && item->tag.find("Hero") != std::string::npos ? AsHero(slot->Character()) : nullptr;
    if (InStasis(hero)) {
      ShowText(item, "STASIS");
      return;
    }
    ShowDamageNumber(item, _damage, ComboType::None, _isCrit);
    // The target id is read from the slot's present item. The last false means no piercing from
    // this command, but DealDamageCommand still applies the card's and the caster's own piercing
    // rules when it runs.
    std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, ObjectID(item), _casterID, _damage,
                                        _isCrit, _cardLogic.get(), true, false, false)
        ->AddToQueue();
  });
}

// ---- ReturnDamageCommand, ReturnHealthCommand ----

namespace {

// Heals the caster hero by the amount it gets back; nothing for a dead hero or another character.
void ReturnToCaster(Command& self, const char* logPrefix, int casterID, int amount) {
  ICharacter* caster = Resolve(casterID);
  HeroVisual* hero = AsHero(caster);
  if (!hero) return;
  // Stasis is tested before death, so a hero in stasis shows the text whether or not it is dead; a
  // dead one outside stasis is passed over silently.
  if (StasisRefuses(hero)) return;
  if (hero->IsDead()) return;
  GameLog::Normal(std::string(logPrefix) + std::to_string(amount));
  // The caster is both receiver and source of this heal. The number below shows the requested
  // amount, not what Heal actually restored.
  hero->Heal(HealType::Direct, amount, casterID, true);
  ShowHealNumber(NumberAnchor(hero), amount);
  (void)self;
}

}  // namespace

// The target id and card are accepted but not kept; the hero that gets the health is the one named
// by casterID.
ReturnDamageCommand::ReturnDamageCommand(int /*targetID*/, int casterID, int amount, CardAsset* /*ca*/)
    : casterID(casterID), amount(amount) {}

void ReturnDamageCommand::StartCommandExecution() {
  CatchAndLog([this] { ReturnToCaster(*this, "Return Damage Command - ", casterID, amount); });
}

ReturnHealthCommand::ReturnHealthCommand(int /*targetID*/, int casterID, int amount, CardAsset* /*ca*/)
    : casterID(casterID), amount(amount) {}

void ReturnHealthCommand::StartCommandExecution() {
  CatchAndLog([this] { ReturnToCaster(*this, "Return Health Command - ", casterID, amount); });
}

// ---- SpreadOnDeathCommand ----

SpreadOnDeathCommand::SpreadOnDeathCommand(int playerID, int casterID, int boardslotID, int neighborID, int cardLogicID)
    : Command(playerID),
      _playerID(playerID),
      _originSlotID(boardslotID),
      _originalCasterID(casterID),
      _cardLogicID(cardLogicID) {
  PlayerArea* board = BoardOf(Owner());
  if (!board) return;
  // A neighborID of -1 asks for a random pick. Any other value names the slot directly, and none
  // of the filters below (living, not empty, not the origin's character) are applied to it.
  if (neighborID != -1) {
    _neighborBS = board->GetSlot(neighborID);
    return;
  }
  BoardSlot* origin = board->GetSlot(boardslotID);
  if (!origin) return;
  ICharacter* originCharacter = origin->Character();
  int originID = IDOf(originCharacter);
  // The area around the origin: the slot before it in its row, itself, the slot after it.
  int row = origin->ID / PlayerArea::ROW_OFFSET;
  for (int position : {origin->ID - 1, origin->ID, origin->ID + 1}) {
    // Keeps the area inside one row, since slot IDs run on from row to row. If ROW_OFFSET were 10,
    // origin 10 would look at 9, 10 and 11, and 9 would drop out because 9 / 10 is 0, not 1. The
    // test for negatives is needed separately: for origin 0, -1 / 10 truncates to 0 and would pass
    // as row 0.
    if (position < 0 || position / PlayerArea::ROW_OFFSET != row) continue;
    BoardSlot* slot = board->GetSlot(position);
    if (!slot) continue;
    ICharacter* c = slot->Character();
    // The origin slot is in the area, so its own character is excluded by id. The dead and the
    // EmptySlot placeholders go too, which leaves at most the two neighbours.
    if (!c || IDOf(c) == originID || c->Health() < 1 || CharacterAs<EmptySlot>(c)) continue;
    _targetList.push_back(slot);
  }
  // Chosen once, at creation; the run does not pick again. With no candidate _neighborBS stays
  // empty, and the run logs that and stops.
  if (!_targetList.empty())
    _neighborBS = _targetList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_targetList.size())))];
}

void SpreadOnDeathCommand::StartCommandExecution() {
  CatchAndLog([this] {
    BoardSlot* neighbor = _neighborBS.get();
    if (!neighbor) {
      GameLog::Normal("No Valid Targets to Spread to...");
      return;
    }
    ICharacter* caster = Resolve(_originalCasterID);
    // Read from the slot at run time, so the effect reaches whoever stands there now. The living
    // and non-empty checks made at creation are not repeated.
    ICharacter* character = neighbor->Character();
    if (InStasis(AsHero(character))) {
      ShowText(neighbor->Item(), "STASIS");
      return;
    }
    // The card is held by id only, so it must still be in the registry when the command runs.
    std::shared_ptr<CardLogic> card = CardLogic::Get(_cardLogicID);
    if (!card) throw std::runtime_error("SpreadOnDeathCommand - card " + std::to_string(_cardLogicID) + " not found");
    card->ActivateEffect1(caster, character, false);
  });
}

// ---- HealCommand ----

HealCommand::HealCommand(HealType type, ComboType combo, int targetID, int casterID, int amount, bool showDE,
                         CardLogic* cardLogic, bool calculate)
    : amount(amount),
      showDE(showDE),
      _cardLogic(Share(cardLogic)),
      _targetID(targetID),
      _casterID(casterID),
      _type(type),
      _calculate(calculate),
      _combo(combo) {
  // Looked up at once: an id that names nothing fails here, in the creator.
  Resolve(targetID);
  Resolve(casterID);
}

void HealCommand::StartCommandExecution() {
  CatchAndLog([this] {
    ICharacter* target = StillThere(_targetID);
    if (!target) throw std::runtime_error("HealCommand - the target has left the battle");
    // A caster that has gone adds nothing to the heal; the heal itself still lands.
    ICharacter* caster = StillThere(_casterID);
    // A caster that has gone is passed to the formula as null. The result replaces amount, so
    // after the run the field holds the calculated heal rather than the one given.
    if (_calculate) amount = Calculate::Heal(_type, _combo, caster, target, amount, _cardLogic.get());
    // The original caster id is handed on even when that caster is no longer there.
    target->Heal(_type, amount, _casterID, showDE);
  });
}

// ---- ReviveHeroCommand ----

ReviveHeroCommand::ReviveHeroCommand(int targetID, int casterID, int healthPercent, int healthFlat,
                                     bool activatePassive)
    : _casterID(casterID),
      _targetID(targetID),
      _percentHP(static_cast<float>(healthPercent)),
      _healthFlat(healthFlat),
      _activatePassive(activatePassive) {
  Resolve(targetID);  // an id that names nothing fails here, in the creator
}

void ReviveHeroCommand::StartCommandExecution() {
  CatchAndLog([this] {
    HeroVisual* hero = AsHero(StillThere(_targetID));  // none once the hero has left the battle
    // Any state other than Alive goes on to the revival. A hero that someone else has revived
    // while this command was queued is left alone.
    if (!hero || hero->State() == HeroState::Alive) return;
    // The third argument is true only when another character does the reviving; a hero that
    // revives itself passes false.
    hero->Revive(_percentHP, _casterID, _casterID != _targetID, true, _healthFlat, _activatePassive);
  });
}

// ---- RewindHealthCommand ----

RewindHealthCommand::RewindHealthCommand(ICharacter* target, int seconds)
    : _targetID(IDOf(target)), _seconds(seconds) {}
