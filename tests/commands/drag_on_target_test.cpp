// The targeted card drag in a built battle scene, driven as a player drives it: the pointer
// (scripted input) hovers a hand card, the engine's event system reports the hover, the
// hand-card pull starts the drag, the arrow's tip follows the pointer, ray casts against the
// board markers' boxes find the target, and the release casts or refuses.
//
// The card's own parts take the drag's hand-over: the cast delay starts the cast at the target's
// slot, the knight casts it (held in the side's queue while the action phase lasts, for a delayed
// card) and the slots' damage previews show what the card is about to do.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_queue.h"
#include "battle/battle_scene.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/card_token_builder.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "board/targeting_arrow_visual.h"
#include "board/where_is_the_card_or_summon.h"
#include "commands/card_commands.h"
#include "commands/command.h"
#include "commands/drag_card_strategies.h"
#include "commands/drag_hero_swap.h"
#include "commands/drag_on_target.h"
#include "commands/draggable.h"
#include "commands/draggable_hand_input.h"
#include "effects/framework/ability_effects.h"
#include "effects/resources/overload_effects.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/world/camera.h"
#include "engine/world/line_renderer.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/all_event_records.h"
#include "status/base_status_effect.h"
#include "support/app_fixture.h"
#include "support/battle_fakes.h"
#include "support/knights_scene.h"

namespace {

using engine::Vector3;

constexpr VisualStates kBottomHand = static_cast<VisualStates>(1);
constexpr VisualStates kDragging = static_cast<VisualStates>(5);

// Stands in for the card's hover preview: the pointer entering the card tells the run manager's
// input that the card is hovered.
class HoverStandIn : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  void OnPointerEnter(engine::PointerEventData&) override {
    if (CardDragInput* input = CardDragInput::Instance()) input->UpdatedHoveredCard(gameObject());
  }
  void OnPointerExit(engine::PointerEventData&) override {
    if (CardDragInput* input = CardDragInput::Instance()) input->ClearHoveredCard(gameObject());
  }
};

// The card effects the cards name; they do nothing here.
class QuietEffect : public AbilityEffects {
 public:
  void ActivateEffect(int, int, int, ICharacter*, ICharacter*, bool, ::CardLogic*, ::AffectedTargets, ::ComboType,
                      bool) override {}
};

// A damage effect that previews 7 on any target and does nothing when played.
class SevenDamage : public QuietEffect {
 public:
  int EffectTotal(ICharacter* target, ICharacter*, ::CardLogic*, bool) override { return target ? 7 : 0; }
};

class DragOnTargetTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_drag_on_target");
    engine::Screen::SetResolution(800, 600);

    AbilityEffectsRegistry::Register<SevenDamage>("DealDamageToTarget");
    for (const char* name : {"DealDamagePerAP", "DealDamagePerAPSpent", "DealDamagePerOverloadAll"})
      AbilityEffectsRegistry::Register<QuietEffect>(name);

    scene = test_support::BuildKnightsAgainstGhouls();
    app->Step(0.02f);
    gm = scene.manager;
    gm->InBattle = true;
    gm->TurnHold = true;
    gm->IsPreGame = false;
    scene.local.area->ControlsON = true;  // the player's turn
    knight = scene.local.hero[1];
    ghoul = scene.enemy.hero[1];
    knight->SetHeroAP(5);
    LayOutBoard();
    // The side's queue of delayed casts, as the run manager keeps it.
    test_support::RunObject(scene)->AddComponent<BattleQueue>();

    engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition({0, 0, -10});
    cam = camObject->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    camObject->AddComponent<engine::PhysicsRaycaster>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    input = engine::GameObject::Create("Run Manager")->AddComponent<CardDragInput>();

    asset = std::make_shared<CardAsset>();
    asset->name = "Firebolt";
    asset->APCost = 2;
    asset->comboType = ComboType::Elemental;
    asset->TargetBoardSlots = static_cast<int>(BoardTargeting::EnemyHeroFront);
    asset->rangeType = RangeType::Ranged;
    asset->AbilityScriptName = "DealDamageToTarget";
    MakeCard();

    EventCardStartDrag::Subcribe(this, &DragOnTargetTest::OnStart);
    EventCardEndDrag::Subcribe(this, &DragOnTargetTest::OnEnd);
    EventAPSpentOnCard::Subcribe(this, &DragOnTargetTest::OnSpent);
    EventCardCasting::Subcribe(this, &DragOnTargetTest::OnCasting);
    EventCardReturnedToHand::Subcribe(this, &DragOnTargetTest::OnReturned);
    app->Step(0.02f);
  }

  void TearDown() override {
    EventCardStartDrag::Unsubcribe(this, &DragOnTargetTest::OnStart);
    EventCardEndDrag::Unsubcribe(this, &DragOnTargetTest::OnEnd);
    EventAPSpentOnCard::Unsubcribe(this, &DragOnTargetTest::OnSpent);
    EventCardCasting::Unsubcribe(this, &DragOnTargetTest::OnCasting);
    EventCardReturnedToHand::Unsubcribe(this, &DragOnTargetTest::OnReturned);
    BaseStatusEffect::Clear();
    Command::Clear();
    if (scene.root) engine::DestroyImmediate(scene.root);
    CardLogic::Clear();
    CloseApp();
  }

  // Rows at y -2.5 (local heroes), -1.2 (local minions), 1.2 (enemy minions), 2.5 (enemy heroes);
  // lanes at x -3, 0, 3. Every slot has its marker, a box just in front of it.
  void LayOutBoard() {
    for (BattleSide* side : {&scene.local, &scene.enemy})
      for (int i = 0; i < 6; ++i) {
        BoardSlot* slot = side->slots[static_cast<size_t>(i)];
        const bool heroRow = i < 3;
        float y = heroRow ? 2.5f : 1.2f;
        if (side == &scene.local) y = -y;
        slot->transform()->SetPosition({(i % 3 - 1) * 3.0f, y, 0});
        engine::GameObject* markerObject = engine::GameObject::Create("Marker", slot->transform());
        markerObject->transform()->SetLocalPosition({0, 0, -0.2f});
        auto* marker = markerObject->AddComponent<BoardTargetLocation>();
        marker->_boardSlot = slot;
        markerObject->GetComponent<engine::BoxCollider>()->size = {2.4f, 1.0f, 0.2f};
        slot->TargetLocation = marker;
        slot->PreviewDamage = slot->gameObject()->AddComponent<PreviewDamage>();
      }
  }

  // The characters whose slot previews a cast of the knight.
  std::vector<ICharacter*> Previewed() const {
    std::vector<ICharacter*> out;
    for (const BattleSide* side : {&scene.local, &scene.enemy})
      for (BoardSlot* slot : side->slots)
        for (const auto& [caster, card] : slot->PreviewDamage->DamageDealers())
          if (caster.get() == knight) out.push_back(slot->Character());
    return out;
  }
  bool Queued() const { return BattleQueue::ContainedInPlayerQueue(cd); }

  void MakeCard() {
    card = CardLogic::Create(asset, scene.local.player, knight);
    ASSERT_TRUE(card);
    // The card sits in its hand row, where a refund brings it back.
    engine::GameObject* hand = engine::GameObject::Create("Hand");
    hand->transform()->SetPosition(cardAt);
    token = BuildCardToken(hand->transform());
    token->tag = "BottomCard";
    token->transform()->SetLocalPosition(Vector3(0, 0, 0));
    token->AddComponent<IDHolder>()->SetUniqueID(card->ID);
    auto* box = token->GetComponent<engine::BoxCollider>();
    if (!box) box = token->AddComponent<engine::BoxCollider>();
    box->size = {1.5f, 3, 0.1f};
    token->AddComponent<HoverStandIn>();
    token->SetActive(true);
    where = token->GetComponent<WhereIsTheCardOrSummon>();
    if (!where) where = token->AddComponent<WhereIsTheCardOrSummon>();
    where->SetVisualState(kBottomHand);
    cd = token->GetComponent<CastDelay>();
    ASSERT_NE(cd, nullptr) << "every card token carries its cast";
    cd->SetHeroOwner(knight);
    cd->cl = card;
    cd->UniqueID = card->ID;
    view = token->GetComponent<OneCardManager>();
    view->cardAsset = asset;
    view->SetCanBePlayedNow(true);
    arrow = token->GetComponentInChildren<TargetingArrowVisual>(true);
    ASSERT_NE(arrow, nullptr) << "and its cast's arrow";
    tip = token->transform()->Find(DragOnTarget::TIP_NAME)->gameObject();
    tip->tag = "BottomCard";
    drag = tip->GetComponent<DragOnTarget>();
  }

  engine::Vector2 ScreenOf(const Vector3& world) const {
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Step() { app->Step(0.02f); }

  // Hovers the card, presses, pulls it out of the hand (upward, past the pull threshold).
  void PickUp() {
    engine::ScriptedInput::Move(ScreenOf(cardAt));
    Step();
    engine::ScriptedInput::Press(ScreenOf(cardAt));
    Step();
    engine::ScriptedInput::Move(ScreenOf(cardAt + Vector3(0, 0.8f, 0)));
    Step();
  }
  // Carries the tip to the point (two frames there) and releases.
  void DropAt(const Vector3& world) {
    engine::ScriptedInput::Move(ScreenOf(world));
    Step();
    Step();
    engine::ScriptedInput::Release(ScreenOf(world));
    Step();
  }
  void DragTo(const Vector3& world) {
    PickUp();
    DropAt(world);
  }

  void OnStart(void*, EventCardStartDrag& e) {
    events.push_back(std::string("start") + (e.Card == drag ? " card" : "") +
                     (e.Player == scene.local.player ? " local" : "") + (e.Hero == knight ? " knight" : ""));
  }
  void OnEnd(void*, EventCardEndDrag& e) {
    events.push_back(std::string("end ") + (e.IsValidTarget ? "valid" : "invalid") +
                     (e.Target == ghoul ? " ghoul"
                      : e.Target        ? " other"
                                        : " none"));
  }
  void OnSpent(void*, EventAPSpentOnCard& e) {
    events.push_back("spent " + std::to_string(e.Amount) + (e.Caster == knight ? " knight" : ""));
  }
  // The cast delay started a cast: "<card id> at <target slot's character id>".
  void OnCasting(void*, EventCardCasting& e) {
    ICharacter* at = e.Target ? e.Target->Character() : nullptr;
    started.push_back(std::to_string(e.Card ? e.Card->ID : 0) + " at " + std::to_string(at ? IdOf(at) : 0));
  }
  void OnReturned(void*, EventCardReturnedToHand& e) { returned += e.Card == cd; }

  const Vector3 enemyHero{0, 2.5f, 0};
  const Vector3 cardAt{0, -4.2f, 0};
  BattleScene scene;
  GameManager* gm = nullptr;
  HeroVisual* knight = nullptr;
  HeroVisual* ghoul = nullptr;
  engine::Camera* cam = nullptr;
  CardDragInput* input = nullptr;
  std::shared_ptr<CardAsset> asset;
  std::shared_ptr<CardLogic> card;
  engine::GameObject* token = nullptr;
  engine::GameObject* tip = nullptr;
  DragOnTarget* drag = nullptr;
  CastDelay* cd = nullptr;
  OneCardManager* view = nullptr;
  TargetingArrowVisual* arrow = nullptr;

  std::vector<std::string> events, started;
  int returned = 0;
  WhereIsTheCardOrSummon* where = nullptr;
};

