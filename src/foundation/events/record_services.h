#pragma once
// What the records need to know about the objects they carry, for their text forms and for the
// few constructors that look things up. The records sit below the battle and campaign layers,
// so those layers install these answers when they start; until then every answer is a neutral
// default (id 0, empty text, nothing found).

#include <functional>
#include <string>

#include "foundation/events/record_types_fwd.h"

struct EventRecordServices {
  // characters on the board
  std::function<int(const ICharacter*)> characterId;
  std::function<int(const ICharacter*)> characterOwnerId;          // the side's id: 2 enemy, 3 local
  std::function<std::string(const ICharacter*)> characterText;     // the character's own text form
  // The hero asset's name of a hero or the card name of a minion; empty for anything else.
  std::function<std::string(const ICharacter*)> characterName;
  std::function<bool(const ICharacter*)> characterIsHeroOrMinion;
  std::function<Player*(const ICharacter*)> characterOwner;

  // battle heroes
  std::function<int(const HeroVisual*)> heroId;
  std::function<int(const HeroVisual*)> heroOwnerId;
  std::function<std::string(const HeroVisual*)> heroAssetName;
  std::function<std::string(const HeroVisual*)> heroDisplayedName;  // the name label's text
  std::function<HeroVisual*(engine::GameObject*)> heroOfObject;     // its HeroVisual, or null

  // minions, cards, slots, effects
  std::function<int(const Minion*)> minionId;
  std::function<std::string(const Minion*)> minionCardName;
  std::function<std::string(const CardLogic*)> cardName;
  std::function<std::string(const CardAsset*)> cardAssetName;
  std::function<int(const BoardSlot*)> slotId;
  std::function<int(const BaseStatusEffect*)> effectCasterId;
  std::function<int(const BaseStatusEffect*)> effectTargetId;
  std::function<Squad*(const Player*)> squadOf;

  // catalogues: a copy of the card of that id (the default card when the id is unknown), the
  // artifact of that id, the hero skin of that id
  std::function<CardAsset*(const std::string&)> cardCopyById;
  std::function<ArtifactAsset*(const std::string&)> artifactById;
  std::function<HeroSkinAsset*(const std::string&)> heroSkinById;

  // The whole seconds of the current match; throws when no battle manager exists.
  std::function<float()> battleTime;

  static EventRecordServices& Get();
};
