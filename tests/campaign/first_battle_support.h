#pragma once
// A whole battle as a player meets it: the first battle built through the game's own path
// (BuildFirstBattle) with its views, the enemy AI on its side, and a scripted player who casts by
// dragging hand cards through the event system and ends the turn with the menu bar's End Turn
// button. The turn-phase events are recorded as "Name L" / "Name E" for the side they belong to.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/card_logic.h"
#include "battle/challenges/battle_challenge_asset.h"
#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/player.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/card_commands.h"
#include "commands/command.h"
#include "commands/draggable_hand_input.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/world/camera.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/profiles.h"
#include "support/app_fixture.h"
#include "support/checkout_paths.h"
#include "support/local_account.h"
#include "ui/battle/boss_info.h"
#include "ui/battle/first_battle.h"
#include "ui/map/menu_bar.h"

namespace first_battle_support {

using engine::Vector2;
using engine::Vector3;

constexpr float DT = 1.0f / 60;
// Far more game time than either battle takes; a battle still running then has stalled.
constexpr float BATTLE_LIMIT_SECS = 900;
// A shipped minion card without an effect of its own (the Hatchling): the sweeps summon it when a
// test needs a minion standing on the board.
constexpr const char* kHatchlingID = "da4336ba-2bb1-4dca-b747-807960c42177";

class FirstBattleFixture : public test_support::LoggedAppTest {
 protected:
  // The content the battle is built from: the fixture copy of the first battle, whose wave has
  // one weakened monster; a fixture may point it at the shipped content instead.
  virtual std::string ContentPath() const { return std::string(SHARDLANE_FIXTURES_DIR) + "/first_battle"; }
  // Whether the account signs in before the test begins (a test of the start-up signs in itself).
  virtual bool SignsIn() const { return true; }

  void SetUp() override {
    engine::ApplicationOptions o;
    o.contentPath = ContentPath();
    OpenLoggedApp("shardlane_first_battle", o);
    RegisterFoundationAssetTypes();
    RegisterBattleChallengeAssetTypes();
    RegisterAudioLayer();
    RegisterFirstBattleContent();
    // The game signs in before it builds the battle: the run's stores are the account's.
    if (SignsIn()) test_support::SignInLocalAccount();
    // The scripted player plays with character dialogues hidden, as the settings allow: a battle
    // line at a battle's start would hold the board for its show time. The dialogue tests turn
    // them back on. The setting is the profile's once the run reads the profile.
    Settings::SetHideCharacterDialogues(true);
    if (Profile* profile = Profile::Current()) profile->HideCharacterDialogues = true;
    // Tips are switched off for the same reason: a new profile's first battle would open the basic
    // battle tips over the board. The tip tests turn them back on.
    Settings::SetShowTips(false);
    if (Profile* profile = Profile::Current()) profile->ShowTips = false;
    // Nor does the player place the heroes before a battle: the battle would wait for the
    // placement window's start button. The placement tests turn it back on and press it.
    Settings::SetSetHeroPositions(false);
    if (Profile* profile = Profile::Current()) profile->SetHeroPositions = false;
    // Headless: nothing is drawn, but the camera and the pointer work in a screen of this size.
    engine::Screen::SetResolution(1280, 720);
    EventGauntletBattleCompleted::Subcribe(_onCompleted);
    EventCardAddedToHand::Subcribe(_onDrawn);
    EventCardPlayed::Subcribe(_onPlayed);
    RecordTurnEvents();
  }

  void TearDown() override {
    EventCardPlayed::Unsubcribe(_onFiled);
    EventCardPlayed::Unsubcribe(_onPlayed);
    EventCardAddedToHand::Unsubcribe(_onDrawn);
    EventGauntletBattleCompleted::Unsubcribe(_onCompleted);
    if (scene.root) engine::DestroyImmediate(scene.root);
    scene = {};
    Command::Clear();
    CardLogic::Clear();
    CloseApp();
  }

  GameManager_Gauntlet* run() const { return scene.gauntlet; }

