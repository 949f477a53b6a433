#pragma once
// A battle scene of the small fixture (three heroes against three monsters) in which an artifact
// record is equipped on the first hero through its artifact holder, as the battle's preparation
// does, so the script is made by class name from the record. The artifact events are kept in
// order ("triggered", "used", "reset"); the turn helpers raise the turn-phase events the run's
// turn sequences raise.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_scripts_support.h"
#include "battle/battle_scene_support.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "board/hero_visual.h"
#include "commands/command.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"

namespace artifact_test {

class ArtifactBattleTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
    gm()->IsPreGame = false;
    gm()->InBattle = true;
    wielder = scene.local.hero[0];
    foe = scene.enemy.hero[0];
    // Cards for the draws the artifacts make.
    auto spare = std::make_shared<CardAsset>();
    spare->name = spare->ID = "Spare card";
    spare->APCost = 1;
    for (int i = 0; i < 12; ++i) wielder->heroDeck->DrawPile_Add(spare);
    wielder->SetMaxAbilityCards(20);
    EventArtifactTriggered::Subcribe(_onTriggered);
    EventArtifactUsed::Subcribe(_onUsed);
    EventArtifactReset::Subcribe(_onReset);
  }
  void TearDown() override {
    Command::Clear();
    EventArtifactTriggered::Unsubcribe(_onTriggered);
    EventArtifactUsed::Unsubcribe(_onUsed);
    EventArtifactReset::Unsubcribe(_onReset);
    BattleSceneTest::TearDown();
  }

  std::shared_ptr<ArtifactAsset> Equip(const std::string& className, const std::vector<std::string>& parameters = {},
                                       HeroVisual* hero = nullptr) {
    auto artifact = ScriptArtifact(className, parameters);
    (hero ? hero : wielder)->GetComponent<HeroArtifacts>()->Activate(artifact);
    return artifact;
  }
  void Unequip(const std::shared_ptr<ArtifactAsset>& artifact, HeroVisual* hero = nullptr) {
    (hero ? hero : wielder)->GetComponent<HeroArtifacts>()->Deactivate(artifact);
  }

  // Runs frames until the command queue is empty (and a few more for what it queued).
  void Settle() {
    for (int i = 0; i < 60 && !Command::CommandQueue().empty(); ++i) Frame();
    for (int i = 0; i < 5; ++i) Frame();
  }

  void TurnStarts(Player* side) {
    EventTurnStarted e(side);
    EventTurnStarted::Trigger(nullptr, e);
    Settle();
  }
  void TurnEnds(Player* side) {
    EventTurnEnded e(side);
    EventTurnEnded::Trigger(nullptr, e);
    Settle();
  }

  std::string Events() const {
    std::string out;
    for (const std::string& e : events) out += (out.empty() ? "" : " ") + e;
    return out;
  }

  HeroVisual* wielder = nullptr;
  HeroVisual* foe = nullptr;
  std::vector<std::string> events;

 private:
  EventHandler<EventArtifactTriggered> _onTriggered{
      [this](void*, EventArtifactTriggered&) { events.push_back("triggered"); }};
  EventHandler<EventArtifactUsed> _onUsed{[this](void*, EventArtifactUsed&) { events.push_back("used"); }};
  EventHandler<EventArtifactReset> _onReset{[this](void*, EventArtifactReset&) { events.push_back("reset"); }};
};

}  // namespace artifact_test
