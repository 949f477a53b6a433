#pragma once
// What the run's battle-modifier bar shows, read off its icons the way a player reads them.

#include <string>
#include <vector>

#include "board/modifier_school_wheel_icons.h"
#include "engine/ui/graphic.h"
#include "foundation/types/campaign_types.h"
#include "ui/map/battle_modifier_bar.h"

namespace test_support {

// The custom icons on show (a shard story's rewards), each as "title: message".
inline std::vector<std::string> CustomModifierIcons() {
  std::vector<std::string> out;
  if (UIGauntletBattleModifierManager* bar = UIGauntletBattleModifierManager::Current())
    for (BattleModifierIcon* icon : bar->Icons())
      if (icon->ModifierType() == BattleModifier::Custom)
        out.push_back(icon->_hoverDescTitleText->text() + ": " + icon->_hoverDescBodyText->text());
  return out;
}

}  // namespace test_support
