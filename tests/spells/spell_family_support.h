#pragma once
// A built battle scene (three knights against three ghouls) in which a spell-effect family's
// classes are cast and watched: the card's three effect slots record, each time they act on a
// slot, which slot landed, on whom, and at which moment of the cast (told by the phase visuals
// alive at that moment), and the pipeline's impact and end events go into the same log, so a
// case reads as the sequence a player would see land.
//
// The phase templates are short (a tenth or a fifth of a second), so a case takes under a second
// of game time. Moments: "fire", "travel", "impact" while that phase's visual flies, with
// "-arrived" once it has arrived; "none" when no visual is alive.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/card_logic.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/fx_shoot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/card_effect_index.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "effects/framework/ability_effects.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "spells/spell_effect_base.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace spell_family_test {

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// How many visuals of each template have been made.
inline std::map<std::string, int>& Made() {
  static std::map<std::string, int> made;
  return made;
}

// Which phase visual is alive now, the latest phase first.
inline std::string Moment() {
  struct Kind {
    const char* name;
    const char* moment;
  };
  static const Kind kinds[] = {{"FamLinger", "linger"},
                               {"FamImpact", "impact"},
                               {"FamTravel", "travel"},
                               {"FamCustom", "travel"},
                               {"FamFire", "fire"}};
  auto visuals = engine::GameObject::FindObjectsOfType<FXShoot>();
  for (const Kind& k : kinds) {
    bool alive = false, arrived = false;
    for (FXShoot* fx : visuals) {
      if (fx->gameObject()->name.find(k.name) == std::string::npos) continue;
      alive = true;
      arrived |= fx->IsFinished();
    }
    if (alive) return std::string(k.moment) + (arrived ? "-arrived" : "");
  }
  return "none";
}

// Records every slot it acts on: "<slot> <character> @<moment>", and its crit flag.
class FamilyRecordingEffect : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* c = slot ? slot->Character() : nullptr;
    std::string entry = std::to_string(Value1) + " " + (c ? c->Name() : std::string("?")) + " @" + Moment();
    if (IsCrit) entry += " crit";
    if (showDefaultFX) entry += " default-fx";
    Log().push_back(entry);
  }
};

constexpr const char* RECORDING = "TestFamilyRecordingEffect";

class SpellFamilyTest : public test_support::LoggedAppTest {
 public:
  static constexpr float DT = 0.05f;

  void SetUp() override {
    OpenLoggedApp("shardlane_spell_family");
    Log().clear();
    Made().clear();
    AbilityEffectsRegistry::Register<FamilyRecordingEffect>(RECORDING);
    RegisterTemplates();
    scene = test_support::BuildKnightsAgainstGhouls();
    Frame();
    // The cards' spell assets are handed to each cast; the index only has to be there.
    engine::GameObject::Create("CardFX")->AddComponent<CardFXManager>();
    EventSpellEffectImpacted::Subcribe(
        EventSpellEffectImpacted::Handler([](void*, EventSpellEffectImpacted&) { Log().push_back("impacted"); }));
    EventSpellEffectEnded::Subcribe(
        EventSpellEffectEnded::Handler([](void*, EventSpellEffectEnded&) { Log().push_back("ended"); }));
    Frame();
  }
  void TearDown() override {
    EventSpellEffectImpacted::ClearSubcribers();
    EventSpellEffectEnded::ClearSubcribers();
    EventOnHit::ClearSubcribers();
    cards.clear();
    if (scene.root) engine::DestroyImmediate(scene.root);
    CardLogic::Clear();
    CloseApp();
  }

  static void RegisterTemplates() {
    auto visual = [](const char* name, float speed, TravelStyleID style) {
      engine::Templates::Register(name, [name, speed, style] {
        ++Made()[name];
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* fx = go->AddComponent<FXShoot>();
        fx->TravelStyle = style;
        fx->speed = speed;
        fx->explode = false;
        fx->waitAfterArrived = 0.05f;
        fx->dieInstantly = true;
        return go;
      });
    };
    visual("FamFire", 0.1f, TravelStyleID::Line);
    visual("FamTravel", 0.2f, TravelStyleID::Line);
    visual("FamImpact", 0.2f, TravelStyleID::Line);
    visual("FamLinger", 0.1f, TravelStyleID::Line);
    visual("FamOther0", 0.1f, TravelStyleID::Line);
    visual("FamOther1", 0.1f, TravelStyleID::Line);
    // A projectile that only its spell moves.
    visual("FamCustom", 0.2f, TravelStyleID::Custom);
  }

