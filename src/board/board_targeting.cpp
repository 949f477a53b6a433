// The targeting operations of the board: which slots a card may be cast at from its caster's
// position, which slots a hit centred on a character covers, and the preview of a hit's area on
// the slots' overlays.
//
// Slot ids are the same on both sides: 0-2 the hero row, 3-5 the summon row, the lane is the id
// within its row. The summon slot of a lane stands in front of the hero slot of that lane, and
// lane l of one side faces lane l of the other. Lanes do not wrap: left of lane 0 and right of
// lane 2 name no slot.

#include <algorithm>
#include <array>
#include <exception>
#include <initializer_list>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/log/game_log.h"

namespace {

constexpr int ROW = PlayerArea::ROW_OFFSET;

bool IsSet(int flags, BoardTargeting flag) { return (flags & static_cast<int>(flag)) != 0; }

// The slot of the area at a row (0 heroes, 1 summons) and lane; null for a lane outside 0..2.
BoardSlot* SlotAt(const PlayerArea* area, int row, int lane) {
  if (!area || lane < 0 || lane >= ROW) return nullptr;
  return area->GetSlot(row * ROW + lane);
}

void AddIf(std::vector<BoardSlot*>& out, BoardSlot* slot) {
  if (slot) out.push_back(slot);
}

// The long-sight artifact lets these card kinds reach any slot of the board they aim at.
bool LongSightReaches(RangeType range) {
  switch (range) {
    case RangeType::Melee:
    case RangeType::Ranged:
    case RangeType::MeleeAOE:
    case RangeType::RangedAOE:
    case RangeType::RangedAlly:
    case RangeType::AllEnemyHeroes:
    case RangeType::RangedAllyHeroes:
    case RangeType::AllEnemies: return true;
    default: return false;
  }
}

// A hero's modifier sheet, the hero's own or the one on its object.
HeroStatus* SheetOf(HeroVisual* hero) {
  if (!hero) return nullptr;
  if (HeroStatus* sheet = hero->Effects()) return sheet;
  return hero->engine::Component::gameObject()->GetComponent<HeroStatus>();
}

bool InTutorial() { return BattleRunHooks::Current().InTutorialProvince(); }

}  // namespace

// ---- areas of a hit ----

BoardSlot* BoardManager::CentreSlot(int targetID) const {
  // The registry's not-found exception is the caller's to catch: an area of an unknown id is a
  // fault of whoever asked.
  engine::GameObject* centre = IDHolder::GetObjectWithID(targetID);
  return GetItemsBoardSlot(centre);
}

std::vector<BoardSlot*> BoardManager::GetInALineTargets(int targetID) {
  std::vector<BoardSlot*> out;
  BoardSlot* c = CentreSlot(targetID);
  if (!c || !c->Owner) return out;
  out.push_back(c);
  AddIf(out, c->Owner->GetSlot(c->ID < ROW ? c->ID + ROW : c->ID - ROW));
  return out;
}

std::vector<BoardSlot*> BoardManager::GetInARowTargets(int targetID) {
  std::vector<BoardSlot*> out;
  BoardSlot* c = CentreSlot(targetID);
  if (!c || !c->Owner) return out;
  const int row = c->ID / ROW, lane = c->ID % ROW;
  AddIf(out, SlotAt(c->Owner, row, lane - 1));
  out.push_back(c);
  AddIf(out, SlotAt(c->Owner, row, lane + 1));
  return out;
}

std::vector<BoardSlot*> BoardManager::GetAOETargets(int targetID, bool) { return GetInARowTargets(targetID); }

std::vector<BoardSlot*> BoardManager::GetAdjacentTargets(int targetID, bool includeCenter) {
  std::array<BoardSlot*, 3> slots{};
  const int n = AdjacentTargetsInto(targetID, includeCenter, slots);
  return std::vector<BoardSlot*>(slots.begin(), slots.begin() + n);
}

