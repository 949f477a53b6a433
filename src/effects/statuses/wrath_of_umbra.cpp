/*
 * A power enchant, and a manager that sits beside a hero and plays the Wrath of Umbra passive card
 * for monsters. At its side's turn starts the manager checks the active banes and the monster's
 * state, then activates the card with the monster as both arguments. The enchant adds to the
 * bearer's power percent, grows whenever it is updated, and gives the whole sum back when it ends.
 * A death on the monster's side makes the manager end the enchant on its own hero.
 */
#include "effects/statuses/wrath_of_umbra.h"

#include <exception>
#include <memory>

#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"

// ---- the enchant ----

void StatusEffect_WrathOfUmbra::AddPower(float change) {
  // Changes the present value by a difference, so power from other sources is kept; 0.10 stands
  // for 10 stacks.
  if (HeroVisual* hero = BearerHero())
    if (HeroStatus* fx = hero->Effects()) fx->SetPowerPercent(fx->PowerPercent() + change);
}

void StatusEffect_WrathOfUmbra::OnBegin() {
  DoesntExpire = true;
  HeroVisual* hero = BearerHero();
  // Without a hero _powered stays false, so OnEnd has nothing to take back.
  if (!hero) return;
  Listen(&StatusEffect_WrathOfUmbra::OnUpdated);
  AddPower(static_cast<float>(Amount() * _increaseCount) * 0.01f);
  _powered = true;
  hero->ToggleWrathOfUmbraFX(true);
}

void StatusEffect_WrathOfUmbra::OnUpdated(void*, EventStatusEffectUpdated& e) {
  // Updates of other statuses arrive here too, hence the comparison with this.
  if (Ended() || e.Effect != this) return;
  // Each update adds one more full share, and the count records it for OnEnd. With 10 stacks and a
  // count of 1, two updates bring 0.10 to 0.30 and the count to 3.
  AddPower(static_cast<float>(Amount()) * 0.01f);
  ++_increaseCount;
}

void StatusEffect_WrathOfUmbra::OnEnd() {
  if (!_powered) return;
  // Removes stacks x count in one go, 10 x 3 x 0.01 = 0.30 in that case. This balances as long as
  // Amount() is the same here as when the shares were added.
  AddPower(-static_cast<float>(Amount() * _increaseCount) * 0.01f);
  _powered = false;
  if (HeroVisual* hero = BearerHero()) hero->ToggleWrathOfUmbraFX(false);
}

// ---- the manager ----

namespace {

HeroVisual* OwnerHero(const engine::Ref<engine::Component>& owner) { return dynamic_cast<HeroVisual*>(owner.get()); }

bool IsMonster(const HeroVisual* hero) { return hero && hero->heroAsset && hero->heroAsset->Type == HeroType::Monster; }

}  // namespace

void HeroWrathManager::Start() {
  _owner = GetComponent<HeroVisual>();
  _onTurnStart.Keep(this, &HeroWrathManager::OnTurnStart);
  _onBattleStart.Keep(this, &HeroWrathManager::OnBattleStart);
  _onHeroDied.Keep(this, &HeroWrathManager::OnHeroDied);
}

void HeroWrathManager::OnDestroy() {
  // The handlers are bound to this component, so they are dropped before it goes away.
  _onTurnStart.Drop();
  _onBattleStart.Drop();
  _onHeroDied.Drop();
}

void HeroWrathManager::OnBattleStart(void*, EventBattleStarted&) { _turnCount = 0; }

void HeroWrathManager::OnTurnStart(void*, EventTurnStarted& e) {
  HeroVisual* owner = OwnerHero(_owner);
  if (!owner || !BaneAsset::IsBaneActive(BaneAsset::ID::WrathofUmbra)) return;
  const bool bossLike = owner->IsSuperEliteMonster || (owner->heroAsset && owner->heroAsset->IsBoss);
  // Bosses and super elites need both banes: with WrathofUmbra alone active they are passed over,
  // while ordinary monsters go on.
  if (bossLike && !BaneAsset::IsBaneActive(BaneAsset::ID::WrathOfUmbraSuperElitesAndBosses)) return;
  if (!IsMonster(owner) || e.Player != owner->Owner()) return;
  // Returns before the counter, so such a turn start does not count. A monster that is elusive on
  // its first turn only counts on its second and casts from its third.
  if (owner->IsEllusive || owner->State() != HeroState::Alive) return;
  // The battle's first qualifying turn start only counts.
  if (_turnCount > 0) CastPassive();
  ++_turnCount;
}

void HeroWrathManager::CastPassive() {
  HeroVisual* owner = OwnerHero(_owner);
  // Failures to find or build the card are thrown and logged here, so they do not escape into the
  // turn-start event.
  try {
    GlobalSettings* gs = GlobalSettings::Instance();
    std::shared_ptr<CardAsset> asset = gs ? gs->WrathOfUmbraCard() : nullptr;
    if (!asset) throw std::runtime_error("the presentation registry names no Wrath of Umbra passive card");
    std::shared_ptr<CardLogic> card = CardLogic::Create(asset, owner->Owner(), owner);
    if (!card) throw std::runtime_error("no battle card could be made of " + asset->name);
    card->ActivateEffect1(owner, owner, false);
  } catch (const std::exception& ex) {
    GameLog::Error(std::string("Wrath of Umbra: ") + (owner ? owner->Name() : std::string("?")) +
                   " could not cast its passive: " + ex.what());
  }
}

void HeroWrathManager::OnHeroDied(void*, EventHeroDied& e) {
  HeroVisual* owner = OwnerHero(_owner);
  // The owner's own death passes this test as well, since it is on its own side.
  if (!IsMonster(owner) || !e.HeroKilled || e.HeroKilled->Owner() != owner->Owner()) return;
  if (auto list = BaseStatusEffect::GetEffects(EffectID::WrathOfUmbra, owner->ID()))
    for (BaseStatusEffect* s : *list) s->End();
}

void RegisterWrathOfUmbra() { SHARDLANE_REGISTER_EFFECT(ApplyWrathOfUmbra); }
