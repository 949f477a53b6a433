#pragma once
// The panel beside a map node while the player holds a finger on it: the node's
// title, text and step cost, its province, a hint of its rewards, the boss or
// super elite waiting there, whether it is blocked, and the hazard that
// corrupts its battle. One panel serves every node; the run manager's node
// label (ShowNodeLabel) has it fill itself in a fixed order and place itself
// (ShowNode). The panel takes no clicks, so the release of the hold still
// reaches the node under it.

#include <array>

#include "campaign/run/run_screens_popups.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class HeroAsset;
class UIGauntletNode;
enum class GauntletNodeType : int;
enum class NodeMutations : int;
enum class Province : int;
namespace engine {
class Image;
class Text;
}  // namespace engine

// The panel is what the run's node label shows (RunNodePreview).
class UIGauntletNodePreview : public engine::Component, public RunNodePreview {
 public:
  // The panel, hidden, on a screen canvas's content (the map view's).
  static UIGauntletNodePreview* Build(engine::Transform* parent);

  // Pops in afresh and fills every part in the fixed order below, placed at the label point; a
  // part that cannot be laid out yet (the map's data still loading) is logged and the rest shows.
  void ShowNode(const engine::Vector3& labelPoint, const std::string& title, const std::string& text,
                const std::string& corruptionText, GauntletNodeType nodeType, bool discovered, bool used,
                Province province, UIGauntletNode* node) override;

  // The three texts arrive localized; an empty step cost hides its group.
  void UpdateLabel(const std::string& titleText, const std::string& bodyText, const std::string& corruptionText);
  void UpdateProvince(Province prov);
  // Hides the rewards and shows the one part the kind promises, for a
  // discovered unused node.
  void UpdateRewards(GauntletNodeType nodeType, bool discovered, bool used, UIGauntletNode* node);
  // Hides the boss window; shows the super elite's portrait and name, or hides
  // it for none.
  void UpdateSuperElite(const HeroAsset* superElite);
  // Hides the super-elite window; shows the province's boss when one is found.
  void UpdateBoss(Province prov);
  void UpdateBlocked(bool on);
  // Shows the description of the first hazard of the mutations, in the fixed
  // order.
  void UpdateCorrupted(NodeMutations mutation);
  // Places the panel beside a point of the map (the map's coordinates, as the
  // tiles are placed), kept whole on the screen at the panel's largest scale.
  void SetLabelPos(const engine::Vector3& position);

  // The battle modifier whose description a node's mutations show (Pass for
  // none).
  static int CorruptedModifierOf(int mutations);

  // The reward parts, in declaration order.
  enum Reward { TrashBattle, EliteBattle, ShrineBattle, SuperEliteBattle, LootCache, Boss, RewardCount };

  engine::Text* _title = nullptr;
  engine::Text* _body = nullptr;
  engine::Text* _stepCost = nullptr;
  engine::GameObject* _stepCostGroup = nullptr;
  engine::Image* _provinceCrest = nullptr;
  engine::Text* _provinceName = nullptr;
  engine::GameObject* _rewardsWindow = nullptr;
  std::array<engine::GameObject*, RewardCount> _rewards{};
  engine::GameObject* _superEliteWindow = nullptr;
  engine::Image* _superElitePortrait = nullptr;
  engine::Text* _superElitePassive = nullptr;  // the super elite's name
  engine::GameObject* _bossWindow = nullptr;
  engine::Image* _bossPortrait = nullptr;
  engine::Text* _bossName = nullptr;
  engine::GameObject* _blockedWindow = nullptr;
  engine::GameObject* _corruptedWindow = nullptr;
  engine::Text* _corruptedText = nullptr;

  // The panel's size at scale 1, and the largest scale its pop-in reaches.
  static constexpr float WIDTH = 300, MAX_SCALE = 1.35f;

 protected:
  // Stacks the shown windows under the header and fits the background to them.
  void LateUpdate() override;

 private:
  engine::Image* _background = nullptr;
  float _height = 0;
};
