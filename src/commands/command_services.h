#pragma once
// What the commands need of the battle rules and the board, installed by the battle layer when it
// starts. Until then each answer behaves as for a battle in which nothing exists: a side lookup
// logs its miss and answers null, heroes have no health, no AI thinks. Cards and characters are
// found in their registries, which exist without a battle.

#include <functional>

class Player;
class CardLogic;
class ICharacter;
class HeroVisual;

namespace engine {
class Component;
class Object;
}

struct CommandServices {
  // GameManager::GetPlayer: the side with that id; an unknown id logs the error
  // "Player NOT found: " followed by the id and answers null.
  std::function<Player*(int playerID)> getPlayer;
  // CardLogic::Get: the card instance with that battle id; an unknown id answers null and logs
  // "Card not found: " followed by the id unless the id is 0. Defaults to the card registry.
  std::function<CardLogic*(int cardID)> getCard;
  // The battle id of a card instance (0 for none) and of a character (by default the one the
  // event records use).
  std::function<int(const CardLogic*)> cardID;
  std::function<int(const ICharacter*)> characterID;
  // IDHolder::GetICharacter: the character registered under the id; throws for an id that is not
  // registered. Defaults to the id registry.
  std::function<ICharacter*(int id)> getCharacter;

  // The enemy AI's turn for one hero.
  std::function<int(const HeroVisual*)> heroHealth;
  // The engine object of a hero (its component), so a timed sequence can tell whether the hero
  // is still there when it resumes; null: not known.
  std::function<engine::Object*(const HeroVisual*)> heroObject;
  // The component of a side on which its timed sequences run (null: none).
  std::function<engine::Component*(Player*)> playerComponent;
  // When the side has an AI controller: sets its hero lane to the lane of the hero's board slot
  // (when a hero is given) and calls its Think(excludeLane, castUlt).
  std::function<void(Player*, HeroVisual*, bool excludeLane, bool castUlt)> think;

  static CommandServices& Get();
  // Puts every answer back to the defaults above.
  static void Reset();
};
