// Scripts of the banes that act on a battle: enemy and squad stats, ultimate costs, decks and
// mutations. They need the battle model, which they do not have yet; until their scripts are
// built every battle kind has a stand-in that changes nothing and says so once per kind.

#include <set>
#include <string>

#include "engine/core/strings.h"
#include "foundation/banes/bane_scripts.h"
#include "foundation/log/game_log.h"

class BaneAsset::NotYetBuilt : public BaneAsset::BaseBane {
 public:
  NotYetBuilt(BaneAsset* d, BaneAsset::ID id) : BaseBane(d), _id(id) {}
  std::string ToString() const override { return BaneAsset::IDName(_id) + " (not yet built)"; }
  void Activate() override {
    Announce();
    Activated = true;
  }
  void Deactivate() override { Activated = false; }
  void Reset() override {}

 private:
  void Announce() const {
    static std::set<BaneAsset::ID> announced;
    if (announced.insert(_id).second)
      GameLog::Warning("Bane script " + BaneAsset::IDName(_id) + " is not yet built; it changes nothing");
  }
  BaneAsset::ID _id;
};

std::unique_ptr<BaneAsset::BaseBane> MakeBattleBaneScript(BaneAsset* data, BaneAsset::ID id) {
  using ID = BaneAsset::ID;
  switch (id) {
    case ID::HerosLessHealth:
    case ID::EliteHealth:
    case ID::EliteDamage:
    case ID::SuperEliteBossDamage:
    case ID::SuperEliteBossHealth:
    case ID::WrathofUmbra:
    case ID::NoElusives:
    case ID::NormalEnemiesGetEliteCard:
    case ID::TakeDamageAtBattleStart:
    case ID::SuperElitesBossesUltMore:
    case ID::EnemyMinionsAttackHPBuff:
    case ID::AddDeadCardsToPartysDeck:
    case ID::NormalHealth:
    case ID::NormalDamage:
    case ID::HeroesReviveHealth:
    case ID::NormalEliteMinionHealth:
    case ID::NormalEliteMinionDamage:
    case ID::NormalEnemiesGetEliteCardSuperElitesBossesUltMore:
    case ID::EnemyMutations:
    case ID::LessHealthShrineLootCacheCamps:
    case ID::AllEnemiesMoreHealth:
    case ID::AllEnemiesMoreDamage:
    case ID::AllEnemiesMoreHealthDamage:
    case ID::NormalEnemiesGetEliteCardPassive:
    case ID::ElitesUltSuperElitesBossesUltMore:
    case ID::EnemiesReceiveResistances:
    case ID::NormalEnemiesGetPassive:
    case ID::HeroUltsCostMore:
    case ID::AllEnemiesLessHealth:
    case ID::HerosMoreHealth:
    case ID::WrathOfUmbraSuperElitesAndBosses:
    case ID::Arena_NormalEliteEnemiesINT:
    case ID::Arena_SuperEliteBossEnemiesINT:
      return std::make_unique<BaneAsset::NotYetBuilt>(data, id);
    default: return nullptr;
  }
}
