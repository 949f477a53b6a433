#pragma once
// What the records need to know about the objects they carry, for their text forms and for the
// few constructors that look things up. The records sit below the battle and campaign layers,
// so those layers install these answers when they start; until then every answer is a neutral
// default (id 0, empty text, nothing found).

#include <functional>
#include <string>

#include "foundation/boundary/boundary_answer.h"
#include "foundation/events/record_types_fwd.h"

struct EventRecordServices {
  // characters on the board
  BoundaryAnswer<int(const ICharacter*)> characterId{"EventRecordServices.characterId"};
  // The side's id: 2 enemy, 3 local.
  BoundaryAnswer<int(const ICharacter*)> characterOwnerId{"EventRecordServices.characterOwnerId"};
  // The character's own text form.
  BoundaryAnswer<std::string(const ICharacter*)> characterText{"EventRecordServices.characterText"};
  // The hero asset's name of a hero or the card name of a minion; empty for anything else.
  BoundaryAnswer<std::string(const ICharacter*)> characterName{"EventRecordServices.characterName"};
  BoundaryAnswer<bool(const ICharacter*)> characterIsHeroOrMinion{"EventRecordServices.characterIsHeroOrMinion"};
  BoundaryAnswer<Player*(const ICharacter*)> characterOwner{"EventRecordServices.characterOwner"};

  // battle heroes
  BoundaryAnswer<int(const HeroVisual*)> heroId{"EventRecordServices.heroId"};
  BoundaryAnswer<int(const HeroVisual*)> heroOwnerId{"EventRecordServices.heroOwnerId"};
  BoundaryAnswer<std::string(const HeroVisual*)> heroAssetName{"EventRecordServices.heroAssetName"};
  // The name label's text.
  BoundaryAnswer<std::string(const HeroVisual*)> heroDisplayedName{"EventRecordServices.heroDisplayedName"};
  // Its HeroVisual, or null.
  BoundaryAnswer<HeroVisual*(engine::GameObject*)> heroOfObject{"EventRecordServices.heroOfObject"};

  // minions, cards, slots, effects
  BoundaryAnswer<int(const Minion*)> minionId{"EventRecordServices.minionId"};
  BoundaryAnswer<std::string(const Minion*)> minionCardName{"EventRecordServices.minionCardName"};
  BoundaryAnswer<std::string(const CardLogic*)> cardName{"EventRecordServices.cardName"};
  BoundaryAnswer<std::string(const CardAsset*)> cardAssetName{"EventRecordServices.cardAssetName"};
  BoundaryAnswer<int(const BoardSlot*)> slotId{"EventRecordServices.slotId"};
  BoundaryAnswer<int(const BaseStatusEffect*)> effectCasterId{"EventRecordServices.effectCasterId"};
  BoundaryAnswer<int(const BaseStatusEffect*)> effectTargetId{"EventRecordServices.effectTargetId"};
  BoundaryAnswer<Squad*(const Player*)> squadOf{"EventRecordServices.squadOf"};

  // catalogues: a copy of the card of that id (the default card when the id is unknown), the
  // artifact of that id, the hero skin of that id
  BoundaryAnswer<CardAsset*(const std::string&)> cardCopyById{"EventRecordServices.cardCopyById"};
  BoundaryAnswer<ArtifactAsset*(const std::string&)> artifactById{"EventRecordServices.artifactById"};
  BoundaryAnswer<HeroSkinAsset*(const std::string&)> heroSkinById{"EventRecordServices.heroSkinById"};

  // The whole seconds of the current match; throws when no battle manager exists.
  BoundaryAnswer<float()> battleTime{"EventRecordServices.battleTime"};

  static EventRecordServices& Get();
};
