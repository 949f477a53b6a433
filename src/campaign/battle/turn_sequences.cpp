// The turn cycle of a battle: both sides' resolution, initiation, action phase and end of turn,
// chained as timed sequences on the run manager's object, every wait in game seconds.

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "artifacts/artifact_rule_scripts.h"
#include "artifacts/base_artifact_script.h"
#include "battle/ai_controller.h"
#include "battle/battle_queue.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "battle/turn_start.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/player_area.h"
#include "campaign/battle/turn_sequences_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_battle.h"
#include "commands/card_commands.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"

using turn_support::AnyHeroOf;
using turn_support::HeroesOf;
using turn_support::MinionsOf;
using turn_support::Raise;

namespace {

// The shield rule of a resolution: a hero's shield goes at the start of its side's turn, except
// what an armour-keeping artifact lets it keep, or all of it under the keep-shield rule.
void ApplyShieldRule(HeroVisual* hero) {
  HeroStatus* sheet = hero->Effects();
  const int shield = hero->Shield();
  if (shield > 0 && sheet && sheet->Has(HeroEffects::ArmorOfKings)) {
    const Artifact_ArmorofKings* armor = Artifact_ArmorofKings::Of(sheet);
    const int keep = armor ? armor->KeepArmor() : 0;
    hero->DestroyShield();
    const int kept = std::min(shield, keep);
    if (kept > 0) hero->AddShield(ShieldType::Artifact, kept, hero->ID());
  } else if (!sheet || !sheet->Has(HeroEffects::ShieldNotRemovedOnEndTurn)) {
    hero->DestroyShield();
  }
}

// Minions keep no defences from one turn of their side to the next.
void ClearMinionDefences(Player* side) {
  for (Minion* m : MinionsOf(side)) {
    m->DestroyShield();
    m->DestroyArmor();
    m->DestroyWard();
  }
}

}  // namespace

Player* GameManager_Gauntlet::LocalSide() const { return _gm ? _gm->LocalPlayer() : nullptr; }
Player* GameManager_Gauntlet::EnemySide() const { return _gm ? _gm->RemotePlayer() : nullptr; }

void GameManager_Gauntlet::ShowTurnText(const std::string& title, const std::string& sub, float seconds) {
  if (RunTurnBanner* overlay = RunTurnBanner::Instance()) overlay->SetTurnText(title, sub, seconds);
}

void GameManager_Gauntlet::ToggleEndTurnButton(bool on) {
  if (RunMenuBar* bar = RunMenuBar::Instance()) bar->ToggleEndTurn(on);
  if (RunEndTurnRings* look = RunEndTurnRings::Instance()) look->ToggleEndTurn(on);
}

void GameManager_Gauntlet::AdvanceGame() {
  if (!_gm || !_gm->InBattle || !_gm->TurnHold) return;
  if (Player* local = LocalSide())
    if (local->Board) local->Board->ControlsON = false;
  _turnCoroutine.Stop();
  if (!CastQueue()) EnsureCastQueue();
  if (PlayerTurn) {
    _turnCoroutine = StartCoroutine(RemotePlayerResolutionCO());
    ToggleEndTurnButton(false);
  } else {
    _turnCoroutine = StartCoroutine(LocalPlayerResolutionCO());
  }
}

engine::Routine GameManager_Gauntlet::RemotePlayerResolutionCO() {
  PlayerTurn = false;
  Player* enemy = EnemySide();
  for (HeroVisual* hero : HeroesOf(enemy))
    if (HeroCombos* combo = hero->Combo()) combo->End();
  for (Minion* m : MinionsOf(enemy))
    if (HeroCombos* combo = m->Combo()) combo->End();
  ToggleEndTurnButton(PlayerTurn);
  co_await engine::Seconds{ENEMY_RESOLUTION_OPEN_SECS};

  enemy = EnemySide();
  Raise<EventTurnResolutionStart>(this, enemy);
  co_await engine::Seconds{ENEMY_RESOLUTION_START_SECS};

  enemy = EnemySide();
  for (HeroVisual* hero : HeroesOf(enemy)) ApplyShieldRule(hero);
  ClearMinionDefences(enemy);
  if (_gm) _gm->TurnHold = false;
  if (BattleQueue* queue = CastQueue()) co_await queue->Play(QueueID::Enemy);

  enemy = EnemySide();
  if (enemy) enemy->UseQueuedAP();
  const bool hot = CheckAllForHOT();
  Raise<EventTurnHOTTrigger>(this, enemy);
  if (hot) co_await engine::Seconds{HOT_TRIGGER_SECS};

  enemy = EnemySide();
  Raise<EventTurnBuffOffenseTrigger>(this, enemy);
  Raise<EventTurnResolutionEnded>(this, enemy);
  _turnCoroutine = StartCoroutine(RemotePlayerInitiation());
}