int BoardManager::AdjacentTargetsInto(int targetID, bool includeCenter, std::array<BoardSlot*, 3>& out) const {
  int n = 0;
  BoardSlot* c = CentreSlot(targetID);
  if (!c || !c->Owner) return n;
  const int row = c->ID / ROW, lane = c->ID % ROW;
  for (BoardSlot* slot : {SlotAt(c->Owner, row, lane - 1), SlotAt(c->Owner, row, lane + 1)})
    if (slot) out[static_cast<size_t>(n++)] = slot;
  if (includeCenter) out[static_cast<size_t>(n++)] = c;
  return n;
}

std::vector<BoardSlot*> BoardManager::GetAllTargetsOfType(int targetID) {
  std::vector<BoardSlot*> out;
  BoardSlot* c = CentreSlot(targetID);
  if (!c || !c->Owner) return out;
  const int row = c->ID < ROW ? 0 : 1;
  for (int lane = 0; lane < ROW; ++lane) AddIf(out, SlotAt(c->Owner, row, lane));
  return out;
}

std::vector<BoardSlot*> BoardManager::GetAllTargets(int targetID) {
  std::vector<BoardSlot*> out;
  BoardSlot* c = CentreSlot(targetID);
  if (!c || !c->Owner) return out;
  for (int row = 0; row < 2; ++row)
    for (int lane = 0; lane < ROW; ++lane) AddIf(out, SlotAt(c->Owner, row, lane));
  return out;
}

// ---- offering targets ----

PlayerArea* BoardManager::AreaOf(Player* side) const {
  for (PlayerArea* area : {LocalPlayer, RemotePlayer})
    if (area && area->PlayerOwner == side) return area;
  return nullptr;
}

template <class Offer>
bool BoardManager::ForEachTargetingLocation(HeroVisual* castingHero, const CardAsset* ca, Offer&& offer) const {
  if (!castingHero || !ca) {
    GameLog::Error(std::string("CreateTargetingLocations without ") + (castingHero ? "a card" : "a caster"));
    return false;
  }
  engine::GameObject* casterObject = castingHero->engine::Component::gameObject();
  PlayerArea* own = AreaOf(castingHero->Owner());
  BoardSlot* castingSlot = own ? own->GetSlot(static_cast<const engine::GameObject*>(casterObject)) : nullptr;
  if (!castingSlot) {
    GameLog::Error("castingSlot is null! " + casterObject->name);
    return false;
  }
  PlayerArea* enemy = own == LocalPlayer ? RemotePlayer : LocalPlayer;
  const int flags = ca->TargetBoardSlots;
  const int lane = castingSlot->Lane;  // a hero slot's lane is its id

  auto offerRow = [&](PlayerArea* area, int row, bool lob) {
    for (int l = 0; l < ROW; ++l) offer(SlotAt(area, row, l), lob);
  };

  HeroStatus* sheet = SheetOf(castingHero);
  if (sheet && sheet->Has(HeroEffects::ZorasLongsight) && LongSightReaches(ca->rangeType) &&
      (ca->TargetsEnemyBoard() || ca->TargetsMyBoard())) {
    // Long sight reaches every slot of one side: the enemy's when the card aims there at all,
    // else the caster's own. It does not fly over blockers.
    PlayerArea* side = ca->TargetsEnemyBoard() ? enemy : own;
    offerRow(side, 0, false);
    offerRow(side, 1, false);
  } else {
    using BT = BoardTargeting;
    if (IsSet(flags, BT::AllAllyHeros) || IsSet(flags, BT::AllAllySummons)) {
      if (IsSet(flags, BT::AllAllyHeros)) offerRow(own, 0, ca->Lob);
      if (IsSet(flags, BT::AllAllySummons)) offerRow(own, 1, ca->Lob);
    } else if (ca->TargetsMyBoard()) {
      if (IsSet(flags, BT::AllySummonLeft)) offer(SlotAt(own, 1, lane - 1), false);
      if (IsSet(flags, BT::AllySummonFront)) offer(SlotAt(own, 1, lane), false);
      if (IsSet(flags, BT::AllySummonRight)) offer(SlotAt(own, 1, lane + 1), false);
      if (IsSet(flags, BT::AllyHeroLeft)) offer(SlotAt(own, 0, lane - 1), false);
      if (IsSet(flags, BT::HeroSelf)) offer(SlotAt(own, 0, lane), false);
      if (IsSet(flags, BT::AllyHeroRight)) offer(SlotAt(own, 0, lane + 1), false);
    }
    if (IsSet(flags, BT::AllEnemyHeros) || IsSet(flags, BT::AllEnemySummons)) {
      if (IsSet(flags, BT::AllEnemyHeros)) offerRow(enemy, 0, ca->Lob);
      if (IsSet(flags, BT::AllEnemySummons)) offerRow(enemy, 1, ca->Lob);
    } else if (ca->TargetsEnemyBoard()) {
      if (IsSet(flags, BT::EnemySummonLeft)) offer(SlotAt(enemy, 1, lane - 1), false);
      if (IsSet(flags, BT::EnemySummonFront)) offer(SlotAt(enemy, 1, lane), false);
      if (IsSet(flags, BT::EnemySummonRight)) offer(SlotAt(enemy, 1, lane + 1), false);
      if (IsSet(flags, BT::EnemyHeroLeft)) offer(SlotAt(enemy, 0, lane - 1), ca->Lob);
      if (IsSet(flags, BT::EnemyHeroFront)) offer(SlotAt(enemy, 0, lane), ca->Lob);
      if (IsSet(flags, BT::EnemyHeroRight)) offer(SlotAt(enemy, 0, lane + 1), ca->Lob);
    }
  }
  return true;
}

