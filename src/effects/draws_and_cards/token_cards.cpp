/*
 * Hands out token cards from one table: each row ties an ability name to a card id, an alternative
 * id with the condition for it, and a form that says where the copies go. TokenAbility serves
 * every row. Its Execute turns the slot into a target, lets the form decide count and receiver,
 * then resolves the id and adds or draws the copies. The runic etchings have a class of their own,
 * because each copy there is a fresh random pick. Abilities and their factories keep references
 * into the table, so it has to outlive them, which its static storage ensures.
 */
#include "effects/draws_and_cards/token_cards.h"

#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/statuses/ritual_curse.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/content/card_list.h"
#include "foundation/log/game_log.h"

namespace {

// When the alternative card is handed out instead.
enum class Alt { None, SuperEliteCaster, Upgraded, Value2One, Value3One };

// Where the copies go and how many there are.
enum class Form {
  Pile,              // Value1 copies shuffled into the target hero's draw pile
  Bottom,            // the same, left at the bottom of the pile (no shuffle)
  PerOverload,       // Value1 per overload point the played card spent; nothing at all without
  Master,            // one more with the Forge Hammer; the Steel Belt shields per copy
  Hand,              // drawn into the target hero's hand while it has room
  CasterPileOnKill,  // into the caster's own pile, when the target has no health left
};

// One row of the table. The alt id is read only when AltHolds accepts the row's condition, so a
// row with Alt::None never uses it.
struct Token {
  const char* cls;
  const char* id;
  const char* alt;
  Alt when;
  Form form;
};

// False when the ability runs without a played card or the card has no asset, so such a run hands
// out the ordinary card. A plus sign counts anywhere in the name, not just at the end.
bool Upgraded(const AbilityEffects& e) {
  return e.CardLogic && e.CardLogic->CardAsset && e.CardLogic->CardAsset->name.find('+') != std::string::npos;
}

bool AltHolds(const AbilityEffects& e, Alt when) {
  switch (when) {
    case Alt::None: return false;
    case Alt::SuperEliteCaster: {
      // A caster that is not a hero gives null here, and the ordinary card is chosen.
      HeroVisual* caster = AsHero(e.Caster);
      return caster && caster->IsSuperEliteMonster;
    }
    case Alt::Upgraded: return Upgraded(e);
    case Alt::Value2One: return e.Value2 == 1;
    case Alt::Value3One: return e.Value3 == 1;
  }
  // Each enumerator returns inside the switch, so only a value outside Alt gets here; it counts as
  // the ordinary card.
  return false;
}

std::shared_ptr<CardAsset> Fetch(const std::string& id) { return CardList::Instance().FromID(id, true); }

// A true result also proves that the caster is a hero with an effects object. SteelBelt relies on
// that when it uses both without checking them again.
bool CasterHas(const AbilityEffects& e, HeroEffects flag) {
  HeroVisual* caster = AsHero(e.Caster);
  return caster && caster->Effects() && caster->Effects()->Has(flag);
}

// The Forge Hammer's extra copy.
int MasterCount(const AbilityEffects& e) { return e.Value1 + (CasterHas(e, HeroEffects::ForgeHammer) ? 1 : 0); }

// The Steel Belt's shield for the hero that took a copy.
void SteelBelt(const AbilityEffects& e, HeroVisual* target) {
  if (!CasterHas(e, HeroEffects::SteelBelt)) return;
  // A script of the wrong type under the flag costs only the shield: the bad_cast is logged here
  // and the caller's loop goes on adding copies. Other exceptions still pass through.
  try {
    if (auto* belt = AsHero(e.Caster)->Effects()->Get<Artifact_SteelBelt>(HeroEffects::SteelBelt))
      belt->TriggerEffect(target);
  } catch (const std::bad_cast&) {
    GameLog::Error(AsHero(e.Caster)->Name() + " holds the Steel Belt flag with another artifact's script");
  }
}

HeroDeck* DeckOf(HeroVisual* hero) { return hero ? hero->heroDeck : nullptr; }

class TokenAbility : public AbilityEffects {
 public:
  explicit TokenAbility(const Token& t) : _t(t) {}

