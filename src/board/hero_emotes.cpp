/*
 * Turns battle events into expression pictures over the local side's heroes. Start looks up the
 * two sides once and subscribes the handlers; a handler decides whose hero is concerned, and a
 * roll decides whether it reacts. Image picks a picture name and Show puts it on the hero,
 * removing the emote still there. A coroutine on each new emote then shrinks and destroys it. The
 * handlers share one map of last emotes by hero id, which is how a later reaction finds the
 * earlier one.
 */
#include "board/hero_emotes.h"

#include "battle/game_manager.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/presentation/art.h"
#include "spells/spell_effect_base.h"

namespace {

constexpr float SHRINK_SECONDS = 0.3f;
const engine::Vector3 kSmall{0.4f, 0.4f, 0.4f};

const std::vector<std::string>* PicturesOf(const HeroEmotesAsset* set, HeroEmoteController::EmoteID emote) {
  // Null reads as no pictures in OneOf, so a hero without a set falls through to the defaults.
  if (!set) return nullptr;
  using E = HeroEmoteController::EmoteID;
  switch (emote) {
    case E::Dead: return &set->Dead;
    case E::Proud: return &set->Proud;
    case E::Determined: return &set->Determined;
    case E::Scared: return &set->ScaredPercent;
    case E::Angry: return &set->Angry;
    case E::Cocky: return &set->Cocky;
    case E::Thankful: return &set->Thankful;
  }
  return nullptr;
}

std::string OneOf(const std::vector<std::string>* pictures) {
  if (!pictures || pictures->empty()) return {};
  if (pictures->size() == 1) return pictures->front();
  // With three pictures this is Range(0, 3), which counts on an exclusive upper bound to stay
  // within 0 to 2.
  return (*pictures)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pictures->size())))];
}

}  // namespace

void HeroEmoteController::Start() {
  // Without a game manager here both sides stay empty, Local and Remote answer false, and the
  // handlers show nothing.
  if (GameManager* gm = GameManager::Instance) {
    _player = static_cast<engine::Component*>(gm->LocalPlayer());
    _enemy = static_cast<engine::Component*>(gm->RemotePlayer());
  }
  _onDied.Keep(this, &HeroEmoteController::OnHeroDied);
  _onRespawn.Keep(this, &HeroEmoteController::OnRespawn);
  _onHealth.Keep(this, &HeroEmoteController::OnHealthChanged);
  _onHit.Keep(this, &HeroEmoteController::OnHit);
}

void HeroEmoteController::OnDestroy() {
  _onDied.Drop();
  _onRespawn.Drop();
  _onHealth.Drop();
  _onHit.Drop();
}

bool HeroEmoteController::Local(const ICharacter* c) const {
  // The side is tested for null first; otherwise a character without an owner would match a
  // missing side.
  return c && _player.get() && c->Owner() == static_cast<Player*>(_player.get());
}

bool HeroEmoteController::Remote(const ICharacter* c) const {
  return c && _enemy.get() && c->Owner() == static_cast<Player*>(_enemy.get());
}

bool HeroEmoteController::Roll(float chance) const { return engine::Random::Range(0.0f, 1.0f) < chance; }

void HeroEmoteController::React(HeroVisual* hero, EmoteID emote, float chance) {
  if (!Roll(chance) || !hero) return;
  Show(hero, Image(hero->heroAsset.get(), emote));
}

void HeroEmoteController::OnHeroDied(void*, EventHeroDied& e) {
  HeroVisual* killed = e.HeroKilled;
  // An ally's kill takes this branch too, so a local hero that fells a hero of its own side gets
  // no Proud emote.
  if (Local(killed)) {
    React(killed, EmoteID::Dead, _deadPercent);
  } else if (Remote(killed)) {
    // The roll is made for every enemy death; only a local hero's kill shows it.
    if (!Roll(_proudPercent)) return;
    HeroVisual* killer = CharacterAs<HeroVisual>(e.KilledBy);
    if (killer && Local(killer)) Show(killer, Image(killer->heroAsset.get(), EmoteID::Proud));
  }
}