  // ---- the turn-phase events, as "Name L" / "Name E" ----
  template <class E>
  void Record(const std::string& name) {
    E::Subcribe(typename E::Handler([this, name](void*, E& e) {
      turnEvents.push_back(name + (e.Player == scene.local.player   ? " L"
                                   : e.Player == scene.enemy.player ? " E"
                                                                    : " ?"));
    }));
  }
  void RecordTurnEvents() {
    Record<EventTurnResolutionStart>("ResolutionStart");
    Record<EventTurnResolutionEnded>("ResolutionEnded");
    Record<EventTurnHOTTrigger>("HOT");
    Record<EventTurnBuffOffenseTrigger>("BuffOffense");
    Record<EventTurnBuffDefenseTrigger>("BuffDefense");
    Record<EventTurnInitiationStart>("InitiationStart");
    Record<EventTurnInitiationEnd>("InitiationEnd");
    Record<EventEnchantEffectTrigger>("Enchant");
    Record<EventTurnStartOverloadConvert>("OverloadConvert");
    Record<EventTurnStarted>("TurnStarted");
    Record<EventTurnEnded>("TurnEnded");
    Record<EventRoundEnd>("RoundEnd");
    Record<EventRoundEndLate>("RoundEndLate");
    Record<EventTurnMinionAttack>("MinionAttack");
    Record<EventTurnDOTTrigger>("DOT");
    Record<EventTurnDebuffTrigger>("Debuff");
    Record<EventEnemyAIThinkEnd>("AIThinkEnd");
    Record<EventReadyGame>("ReadyGame");
  }

