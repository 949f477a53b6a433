#include "board/board_effect.h"

#include <stdexcept>

#include "battle/card_logic.h"
#include "battle/character.h"
#include "board/board_effect_slot_fx.h"
#include "board/id_holder.h"

std::function<void(int, int, int, bool)> BoardEffectLinks::QueueCleanse;
std::function<void(int, int, int, int, int, const std::shared_ptr<CardLogic>&)> BoardEffectLinks::QueueMinionFrenzy;
std::function<int(int, int)> BoardEffectLinks::RandomRange;

void BoardEffectLinks::Reset() {
  QueueCleanse = nullptr;
  QueueMinionFrenzy = nullptr;
  RandomRange = nullptr;
}

BaseBoardEffect* BaseBoardEffect::AddEffect(BoardSlot*, const std::string&, ICharacter*, float, float,
                                            std::shared_ptr<::CardLogic>, bool, int) {
  return nullptr;
}
BaseBoardEffect* BaseBoardEffect::AddEffect(BoardSlot*, Maker, const char*, ICharacter*, float, float,
                                            std::shared_ptr<::CardLogic>, bool, int) {
  return nullptr;
}
const std::vector<std::string>& BaseBoardEffect::KindNames() {
  static const std::vector<std::string> names;
  return names;
}
BaseBoardEffect::~BaseBoardEffect() = default;
Player* BaseBoardEffect::Owner() const { return Caster ? Caster->Owner() : nullptr; }
int BaseBoardEffect::ID() const { return -1; }
void BaseBoardEffect::End() {}
void BaseBoardEffect::Start() {}
void BaseBoardEffect::Update() {}
void BaseBoardEffect::OnDestroy() {}
ICharacter* BaseBoardEffect::Occupant() const { return nullptr; }
HeroVisual* BaseBoardEffect::OccupantHero() const { return nullptr; }
Minion* BaseBoardEffect::OccupantMinion() const { return nullptr; }
engine::GameObject* BaseBoardEffect::MakeVisual(int) { return nullptr; }
void BaseBoardEffect::VisualEnd() {}
void BaseBoardEffect::HealOccupant(HealType, int, bool) {}
int BaseBoardEffect::Amount3() const { return 0; }
void BaseBoardEffect::Move(bool, BoardSlot*) {}

void BoardEffect_ArmyOfTheDead::Begin() {}
void BoardEffect_ArmyOfTheDead::Tick() {}
void BoardEffect_ArmyOfTheDead::End() {}
void BoardEffect_ArmyOfTheDead::Summon() {}
void BoardEffect_Bog::Begin() {}
void BoardEffect_Bog::End() {}
void BoardEffect_Heal::Begin() {}
void BoardEffect_Heal::Tick() {}
void BoardEffect_Heal::End() {}
void BoardEffect_HealCleanse::Begin() {}
void BoardEffect_HealCleanse::Tick() {}
void BoardEffect_HealCleanse::End() {}
void BoardEffect_HealCleanse::HealAndCleanse() {}
void BoardEffect_HealMove::Begin() {}
void BoardEffect_HealMove::Tick() {}
void BoardEffect_HealMove::End() {}
void BoardEffect_HungeringSouls::Begin() {}
void BoardEffect_HungeringSouls::Tick() {}
void BoardEffect_HungeringSouls::End() {}
void BoardEffect_Power::Begin() {}
void BoardEffect_Power::End() {}
void BoardEffect_PrimalRage::Begin() {}
void BoardEffect_PrimalRage::Tick() {}
void BoardEffect_PrimalRage::End() {}
void BoardEffect_Slow::Begin() {}
void BoardEffect_Slow::Tick() {}
void BoardEffect_Slow::End() {}
void BoardEffect_Trap::Begin() {}
void BoardEffect_Trap::Tick() {}
void BoardEffect_Trap::End() {}
void BoardEffect_WeakenCloud::Begin() {}
void BoardEffect_WeakenCloud::Tick() {}
void BoardEffect_WeakenCloud::End() {}

void InstallBoardEffectLinks() {}
