#include "battle/battle_board_links.h"

#include <string>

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
#include "commands/damage_commands.h"
#include "foundation/types/combat_types.h"
#include "commands/drag_on_target.h"
#include "engine/core/object.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/presentation_links.h"

namespace {

// Lives on the battle scene's root: the links go with the scene.
class BattleBoardLinksOwner : public engine::Component {
 public:
  void OnDestroy() override { battle_board_links::Uninstall(); }
};

// The damage and heal commands float their numbers and words through the floating text, at a
// hero's health-bar edge.
void InstallCommandNumbers() {
  auto& l = DamageCommandLinks::FloatingText;
  if (!l)
    l = [](engine::GameObject* at, const std::string& text, float scale, int color) {
      if (at) DamageEffects::CreateTextEffect(at->transform()->position(), text, scale, color, 1.0f);
    };
  if (!DamageCommandLinks::DamageNumber)
    DamageCommandLinks::DamageNumber = [](engine::GameObject* at, int amount, ComboType school, float size, bool crit,
                                          bool killed) {
      if (at) DamageEffects::CreateDamageEffect(at->transform()->position(), amount, school, size, crit, killed);
    };
  if (!DamageCommandLinks::HealthNumber)
    DamageCommandLinks::HealthNumber = [](engine::GameObject* at, int amount) {
      if (at) DamageEffects::CreateHealthEffect(at->transform()->position(), amount, false, false, false, false);
    };
  if (!DamageCommandLinks::HealthBarEdge)
    DamageCommandLinks::HealthBarEdge = [](HeroVisual* hero) -> engine::GameObject* {
      return hero && hero->view.HPEdgeGO ? hero->view.HPEdgeGO->gameObject() : nullptr;
    };
}

void UninstallCommandNumbers() {
  DamageCommandLinks::FloatingText = nullptr;
  DamageCommandLinks::DamageNumber = nullptr;
  DamageCommandLinks::HealthNumber = nullptr;
  DamageCommandLinks::HealthBarEdge = nullptr;
}

}  // namespace

namespace battle_board_links {

void Install(engine::GameObject* root) {
  InstallCastDelayLinks();
  InstallDragOnTargetLinks();
  InstallHandLinks();
  InstallBoardViewLinks();
  InstallHeroVisualLinks();
  InstallPreviewDamageLinks();
  InstallAIControllerLinks();
  RegisterDamageEffectsTemplates();
  InstallDamageEffectsLinks();
  InstallCommandNumbers();
  InstallCastEffectLinks();
  GlobalSettings::InstallCardTextLinks();
  InstallPresentationLinks();
  if (root && !root->GetComponent<BattleBoardLinksOwner>()) root->AddComponent<BattleBoardLinksOwner>();
}

void Uninstall() {
  UninstallHeroVisualLinks();
  BoardViewLinks::Reset();
  AILinks::Reset();
  UninstallCommandNumbers();
  HoverPreviewLinks::Reset();
  ResetCardViewLinks();
  CardTokenParts::Clear();
}

}  // namespace battle_board_links
