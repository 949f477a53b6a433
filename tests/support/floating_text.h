#pragma once
// What floats over the board: the numbers and battle words the damage effects show, read off the
// live floating items with their colour markup taken off. The floating items exist once their
// templates are registered (a built battle scene registers them; other fixtures call
// RegisterDamageEffectsTemplates) and the words show in English only.

#include <string>
#include <vector>

#include "board/damage_effects.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace test_support {

inline std::vector<std::string> FloatingTexts() {
  std::vector<std::string> out;
  for (DamageEffects* item : engine::GameObject::FindObjectsOfType<DamageEffects>(true)) {
    if (!item->AmountText) continue;
    const std::string& text = item->AmountText->text();
    size_t markup = text.rfind('>');
    out.push_back(markup == std::string::npos ? text : text.substr(markup + 1));
  }
  return out;
}

// Takes every floating item off the board at once.
inline void ClearFloatingTexts() {
  for (DamageEffects* item : engine::GameObject::FindObjectsOfType<DamageEffects>(true))
    engine::DestroyImmediate(item->gameObject());
}

}  // namespace test_support
