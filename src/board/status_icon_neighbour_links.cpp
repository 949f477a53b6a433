// The answers these views still give to their neighbours' settable links (the minion's display,
// the hand input's previews, the hero's status icons), installed together by
// InstallBoardViewLinks.

#include "battle/battle_run_hooks.h"
#include "battle/minion.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "board/one_summon_manager.h"
#include "board/status_icon.h"
#include "board/status_icon_links.h"
#include "commands/drag_on_target.h"
#include "commands/draggable_hand_input.h"
#include "engine/core/scene.h"
#include "foundation/types/combat_types.h"

namespace {

template <class F, class A>
void InstallIfUnset(std::function<F>& link, A&& answer) {
  if (!link) link = std::forward<A>(answer);
}

}  // namespace

void InstallBoardViewLinks() {
  InstallSummonViewLinks();

  auto& hero = HeroVisualServices::Get();
  InstallIfUnset(hero.statusIconStack, [](engine::GameObject* go, StatusType* type) -> StatusIconStack* {
    StatusIconStack* stack = go ? go->GetComponent<StatusIconStack>() : nullptr;
    if (stack && type) *type = stack->statusType;
    return stack;
  });
  InstallIfUnset(hero.statusDetailsText, [](StatusIconStack* stack, bool show) {
    if (!stack) return;
    if (show)
      stack->UpdateStatusDetailsText();
    else
      stack->HideStatusDetailsText();
  });
  // The hero's resistance icons by school, in the order Arcana, Elemental, Light, Nature, Void.
  InstallIfUnset(hero.setResistanceIcon, [](engine::GameObject* icon, int school, int percent) {
    static constexpr ComboType kSchools[] = {ComboType::Arcana, ComboType::Elemental, ComboType::Light,
                                             ComboType::Nature, ComboType::Void};
    auto* shield = icon ? icon->GetComponent<ResistanceShieldIcon>() : nullptr;
    if (shield && school >= 0 && school < 5) shield->SetIcon(kSchools[school], percent);
  });
}
