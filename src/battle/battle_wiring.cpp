#include "battle/battle_wiring.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/minion.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/record_services.h"
#include "status/base_status_effect.h"

namespace {

// What Install replaced, put back by Uninstall in reverse order.
std::vector<std::function<void()>>& Restores() {
  static std::vector<std::function<void()>> restores;
  return restores;
}

template <class F, class A>
void Set(std::function<F>& slot, A&& answer) {
  std::function<F> previous = slot;
  slot = std::function<F>(std::forward<A>(answer));
  Restores().push_back([&slot, previous] { slot = previous; });
}

const HeroVisual* AsHero(const ICharacter* c) { return dynamic_cast<const HeroVisual*>(c); }
const Minion* AsMinion(const ICharacter* c) { return dynamic_cast<const Minion*>(c); }

}  // namespace

namespace battle_wiring {

void Install() {
  Uninstall();

  // A status applied with intellect takes the caster's intellect through the stack formula; the
  // card is looked up from its id there.
  Set(StatusEffectLinks::EffectStacks, [](EffectTypeID type, ICharacter* caster, int value, int cardLogicID) {
    return Calculate::EffectStacks(type, caster, value, cardLogicID, nullptr);
  });

  // The records name a hero by its asset and a minion by its card, and only those two count as
  // heroes or minions in their text forms.
  auto& r = EventRecordServices::Get();
  Set(r.characterIsHeroOrMinion, [](const ICharacter* c) { return AsHero(c) != nullptr || AsMinion(c) != nullptr; });
  Set(r.characterName, [](const ICharacter* c) -> std::string {
    if (const HeroVisual* h = AsHero(c)) return h->heroAsset ? h->heroAsset->name : std::string();
    if (const Minion* m = AsMinion(c)) return m->Card() ? m->Card()->name : std::string();
    return {};
  });
  Set(r.cardName, [](const CardLogic* card) { return card && card->CardAsset ? card->CardAsset->name : std::string(); });
  Set(r.cardAssetName, [](const CardAsset* card) { return card ? card->name : std::string(); });
  Set(r.slotId, [](const BoardSlot* slot) { return slot ? static_cast<int>(slot->ID) : 0; });
}

void Uninstall() {
  auto& restores = Restores();
  for (auto it = restores.rbegin(); it != restores.rend(); ++it) (*it)();
  restores.clear();
}

}  // namespace battle_wiring