  // The four phase templates, and the extra ones.
  static std::shared_ptr<SpellEffectAsset> AllPhases(const std::string& script) {
    auto a = std::make_shared<SpellEffectAsset>();
    a->Script = script;
    a->FiringTemplate = "FamFire";
    a->TravelingTemplate = "FamTravel";
    a->ImpactTemplate = "FamImpact";
    a->LingeringTemplate = "FamLinger";
    a->OtherTemplates = {"FamOther0", "FamOther1"};
    return a;
  }
  // No template at all: every phase passes at once, as for the shipped cards.
  static std::shared_ptr<SpellEffectAsset> NoTemplates(const std::string& script) {
    auto a = std::make_shared<SpellEffectAsset>();
    a->Script = script;
    return a;
  }

  // A card of the local side whose listed slots (1..3) record, each with its slot number as
  // first amount; slot 1 aims with `kind`.
  CardLogic* MakeCard(const std::vector<int>& slots, AffectedTargets kind = AffectedTargets::Single,
                      AffectedTargets kind3 = AffectedTargets::Single) {
    auto a = std::make_shared<CardAsset>();
    a->name = "Family Card";
    a->ID = "family-" + std::to_string(cards.size());
    a->affectedTargets = kind;
    a->affectedTargets_Third = kind3;
    for (int s : slots) {
      if (s == 1) {
        a->AbilityScriptName = RECORDING;
        a->specialAbilityAmount = 1;
      }
      if (s == 2) {
        a->AbilityScriptName_Second = RECORDING;
        a->specialAbilityAmount_Second = 2;
      }
      if (s == 3) {
        a->AbilityScriptName_Third = RECORDING;
        a->specialAbilityAmount_Third = 3;
      }
    }
    auto card = CardLogic::Create(a, scene.local.player, scene.local.hero[0], static_cast<int>(500 + cards.size()));
    EXPECT_TRUE(card);
    cards.push_back(card);
    return card.get();
  }

  // Casts the card from the first knight at a slot and steps until its spell has ended and its
  // visuals are gone (at most `limit` seconds); the log and the visual counts start afresh.
  // Answers the spell (gone by the time this returns when it destroys itself).
  SpellEffectBase* Cast(CardLogic* card, const std::shared_ptr<SpellEffectAsset>& asset, BoardSlot* at,
                        bool crit = false, float limit = 3.0f, HeroVisual* caster = nullptr) {
    caster = caster ? caster : scene.local.hero[0];
    Log().clear();
    Made().clear();
    SpellEffectBase* spell = SpellEffectBase::Create(asset, caster->boardSlot(), at, caster, card, crit);
    EXPECT_TRUE(spell) << asset->Script;
    Settle(limit);
    return spell;
  }
  // Steps until a spell has ended and no visual is alive.
  void Settle(float limit = 3.0f) {
    for (float t = 0; t < limit; t += DT) {
      Frame();
      const bool ended = std::find(Log().begin(), Log().end(), "ended") != Log().end();
      if (ended && engine::GameObject::FindObjectsOfType<FXShoot>().empty()) break;
    }
    Frame();
  }

  // The log so far, joined, then emptied.
  static std::string Take() {
    std::ostringstream out;
    for (size_t i = 0; i < Log().size(); ++i) out << (i ? ", " : "") << Log()[i];
    Log().clear();
    return out.str();
  }

  // Takes the command processor away, so that the commands a cast queues wait to be read.
  void HoldCommandQueue() {
    while (auto* processor = engine::GameObject::FindObjectOfType<CommandQueueProcessor>())
      engine::DestroyImmediate(processor);
    Command::Clear();
  }

  // The damage commands waiting in the queue, "<amount> to <target id>[ crit][ of <school>]",
  // taken off it.
  static std::vector<std::string> TakeQueuedDamage() {
    std::vector<std::string> out;
    for (auto& command : Command::CommandQueue())
      if (auto* d = dynamic_cast<DealDamageCommand*>(command.get()))
        out.push_back(std::to_string(d->amount) + " to " + std::to_string(d->targetID) + (d->_isCrit ? " crit" : "") +
                      (d->_comboType != ComboType::None ? " of a school" : ""));
    Command::Clear();
    return out;
  }

  // The errors logged so far, but for the built scene's own complaint that the test run has no
  // profile folder.
  std::string SpellErrors() const {
    std::string out;
    for (auto& [type, text] : logs)
      if (type == engine::LogType::Error && text.find("Profile slot") == std::string::npos) out += text + "\n";
    return out;
  }

  BoardSlot* EnemyHeroSlot(int lane) const { return scene.enemy.hero[lane]->boardSlot(); }
  BoardSlot* EnemySummonSlot(int lane) const { return scene.enemy.area->GetSummonByLane(lane); }

  void Frame() { app->Step(DT); }

  BattleScene scene;
  std::vector<std::shared_ptr<CardLogic>> cards;
};

}  // namespace spell_family_test