engine::Routine GameManager_Gauntlet::RemotePlayerInitiation() {
  Player* enemy = EnemySide();
  Raise<EventTurnInitiationStart>(this, enemy);
  if (enemy) enemy->GainRefreshAP();
  for (HeroVisual* hero : HeroesOf(enemy))
    if (hero->Health() > 0) hero->SetHeroAP(hero->HeroAP() + hero->RefreshAP);
  co_await DrawTurnCards(enemy);

  enemy = EnemySide();
  Raise<EventTurnInitiationEnd>(this, enemy);
  ReadyGame();
  ++BattleTurnCount;
  ShowTurnText(BattleTurnCount == 0 ? Localizer::Get("Battle_SetUp")
                                    : engine::Format(Localizer::Get("Battle_Round"), BattleTurnCount),
               "", ROUND_BANNER_SECS);
  co_await engine::Seconds{ROUND_BANNER_SECS};
  // Not kept as the turn sequence: a completion that stops the turn leaves the AI's phase to end
  // by itself, and its end of turn finds the battle over.
  StartCoroutine(ThinkRemoteCO());
}

engine::Routine GameManager_Gauntlet::ThinkRemoteCO() {
  Player* enemy = EnemySide();
  AIController* ai = enemy ? enemy->gameObject()->GetComponent<AIController>() : nullptr;
  engine::Ref<AIController> aiRef = ai;
  _firstEnemyTurn = false;
  GameLog::Normal("About to start thinking");
  if (ai) ai->ResetHeroLane();
  const size_t heroes = HeroesOf(enemy).size();
  for (size_t i = 0; i < heroes; ++i) {
    co_await engine::Seconds{AI_HERO_THINK_SECS};
    if (AIController* live = aiRef.get()) {
      // A broken card or target must not keep the enemy's turn from ending.
      try {
        live->Think(false, true);
      } catch (const std::exception& e) {
        GameLog::Error(std::string("The enemy's think failed: ") + e.what());
      }
    }
  }
  co_await engine::Seconds{AI_THINK_END_SECS};
  Raise<EventEnemyAIThinkEnd>(this, EnemySide());
  EndTurn();
}

engine::Routine GameManager_Gauntlet::LocalPlayerResolutionCO() {
  if (_queueFlee) {
    ShowTurnText(Localizer::Get("Battle_Fleeing"), "", FLEE_BANNER_SECS);
    _queueFlee = false;
    co_await engine::Seconds{FLEE_BANNER_SECS};
    Flee();
    co_return;
  }
  Raise<EventTurnResolutionStart>(this, LocalSide());
  co_await engine::Seconds{LOCAL_RESOLUTION_START_SECS};

  Player* local = LocalSide();
  for (HeroVisual* hero : HeroesOf(local)) {
    ApplyShieldRule(hero);
    // Only the party's armour comes back each turn; the enemy's armour is never refreshed.
    hero->DestroyArmor();
    const int armor = Calculate::ArmorBase(hero);
    if (armor > 0) hero->AddArmor(ShieldType::Refresh, armor, hero->ID());
  }
  ClearMinionDefences(local);
  if (_gm) _gm->TurnHold = false;
  if (BattleQueue* queue = CastQueue()) co_await queue->Play(QueueID::Player);

  // The AP the party's delayed casts held is spent now they have resolved, as the enemy's is: left
  // held, it would stay off the party's AP box for the rest of the battle.
  if (Player* side = LocalSide()) side->UseQueuedAP();
  Raise<EventTurnResolutionEnded>(this, LocalSide());
  _turnCoroutine = StartCoroutine(LocalPlayerInitiation());
}

