#pragma once
// The single shared board of the battle scene: both sides' areas and their twelve slots in a
// fixed order (the local side's six by board position, then the remote side's six), and the
// lookups from an object or a character to the slot it stands in. Every lookup walks the list in
// that order, so for equal matches the local side wins. Twelve slots: linear searches, nothing
// cached.
//
// The board also answers the two targeting questions (bodies in board_targeting.cpp): which slots
// a card may be cast at from its caster's position, and which slots a hit centred on a character
// covers. The area operations never leave the centre's side of the board.

#include <array>
#include <string>
#include <vector>

#include "engine/core/kept_ref.h"
#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/campaign_types.h"

class BoardManager;
class BoardSlot;
class BoardSlotEffectFXManager;
class CardAsset;
enum class AffectedTargets : int;
class EventCardEndDrag;
class EventCardStartDrag;
class HeroVisual;
class ICharacter;
class MapVisual;
class Player;
class PlayerArea;
class UIRecycle;

class BoardManager : public engine::Component {
 public:
  static constexpr const char* PICK_UP_CARD_SOUND = "event:/SFX/ui/combat/ui_pickUpCardInCombat";
  static constexpr const char* DROP_CARD_SOUND = "event:/SFX/ui/combat/ui_dropCardInCombat";

  // Set when the first board wakes, cleared when that board goes.
  static engine::KeptRef<BoardManager> instance;

  // The two areas are children of the board's object: they go with it.
  PlayerArea* RemotePlayer = nullptr;
  PlayerArea* LocalPlayer = nullptr;
  // The holder of the battleground scenery (a scene reference).
  engine::KeptRef<MapVisual> BattlegroundMap;
  // Player interaction with the board; turned off while something covers the board.
  bool BoardInteractionON = true;
  // The display manager of board effects, made with the board on the same object when it wakes.
  BoardSlotEffectFXManager* BoardSlotFX = nullptr;
  // The card-recycle overlay over the board; the board does not call it.
  engine::Ref<UIRecycle> RecycleCardOverlay;

  // The side the AI plays: the battle manager's remote player; without a battle manager, the
  // player of the shared board's remote area. Null when neither exists.
  static Player* RemoteSide();
  // A picture of the presentation registry by its field name ("BoardSlotIcon_Block",
  // "BoardSlotIcon_Stealth", "AffectedTargets_Single"); without a registry, its placeholder.
  static std::string Sprite(const std::string& field);

  // ---- battleground ----
  // Has BattlegroundMap load the scenery of the province for the local side's player.
  void LoadMap(Province battlegroundMap);
  void DestroyMap();

  // ---- lookups ----
  // The first slot whose occupant is that object; null when none, silently.
  BoardSlot* FindWhichSlot(const engine::GameObject* target) const;
  // The same search; finding nothing is logged as a warning naming the object.
  BoardSlot* GetItemsBoardSlot(const engine::GameObject* item) const;
  // The first slot whose occupant has the id of that character; finding nothing is logged as a
  // warning naming the id, a failing search as an error. Null in both cases.
  BoardSlot* GetSlot(const ICharacter* entity) const;

  // The slot whose marker is that object; null when none. Turns the marker under the pointer
  // into a slot.
  BoardSlot* ConvertTargetLocationToEnemy(const engine::GameObject* targetLoc) const;

  // While a card is dragged this does nothing; otherwise it turns every slot's highlight off and
  // empties the offered targets.
  void ResetTargetingLocations();
  // Every slot's affected-area display off.
  void ResetAllTargetingOptions();
  void SetCardDragging(bool dragging) { _cardDragging = dragging; }
  bool CardDragging() const { return _cardDragging; }

  // ---- areas of a hit (board_targeting.cpp) ----
  // Each resolves the centre id through the id registry (an unknown id throws the registry's
  // not-found exception), finds the centre object's slot (a centre in no slot gives an empty
  // list after the lookup's warning) and answers a new list of slots of the centre's side.
  // The centre, then the same lane's slot in the other row.
  std::vector<BoardSlot*> GetInALineTargets(int targetID);
  // Left neighbour in the row, centre, right neighbour.
  std::vector<BoardSlot*> GetInARowTargets(int targetID);
  // The row; a hit of this kind never crosses the board, whatever the second argument says.
  std::vector<BoardSlot*> GetAOETargets(int targetID, bool effectsBothBoards);
  // Left neighbour, right neighbour, then the centre when asked.
  std::vector<BoardSlot*> GetAdjacentTargets(int targetID, bool includeCenter);
  // The same slots in the same order, written to `out` without a new list; answers how many.
  int AdjacentTargetsInto(int targetID, bool includeCenter, std::array<BoardSlot*, 3>& out) const;
  // The centre's whole row (the hero row for a hero slot, else the summon row), by id.
  std::vector<BoardSlot*> GetAllTargetsOfType(int targetID);
  // The centre's side: the hero row, then the summon row.
  std::vector<BoardSlot*> GetAllTargets(int targetID);