TEST_F(DragOnTargetTest, DraggingOntoTheEnemyHeroCastsAndPaysTheInstantCardsAP) {
  PickUp();
  EXPECT_EQ(events, std::vector<std::string>{"start card local knight"});
  EXPECT_EQ(where->VisualState(), kDragging);
  EXPECT_TRUE(input->CardDragging);
  EXPECT_TRUE(CardDragInput::IsDraggingNow());
  EXPECT_TRUE(arrow->isDragging);
  EXPECT_EQ(arrow->ca, asset);
  EXPECT_EQ(arrow->Caster(), knight->gameObject());
  EXPECT_TRUE(scene.enemy.slots[1]->TargetLocation->gameObject()->activeSelf()) << "the ghoul is offered";

  // Over the ghoul: the slot is lit, the card previewed on it, the arrow red with the value.
  engine::ScriptedInput::Move(ScreenOf(enemyHero));
  Step();
  EXPECT_EQ(drag->TargetedSlot(), scene.enemy.slots[1]);
  EXPECT_FALSE(HoverPreview::PreviewsAllowed()) << "hover previews are off while the arrow is out";
  EXPECT_EQ(Previewed(), std::vector<ICharacter*>{ghoul});
  EXPECT_EQ(drag->tac, TargetingArrowColor::Red);
  EXPECT_EQ(drag->lineMaterial, drag->_elementalLineMtl);
  ASSERT_NE(drag->_turnNumText, nullptr);
  EXPECT_EQ(drag->_turnNumText->text(), "7 ");
  EXPECT_NEAR(tip->transform()->position().x, 0, 1e-3f);
  EXPECT_NEAR(tip->transform()->position().y, 2.5f, 1e-3f);
  EXPECT_EQ(tip->transform()->position().z, 0) << "the tip keeps its depth";
  EXPECT_TRUE(drag->lr->enabled()) << "the line from the card to the tip is shown";
  EXPECT_EQ(token->transform()->position(), cardAt) << "the card stays in the hand";

  DropAt(enemyHero);
  EXPECT_EQ(started, std::vector<std::string>{std::to_string(card->ID) + " at " + std::to_string(ghoul->ID())});
  EXPECT_TRUE(cd->delayRunning);
  EXPECT_EQ(cd->Side(), scene.local.player);
  EXPECT_EQ(knight->castDelay(), cd) << "the knight casts the card";
  EXPECT_EQ(knight->HeroAP(), 3);
  EXPECT_FALSE(knight->HoldCasting()) << "an instant cast is released at once";
  EXPECT_FALSE(Queued());
  EXPECT_EQ(events, (std::vector<std::string>{"start card local knight", "spent 2 knight", "end valid ghoul"}));
  EXPECT_EQ(Previewed(), std::vector<ICharacter*>{ghoul}) << "the drag's preview goes; the cast keeps its own";
  EXPECT_TRUE(HoverPreview::PreviewsAllowed());
  EXPECT_FALSE(input->CardDragging);
  EXPECT_FALSE(CardDragInput::IsDraggingNow());
  EXPECT_FALSE(arrow->isDragging) << "the arrow belongs to the cast now";
  EXPECT_EQ(tip->transform()->localPosition(), Vector3(0, 0, 0)) << "the tip is back on its card";
  EXPECT_FALSE(drag->lr->enabled());
  EXPECT_FALSE(scene.enemy.slots[1]->TargetLocation->gameObject()->activeSelf()) << "the offer is over";
}