engine::Routine GameManager_Gauntlet::LocalPlayerInitiation() {
  Raise<EventTurnInitiationStart>(this, LocalSide());
  co_await engine::Seconds{LOCAL_INITIATION_START_SECS};

  Player* local = LocalSide();
  turn_start::RefreshAP(local);
  co_await DrawTurnCards(local);

  SetTurnSwaps(MaxTurnSwaps);
  PlayerTurn = true;
  ShowTurnText(Localizer::Get("Battle_Ready"), "", READY_BANNER_SECS);
  const bool hot = CheckAllForHOT();
  Raise<EventTurnHOTTrigger>(this, LocalSide());
  if (hot) co_await engine::Seconds{HOT_TRIGGER_SECS};

  Raise<EventEnchantEffectTrigger>(this, LocalSide());
  Raise<EventEnchantEffectTrigger>(this, EnemySide());
  Raise<EventTurnBuffOffenseTrigger>(this, LocalSide());
  Raise<EventTurnBuffDefenseTrigger>(this, LocalSide());
  Raise<EventTurnInitiationEnd>(this, LocalSide());
  co_await engine::Seconds{LOCAL_INITIATION_END_SECS};

  if (Player* p = LocalSide())
    if (p->Board) p->Board->ControlsON = true;
  ReadyGame();
}

void GameManager_Gauntlet::ReadyGame() {
  if (PlayerTurn) {
    ToggleEndTurnButton(true);
    PlayerReady = true;
  }
  if (_gm) _gm->TurnHold = true;
  Player* side = PlayerTurn ? LocalSide() : EnemySide();
  Raise<EventReadyGame>(this, side, _firstPlayerTurn, _firstEnemyTurn);
  if (PlayerTurn) _firstPlayerTurn = false;
  else _firstEnemyTurn = false;
  Raise<EventTurnStartOverloadConvert>(this, side);
  Raise<EventTurnStarted>(this, side);
}

void GameManager_Gauntlet::EndTurn() {
  if (_gm && _gm->IsPreGame) return;
  if (_turnEnding) return;
  // Set here as well as in the sequence: a second call in the same frame must find it set.
  _turnEnding = true;
  ++_turnsEnded;
  _endTurnCo = StartCoroutine(EndTurnCO());
}

engine::Routine GameManager_Gauntlet::EndTurnCO() {
  _turnEnding = true;
  const bool localTurn = PlayerTurn;
  Player* turnPlayer = localTurn ? LocalSide() : EnemySide();
  Raise<EventTurnEnded>(this, turnPlayer);
  if (Player* local = LocalSide())
    if (local->Board) local->Board->ControlsON = false;
  ToggleEndTurnButton(false);
  PlayerReady = false;
  ToggleBoardFXSide(!localTurn);
  engine::Audio::PlayOneShot(END_TURN_SOUND);

  // The round's triggers run once, after the party's turn.
  if (localTurn) {
    Raise<EventRoundEnd>(this, LocalSide());
    Raise<EventTurnMinionAttack>(this, LocalSide());
    if (CheckAllForMinions()) co_await engine::Seconds{MINION_ATTACK_SECS};
    Raise<EventTurnDOTTrigger>(this, EnemySide());
    if (CheckAllForDOT()) co_await engine::Seconds{DOT_TRIGGER_SECS};
    Raise<EventTurnDOTTrigger>(this, LocalSide());
    if (CheckAllForDOT()) co_await engine::Seconds{DOT_TRIGGER_SECS};
    Raise<EventTurnBuffDefenseTrigger>(this, EnemySide());
  }
  Raise<EventTurnDebuffTrigger>(this, localTurn ? LocalSide() : EnemySide());
  if (localTurn) Raise<EventRoundEndLate>(this, LocalSide());

  if (!_gm || !_gm->InBattle) {
    _turnEnding = false;
    AdvanceGame();
    co_return;
  }

  // The hand sweep: after either side's turn the party's hands are cleared of what does not stay.
  for (HeroVisual* hero : HeroesOf(LocalSide())) {
    engine::Ref<HeroVisual> heroRef = hero;
    // By id: a card taken out of the hand while the sweep waits is passed over.
    std::vector<int> ids;
    for (CardLogic* card : hero->heroCards)
      if (card) ids.push_back(card->ID);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
      if (!heroRef) break;
      bool wait = false;
      try {
        wait = SweepCard(heroRef.get(), *it);
      } catch (const std::exception& e) {
        GameLog::Error(std::string("End of turn: a hand card could not be swept: ") + e.what());
        wait = true;
      }
      if (wait) co_await engine::Seconds{HAND_SWEEP_CARD_SECS};
    }
  }
  _turnEnding = false;
  AdvanceGame();
}