  // ---- the scripted player ----
  Vector2 ScreenOf(const Vector3& world) const {
    auto* cam = scene.camera->GetComponent<engine::Camera>();
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Frame() { app->Step(DT); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  bool PlayersTurn() const { return run() && run()->PlayerTurn && run()->PlayerReady; }

  // A click where the screen-space object stands (a screen canvas's world space is its pixels):
  // the pointer moves there, presses and releases, and the frames after it pass.
  void ClickObject(engine::GameObject* go) {
    ASSERT_TRUE(go && go->activeInHierarchy()) << (go ? std::string(go->name) : "none");
    auto corners = engine::RectTransform::Of(go)->GetWorldCorners();
    Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    engine::ScriptedInput::Move(at);
    Frame();
    engine::ScriptedInput::Press(at);
    Frame();
    engine::ScriptedInput::Release(at);
    Frames(2);
  }

  static bool Alive(HeroVisual* h) {
    return h && h->gameObject()->activeInHierarchy() && !h->IsDead() && h->Health() > 0;
  }

  // Starts a drag of the hand card as a player does: hover, press, pull it up out of the hand.
  void PullOutOfHand(engine::GameObject* card) {
    const Vector3 from = card->transform()->position();
    engine::ScriptedInput::Move(ScreenOf(from));
    Frame();
    engine::ScriptedInput::Press(ScreenOf(from));
    Frame();
    engine::ScriptedInput::Move(ScreenOf(from + Vector3(0, 0.8f, 0)));
    Frame();
  }

  // Drags the hand card onto the hero: pull it out of the hand, carry it to the hero, release,
  // then lets the cast start.
  void DragCard(engine::GameObject* card, HeroVisual* target) {
    Vector3 to = target->transform()->position();
    PullOutOfHand(card);
    engine::ScriptedInput::Move(ScreenOf(to));
    Frames(2);
    engine::ScriptedInput::Release(ScreenOf(to));
    Frames(3);
  }

  // Clicks the menu bar's End Turn button where it stands on the screen (the bar's canvas covers
  // the screen, so its world space is screen pixels).
  void ClickEndTurn() {
    UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
    ASSERT_TRUE(bar && bar->_endTurnButton);
    auto* rect = bar->_endTurnButton->gameObject()->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(rect);
    auto corners = rect->GetWorldCorners();
    Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    engine::ScriptedInput::Press(at);
    Frame();
    engine::ScriptedInput::Release(at);
    Frame();
  }

  // Clicks the middle of a screen-canvas element (a button of a code-made screen) as a player
  // does: press and release there.
  void ClickUI(engine::GameObject* element) {
    ASSERT_TRUE(element && element->activeInHierarchy());
    auto* rect = element->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(rect);
    const Vector2 at = CentreOf(*rect);
    engine::ScriptedInput::Press(at);
    Frame();
    engine::ScriptedInput::Release(at);
    Frame();
  }

  // Rests the pointer on the middle of a screen-canvas element, as a player does to look at it.
  void HoverUI(engine::GameObject* element) {
    ASSERT_TRUE(element && element->activeInHierarchy());
    auto* rect = element->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(rect);
    engine::ScriptedInput::Move(CentreOf(*rect));
    Frames(2);
  }
  static Vector2 CentreOf(engine::RectTransform& rect) {
    auto corners = rect.GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }

  // Reads an open boss dialogue one line on, as a player does (its Next button); false when no
  // dialogue is open.
  bool ReadBossDialogue() {
    UIGauntletBossInfo* boss = run() ? UIGauntletBossInfo::Instance() : nullptr;
    if (!boss || !boss->ChatOpen()) return false;
    ClickUI(boss->_nextButton->gameObject());
    return true;
  }

  // One action phase of the player: every playable hand card of a living hero is dragged onto a
  // target its card allows (the first enemy or ally that takes it), then the turn ends.
  void PlayTurn() {
    std::set<std::pair<engine::GameObject*, HeroVisual*>> tried;
    for (int guard = 0; guard < 40 && PlayersTurn(); ++guard) {
      engine::GameObject* card = nullptr;
      HeroVisual* target = nullptr;
      for (HeroVisual* hero : scene.local.hero) {
        if (!Alive(hero) || !hero->handVis || card) continue;
        for (engine::GameObject* c : hero->handVis->CardsInHand) {
          OneCardManager* view = HandVisual::ViewOf(c);
          CardLogic* logic = HandVisual::LogicOf(c);
          if (!view || !logic || !view->CanBePlayedNow() || !logic->CardAsset) continue;
          const bool enemyCard = logic->CardAsset->TargetsEnemyBoard();
          const auto& side = enemyCard ? scene.enemy.hero : scene.local.hero;
          for (HeroVisual* t : side)
            if (Alive(t) && !tried.count({c, t})) {
              card = c;
              target = t;
              break;
            }
          if (card) break;
        }
      }
      if (!card) break;
      tried.insert({card, target});
      ++dragsTried;
      CountFacesOfOtherCards();
      draggedCardID = HandVisual::LogicOf(card)->ID;
      draggedFace = HandVisual::ViewOf(card)->cardAsset;
      DragCard(card, target);
      // The cast resolves on its hero's casting time before the next card is picked up.
      Frames(10);
      draggedCardID = 0;
      draggedFace = nullptr;
    }
    if (PlayersTurn()) ClickEndTurn();
  }

  // Counts the hand cards whose face shows another card than the one they hold.
  void CountFacesOfOtherCards() {
    for (HeroVisual* hero : scene.local.hero)
      if (hero && hero->handVis)
        for (engine::GameObject* c : hero->handVis->CardsInHand) {
          OneCardManager* view = HandVisual::ViewOf(c);
          CardLogic* logic = HandVisual::LogicOf(c);
          if (view && logic && view->cardAsset != logic->CardAsset) ++facesOfOtherCards;
        }
  }

  // Plays until the battle completes, the limit passes or the player has had its turns; the
  // player acts whenever it holds the turn.
  bool PlayBattle(bool playCards, int maxPlayerTurns = 1000) {
    float clock = 0;
    while (!completed && clock < BATTLE_LIMIT_SECS && playerTurns < maxPlayerTurns) {
      if (PlayersTurn()) {
        ++playerTurns;
        if (playCards) PlayTurn();
        else ClickEndTurn();
        // Until the turn has moved on, the player does not act again.
        for (int i = 0; i < 600 && PlayersTurn() && !completed; ++i) Frame();
      }
      Frame();
      clock += DT;
    }
    // The result panel comes a few frames after the completion.
    Frames(120);
    return completed;
  }

  // ---- the player's cards ----
  // Checks from now on that each card the player plays is filed as its deck should: a normal or
  // recycled card on its hero's discard pile, an expended one on none. Called once the decks have
  // started, so the check sees each card after its deck.
  void WatchCardFiling() { EventCardPlayed::Subcribe(_onFiled); }

  // The player's played cards, once their flights are over: each hand card showed its own card,
  // each card was played at most once per draw, and each played card's object went back to its
  // hand's pool, off the board and out of every hand row.
  void ExpectPlayedCardsLeftTheBoard() {
    EXPECT_FALSE(_played.empty()) << "the player played no card";
    EXPECT_EQ(facesOfOtherCards, 0) << "hand cards showed another card than their own";
    for (const auto& [id, times] : _played) {
      EXPECT_LE(times, _drawn[id]) << "card " << id << " was played " << times << " times from " << _drawn[id]
                                   << " draws";
      engine::GameObject* object = IDHolder::Contains(id) ? IDHolder::GetObjectWithID(id) : nullptr;
      if (!object) continue;
      EXPECT_FALSE(object->activeInHierarchy()) << "card " << id << " is still on the board";
      for (HeroVisual* hero : scene.local.hero)
        if (hero && hero->handVis) {
          const auto& row = hero->handVis->CardsInHand;
          EXPECT_EQ(std::find(row.begin(), row.end(), object), row.end()) << "card " << id << " is still in a hand";
        }
    }
  }

  BattleScene scene;
  std::vector<std::string> turnEvents;
  bool completed = false;
  BattleCompleteReason reason{};
  int playerTurns = 0;
  int dragsTried = 0;
  int cardsPlayed = 0;
  // The hand card being dragged, by its card's id and the card its face shows; 0 and null between
  // drags.
  int draggedCardID = 0;
  std::shared_ptr<CardAsset> draggedFace;
  int facesOfOtherCards = 0;

 private:
  bool Local(ICharacter* c) const { return c && scene.local.player && c->Owner() == scene.local.player; }

  // Draws and plays of the player's cards, by card id.
  std::map<int, int> _drawn, _played;
  EventCardAddedToHand::Handler _onDrawn{[this](void*, EventCardAddedToHand& e) {
    if (e.Card && Local(e.Hero)) ++_drawn[e.Card->ID];
  }};
  // A card cast during a drag is the hand card dragged, and the card its face showed.
  EventCardPlayed::Handler _onPlayed{[this](void*, EventCardPlayed& e) {
    if (!e.Card || !Local(e.Caster)) return;
    ++_played[e.Card->ID];
    if (draggedCardID == 0) return;
    EXPECT_EQ(e.Card->ID, draggedCardID) << "dragging " << draggedFace->name << " cast " << e.Card->CardAsset->name;
    EXPECT_EQ(e.Card->CardAsset, draggedFace);
  }};
  EventCardPlayed::Handler _onFiled{[this](void*, EventCardPlayed& e) {
    auto* hero = dynamic_cast<HeroVisual*>(e.Caster);
    if (!e.Card || !Local(e.Caster) || !hero || !hero->heroDeck) return;
    const auto discards = hero->heroDeck->DiscardPile();
    const bool filed = !discards.empty() && discards.back() == e.Card->CardAsset;
    EXPECT_EQ(filed, e.Card->CardAsset->Type != CardType::Expend) << e.Card->CardAsset->name;
  }};
  EventGauntletBattleCompleted::Handler _onCompleted{[this](void*, EventGauntletBattleCompleted& e) {
    completed = true;
    reason = e.Reason;
  }};
};

// The first battle built with the shipped content and catalogue, stepped until the player holds
// its first turn with the command queue empty; errors are counted from the battle's first frame.
class ShippedFirstBattleFixture : public FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }

  void SetUp() override {
    FirstBattleFixture::SetUp();
    errorsAtStart = logs.size();
    scene = BuildFirstBattle();
    ASSERT_TRUE(scene.gauntlet && scene.board);
    for (int i = 0; i < 3600 && !(PlayersTurn() && Command::CommandQueue().empty()); ++i) Frame();
    ASSERT_TRUE(PlayersTurn());
  }

  // Errors logged since the battle was built, with their texts.
  std::string NewErrors() const {
    std::string out;
    for (size_t i = errorsAtStart; i < logs.size(); ++i)
      if (logs[i].first == engine::LogType::Error || logs[i].first == engine::LogType::Exception)
        out += "\n  " + logs[i].second;
    return out;
  }

  size_t errorsAtStart = 0;
};

}  // namespace first_battle_support