  void Execute(BoardSlot* slot, bool) override {
    ICharacter* target = applier_common::SlotCharacter(slot);
    // This form is settled before the hero check below, because its target only has to have fallen
    // and need not be a hero with a deck. A caster that is not a hero reaches AddToPile as null
    // and is dropped there.
    if (_t.form == Form::CasterPileOnKill) {
      if (!applier_common::SlotFallen(*this, target)) return;
      AddToPile(AsHero(Caster), Value1, false);
      return;
    }
    HeroVisual* hero = AsHero(target);
    if (!DeckOf(hero)) return;
    switch (_t.form) {
      case Form::Hand: DrawIntoHand(hero); break;
      case Form::PerOverload: {
        // With 3 overload points spent and Value1 at 2, 6 copies are added. With none spent the
        // method returns before AddToPile, so the pile is not even reshuffled.
        const int spent = CardLogic ? CardLogic->OverloadedAPUsed() : 0;
        if (spent == 0) return;
        AddToPile(hero, spent * Value1, false);
        break;
      }
      // Value1 at 2 with the Forge Hammer gives 3 copies, and a Steel Belt then triggers 3 times.
      case Form::Master: AddToPile(hero, MasterCount(*this), true); break;
      case Form::Bottom: AddToPile(hero, Value1, false, false); break;
      // In effect this is Form::Pile, since CasterPileOnKill has already returned above.
      default: AddToPile(hero, Value1, false); break;
    }
  }

 private:
  // Worked out on each run and not at registration, since the caster, the values and the played
  // card belong to the single play.
  std::string Id() const { return AltHolds(*this, _t.when) ? _t.alt : _t.id; }

  // Adds count copies to the hero's pile and, with belt set, triggers the Steel Belt after each
  // one for the hero that owns the pile. A hero without a deck is ignored. A count of zero or less
  // adds nothing, but the pile is still shuffled unless shuffle is false.
  void AddToPile(HeroVisual* hero, int count, bool belt, bool shuffle = true) {
    HeroDeck* deck = DeckOf(hero);
    if (!deck) return;
    std::shared_ptr<CardAsset> card = Fetch(Id());
    for (int i = 0; i < count; ++i) {
      deck->DrawPile_Add(card);
      if (belt) SteelBelt(*this, hero);
    }
    if (shuffle) deck->ShuffleDrawPile();
  }

  // Each pass with room in the hand puts the copy on top of the draw and draws it; a full hand
  // skips the pass, so the hand never overfills.
  void DrawIntoHand(HeroVisual* hero) {
    std::shared_ptr<CardAsset> card = Fetch(Id());
    for (int i = 0; i < Value1; ++i) {
      // Measured again on each pass, because the draw before may have filled the hand. With a
      // limit of 10, 9 cards held and Value1 at 3, the first pass draws and, once that card is in
      // the hand, the other two are skipped. A missing hand visual counts as an empty hand.
      const int held = hero->handVis ? static_cast<int>(hero->handVis->CardsInHand.size()) : 0;
      if (held >= hero->MaxAbilityCards() || !hero->Owner()) continue;
      // DrawNext has to come first: the draw below names no card of its own, so it relies on the
      // copy having been put next.
      hero->heroDeck->DrawNext(card);
      hero->Owner()->DrawACard(hero, 0, false, nullptr, false);
    }
    // Kept outside the loop so that no shuffle falls between placing a copy and drawing it. It
    // runs even when each pass was skipped.
    hero->heroDeck->ShuffleDrawPile();
  }