void HeroEmoteController::OnRespawn(void*, EventHeroRespawned& e) {
  if (Local(e.Revived)) React(e.Revived, EmoteID::Determined, _determinedPercent);
}

void HeroEmoteController::OnHealthChanged(void*, EventHealthChanged& e) {
  HeroVisual* hero = CharacterAs<HeroVisual>(e.Character);
  // Any health change counts, heals included: a rise from 5 to 10 of 100 still rolls, while
  // exactly 20 of 100 does not.
  if (hero && Local(hero) && hero->HealthPercent() < 0.2f) React(hero, EmoteID::Scared, _scaredPercent);
}

void HeroEmoteController::OnHit(void*, EventSpellEffectEnded& e) {
  SpellEffectBase* spell = e.SpellEffect;
  ICharacter* caster = spell ? spell->Caster() : nullptr;
  if (!caster) return;
  if (Local(caster))
    if (HeroVisual* hero = CharacterAs<HeroVisual>(caster)) React(hero, EmoteID::Cocky, _cockyPercent);
  BoardSlot* slot = spell->DestinationSlot();
  HeroVisual* hit = slot ? CharacterAs<HeroVisual>(slot->Character()) : nullptr;
  if (!hit || !Local(hit)) return;
  if (Remote(caster)) React(hit, EmoteID::Angry, _angryPercent);
  // A hero that casts on itself can pass both the Cocky roll and this one; the second picture then
  // replaces the first.
  if (Local(caster)) React(hit, EmoteID::Thankful, _thankfulPercent);
}

std::string HeroEmoteController::SpecificImage(const std::vector<std::string>* own,
                                               const std::vector<std::string>* defaults) {
  std::string picture = OneOf(own);
  return picture.empty() ? OneOf(defaults) : picture;
}

std::string HeroEmoteController::Image(const HeroAsset* hero, EmoteID emote) const {
  const HeroEmotesAsset* own = hero ? hero->Emotes.get().get() : nullptr;
  return SpecificImage(PicturesOf(own, emote), PicturesOf(_defaultEmotes.get(), emote));
}

engine::GameObject* HeroEmoteController::EmoteOn(const HeroVisual* hero) const {
  // Entries are not erased when an emote ends; its reference then reads null, the same answer as
  // for a hero never seen.
  auto it = hero ? _lastEmote.find(hero->ID()) : _lastEmote.end();
  return it == _lastEmote.end() ? nullptr : it->second.get();
}

void HeroEmoteController::Show(HeroVisual* target, const std::string& picture) {
  if (!target || picture.empty()) return;
  if (engine::GameObject* last = EmoteOn(target)) engine::Destroy(last);
  engine::Transform* under =
      target->transform()->childCount() > 0 ? target->transform()->GetChild(0) : target->transform();
  engine::GameObject* emote = engine::GameObject::Create("Emote", under);
  emote->transform()->SetAsLastSibling();
  auto* image = emote->AddComponent<engine::Image>();
  // A picture the art map names comes from the art library; any other is a content path.
  image->SetSprite(Art::Icon(picture).value_or(picture));
  image->StartCoroutine(Timer(image, _displayTime));
  _lastEmote[target->ID()] = emote;
  // With the default 2 seconds this half-second punch is over before Timer starts to scale the
  // same transform.
  engine::tween::PunchScale(emote->transform(), {0.4f, 0.4f, 0.4f}, 0.5f, 4, 1.0f);
}

engine::Routine HeroEmoteController::Timer(engine::Component* emote, float seconds) {
  co_await engine::Seconds{seconds};
  // Total life is the display time plus 0.3 seconds, 2.3 by default. A newer emote may destroy
  // this object during the shrink, so the callback asks the reference again.
  engine::Ref<engine::GameObject> object(emote->gameObject());
  engine::tween::Scale(emote->transform(), kSmall, SHRINK_SECONDS).SetEase(engine::Ease::InQuad).OnComplete([object] {
    if (engine::GameObject* go = object.get()) engine::Destroy(go);
  });
}

void BaseEmote::Update() {
  _showForSeconds -= engine::Time::deltaTime();
  if (_showForSeconds < 0) engine::Destroy(gameObject());
}
