#pragma once
// The local side's heroes react to what happens to them with short-lived expression pictures over
// their portraits: a fallen hero may look defeated, one that kills an enemy hero proud, a revived
// one determined, a badly hurt one scared, one hit by the enemy angry, one that casts a spell
// cocky, and one helped by an ally thankful. Each reaction happens only with its chance (a uniform
// draw in [0, 1] below it, one draw per rule that is reached). A hero shows one emote at a time:
// a newer one replaces the one before.
//
// The pictures are the hero's own set (HeroAsset::Emotes), else the controller's default set.
// Remote heroes never react. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"

class EventHealthChanged;
class EventHeroDied;
class EventHeroRespawned;
class EventSpellEffectEnded;
class HeroAsset;
class HeroEmotesAsset;
class HeroVisual;
class ICharacter;
class Player;

class HeroEmoteController : public engine::Component {
 public:
  enum class EmoteID : int { Dead = 0, Proud = 1, Determined = 2, Scared = 3, Angry = 4, Cocky = 5, Thankful = 6 };

  float _deadPercent = 0.25f;
  float _proudPercent = 0.25f;
  float _determinedPercent = 0.25f;
  float _scaredPercent = 0.2f;
  float _angryPercent = 0.2f;
  float _cockyPercent = 0.2f;
  float _thankfulPercent = 0.2f;
  // The pictures used when a hero has none of its own.
  std::shared_ptr<HeroEmotesAsset> _defaultEmotes;
  float _displayTime = 2.0f;

  void OnHeroDied(void* sender, EventHeroDied& e);
  void OnRespawn(void* sender, EventHeroRespawned& e);
  void OnHealthChanged(void* sender, EventHealthChanged& e);
  void OnHit(void* sender, EventSpellEffectEnded& e);

  // The picture for the emote: a random one of the hero's own, else of the defaults; "" for none.
  std::string Image(const HeroAsset* hero, EmoteID emote) const;
  static std::string SpecificImage(const std::vector<std::string>* own, const std::vector<std::string>* defaults);
  // Shows the picture over the hero, replacing the hero's last emote; nothing for "".
  void Show(HeroVisual* target, const std::string& picture);
  // The emote shown on the hero now, or null.
  engine::GameObject* EmoteOn(const HeroVisual* hero) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool Local(const ICharacter* c) const;
  bool Remote(const ICharacter* c) const;
  bool Roll(float chance) const;
  void React(HeroVisual* hero, EmoteID emote, float chance);
  static engine::Routine Timer(engine::Component* emote, float seconds);

  engine::Ref<engine::Component> _player, _enemy;
  // The emote shown on each hero, by the hero's battle id.
  std::map<int, engine::Ref<engine::GameObject>> _lastEmote;
  EventSubscription<EventHeroDied> _onDied;
  EventSubscription<EventHeroRespawned> _onRespawn;
  EventSubscription<EventHealthChanged> _onHealth;
  EventSubscription<EventSpellEffectEnded> _onHit;
};

// Removes its object once its time has run out.
class BaseEmote : public engine::Component {
 public:
  float _showForSeconds = 3.0f;

 protected:
  void Update() override;
};