// The whole road with the cast delay and the hero's casting clock: the hero casts for its
// casting time, the cast delay plays the card through the side, and the play command raises
// EventCardPlayed at the ghoul.
TEST_F(DragOnTargetTest, TheDroppedCardIsPlayedAtTheGhoulWhenTheCastingTimeHasPassed) {
  std::vector<std::string> played;
  struct Listener {
    std::vector<std::string>* out;
    HeroVisual* ghoul;
    void OnPlayed(void*, EventCardPlayed& e) { out->push_back(e.Target == ghoul ? "played at the ghoul" : "played"); }
  } listener{&played, ghoul};
  EventCardPlayed::Subcribe(&listener, &Listener::OnPlayed);
  asset->CastingTime = 0.15f;

  DragTo(enemyHero);
  EXPECT_TRUE(cd->delayRunning);
  EXPECT_EQ(cd->TargetSlot(), scene.enemy.slots[1]);
  EXPECT_TRUE(knight->casting);
  EXPECT_EQ(knight->HeroAP(), 3);
  for (int i = 0; i < 40 && played.empty(); ++i) Step();
  EventCardPlayed::Unsubcribe(&listener, &Listener::OnPlayed);
  EXPECT_EQ(played, std::vector<std::string>{"played at the ghoul"});
  EXPECT_FALSE(cd->delayRunning);
}

TEST_F(DragOnTargetTest, RefusedAndAimlessDropsPayNothingAndPutTheCardBack) {
  struct Case {
    const char* name;
    std::function<void()> set, undo;
    Vector3 at;
    const char* end;
    bool midDrag = false;  // set once the card is out of the hand
  };
  auto flag = [this](HeroEffects f) {
    return Case{"", [this, f] { knight->Effects()->Set(f); }, [this, f] { knight->Effects()->Unset(f); }, {}, ""};
  };
  std::vector<Case> cases = {
      {"unplayable card", [this] { view->SetCanBePlayedNow(false); }, [] {}, enemyHero, "end invalid ghoul"},
      {"busy caster", [this] { knight->casting = true; }, [this] { knight->casting = false; }, enemyHero,
       "end invalid ghoul"},
      {"locked card", [this] { cd->CardLocked = true; }, [this] { cd->CardLocked = false; }, enemyHero,
       "end invalid ghoul"},
      // Board input taken away while the arrow is out folds the arrow back into the card.
      {"board input taken mid-drag", [this] { scene.board->BoardInteractionON = false; },
       [this] { scene.board->BoardInteractionON = true; }, enemyHero, "end invalid none", true},
      {"dropped on an own slot that is no target", [] {}, [] {}, Vector3(0, -1.2f, 0), "end invalid none"},
      {"dropped on nothing", [] {}, [] {}, Vector3(3.8f, 0, 0), "end invalid none"},
  };
  for (auto [name, f] :
       {std::pair{"stunned caster", HeroEffects::Stunned}, std::pair{"sleeping caster", HeroEffects::Sleep},
        std::pair{"caster in stasis", HeroEffects::Stasis}, std::pair{"silenced caster", HeroEffects::Silenced}}) {
    Case c = flag(f);
    c.name = name;
    c.at = enemyHero;
    c.end = "end invalid ghoul";
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    if (!c.midDrag) c.set();
    PickUp();
    if (c.midDrag) c.set();
    DropAt(c.at);
    c.undo();
    view->SetCanBePlayedNow(true);  // the drag marks a card of a busy caster unplayable
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(cd->delayRunning);
    EXPECT_EQ(knight->HeroAP(), 5);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), c.end) << "a refused drop still names the target it found";
    EXPECT_EQ(where->VisualState(), kBottomHand) << "back in its hand state";
    EXPECT_FALSE(arrow->isDragging);
    EXPECT_TRUE(Previewed().empty());
    EXPECT_FALSE(CardDragInput::IsDraggingNow());
  }
}

