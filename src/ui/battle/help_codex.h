#pragma once
// The run's codex: one alphabetical, searchable list of every unlocked hero, every monster, their
// cards and a fixed set of rule terms (damage kinds, targeting shapes, a few status effects, the
// crafted mark). Choosing a hero, monster or card opens it on the codex's own item-details panel;
// choosing a rule term explains it in a tooltip box beside the list. The run manager holds the
// one codex (its _codex); the menu bar's codex button and the console's "codex" open it. While it
// is open the board takes no input and the map stays still.
//
// The list is made the first time the codex is active, from the heroes unlocked then; heroes
// unlocked later appear when the run scene is next built.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "campaign/run/run_screens_battle.h"
#include "engine/core/object.h"

class CardAsset;
class HeroAsset;
class TooltipVisual;
class UIItemDetails;
enum class AffectedTargets : int;
enum class StatusType : int;
enum class TooltipIcon : int;
namespace engine {
class Button;
class Image;
class InputField;
class Text;
class Transform;
}  // namespace engine

class UIHelpCodex : public engine::Component, public RunCodex {
 public:
  enum class ToolTipType : int { ToolTipIcon = 0, AffectedTarget = 1, StatusEffect = 2 };

  // One rule term: which of its three values is meant, and the name it is listed by.
  struct ToolTipEntry {
    ToolTipType Type = ToolTipType::ToolTipIcon;
    ::TooltipIcon ToolTip{};
    AffectedTargets Targets{};
    StatusType Status{};
    std::string name;
    // An empty name is the value's enumeration name.
    ToolTipEntry(::TooltipIcon icon, std::string displayName);
    ToolTipEntry(AffectedTargets targets, std::string displayName);
    ToolTipEntry(StatusType status, std::string displayName);
  };
  using Data = std::variant<std::shared_ptr<HeroAsset>, std::shared_ptr<CardAsset>, std::shared_ptr<ToolTipEntry>>;

  // Above the run's status help, under the codex's own details panel.
  static constexpr int SORTING_ORDER = 300;
  static constexpr float ENTRY_WIDTH = 460, ENTRY_HEIGHT = 48, ENTRY_GAP = 4;

  // Builds the hidden codex (with its details panel and tooltip box) under parent.
  static UIHelpCodex* Create(engine::Transform* parent);

  // The fourteen rule terms, in the order they are made.
  static std::vector<std::shared_ptr<ToolTipEntry>> RuleTerms();
  // Everything the codex lists, in list order: the unlocked heroes and the monsters, each one's
  // cards then its unlocked cards, and the rule terms, sorted by name ignoring case.
  static std::vector<Data> Items();
  static std::string NameOf(const Data& data);
  // Whether name holds value, ignoring case (an empty value is in every name).
  static bool Matches(const std::string& name, const std::string& value);

  void Show() override;
  void OnClose_Clicked();
  void OnSearch_Changed(const std::string& value);
  void OnEntry_Clicked(class UIHelpCodexEntry* entry);

  bool Shown() const;
  bool TooltipShown() const;
  // The entries on show, in list order.
  std::vector<UIHelpCodexEntry*> ShownEntries() const;

  engine::GameObject* _window = nullptr;
  engine::Transform* _listRoot = nullptr;
  engine::Text* _titleText = nullptr;
  engine::InputField* _search = nullptr;
  engine::Button* _closeBtn = nullptr;
  UIItemDetails* _details = nullptr;
  TooltipVisual* _toolTips = nullptr;
  // The buttons of all entries, in list order.
  std::vector<engine::Button*> _buttonList;

 protected:
  void Start() override;

 private:
  void BuildList();
  bool _built = false;
};

class UIHelpCodexEntry : public engine::Component {
 public:
  // Stores the data; the label and the object take its name, the icon its picture.
  void Load(UIHelpCodex::Data data);

  engine::Text* _lbl = nullptr;
  engine::Image* _img = nullptr;
  UIHelpCodex::Data Data;
};
