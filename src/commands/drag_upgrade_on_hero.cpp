/*
 * Ends an orb's drag by casting a ray from the main camera through the dropped object and giving
 * the orb to the hero in the slot it hits; hit or miss, the orb is sent back and the targeting
 * locations are reset.
 */
#include "commands/drag_upgrade_on_hero.h"

#include "battle/battle_context.h"
#include "board/battle_hud_indicators.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/hero_visual.h"
#include "engine/physics/physics.h"
#include "engine/world/camera.h"
#include "foundation/assets/card_asset.h"

DragUpgradeOnHero::DragUpgradeOnHero() : Targets(TargetingOptions::AllAllyHeroes) {}

void DragUpgradeOnHero::OnEndDrag() {
  OrbPowerVisual* orb = GetComponent<OrbPowerVisual>();
  BoardManager* board = BattleContext::Board();
  engine::Camera* cam = engine::Camera::main();
  if (cam && board && orb) {
    const engine::Vector3 from = cam->transform()->position();
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(engine::Ray(from, transform()->position() - from), RAY_LENGTH)) {
      engine::GameObject* go = hit.gameObject();
      // Hits without the tag are passed over, so other colliders along the ray don't end the
      // search.
      if (!go || go->tag.find(BoardTargetLocation::TAG) == std::string::npos) continue;
      BoardSlot* slot = board->ConvertTargetLocationToEnemy(go);
      engine::GameObject* item = slot ? slot->Item() : nullptr;
      if (HeroVisual* hero = item ? item->GetComponent<HeroVisual>() : nullptr) {
        // The orb goes once it has given its boost.
        orb->ReturnOrbToStartingLocation();
        orb->AddOrbToHero(hero, true);
        board->ResetTargetingLocations();
        return;
      }
      // The first tagged hit decides: with no slot, an empty one or a non-hero item, later hits
      // aren't tried.
      break;
    }
  }
  if (orb) orb->ReturnOrbToStartingLocation();
  if (board) board->ResetTargetingLocations();
}
