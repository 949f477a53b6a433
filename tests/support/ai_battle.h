#pragma once
// The shipped first battle played headless by the AI on both sides: the enemy's own AI, and an AI
// controller thinking for the local side hero by hero before it ends the turn. Beside it, the log
// of the battle's rule events (turn phases, card plays, hits, heals and deaths), each with the
// frame it was raised in, so two runs can be compared event for event. The determinism test and
// the battle bench share it. Header only: this folder holds no test of its own.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/battle_scene.h"
#include "battle/card_logic.h"
#include "battle/challenges/battle_challenge_asset.h"
#include "battle/game_manager.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/command.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "support/jump_pacer.h"
#include "support/local_account.h"
#include "ui/battle/first_battle.h"

namespace test_support {

// Plays the local side's action phases as the enemy AI plays its own: the AI's next hero thinks,
// hero by hero, then the turn ends.
class LocalAutopilot : public engine::Component {
 public:
  AIController* ai = nullptr;
  Player* local = nullptr;
  // While set, the pilot holds its hand (a test reads what the screen asks first).
  bool paused = false;

 protected:
  void Start() override { EventTurnStarted::Subcribe(_onTurn); }
  void OnDestroy() override { EventTurnStarted::Unsubcribe(_onTurn); }

 private:
  engine::Routine Play() {
    ai->ResetHeroLane();
    for (int lane = 0; lane < 3; ++lane) {
      co_await engine::Seconds{GameManager_Gauntlet::AI_HERO_THINK_SECS};
      while (paused) co_await engine::NextFrame{};
      ai->Think(false, true);
    }
    co_await engine::Seconds{GameManager_Gauntlet::AI_THINK_END_SECS};
    if (GameManager_Gauntlet::Instance) GameManager_Gauntlet::Instance->EndTurn();
  }

  EventTurnStarted::Handler _onTurn{[this](void*, EventTurnStarted& e) {
    if (e.Player == local) StartCoroutine(Play());
  }};
};

// The rule events of one battle in the order they were raised, one line each: the frame, the
// event and what it names (sides as L and E, characters by battle id, cards by asset id).
class RuleEventLog {
 public:
  RuleEventLog() = default;
  RuleEventLog(const RuleEventLog&) = delete;
  RuleEventLog& operator=(const RuleEventLog&) = delete;

  // Listens to the events until the log goes, so that battles played one after another in one
  // application each leave the channels as they found them. Without a scene (a run's battles),
  // the sides are those of the battle manager standing at each event.
  void Record(const BattleScene& scene = {}) {
    scene_ = scene;
    Phase<EventTurnResolutionStart>("ResolutionStart");
    Phase<EventTurnResolutionEnded>("ResolutionEnded");
    Phase<EventTurnHOTTrigger>("HOT");
    Phase<EventTurnBuffOffenseTrigger>("BuffOffense");
    Phase<EventTurnBuffDefenseTrigger>("BuffDefense");
    Phase<EventTurnInitiationStart>("InitiationStart");
    Phase<EventTurnInitiationEnd>("InitiationEnd");
    Phase<EventEnchantEffectTrigger>("Enchant");
    Phase<EventTurnStartOverloadConvert>("OverloadConvert");
    Phase<EventTurnStarted>("TurnStarted");
    Phase<EventTurnEnded>("TurnEnded");
    Phase<EventRoundEnd>("RoundEnd");
    Phase<EventRoundEndLate>("RoundEndLate");
    Phase<EventTurnMinionAttack>("MinionAttack");
    Phase<EventTurnDOTTrigger>("DOT");
    Phase<EventTurnDebuffTrigger>("Debuff");
    Phase<EventEnemyAIThinkEnd>("AIThinkEnd");
    Listen<EventCardPlayed>([this](void*, EventCardPlayed& e) {
      Add("CardPlayed " + CardName(e.Card) + " by " + Name(e.Caster) + " on " + Name(e.Target) +
          (e.IsCrit ? " crit" : ""));
    });
    Listen<EventDamage>([this](void*, EventDamage& e) {
      Add("Damage " + Name(e.Target) + " from " + Name(e.Source) + " health " + std::to_string(e.Health) + " shield " +
          std::to_string(e.Shield) + " ward " + std::to_string(e.Ward) + (e.IsCrit ? " crit" : "") + " left " +
          (e.Target ? std::to_string(e.Target->Health()) : std::string("?")));
    });
    Listen<EventHealed>([this](void*, EventHealed& e) {
      Add("Healed " + Name(e.Target) + " by " + std::to_string(e.SourceID) + " amount " + std::to_string(e.Amount));
    });
    Listen<EventHeroDied>([this](void*, EventHeroDied& e) {
      Add("HeroDied " + Name(e.HeroKilled) + " by " + std::to_string(e.KilledByID));
    });
    Listen<EventSummonDied>([this](void*, EventSummonDied& e) {
      Add("SummonDied " + Name(e.SummonKilled) + " by " + std::to_string(e.KilledByID));
    });
    Listen<EventGauntletBattleCompleted>([this](void*, EventGauntletBattleCompleted& e) {
      Add("BattleCompleted " + std::to_string(static_cast<int>(e.Reason)));
    });
  }

  const std::vector<std::string>& events() const { return events_; }

