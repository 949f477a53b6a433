/*
 * Carries out the delayed effects of marked characters: damage or healing when a marked minion
 * dies, and summons when turns run out or the status ends. Begin records what the later step needs
 * and, where an event drives it, subscribes; the handler leads to the effect and then to End,
 * which drops the subscription and passes on to the base. The summoning marks store side and slot
 * as ids in MarkSlot, which SpawnSummon reads later. End can be reached from several paths, and
 * its Ended check turns away calls on a status that is already over.
 */
#include "status/expire_status_effects.h"

#include <exception>
#include <string>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/player_area.h"
#include "board/status_icon_placement.h"
#include "commands/damage_commands.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"

namespace {

bool GameIsOver() { return GameManager::Instance && GameManager::Instance->GameOver(); }

HeroVisual* CasterHeroOf(const BaseStatusEffect& s) { return AsHero(s.Caster()); }

std::shared_ptr<CardAsset> CardOf(const BaseStatusEffect& s) {
  std::shared_ptr<CardLogic> card = s.Card();
  return card ? card->CardAsset : nullptr;
}

// Runs an end that may fail while its host goes; the failure is logged and the end goes on.
template <class F>
void Tolerant(const char* what, F&& f) {
  // Catches what derives from std::exception; anything else thrown still passes through. Because
  // the failure stops here, the base End or OnDestroy that follows such a call still runs.
  try {
    f();
  } catch (const std::exception& e) {
    GameLog::Normal(std::string(what) + ": " + e.what());
  }
}

}  // namespace

void HideExpireMarker(engine::GameObject* minionObject, bool glowToo) {
  OneSummonManager* view = minionObject ? minionObject->GetComponent<OneSummonManager>() : nullptr;
  if (!view) return;
  if (view->SummonExpireImage) view->SummonExpireImage->SetEnabled(false);
  if (glowToo && view->SummonGlowImage) {
    view->SummonGlowImage->SetEnabled(false);
    view->SummonGlowImage->SetColor({1, 1, 1, 1});
  }
}

// ---- the death marks ----

void StatusEffect_Expire_DealDamage::Launch() {
  card = CardOf(*this);
  caster = CasterHeroOf(*this);
  if (ICharacter* target = Target())
    if (engine::GameObject* go = target->gameObject()) sm = go->GetComponent<OneSummonManager>();
  BaseStatusEffect::Launch();
}

void StatusEffect_Expire_DealDamage::Begin() {
  _onDied.Keep(this, &StatusEffect_Expire_DealDamage::OnSummonDied);
  ApplyStatusIcon(StatusType::Expire, false);
}

void StatusEffect_Expire_DealDamage::End() {
  if (Ended()) return;
  if (OneSummonManager* view = sm.get()) HideExpireMarker(view->gameObject(), false);
  _onDied.Drop();
  BaseStatusEffect::End();
}

void StatusEffect_Expire_DealDamage::Refresh() {
  _currentTime = 0;
  status_icons::Update(*this, Amount());
}

void StatusEffect_Expire_DealDamage::OnDestroy() {
  // Makes sure the death subscription goes when the host is destroyed; after an ordinary End this
  // call does nothing.
  End();
  BaseStatusEffect::OnDestroy();
}

void StatusEffect_Expire_DealDamage::OnSummonDied(void*, EventSummonDied& e) {
  if (Ended() || !e.SummonKilled || e.SummonKilled->ID() != TargetID) return;
  // Dropped before the hits are queued, so another death event cannot set this mark off twice.
  _onDied.Drop();
  const int casterID = caster ? caster->ID() : CasterID;
  if (BoardManager* board = BoardManager::instance) {
    for (BoardSlot* slot : board->GetAOETargets(TargetID, false)) {
      engine::GameObject* go = slot ? slot->Item() : nullptr;
      if (!go) continue;
      DamageEffects::CreateDamageEffect(go->transform()->position(), Amount(), ComboType::None, 1.0f, false, false);
      // The damage number has already been created at this point, so an item without a matching
      // tag gets the number but no hit. With an Amount of 4, a hero, a minion and an empty slot
      // give two numbers and two hits of 4.
      if (go->tag.find("Hero") == std::string::npos && go->tag.find("Summon") == std::string::npos) continue;
      IDHolder* id = go->GetComponent<IDHolder>();
      if (!id) continue;
      std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, id->UniqueID(), casterID, Amount(),
                                          false, Card().get(), true, false, false)
          ->AddToQueue();
    }
  }
  End();
}

void StatusEffect_Expire_Heal::Launch() {
  card = CardOf(*this);
  caster = CasterHeroOf(*this);
  BaseStatusEffect::Launch();
}

