#include "battle/minion.h"

#include "battle/minion_status.h"
#include "board/board_slot.h"
#include "board/id_holder.h"
#include "foundation/assets/card_asset.h"
#include "foundation/histories/battle_histories.h"

std::function<bool()> MinionLinks::InBattle;
std::function<bool(Player*)> MinionLinks::IsLocalSide;
std::function<std::vector<HeroVisual*>()> MinionLinks::LocalSideHeroes;
std::function<void(DamageSource, ComboType, int, int, int, bool, CardLogic*, bool, bool, bool)>
    MinionLinks::QueueDamage;
std::function<void(int, int, int, int, int, CardLogic*)> MinionLinks::QueueFrenzy;
std::function<void(Minion*, BoardSlot*)> MinionLinks::Taunt;
std::function<float(HeroStatus*)> MinionLinks::JorasVenganceBelowHealthPercent;
std::function<void(Minion*, int)> MinionLinks::UpdateHealthLabel;
std::function<void(Minion*)> MinionLinks::UpdateHealth;
std::function<void(Minion*)> MinionLinks::UpdateArmor;
std::function<void(Minion*)> MinionLinks::UpdateWard;
std::function<void(Minion*, bool)> MinionLinks::ToggleSummoningSickness;
std::function<void(Minion*, bool)> MinionLinks::ToggleBlockIcon;
std::function<void(Minion*, int)> MinionLinks::ShowDamage;
std::function<void(Minion*, int)> MinionLinks::UpdateAttackVisual;
std::function<void(Minion*, int)> MinionLinks::UpdateHealthVisual;
std::function<void(Minion*, int)> MinionLinks::UpdateLifespanDots;
std::function<void(engine::GameObject*, const std::string&)> MinionLinks::FloatingText;
std::function<void(engine::GameObject*, int)> MinionLinks::HealthEffect;
std::function<void(engine::GameObject*, StatusType)> MinionLinks::StatusIconEffect;
std::function<void(Minion*)> MinionLinks::DeathEffect;
std::function<void(Minion*)> MinionLinks::PulseEffect;
std::function<void(Minion*, ICharacter*)> MinionLinks::ShootProjectile;
std::function<void(Minion*)> MinionLinks::DestroyProjectiles;
std::function<void(Minion*, float)> MinionLinks::AttackAnimation;
std::function<void(const std::string&)> MinionLinks::PlayAudio;

void MinionLinks::Reset() {
  InBattle = nullptr;
  IsLocalSide = nullptr;
  LocalSideHeroes = nullptr;
  QueueDamage = nullptr;
  QueueFrenzy = nullptr;
  Taunt = nullptr;
  JorasVenganceBelowHealthPercent = nullptr;
  UpdateHealthLabel = nullptr;
  UpdateHealth = nullptr;
  UpdateArmor = nullptr;
  UpdateWard = nullptr;
  ToggleSummoningSickness = nullptr;
  ToggleBlockIcon = nullptr;
  ShowDamage = nullptr;
  UpdateAttackVisual = nullptr;
  UpdateHealthVisual = nullptr;
  UpdateLifespanDots = nullptr;
  FloatingText = nullptr;
  HealthEffect = nullptr;
  StatusIconEffect = nullptr;
  DeathEffect = nullptr;
  PulseEffect = nullptr;
  ShootProjectile = nullptr;
  DestroyProjectiles = nullptr;
  AttackAnimation = nullptr;
  PlayAudio = nullptr;
}

Minion::~Minion() = default;

int Minion::MaxHealth() const { return 0; }
float Minion::HealthPercent() const { return 0; }
void Minion::Die(int) {}
int Minion::Damage(DamageSource, ComboType, int, int, bool, bool) { return 0; }
int Minion::Heal(HealType, int, int, bool) { return 0; }
int Minion::AddShield(ShieldType, int, int) { return 0; }
int Minion::AddArmor(ShieldType, int, int) { return 0; }
int Minion::AddWard(ShieldType, int, int) { return 0; }
void Minion::Revive(float, int, bool, bool, int, bool) {}
void Minion::DestroyShield() {}
void Minion::DestroyArmor() {}
void Minion::DestroyWard() {}
std::string Minion::Name() const { return gameObject() ? gameObject()->name : std::string(); }
int Minion::ReduceWard(int, int) { return 0; }
int Minion::ReduceArmor(int, int) { return 0; }
int Minion::ID() const { return _id ? _id->UniqueID() : 0; }
void Minion::SetID(int) {}
void Minion::SetHealth(int) {}
void Minion::SetShield(int) {}
void Minion::SetArmor(int) {}
void Minion::SetWard(int) {}
BoardSlot* Minion::MyBoardSlot() const { return nullptr; }
const ::CardAsset* Minion::Card() const { return SummonCard.get(); }
void Minion::Load(CardLogic*) {}
void Minion::Attack(bool) {}
void Minion::MultiAttack(int, bool, int) {}
int Minion::RemoveShield(int, int) { return 0; }
int Minion::RemoveArmor(int, int) { return 0; }
int Minion::RemoveWard(int, int) { return 0; }
void Minion::Replace() {}
void Minion::ChangeAttackDamage(int) {}
void Minion::ChangeAttackDamage(float) {}
void Minion::ChangeMaxHealth(int) {}
void Minion::ChangeMaxHealth(float) {}
void Minion::ChangeHealth(int) {}
void Minion::Promote(int, int) {}
void Minion::Demote() {}
void Minion::Move(int) {}
void Minion::MinionFrenzy(float, int) {}
void Minion::Frenzy() {}
void Minion::Battlecry() {}
void Minion::PulseAbility() {}
void Minion::DeathRattle() {}
void Minion::TriggerTrap(int) {}
void Minion::ActivateBlock() {}
void Minion::EndProtection() {}
void Minion::Taunt() {}
void Minion::Awake() {}
void Minion::OnEnable() {}
void Minion::OnDisable() {}
void Minion::OnDestroy() {}

void RegisterMinionLinks() {}