// A targeting location that yields no slot for this card stands in front of the ghoul's marker:
// the arrow's highlight looks at the nearest hit only and lights nothing, while the release
// takes the first hit that names a slot.
TEST_F(DragOnTargetTest, TheReleaseTakesTheFirstLocationThatNamesASlot) {
  engine::GameObject* fog = engine::GameObject::Create("Fog");
  fog->tag = BoardTargetLocation::TAG;
  fog->transform()->SetPosition({0, 2.5f, -0.6f});
  fog->AddComponent<engine::BoxCollider>()->size = {2.4f, 1.0f, 0.2f};
  PickUp();
  engine::ScriptedInput::Move(ScreenOf(enemyHero));
  Step();
  EXPECT_EQ(drag->TargetedSlot(), nullptr);
  EXPECT_TRUE(Previewed().empty());
  DropAt(enemyHero);
  EXPECT_EQ(events.back(), "end valid ghoul");
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(DragOnTargetTest, ASilencedCasterMayStillDropAMinionCardButItsArrowMarksItUnplayable) {
  asset->IsMinion = true;
  knight->Effects()->Set(HeroEffects::Silenced);
  PickUp();
  engine::ScriptedInput::Move(ScreenOf(enemyHero));
  Step();
  EXPECT_EQ(drag->tac, TargetingArrowColor::Unplayable);
  EXPECT_FALSE(view->CanBePlayedNow());
  DropAt(enemyHero);
  EXPECT_EQ(events.back(), "end invalid ghoul") << "refused by the playable test";

  // Played by a path that does not dim the arrow (an enemy-side card is not coloured): allowed.
  view->SetCanBePlayedNow(true);
  // The battle names the card's own side as its remote side here, so the top-tagged card is the
  // knight's still.
  tip->tag = token->tag = "TopCard";
  Player* remote = gm->_remotePlayer;
  gm->_remotePlayer = scene.local.player;
  events.clear();
  DragTo(enemyHero);
  EXPECT_EQ(events.back(), "end valid ghoul");
  gm->_remotePlayer = remote;
}

TEST_F(DragOnTargetTest, ADelayedCardReservesItsAPAndARefundGivesTheReservationBack) {
  asset->CastTurn = CastTurn::Delay;
  card->CastTurn = CastTurn::Delay;
  DragTo(enemyHero);
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(knight->HeroAP(), 5) << "paid when the side's queued casts resolve";
  EXPECT_FLOAT_EQ(scene.local.player->PreviewAP(), 2);
  EXPECT_TRUE(Queued());
  EXPECT_TRUE(knight->HoldCasting()) << "the knight holds the cast until the queue resolves";
  EXPECT_EQ(events.back(), "end valid ghoul");

  // The hero changes lanes while the cast waits: the card comes back, the reservation goes.
  drag->ReturnCardToHand();
  EXPECT_EQ(returned, 1);
  EXPECT_FALSE(knight->casting);
  EXPECT_FALSE(Queued());
  EXPECT_FLOAT_EQ(scene.local.player->PreviewAP(), 0);
  drag->ReturnCardToHand();  // nothing waits any more
  EXPECT_EQ(returned, 1);

  // An X-cost card's refund gives back what was reserved, though taking the card back resets its
  // cost to the printed one.
  asset->AbilityScriptName = "DealDamagePerAP";
  DragTo(enemyHero);
  EXPECT_FLOAT_EQ(scene.local.player->PreviewAP(), 5) << "all of the knight's AP";
  drag->ReturnCardToHand();
  EXPECT_FLOAT_EQ(scene.local.player->PreviewAP(), 0);
  EXPECT_EQ(card->CurrentAPCost(), asset->APCost);
  asset->AbilityScriptName = "DealDamageToTarget";
  card->ResetAPCost();

  // Outside an action phase the cast starts without a reservation or a queue entry.
  gm->TurnHold = false;
  DragTo(enemyHero);
  EXPECT_EQ(started.size(), 3u);
  EXPECT_FLOAT_EQ(scene.local.player->PreviewAP(), 0);
  EXPECT_FALSE(Queued());
}

TEST_F(DragOnTargetTest, AChannelledCardPaysAtReleaseQueuesAndPlaysAtOnce) {
  asset->CastTurn = CastTurn::Channel;
  card->CastTurn = CastTurn::Channel;
  cd->SetTargetSlot(scene.enemy.slots[1]);
  PickUp();
  DropAt(enemyHero);
  EXPECT_EQ(knight->HeroAP(), 3);
  EXPECT_TRUE(Queued());
  EXPECT_EQ(events, (std::vector<std::string>{"start card local knight", "spent 2 knight", "end valid ghoul"}));
  int plays = 0;
  for (const auto& c : Command::CommandQueue())
    if (auto* play = dynamic_cast<PlayAnAbilityCardCommand*>(c.get())) {
      ++plays;
      EXPECT_EQ(play->_playedCardID, card->ID);
      EXPECT_EQ(play->_heroID, knight->ID());
      EXPECT_EQ(play->OwnerID(), 3);
      EXPECT_EQ(play->_targetedBoardSlotNum, 1);
      EXPECT_EQ(play->_targetedSlotOwnerID, 2);
    }
  EXPECT_EQ(plays, 1);
  Command::Clear();

  // Its refund leaves the side's reservation alone.
  scene.local.player->PreviewAPCost(1);
  drag->ReturnCardToHand();
  EXPECT_EQ(returned, 1);
  EXPECT_FLOAT_EQ(scene.local.player->PreviewAP(), 1);
}

TEST_F(DragOnTargetTest, XCostsAndOverloadSettleTheAPPaid) {
  struct Case {
    const char* name;
    const char* script;
    int apCost, overload;
    int apAfter, overloadAfter, overloadedUsed, spent;
    bool reducedCost = false;
  } cases[] = {
      {"all usable AP for an effect named PerAP inside a longer word", "DealDamagePerAPSpent", 2, 0, 0, 0, 0, 5},
      {"overload covers the whole cost", "DealDamageToTarget", 3, 5, 5, 2, 3, 0},
      {"overload covers part of it", "DealDamageToTarget", 3, 2, 4, 0, 2, 1},
      {"an overload card without overload costs nothing", "DealDamagePerOverloadAll", 2, 0, 5, 0, 0, 0},
      {"an overload card spends all overload", "DealDamagePerOverloadAll", 2, 4, 5, 0, 4, 0},
      {"a reduced cost is one lower", "DealDamageToTarget", 3, 0, 3, 0, 0, 2, true},
      {"a reduced cost of nothing gives no AP", "DealDamagePerOverloadAll", 2, 0, 5, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    knight->SetHeroAP(5);
    BaseStatusEffect::RemoveAllFromObject(knight->ID());
    knight->Effects()->Unset(HeroEffects::Overload);
    if (c.reducedCost) knight->Effects()->Set(HeroEffects::ReducedAPCost);
    else knight->Effects()->Unset(HeroEffects::ReducedAPCost);
    if (c.overload > 0) {
      knight->Effects()->Set(HeroEffects::Overload);
      BaseStatusEffect::Add<StatusEffect_Overload>(knight->ID(), knight->ID(), 1, c.overload, 0, false);
    }
    Step();
    asset->AbilityScriptName = c.script;
    asset->APCost = c.apCost;
    card->ResetAPCost();
    card->SetOverloadedAPUsed(0);
    DragTo(enemyHero);
    EXPECT_EQ(knight->HeroAP(), c.apAfter);
    EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Overload, knight->ID()), c.overloadAfter);
    EXPECT_EQ(card->OverloadedAPUsed(), c.overloadedUsed);
    EXPECT_EQ(events.at(1), "spent " + std::to_string(c.spent) + " knight");
    // The knight's cast is refunded before the next drag: a casting hero takes no other card.
    cd->ReturnCardToHand(true);
    for (int i = 0; i < 20; ++i) Step();
  }
  EXPECT_EQ(Logged(engine::LogType::Log, "Energy Cost is 5 on this card"), 2) << "at the pull and at the release";
}