void StatusEffect_Expire_Heal::Begin() {
  DoesntExpire = true;
  _onDied.Keep(this, &StatusEffect_Expire_Heal::OnSummonDied);
  ApplyStatusIcon(StatusType::Lifesteal, false);
}

void StatusEffect_Expire_Heal::End() {
  if (Ended()) return;
  if (ICharacter* target = Target()) HideExpireMarker(target->gameObject(), false);
  _onDied.Drop();
  BaseStatusEffect::End();
}

void StatusEffect_Expire_Heal::OnDestroy() {
  End();
  BaseStatusEffect::OnDestroy();
}

void StatusEffect_Expire_Heal::OnSummonDied(void*, EventSummonDied& e) {
  if (Ended() || !e.SummonKilled || e.SummonKilled->ID() != TargetID) return;
  _onDied.Drop();
  Minion* minion = e.SummonKilled;
  BoardSlot* own = minion->MyBoardSlot();
  Player* side = minion->Owner();
  // Goes from the minion's slot to its lane and from there to the hero of that lane on the
  // minion's own side, not the caster's. If a link is missing no heal is queued, yet the mark
  // still ends.
  BoardSlot* heroSlot = own && side && side->Board ? side->Board->GetHeroByLane(own->Lane) : nullptr;
  if (ICharacter* hero = heroSlot ? heroSlot->Character() : nullptr) {
    const int casterID = caster ? caster->ID() : CasterID;
    std::make_shared<HealCommand>(HealType::Direct, ComboType::None, command_support::IDOf(hero), casterID, Amount(),
                                  true, nullptr, true)
        ->AddToQueue();
  }
  End();
}

// ---- the summoning marks ----

Player* SummoningMark::Owner() const {
  GameManager* gm = GameManager::Instance;
  return gm && _ownerID >= 0 ? gm->GetPlayer(_ownerID) : nullptr;
}

// Keeps ids rather than pointers, and takes the slot now because the target may be gone by the
// time of the summon. Without a caster's side both ids are -1; a target not found on that side
// leaves just the slot at -1, and SpawnSummon then returns early.
void SummoningMark::MarkSlot() {
  ICharacter* caster = Caster();
  ICharacter* target = Target();
  Player* side = caster ? caster->Owner() : nullptr;
  _ownerID = side ? side->ID() : -1;
  BoardSlot* slot = side && side->Board && target ? side->Board->GetSlot(target->gameObject()) : nullptr;
  _boardPos = slot ? slot->ID : -1;
}

bool SummoningMark::CastersTurn(Player* side) const { return side && _ownerID >= 0 && side->ID() == _ownerID; }

void SummoningMark::RefreshIcon() {
  _currentTime = 0;
  status_icons::Update(*this, Amount());
}

void SummoningMark::SpawnSummon(const char* cardID, HeroVisual* casterHero) {
  if (GameIsOver() || _boardPos < 0) return;
  Player* side = Owner();
  if (!side) return;
  HeroVisual* hero = casterHero ? casterHero : (side->heroes ? side->heroes->Get(CasterID) : nullptr);
  auto& fromID = AssetServices::Get().CardFromID;
  std::shared_ptr<CardAsset> card = fromID ? fromID(cardID, true) : nullptr;
  // Uses the asset's own id when the lookup finds the card, and the id passed in when there is no
  // lookup or no match.
  side->PlayASummonFromWave(card ? card->ID : std::string(cardID), _boardPos, hero);
}

void StatusEffect_Expire_SummonCarcass::Begin() {
  // Comes before the subscription, since OnTurnStart compares the turn's side with the _ownerID
  // set here.
  MarkSlot();
  _onTurn.Keep(this, &StatusEffect_Expire_SummonCarcass::OnTurnStart);
  ApplyStatusIcon(StatusType::Expire, false);
}

void StatusEffect_Expire_SummonCarcass::End() {
  if (Ended()) return;
  _onTurn.Drop();
  BaseStatusEffect::End();
}

void StatusEffect_Expire_SummonCarcass::OnTurnStart(void*, EventTurnStarted& e) {
  if (Ended() || !CastersTurn(e.Player)) return;
  SpawnSummon(CARD);
  End();
}

void StatusEffect_Expire_SummonDrakken::Begin() {
  MarkSlot();
  _turns = static_cast<float>(Duration());
  _onTurn.Keep(this, &StatusEffect_Expire_SummonDrakken::OnTurnStart);
  ApplyStatusIcon(StatusType::Expire, false);
}

void StatusEffect_Expire_SummonDrakken::End() {
  if (Ended()) return;
  _onTurn.Drop();
  BaseStatusEffect::End();
}