std::vector<BoardSlot*> BoardManager::CreateTargetingLocations(HeroVisual* castingHero, const CardAsset* ca, bool,
                                                               bool turnOnOverlays) {
  if (!ForEachTargetingLocation(castingHero, ca, [&](BoardSlot* slot, bool lob) {
        ActivateTargetingLocation(slot, castingHero, false, turnOnOverlays, lob);
      }))
    return {};
  return std::vector<BoardSlot*>(_activeTargetingLocations.begin(), _activeTargetingLocations.end());
}

std::vector<BoardSlot*> BoardManager::TargetingLocationsFor(HeroVisual* castingHero, const CardAsset* ca) const {
  std::vector<BoardSlot*> out;
  ForEachTargetingLocation(castingHero, ca, [&](BoardSlot* slot, bool lob) {
    if (slot && RefusalOf(slot, castingHero, lob) == Refusal::None &&
        std::find(out.begin(), out.end(), slot) == out.end())
      out.push_back(slot);
  });
  return out;
}

BoardManager::Refusal BoardManager::RefusalOf(BoardSlot* slot, HeroVisual* caster, bool lob) {
  engine::GameObject* item = slot->Item();
  EmptySlot* empty = item ? item->GetComponent<EmptySlot>() : nullptr;
  if (empty && InTutorial()) return Refusal::TutorialEmpty;

  Player* casterSide = caster ? caster->Owner() : nullptr;
  Player* remoteSide = RemoteSide();
  const bool otherSide = !slot->Owner || slot->Owner->PlayerOwner != casterSide;

  // The enemy's stealthed heroes cannot be picked by the player; the AI deals with stealth in
  // its own choice of target.
  HeroVisual* hero = item ? item->GetComponent<HeroVisual>() : nullptr;
  if (casterSide != remoteSide && otherSide && hero) {
    HeroStatus* sheet = SheetOf(hero);
    if (sheet && sheet->Has(HeroEffects::Stealthed)) return Refusal::Stealthed;
  }
  // The remote side's empty slots are never a target, whoever casts.
  if (empty && remoteSide && empty->Owner() == remoteSide) return Refusal::RemoteEmpty;
  if (otherSide && slot->Blocked && !lob) return Refusal::Blocked;
  return Refusal::None;
}

void BoardManager::ActivateTargetingLocation(BoardSlot* slot, HeroVisual* caster, bool, bool turnOverlayOn, bool lob) {
  if (!slot) return;
  const Refusal refusal = RefusalOf(slot, caster, lob);
  if (refusal == Refusal::TutorialEmpty) return;

  BoardTargetLocation* marker = slot->TargetLocation;
  if (marker) marker->ClearIcon();
  switch (refusal) {
    case Refusal::Stealthed:
      if (marker) marker->ShowIcon(Sprite("BoardSlotIcon_Stealth"));
      return;
    case Refusal::Blocked:
      if (marker) marker->ShowIcon(Sprite("BoardSlotIcon_Block"));
      return;
    case Refusal::RemoteEmpty: return;
    default: break;
  }
  if (std::find(_activeTargetingLocations.begin(), _activeTargetingLocations.end(), slot) ==
      _activeTargetingLocations.end())
    _activeTargetingLocations.push_back(slot);
  Player* casterSide = caster ? caster->Owner() : nullptr;
  if (turnOverlayOn && !(casterSide && (casterSide->IsRemote || casterSide->IsAI))) slot->Highlight(true);
}