  // FNV-1a over the lines, each ended by a newline.
  uint64_t Hash() const {
    uint64_t h = 14695981039346656037ull;
    for (const std::string& line : events_) {
      for (unsigned char ch : line) h = (h ^ ch) * 1099511628211ull;
      h = (h ^ '\n') * 1099511628211ull;
    }
    return h;
  }

 private:
  template <class E>
  void Phase(const char* name) {
    Listen<E>([this, name](void*, E& e) { Add(std::string(name) + " " + Side(e.Player)); });
  }
  // One listener on the channel of E, kept while the log stands.
  template <class E>
  void Listen(typename EventSubscription<E>::Fn fn) {
    auto token = std::make_shared<EventSubscription<E>>();
    token->Keep(std::move(fn));
    listening_.push_back(std::move(token));
  }
  std::string Side(const Player* p) const {
    const Player* local = scene_.local.player;
    const Player* enemy = scene_.enemy.player;
    if (!scene_.root && GameManager::Instance) {
      local = GameManager::Instance->LocalPlayer();
      enemy = GameManager::Instance->RemotePlayer();
    }
    return p && p == local ? "L" : p && p == enemy ? "E" : "?";
  }
  template <class C>
  static std::string Name(C* c) {
    if (!c) return "none";
    auto* id = dynamic_cast<const IIdentifiable*>(c);
    return id ? Id(id->ID()) : std::string("?");
  }
  static std::string CardName(const CardLogic* card) {
    if (!card) return "none";
    return (card->CardAsset ? card->CardAsset->ID : std::string("?")) + Id(card->ID);
  }
  static std::string Id(int id) {
    std::string s = "#";
    s += std::to_string(id);
    return s;
  }
  void Add(std::string what) { events_.push_back(std::to_string(engine::Time::frameCount()) + " " + what); }

  BattleScene scene_;
  std::vector<std::string> events_;
  std::vector<std::shared_ptr<void>> listening_;  // each an EventSubscription, dropped as it goes
};

// How a driver's clock runs: each frame stepped, or the quiet frames jumped
// (engine::Application::Advance), which plays the same game frame for frame, only cheaper.
enum class Clock { Stepping, Jumping };

// One step of a driver's clock, of at most upTo frames: answers how many frames passed (one, or
// with the jump the quiet frames before the one stepped as well). With a pacer, the jump is
// asked for only when the pacer lets it.
inline int StepClock(engine::Application& app, Clock clock, float dt, uint64_t upTo = engine::Application::kMaxJump + 1,
                     JumpPacer* pacer = nullptr) {
  if (clock == Clock::Stepping || upTo <= 1 || (pacer && pacer->Holds())) {
    app.Step(dt);
    return 1;
  }
  const uint64_t passed = app.Advance(dt, upTo);
  if (pacer) pacer->Asked(passed);
  return static_cast<int>(passed);
}

// One AI-against-AI first battle in the running application, at a fixed 60 Hz.
//
//   engine::Application app(options);
//   test_support::AiBattle battle(seed);
//   while (!battle.over() && battle.frames() < limit) battle.Step(app);
class AiBattle {
 public:
  static constexpr float DT = 1.0f / 60.0f;

  // Recording the rule events takes time in the very frames it records; a timed run of a battle
  // already checked against its recording leaves it off, and its log() stays empty.
  enum class Recording { On, Off };

  explicit AiBattle(int seed, Recording recording = Recording::On, Clock clock = Clock::Jumping) : clock_(clock) {
    RegisterFoundationAssetTypes();
    RegisterBattleChallengeAssetTypes();
    RegisterAudioLayer();
    RegisterFirstBattleContent();
    // The game signs in before it builds the battle: the run's stores are the account's.
    test_support::SignInLocalAccount();
    engine::Random::InitState(seed);
    FirstBattleSetup setup;
    setup.hud = false;
    scene_ = BuildFirstBattle(setup);
    if (recording == Recording::On) log_.Record(scene_);
    onCompleted_.Keep([this](void*, EventGauntletBattleCompleted&) { over_ = true; });
    auto* pilot = scene_.root->AddComponent<LocalAutopilot>();
    pilot->local = scene_.local.player;
    pilot->ai = scene_.root->AddComponent<AIController>();
    pilot->ai->Setup(scene_.local.player, scene_.manager, AI_Difficulty::Gauntlet);
  }
  ~AiBattle() {
    if (scene_.root) engine::DestroyImmediate(scene_.root);
    Command::Clear();
    CardLogic::Clear();
  }
  AiBattle(const AiBattle&) = delete;
  AiBattle& operator=(const AiBattle&) = delete;

  // One frame, or the quiet frames before the next one that does something and that one, but
  // never more than upTo (a caller that acts at a frame count of its own passes the frames left).
  void Step(engine::Application& app, int upTo = static_cast<int>(engine::Application::kMaxJump) + 1) {
    frames_ += StepClock(app, clock_, DT, static_cast<uint64_t>(std::max(upTo, 1)), &pacer_);
  }
  bool over() const { return over_; }
  int frames() const { return frames_; }
  const RuleEventLog& log() const { return log_; }
  const BattleScene& scene() const { return scene_; }

 private:
  Clock clock_;
  JumpPacer pacer_;
  BattleScene scene_;
  RuleEventLog log_;
  EventSubscription<EventGauntletBattleCompleted> onCompleted_;
  bool over_ = false;
  int frames_ = 0;
};

}  // namespace test_support
