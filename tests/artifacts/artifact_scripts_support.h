#pragma once
// Artifact scripts on the hero-rules battle: the player's Knight (id 600000, 30 health) carries
// the scripts, the enemy Ogre (id 400000, 40 health) is the other side's hero. Scripts are made
// through the game's table by class name, for artifact records built here; the artifact events
// they raise are kept in order as short texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_flag_scripts.h"
#include "artifacts/artifact_script_registry.h"
#include "artifacts/base_artifact_script.h"
#include "battle/hero_rules_support.h"
#include "commands/command.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/types/combat_types.h"

namespace artifact_test {

using Entry = ArtifactAsset::StatBonusEntry;

// An artifact record whose entry 0 names the class and whose entries 1.. carry the parameters
// (stat Ignore, so the stat pass skips them).
inline std::shared_ptr<ArtifactAsset> ScriptArtifact(const std::string& className,
                                                     const std::vector<std::string>& parameters = {}) {
  auto a = std::make_shared<ArtifactAsset>();
  a->name = className;
  a->PassiveBonuses.push_back({Artifact::Stat::Custom, Artifact::BoostType::Script, className});
  for (const std::string& p : parameters)
    a->PassiveBonuses.push_back({Artifact::Stat::Ignore, Artifact::BoostType::Flat, p});
  return a;
}

class ArtifactScriptTest : public hero_rules_test::HeroRulesTest {
 protected:
  void SetUp() override {
    HeroRulesTest::SetUp();
    EventArtifactTriggered::Subcribe(onTriggered);
    EventArtifactUsed::Subcribe(onUsed);
    EventArtifactReset::Subcribe(onReset);
  }

  void TearDown() override {
    made.clear();  // scripts end before the heroes go
    Command::Clear();
    EventArtifactTriggered::Unsubcribe(onTriggered);
    EventArtifactUsed::Unsubcribe(onUsed);
    EventArtifactReset::Unsubcribe(onReset);
    HeroRulesTest::TearDown();
  }

  // "knight" / "ogre" for the two heroes' ids.
  std::string Who(int id) const {
    if (knight && id == knight->ID()) return "knight";
    if (ogre && id == ogre->ID()) return "ogre";
    return std::to_string(id);
  }
  std::string Ids(int target, int caster) const { return Who(target) + "<-" + Who(caster); }

  // A script of the named class for the hero, made through the game's table and kept until the
  // test ends.
  template <class T = BaseArtifactScript>
  T* Make(const std::string& className, const std::vector<std::string>& parameters = {}, HeroVisual* owner = nullptr) {
    artifactsMade.push_back(ScriptArtifact(className, parameters));
    made.push_back(
        ArtifactScriptRegistry::Shared().Create(className, owner ? owner : knight, artifactsMade.back().get()));
    return dynamic_cast<T*>(made.back().get());
  }

  std::string Named(const ArtifactAsset* a) const { return a ? a->name : "none"; }
  std::string OwnerText(const ICharacter* c) const {
    if (!c) return "";
    return c == knight ? " by knight" : " by other";
  }

  std::vector<std::string> events;  // "triggered X[ by knight]", "used X", "reset X"
  EventHandler<EventArtifactTriggered> onTriggered{[this](void*, EventArtifactTriggered& e) {
    events.push_back("triggered " + Named(e.Artifact) + OwnerText(e.Owner));
  }};
  EventHandler<EventArtifactUsed> onUsed{
      [this](void*, EventArtifactUsed& e) { events.push_back("used " + Named(e.Artifact)); }};
  EventHandler<EventArtifactReset> onReset{
      [this](void*, EventArtifactReset& e) { events.push_back("reset " + Named(e.Artifact)); }};

  std::vector<std::shared_ptr<ArtifactAsset>> artifactsMade;
  std::vector<std::unique_ptr<BaseArtifactScript>> made;
};

}  // namespace artifact_test