// ---- area preview ----

int BoardManager::OccupantID(BoardSlot* slot) {
  engine::GameObject* item = slot ? slot->Item() : nullptr;
  IDHolder* holder = item ? item->GetComponent<IDHolder>() : nullptr;
  return holder ? holder->UniqueID() : -1;
}

namespace {

void ShowOverlays(const std::vector<BoardSlot*>& slots, AffectedTargets at) {
  for (BoardSlot* slot : slots) slot->HighlightAreaDamage(true, at);
}

// A shop item's targets: each slot's marker shows as for a card's offered target (the marker is
// what the board draws; ResetTargetingLocations hides it again), with the overlay over it.
void MarkItemTargets(const std::vector<BoardSlot*>& slots, AffectedTargets at) {
  for (BoardSlot* slot : slots)
    if (slot && slot->TargetLocation) {
      slot->TargetLocation->ClearIcon();
      slot->TargetLocation->Highlight(true);
    }
  ShowOverlays(slots, at);
}

}  // namespace

// The preview is presentation only: a centre the registry does not know shows no area and is
// logged, rather than breaking the pointer handler that asked.
void BoardManager::PreviewArea(BoardSlot* centerSlot, AreaOperation area, AffectedTargets at) {
  if (!centerSlot) return;
  try {
    ShowOverlays((this->*area)(OccupantID(centerSlot)), at);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

void BoardManager::BrightenColorSingle(BoardSlot* centerSlot) {
  ResetAllTargetingOptions();
  if (!centerSlot) return;
  centerSlot->BrightenColor();
  centerSlot->HighlightAreaDamage(true, AffectedTargets::Single);
}

void BoardManager::BrightenColorInALine(BoardSlot* centerSlot) {
  PreviewArea(centerSlot, &BoardManager::GetInALineTargets, AffectedTargets::InALine);
}

void BoardManager::BrightenColorInARow(BoardSlot* centerSlot) {
  PreviewArea(centerSlot, &BoardManager::GetInARowTargets, AffectedTargets::InARow);
}

void BoardManager::BrightenColorAOE(BoardSlot* centerSlot) {
  PreviewArea(centerSlot, &BoardManager::GetInARowTargets, AffectedTargets::AOE);
}

void BoardManager::BrightenColorAllOfType(BoardSlot* centerSlot) {
  PreviewArea(centerSlot, &BoardManager::GetAllTargetsOfType, AffectedTargets::AllOfType);
}

void BoardManager::BrightenColorAll(BoardSlot* centerSlot) {
  PreviewArea(centerSlot, &BoardManager::GetAllTargets, AffectedTargets::All);
}

void BoardManager::CreateTargetingLocationsAllAllies(PlayerArea* pArea, HeroVisual*) {
  GameLog::Normal("Creating Targeting Locations All Allies");
  if (pArea) MarkItemTargets(pArea->HeroPositions(), AffectedTargets::AllOfType);
}

void BoardManager::CreateTargetingLocationsAllMinions(PlayerArea* pArea, HeroVisual*) {
  GameLog::Normal("Creating Targeting Locations All Minions");
  if (pArea) MarkItemTargets(pArea->SummonPositions(), AffectedTargets::AllOfType);
}

void BoardManager::CreateTargetingLocationsAllAlliesAndMinions(PlayerArea* pArea, HeroVisual*) {
  GameLog::Normal("Creating Targeting Locations All Allies and Minions");
  if (!pArea) return;
  MarkItemTargets(pArea->HeroPositions(), AffectedTargets::All);
  MarkItemTargets(pArea->SummonPositions(), AffectedTargets::All);
}