void StatusEffect_Expire_SummonDrakken::OnTurnStart(void*, EventTurnStarted& e) {
  if (Ended() || !CastersTurn(e.Player)) return;
  // With a Duration of 3 the turn starts leave 2, 1 and 0, and the third summons. A Duration of 0
  // goes to -1 and summons at the first.
  _turns -= 1;
  if (_turns > 0) return;
  SpawnSummon(CARD);
  End();
}

void StatusEffect_Expire_SummonReptarian::Begin() {
  ApplyStatusIcon(StatusType::Expire, false);
  // If the slot lookup throws, _boardPos keeps its -1 and the later summon does nothing, while the
  // status itself lives on with its icon.
  Tolerant("Reptarian mark", [this] { MarkSlot(); });
}

void StatusEffect_Expire_SummonReptarian::End() {
  if (Ended()) return;
  // With an elapsed time of 0, a Duration of 0 passes the test and summons, while a Duration of 2
  // ends without a summon.
  if (_currentTime >= static_cast<float>(Duration())) Tolerant("Reptarian summon", [this] { SpawnSummon(CARD); });
  BaseStatusEffect::End();
}

void StatusEffect_Expire_SummonReptarian::OnDestroy() {
  Tolerant("Reptarian end", [this] { End(); });
  BaseStatusEffect::OnDestroy();
}

void StatusEffect_Expire_SummonSpiderlingOnDeath::Begin() {
  MarkSlot();
  _casterHero = CasterHeroOf(*this);
  _turns = static_cast<float>(Duration());
  _onTurn.Keep(this, &StatusEffect_Expire_SummonSpiderlingOnDeath::OnTurnStart);
  ApplyStatusIcon(StatusType::Expire, false);
}

void StatusEffect_Expire_SummonSpiderlingOnDeath::End() {
  if (Ended()) return;
  _onTurn.Drop();
  BaseStatusEffect::End();
}

void StatusEffect_Expire_SummonSpiderlingOnDeath::OnDestroy() {
  End();
  BaseStatusEffect::OnDestroy();
}

void StatusEffect_Expire_SummonSpiderlingOnDeath::OnTurnStart(void*, EventTurnStarted& e) {
  if (Ended() || !CastersTurn(e.Player)) return;
  // Tested before the count goes down, so the shake starts one turn start after the count reaches
  // 0: with a Duration of 2, the first leaves 1, the second 0 and the third starts it. _shaking
  // keeps a turn start that falls during the shake from starting another.
  if (_turns <= 0 && !_shaking) {
    _shaking = true;
    StartCoroutine(ShakeBreak(this));
  }
  _turns -= 1;
}

engine::Routine StatusEffect_Expire_SummonSpiderlingOnDeath::ShakeBreak(
    engine::Ref<StatusEffect_Expire_SummonSpiderlingOnDeath> self) {
  ICharacter* target = self ? self->Target() : nullptr;
  engine::GameObject* go = target ? target->gameObject() : nullptr;
  if (go) engine::tween::ShakePosition(go->transform(), 0.4f, {0.1f, 0.1f, 0.1f}, 30, 90.0f, false, true).SetLink(go);
  co_await engine::Seconds{0.2f};
  if (!self || self->Ended()) co_return;
  target = self->Target();
  go = target ? target->gameObject() : nullptr;
  if (go) engine::tween::ShakePosition(go->transform(), 2.0f, {0.2f, 0.2f, 0.2f}, 30, 90.0f, false, false).SetLink(go);
  co_await engine::Seconds{0.4f};
  if (!self || self->Ended()) co_return;
  self->SpawnSummon(CARD, self->_casterHero.get());
  self->End();
}

void StatusEffect_SummonSkeletonOnDeath::Launch() {
  if (Duration() == 0) DoesntExpire = true;
  BaseStatusEffect::Launch();
}

void StatusEffect_SummonSkeletonOnDeath::Begin() {
  DoesntExpire = true;
  ApplyStatusIcon(StatusType::Expire, false);
  Tolerant("Skeleton mark", [this] { MarkSlot(); });
}

void StatusEffect_SummonSkeletonOnDeath::End() {
  // Keeps the End called from OnDestroy from summoning a second skeleton after an ordinary End.
  if (Ended()) return;
  Tolerant("Skeleton summon", [this] {
    SpawnSummon(CARD);
    if (ICharacter* target = Target()) HideExpireMarker(target->gameObject(), true);
  });
  BaseStatusEffect::End();
}

void StatusEffect_SummonSkeletonOnDeath::OnDestroy() {
  Tolerant("Skeleton end", [this] { End(); });
  BaseStatusEffect::OnDestroy();
}