bool GameManager_Gauntlet::SweepCard(HeroVisual* hero, int id) {
  if (!CardLogic::CardCreated(id)) return false;
  const std::shared_ptr<CardLogic> card = CardLogic::Get(id);
  if (!card || std::find(hero->heroCards.begin(), hero->heroCards.end(), card.get()) == hero->heroCards.end())
    return false;
  const std::shared_ptr<CardAsset> asset = card->CardAsset;
  const int owner = hero->Owner() ? hero->Owner()->ID() : GameManager::SP_PLAYER_ID;
  CastDelay* cast = nullptr;
  if (IDHolder::Contains(id))
    if (engine::GameObject* object = IDHolder::GetObjectWithID(id)) cast = object->GetComponentInChildren<CastDelay>();
  if (card->Echoed || (asset && (asset->Brittle || asset->Cursed))) {
    if (cast) cast->SendCardToExpend();
    card->Echoed = false;
    std::make_shared<DestroyCardCommand>(id, owner, false)->AddToQueue();
    return false;
  }
  if (asset && asset->Retain) return false;
  HeroDeck* deck = hero->heroDeck;
  if (!deck && hero->Owner() && hero->Owner()->decks) deck = hero->Owner()->decks->Get(hero);
  if (deck && asset) deck->DiscardPile_Add(asset, false);
  if (cast) cast->SendCardToDiscardPile();
  std::make_shared<DestroyCardCommand>(id, owner, false)->AddToQueue();
  return true;
}

void GameManager_Gauntlet::ToggleBoardFXSide(bool localNext) {
  // The board's turn effect is scene data; without it the turn changes with no effect shown.
  if (BoardTurnFXVisual) BoardTurnFXVisual->SetActive(localNext);
}

BattleQueue* GameManager_Gauntlet::CastQueue() const {
  if (_battleQueue) return _battleQueue;
  if (BattleQueue* q = gameObject()->GetComponent<BattleQueue>()) return q;
  return BattleQueue::Instance();
}

bool GameManager_Gauntlet::CheckAllForMinions() const {
  for (Player* side : {LocalSide(), EnemySide()})
    for (Minion* m : MinionsOf(side))
      if (m->Health() > 0 && m->AttackDamage() > 0) return true;
  return false;
}

bool GameManager_Gauntlet::CheckAllForDOT() const {
  auto hurts = [](HeroVisual* hero) {
    HeroStatus* s = hero->Effects();
    return s && s->HasOR({HeroEffects::DOT, HeroEffects::Burn, HeroEffects::Poison, HeroEffects::Hex});
  };
  return AnyHeroOf(LocalSide(), hurts) || AnyHeroOf(EnemySide(), hurts);
}

bool GameManager_Gauntlet::CheckAllForHOT() const {
  auto heals = [](HeroVisual* hero) {
    HeroStatus* s = hero->Effects();
    return s && s->Has(HeroEffects::Regeneration);
  };
  return AnyHeroOf(LocalSide(), heals) || AnyHeroOf(EnemySide(), heals);
}

void GameManager_Gauntlet::HighlightAllMinions(bool on) {
  for (Player* side : {LocalSide(), EnemySide()})
    for (Minion* m : MinionsOf(side))
      if (m->Health() >= 1 && m->Manager) m->Manager->HighlightCharacter(on, "");
}

engine::Routine GameManager_Gauntlet::DrawTurnCards(Player* side) {
  if (!side || !side->heroes) co_return;
  // The party's hand follows the turn-start rules, which the training ground shares.
  if (_gm && side == _gm->LocalPlayer()) {
    co_await turn_start::DealHand(side, LOCAL_DRAW_SPACING_SECS);
    co_return;
  }
  // The enemy draws its whole deck each turn, the draw pile rebuilt whenever it runs low.
  const std::vector<HeroVisual*> heroes = HeroesOf(side);
  for (size_t i = 0; i < heroes.size(); ++i) {
    HeroVisual* hero = heroes[i];
    const int lane = turn_start::LaneOf(hero, static_cast<int>(i));
    HeroDeck* deck = hero->heroDeck;
    if (!deck && side->decks) deck = side->decks->Get(hero);
    if (!deck) continue;
    if (deck->DrawPileSize() <= deck->CardCount()) deck->Build();
    for (int n = 0; n < deck->CardCount(); ++n)
      if (!side->DrawACard(lane, true, false, 0, true, nullptr, false)) break;
  }
}