  // ---- offering targets (board_targeting.cpp) ----
  // Offers the slots the card's targeting flags name from the caster's slot, refusing blocked,
  // stealthed and (remote) empty ones, and answers a copy of the offered list. Offers add to what
  // is already offered; end an offer with ResetTargetingLocations(). skipCaster is not used.
  std::vector<BoardSlot*> CreateTargetingLocations(HeroVisual* castingHero, const CardAsset* ca, bool skipCaster,
                                                   bool turnOnOverlays);
  // The slots such an offer would add, in the same order, each once, asked without offering:
  // the board's offered list, markers and icons stay as they are, so nothing needs resetting.
  // For a caster that only weighs its choice (the AI); the same errors are logged.
  std::vector<BoardSlot*> TargetingLocationsFor(HeroVisual* castingHero, const CardAsset* ca) const;
  // Offers one slot or refuses it (with the block or stealth icon on its marker where that is
  // the reason). targetAlly is not used.
  void ActivateTargetingLocation(BoardSlot* slot, HeroVisual* caster, bool targetAlly, bool turnOverlayOn, bool lob);

  // ---- area preview on the slots' overlays (board_targeting.cpp) ----
  // Clears every overlay, makes the centre's occupant glow and shows the centre's overlay.
  void BrightenColorSingle(BoardSlot* centerSlot);
  // Show the overlay on the slots a hit of that kind centred on the slot's occupant would cover,
  // without clearing other overlays; the pointer leaving clears them (ResetAllTargetingOptions).
  void BrightenColorInALine(BoardSlot* centerSlot);
  void BrightenColorInARow(BoardSlot* centerSlot);
  void BrightenColorAOE(BoardSlot* centerSlot);
  void BrightenColorAllOfType(BoardSlot* centerSlot);
  void BrightenColorAll(BoardSlot* centerSlot);
  // Shop items dragged onto the squad: the marker and the overlay on every hero slot, every
  // summon slot, or both, of the area. castingHero is not used.
  void CreateTargetingLocationsAllAllies(PlayerArea* pArea, HeroVisual* castingHero);
  void CreateTargetingLocationsAllMinions(PlayerArea* pArea, HeroVisual* castingHero);
  void CreateTargetingLocationsAllAlliesAndMinions(PlayerArea* pArea, HeroVisual* castingHero);

  const std::vector<BoardSlot*>& TargetingLocations() const { return _targetingLocations; }
  std::vector<BoardSlot*> _activeTargetingLocations;

  // Fills the twelve-slot list from the two areas; run once before the board's first frame, and
  // again by whoever swaps an area in later.
  void CollectSlots();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCardStartDrag(void* sender, EventCardStartDrag& e);
  void OnCardEndDrag(void* sender, EventCardEndDrag& e);
  // The side's own area (by its player), or null.
  PlayerArea* AreaOf(Player* side) const;
  // Walks the slots the card's targeting flags name from the caster's slot, in offer order,
  // calling offer(slot, lob) for each (a slot may be null: a lane off the board); false (logged)
  // without a caster, a card or the caster's slot.
  template <class Offer>
  bool ForEachTargetingLocation(HeroVisual* castingHero, const CardAsset* ca, Offer&& offer) const;
  // Why the slot is not offered to that caster, or None.
  enum class Refusal { None, TutorialEmpty, Stealthed, RemoteEmpty, Blocked };
  static Refusal RefusalOf(BoardSlot* slot, HeroVisual* caster, bool lob);
  // The slot of the centre character's object; null (after the lookup's warning) when it stands
  // in no slot. Throws for an id the registry does not hold.
  BoardSlot* CentreSlot(int targetID) const;
  // The occupant id of the slot, for the area preview.
  static int OccupantID(BoardSlot* slot);
  using AreaOperation = std::vector<BoardSlot*> (BoardManager::*)(int);
  void PreviewArea(BoardSlot* centerSlot, AreaOperation area, AffectedTargets at);

  std::vector<BoardSlot*> _targetingLocations;
  bool _cardDragging = false;
  EventSubscription<EventCardStartDrag> _onCardStartDrag;
  EventSubscription<EventCardEndDrag> _onCardEndDrag;
};
