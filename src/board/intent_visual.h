#pragma once
// An enemy hero's intent label: what the card it is casting will do (the number, hits and status
// marks its targeting arrow builds), shown under the hero where its arrow starts, with a mark when
// the card strikes an area. The arrow of the hero's cast shows and updates it and hides it when
// the cast ends; a hero of the party shows none.

#include <string>

#include "engine/core/object.h"

enum class AffectedTargets : int;
namespace engine {
class Text;
class Transform;
}  // namespace engine

class IntentVisual : public engine::Component {
 public:
  // An empty text changes nothing. Otherwise the label shows the text as given (rich text) and
  // the area mark shows for every area kind: AOE, InALine, Adjacent, AllOfType, InARow and All
  // (not for Single or Location).
  void UpdateIntentText(const std::string& txt, AffectedTargets affectedTargets);
  void Show(bool on);
  bool Shown() const;

  engine::Text* _text = nullptr;
  engine::GameObject* _splashIcon = nullptr;

  // The label under a hero's portrait on its world-space canvas (canvas units), hidden.
  static IntentVisual* Create(engine::Transform* canvas, const std::string& splashSprite);
};