TEST_F(DragOnTargetTest, ARefusedXCostCardShowsXAgainAndAReleaseBeforeTheArrowLeavesResetsIt) {
  asset->AbilityScriptName = "DealDamagePerAP";
  view->SetCanBePlayedNow(false);
  DragTo(enemyHero);
  EXPECT_EQ(card->CurrentAPCost(), 0);
  EXPECT_EQ(card->AmmoUsed(), 0);
  view->SetCanBePlayedNow(true);

  // Picked up and let go where it was picked up: nothing judged, the X cost reset.
  events.clear();
  PickUp();
  EXPECT_EQ(card->CurrentAPCost(), 5) << "settled at the pull";
  engine::ScriptedInput::Release(ScreenOf(cardAt + Vector3(0, 0.8f, 0)));
  Step();
  EXPECT_EQ(card->CurrentAPCost(), asset->APCost) << "the X cost is reset to the printed one";
  EXPECT_EQ(events, (std::vector<std::string>{"start card local knight", "end invalid none"}));
  EXPECT_EQ(knight->HeroAP(), 5);
  EXPECT_EQ(where->VisualState(), kBottomHand) << "not left in the dragging state";
  EXPECT_FALSE(arrow->isDragging);
  EXPECT_FALSE(CardDragInput::IsDraggingNow());
}

TEST_F(DragOnTargetTest, NoDragDuringThePreGame) {
  gm->IsPreGame = true;
  PickUp();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(tip->GetComponent<Draggable>()->dragging);
  engine::ScriptedInput::Release(ScreenOf(cardAt));
  Step();
  EXPECT_TRUE(events.empty());
}

// ---- the summon drag, on the same card token ----

// A minion card is dragged whole (the targeted drag's arrow stays in): dropped short of any slot
// marker it goes back into the hand, unpaid; dropped on the marker of the knight's summon slot
// its summon starts there and its AP comes from the side's pool, Overload first, not from the
// knight.
TEST_F(DragOnTargetTest, AMinionCardIsDroppedOnASlotAndPaidFromTheSidesPool) {
  asset->IsMinion = true;
  asset->APCost = 3;
  asset->Targets = TargetingOptions::AllySummon;
  asset->TargetBoardSlots = static_cast<int>(BoardTargeting::AllySummonFront);
  card->ResetAPCost();
  ChooseCardDrag(token, *asset);
  ASSERT_TRUE(token->GetComponent<Draggable>()->enabled());
  ASSERT_FALSE(tip->GetComponent<Draggable>()->enabled());
  BaseStatusEffect::Add<StatusEffect_Overload>(knight->ID(), knight->ID(), 1, 1, 0, false);
  Step();
  ASSERT_TRUE(knight->Effects()->Has(HeroEffects::Overload));
  scene.local.player->SetAPLeft(5);
  const Vector3 pulled{0, 0.8f, 0};  // where the pointer holds the card

  PickUp();
  EXPECT_EQ(where->VisualState(), kDragging);
  EXPECT_TRUE(scene.local.slots[4]->TargetLocation->gameObject()->activeSelf()) << "its slot is offered";
  DropAt(cardAt + pulled + Vector3(2.0f, 0, 0));
  EXPECT_FALSE(cd->delayRunning) << "a miss casts nothing";
  EXPECT_EQ(where->VisualState(), kBottomHand);
  EXPECT_EQ(scene.local.player->APLeft(), 5);

  token->transform()->SetLocalPosition(Vector3(0, 0, 0));  // where its hand row lays it again
  PickUp();
  DropAt(scene.local.slots[4]->transform()->position() + pulled);
  EXPECT_TRUE(cd->delayRunning);
  EXPECT_EQ(cd->TargetSlot(), scene.local.slots[4]);
  EXPECT_EQ(scene.local.player->APLeft(), 3) << "1 of the 3 from Overload";
  EXPECT_EQ(card->OverloadedAPUsed(), 1);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Overload, knight->ID())) << "its last stack spent";
  EXPECT_EQ(knight->HeroAP(), 5) << "the hero's own AP is not touched";
  EXPECT_TRUE(events.empty()) << "the targeted drag took no part";
}