  // Refers to a row of the static table in Tokens(); a temporary Token passed to the constructor
  // would leave this dangling.
  const Token& _t;
};

// Copies picked at random, one of three etchings each time; the Master card rules.
class AbilityDrawRunicEtching : public AbilityEffects {
 public:
  // An exception ends the run with a log line. Copies added before it stay in the pile, and the
  // closing shuffle is skipped.
  void Execute(BoardSlot* slot, bool) override {
    try {
      HeroVisual* hero = AsHero(applier_common::SlotCharacter(slot));
      if (!DeckOf(hero)) return;
      const int count = MasterCount(*this);
      std::vector<std::shared_ptr<CardAsset>> etchings;
      // All the etchings are fetched before the first copy is added, so a fetch that throws leaves
      // the pile untouched.
      for (const char* id : token_cards::RUNIC_ETCHINGS) etchings.push_back(Fetch(id));
      for (int i = 0; i < count; ++i) {
        // With three etchings the index is 0, 1 or 2. Each pick is independent, so the same
        // etching can come up several times in one run.
        hero->heroDeck->DrawPile_Add(etchings[engine::Random::Range(0, static_cast<int>(etchings.size()))]);
        SteelBelt(*this, hero);
      }
      hero->heroDeck->ShuffleDrawPile();
    } catch (const std::exception& ex) {
      GameLog::Normal(std::string("Runic Etching Failed: ") + ex.what());
    }
  }
};

// The table is built on the first call and never changes afterwards, so references to its rows
// stay valid. The Ritual Curse row takes its ids from StatusEffect_RitualCurse, so a change there
// also changes the card handed out here.
const std::vector<Token>& Tokens() {
  using A = Alt;
  using F = Form;
  static const std::vector<Token> tokens = {
      {"AbilityDrawAblaze", "274b5a52-3abb-4191-be15-e8ab23c0b6ca", "bb10e358-ad0b-41b4-a902-77f7281d1aa6",
       A::SuperEliteCaster, F::Pile},
      {"AbilityDrawAftershock", "e51e1afe-f4dc-4617-8e18-addb117fc1c2", "651a2a37-cbf5-4258-bbfe-baa4ea377d89",
       A::SuperEliteCaster, F::Pile},
      {"AbilityDrawAnimatedTome", "3f2d1eef-e940-457b-9d0b-d97e699f7248", "", A::None, F::Pile},
      {"AbilityDrawAnimatedTomePerOverload", "3f2d1eef-e940-457b-9d0b-d97e699f7248", "", A::None, F::PerOverload},
      {"AbilityDrawArcaneSpawn", "123793eb-3d75-4347-b63d-fd51cd558e46", "", A::None, F::Pile},
      {"AbilityDrawArdentSealOnKill", "32a3a351-bdb5-4f03-a939-89a43ca4724d", "79adeaa1-3f0b-4616-816f-633001517ce6",
       A::Upgraded, F::CasterPileOnKill},
      {"AbilityDrawBleedOut", "c149b184-652e-4be6-b10e-586fb0ee7f92", "", A::None, F::Pile},
      {"AbilityDrawBurned", "eeb0cce0-bf94-4746-a6d5-49cafb167320", "", A::None, F::Pile},
      {"AbilityDrawDispelled", "e56b2768-d77b-4768-ac93-3eb35fb285f8", "", A::None, F::Pile},
      {"AbilityDrawDoom", "1677ffda-540d-45c3-8b7c-55388feb3895", "", A::None, F::Pile},
      {"AbilityDrawExtraWeapon", "8785e228-b435-4959-a255-798be6b1cd95", "", A::None, F::Pile},
      {"AbilityDrawGash", "ba74562b-5944-414f-b73a-f5707de27dab", "95e2fb93-994c-4c1d-8a62-dff866a54865",
       A::SuperEliteCaster, F::Pile},
      {"AbilityDrawHealthTonic", "9425ea09-88c6-49b7-a12b-895171ef95ca", "", A::None, F::Pile},
      {"AbilityDrawHorrified", "97a68c2d-1db4-4ac4-bcd4-50fff34b9635", "", A::None, F::Pile},
      {"AbilityDrawKneel", "07e512cb-3fcb-4aa7-bdf4-f0945acd2953", "", A::None, F::Pile},
      {"AbilityDrawLightWisp", "74c3c552-7492-4ae9-97c2-b96b7530bf79", "f7b92b3c-ded7-4d6b-a644-160b1dd7cd2c",
       A::Value3One, F::Hand},
      {"AbilityDrawMasterArmor", "94e69280-d1a0-43cf-8b82-ccb9536bf92c", "949c2568-0e6f-4a08-bf66-7930ee479858",
       A::Upgraded, F::Master},
      {"AbilityDrawMasterConstruct", "7af1a52d-59b6-4f3a-aea0-3bca04d284ef", "fa2abae5-5f77-45e4-bfc4-a884a100c2d6",
       A::Upgraded, F::Master},
      {"AbilityDrawMasterCraft", "694fa80c-0f2c-4aff-b5f5-534ce5e52fed", "", A::None, F::Pile},
      {"AbilityDrawMasterWeapon", "78dd901c-14d0-474c-a1ed-06d7aeb6a762", "4be8db89-c10b-4d10-8525-28b3a0dd207e",
       A::Upgraded, F::Master},
      {"AbilityDrawMutation", "213d5c66-dcad-4651-9097-85b70a5b8c1e", "1a87253a-1d24-4834-b48b-1d5f1743626b",
       A::SuperEliteCaster, F::Pile},
      {"AbilityDrawNatureWisp", "ab272456-9ccc-4fc7-aaa3-d55ec3c6975c", "68a011d4-9caf-45e0-b9f3-688a49188af8",
       A::Value3One, F::Hand},
      {"AbilityDrawPlasmaSurge", "edd44e2b-b3ce-4f35-a0a1-8c2602d3d1df", "", A::None, F::Pile},
      {"AbilityDrawPoisoned", "bbccc276-f912-4450-9db9-9bb4a7170214", "", A::None, F::Pile},
      {"AbilityDrawPowerStone", "e524ba9f-96ae-44ce-8d73-3d53f6c4d889", "", A::None, F::Pile},
      {"AbilityDrawRadiantFamiliar", "5ba7fc2e-476f-40eb-b788-91ad043deb07", "47537ce7-7aec-4cb2-b8b7-95bc2a38eacb",
       A::Value2One, F::Pile},
      {"AbilityDrawRitualCurse", StatusEffect_RitualCurse::RitualCurseCardID,
       StatusEffect_RitualCurse::RitualCursePlusCardID, A::Upgraded, F::Pile},
      {"AbilityDrawShocked", "2597b60d-c87d-487b-bcb3-f27ec8dee103", "", A::None, F::Pile},
      {"AbilityDrawSproutling", "15a57eb7-517f-447d-b93c-4d2ae3c6826c", "228f95cc-5edc-48eb-9cb2-794314435cc2",
       A::Value3One, F::Pile},
      {"AbilityDrawTremor", "527ecd8a-1eb2-4bfd-9df1-d001a29edd16", "", A::None, F::Bottom},
      {"AbilityDrawWeaponUpgrade", "80fb1cc1-47d8-4ced-a198-2b1a8b9f1fb2", "", A::None, F::Pile},
      {"AbilityDrawWounded", "d8021035-951a-460f-9226-f6f2ee08fe3a", "b5529196-edf6-4e11-80d4-33caabc330eb",
       A::SuperEliteCaster, F::Pile},
  };
  return tokens;
}

}  // namespace

void RegisterTokenCardEffects() {
  // The loop variable must stay a reference: the factory captures the row itself through it. With
  // a copy per pass, the factories would point at a variable that is gone once the loop moves on.
  for (const Token& t : Tokens())
    AbilityEffectsRegistry::Register(t.cls, [&t] { return std::unique_ptr<AbilityEffects>(new TokenAbility(t)); });
  SHARDLANE_REGISTER_EFFECT(AbilityDrawRunicEtching);
}
