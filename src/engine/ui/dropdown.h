#pragma once
// A choice among options: shows the chosen one and, when clicked, a list of them all on top of
// everything (with a blocker behind it that closes the list when clicked).

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;
class GameObject;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::string image;
  };

  std::vector<OptionData> options;
  Ref<Text> captionText;  // shows the chosen option's text
  UIEvent<int> onValueChanged;
  float itemHeight = 30;
  float itemFontSize = 14;
  std::string itemFont;
  Color listColor{1, 1, 1, 1};
  Color itemTextColor{0.196f, 0.196f, 0.196f, 1};

  int value() const { return value_; }
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& more);
  void ClearOptions();
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  // The open list's item objects, in option order (empty when closed); for tests and tutorials.
  std::vector<GameObject*> items() const;

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void Start() override { RefreshShownValue(); }
  void OnDisable() override;

 private:
  void Set(int v, bool notify);
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
  std::vector<Ref<GameObject>> items_;
  int value_ = 0;
};

}  // namespace engine