// A card without a target is dragged whole and played where it is let go, on its caster's own
// slot, its AP paid by the caster at once as an instant card's; the targeted drag takes no part.
TEST_F(DragOnTargetTest, ACardWithoutATargetIsPlayedOnReleaseOnItsCasterAndPaidByIt) {
  asset->Targets = TargetingOptions::NoTarget;
  asset->TargetBoardSlots = 0;
  ChooseCardDrag(token, *asset);
  ASSERT_TRUE(token->GetComponent<Draggable>()->enabled());
  ASSERT_FALSE(tip->GetComponent<Draggable>()->enabled());
  std::vector<std::pair<ICharacter*, ICharacter*>> played;  // caster, target
  EventCardPlayed::Handler onPlayed{[&](void*, EventCardPlayed& e) {
    if (e.Card == card.get()) played.emplace_back(e.Caster, e.Target);
  }};
  EventCardPlayed::Subcribe(onPlayed);

  PickUp();
  EXPECT_EQ(where->VisualState(), kDragging);
  DropAt(cardAt + Vector3(1.0f, 2.0f, 0));
  for (int i = 0; i < 20; ++i) Step();
  EventCardPlayed::Unsubcribe(onPlayed);
  EXPECT_EQ(knight->HeroAP(), 3) << "its 2 AP from the caster";
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].first, knight);
  EXPECT_EQ(played[0].second, knight) << "played on the caster's own slot";
  EXPECT_EQ(events, std::vector<std::string>{"spent 2 knight"}) << "the targeted drag took no part";
}

// ---- the hero swap ----

class HeroSwapTest : public DragOnTargetTest {
 protected:
  void SetUp() override {
    DragOnTargetTest::SetUp();
    for (BattleSide* side : {&scene.local, &scene.enemy})
      for (HeroVisual* hero : side->hero) {
        hero->gameObject()->tag = side == &scene.local ? "BottomHero" : "TopHero";
        hero->gameObject()->AddComponent<engine::BoxCollider>()->size = {2.4f, 2.4f, 0.1f};
        AddHeroSwapDrag(hero->gameObject());
      }
    Step();
  }
  DragHeroSwap* SwapOf(HeroVisual* hero) const { return hero->GetComponent<DragHeroSwap>(); }
  // Presses on the hero, carries the pointer by the offset over a few frames and releases.
  void Swipe(HeroVisual* hero, const Vector3& by) {
    for (int i = 0; i < 20; ++i) Step();  // earlier moves settle
    const Vector3 from = hero->transform()->position();
    engine::ScriptedInput::Move(ScreenOf(from));
    Step();
    SwapOf(hero)->OnPressed();
    for (int i = 1; i <= 3; ++i) {
      engine::ScriptedInput::Move(ScreenOf(from + by * (static_cast<float>(i) / 3.0f)));
      Step();
    }
    SwapOf(hero)->OnReleased();
    Step();
  }
};

// Dragged onto its neighbour the hero swaps lanes with it for 1 AP; dragged the other way from
// the left lane it cannot leave its slot's line and springs back, unpaid.
TEST_F(HeroSwapTest, AHeroDraggedOntoItsNeighbourSwapsLanesForItsMoveCost) {
  HeroVisual* left = scene.local.hero[0];
  Swipe(knight, Vector3(-2.2f, 0, 0));
  EXPECT_EQ(knight->boardSlot(), scene.local.slots[0]);
  EXPECT_EQ(left->boardSlot(), scene.local.slots[1]);
  EXPECT_EQ(knight->HeroAP(), 4);

  left->SetHeroAP(5);
  Swipe(knight, Vector3(-3.0f, 0, 0));  // now in the left lane: towards nobody
  EXPECT_LE(std::abs(knight->transform()->localPosition().x), 0.01f) << "held to its own side of the line";
  EXPECT_EQ(knight->boardSlot(), scene.local.slots[0]);
  EXPECT_EQ(knight->HeroAP(), 4);
  EXPECT_EQ(DragHeroSwap::MoveCost(*knight), 1);
}

// In battle a hero that cannot move cannot be dragged, nor one whose neighbour is held; in the
// pre-game the player's heroes can whatever holds them, the enemy's never.
TEST_F(HeroSwapTest, WhoMayBeDragged) {
  knight->Effects()->Set(HeroEffects::Stunned);
  EXPECT_FALSE(SwapOf(knight)->CanDrag());
  Swipe(knight, Vector3(-2.2f, 0, 0));
  EXPECT_EQ(knight->boardSlot(), scene.local.slots[1]);
  knight->Effects()->Unset(HeroEffects::Stunned);

  scene.local.hero[0]->Effects()->Set(HeroEffects::Stasis);
  Swipe(knight, Vector3(-2.2f, 0, 0));
  EXPECT_EQ(knight->boardSlot(), scene.local.slots[1]) << "a neighbour in stasis gives no swap";
  EXPECT_EQ(knight->HeroAP(), 5);
  scene.local.hero[0]->Effects()->Unset(HeroEffects::Stasis);

  gm->IsPreGame = true;
  knight->Effects()->Set(HeroEffects::Stunned);
  EXPECT_TRUE(SwapOf(knight)->CanDrag());
  EXPECT_FALSE(SwapOf(ghoul)->CanDrag());
}

}  // namespace

