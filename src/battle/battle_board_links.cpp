/*
 * Connects the board's links in one fixed order and ties their removal to the scene root: Install
 * runs the installers, then hangs an owner component on the root, whose OnDestroy calls Uninstall
 * to clear the card token parts.
 */
#include "battle/battle_board_links.h"

#include "battle/ai_controller.h"
#include "board/board_effect.h"
#include "board/card_token_builder.h"
#include "board/card_view_links.h"
#include "board/cast_delay.h"
#include "board/damage_effects.h"
#include "board/fx_loop_controls.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "board/preview_damage.h"
#include "board/status_icon_links.h"
#include "board/targeting_arrow_visual.h"
#include "commands/drag_on_target.h"
#include "engine/core/object.h"
#include "foundation/presentation/global_settings.h"

namespace {

// Lives on the battle scene's root: the links go with the scene.
class BattleBoardLinksOwner : public engine::Component {
 public:
  void OnDestroy() override { battle_board_links::Uninstall(); }
};

}  // namespace

namespace battle_board_links {

void Install(engine::GameObject* root) {
  InstallCastDelayLinks();
  InstallDragOnTargetLinks();
  InstallBoardViewLinks();
  RegisterDamageEffectsTemplates();
  // Installing again on the same root adds no second owner. With a null root no owner is added, so
  // the caller must call Uninstall itself.
  if (root && !root->GetComponent<BattleBoardLinksOwner>()) root->AddComponent<BattleBoardLinksOwner>();
}

void Uninstall() {
  CardTokenParts::Clear();
}

}  // namespace battle_board_links