namespace {

// The arrow's looks on a bare tip: its colours by school and the value text at its end.
class DragLookTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_drag_look");
    sides.MakeSides();  // a battle for the card to be made in
    engine::GameObject* heroObject = engine::GameObject::Create("Seer");
    heroObject->AddComponent<HeroStatus>();
    heroObject->AddComponent<IDHolder>();
    hero = heroObject->AddComponent<HeroVisual>();
    asset = std::make_shared<CardAsset>();
    asset->name = "Spark";
    asset->comboType = ComboType::Elemental;
    card = CardLogic::Create(asset, nullptr, hero, 900001);
    // The card under the hero carries its cast delay with the card; the tip goes on the card.
    engine::GameObject* cardObject = engine::GameObject::Create("Card", heroObject->transform());
    cardObject->tag = "BottomCard";
    cardObject->AddComponent<CastDelay>()->cl = card;
    drag = AddDragOnTargetTip(cardObject)->GetComponent<DragOnTarget>();
  }
  void TearDown() override {
    sides.ClearSides();
    CardLogic::Clear();
    CloseApp();
  }

  test_support::BattleSides sides;
  HeroVisual* hero = nullptr;
  std::shared_ptr<CardAsset> asset;
  std::shared_ptr<CardLogic> card;
  DragOnTarget* drag = nullptr;
};

TEST_F(DragLookTest, EachArrowColourHasItsLineHeadAndMaterial) {
  using C = TargetingArrowColor;
  struct Case {
    C colour;
    engine::Color head;
    const std::string* material;
    float startAlpha;
  };
  const Case cases[] = {
      {C::Blue, {0, 0.45f, 1, 1}, &drag->_arcanaLineMtl, 1},
      {C::Red, {1, 0.2f, 0, 1}, &drag->_elementalLineMtl, 0},
      {C::Grey, {0.6f, 0.6f, 0.6f, 1}, &drag->_greyLineMtl, 0},
      {C::Purple, {1, 0, 0.92f, 1}, &drag->_voidLineMtl, 0},
      {C::Green, {0, 1, 0.3f, 1}, &drag->_natureLineMtl, 0},
      {C::Unplayable, {0.6f, 0.6f, 0.6f, 1}, &drag->_unplayableLineMtl, 0},
      {C::Yellow, {1, 1, 0, 1}, &drag->_lightLineMtl, 0},
      {C::Orange, {1, 1, 0, 1}, &drag->_lightLineMtl, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.colour));
    drag->ChangeColor(c.colour);
    EXPECT_EQ(drag->tac, c.colour);
    EXPECT_EQ(drag->triangleSR->color, c.head);
    EXPECT_EQ(drag->lineMaterial, *c.material);
    ASSERT_FALSE(drag->lr->colorGradient.empty());
    EXPECT_EQ(drag->lr->colorGradient.front().color.a, c.startAlpha);
    EXPECT_EQ(drag->lr->colorGradient.back().color.a, 1);
  }
  // No such colour: the arrow keeps its look.
  drag->ChangeColor(static_cast<C>(9));
  EXPECT_EQ(drag->tac, C::Orange);
  EXPECT_EQ(drag->lineMaterial, drag->_lightLineMtl);
}

TEST_F(DragLookTest, TheValueTextShowsTheNumberCritHitsAndStatusIcons) {
  struct Case {
    const char* name;
    int num, totalHits, hitBonus;
    bool crit, adrenaline, mantra;
    StatusType second;
    AffectedTargets area;
    const char* text;
    bool splash;
  };
  const StatusType none = StatusType::None, shield = StatusType::Shield;
  const Case cases[] = {
      {"nothing to show", 0, 0, 0, false, false, false, none, AffectedTargets::Single, " ", false},
      {"a plain number", 12, 0, 0, false, false, false, none, AffectedTargets::Adjacent, "12 ", false},
      {"a critical hit", 12, 0, 0, true, false, false, none, AffectedTargets::AOE, "12! ", true},
      {"hits with every bonus", 7, 2, 1, false, true, true, none, AffectedTargets::InARow, "7<size=60%>x5</size> ",
       true},
      {"a negative hit bonus is ignored", 7, 2, -1, false, false, false, none, AffectedTargets::Single,
       "7<size=60%>x2</size> ", false},
      {"status icons follow", 3, 0, 0, false, false, false, shield, AffectedTargets::All, "3 <sprite name=\"shield\">",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asset->TotalHits = c.totalHits;
    asset->statusType_Second = c.second;
    asset->affectedTargets = c.area;
    card->HitBonusAmount = c.hitBonus;
    card->IsCritical = c.crit;
    if (c.adrenaline) hero->Effects()->Set(HeroEffects::AdrenalineRush);
    else hero->Effects()->Unset(HeroEffects::AdrenalineRush);
    if (c.mantra) hero->Effects()->Set(HeroEffects::MantraOfCelerity);
    else hero->Effects()->Unset(HeroEffects::MantraOfCelerity);
    drag->SetTurnNumber(c.num);
    EXPECT_EQ(drag->_turnNumText->text(), c.text);
    EXPECT_TRUE(drag->_turnNumText->gameObject()->activeSelf());
    EXPECT_EQ(drag->_splashIcon->activeSelf(), c.splash);
  }
  EXPECT_EQ(drag->valueFont, drag->_elementalFontMtl);
}

}  // namespace
