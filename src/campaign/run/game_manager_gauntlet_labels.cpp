// The run manager's floating labels: the preview of a world-map node, the tooltip of a card
// keyword, and the word wrap the presentation registry uses for long descriptions.

#include "campaign/map/map_node.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens_popups.h"
#include "engine/ui/graphic.h"
#include "engine/world/camera.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/label_text_extensions.h"

void GameManager_Gauntlet::ShowNodeLabel(const engine::Vector3& loc, bool on, const std::string& txt,
                                         const std::string& txtTitle, const std::string& corruptionText,
                                         int /*teleports*/, int /*inns*/, int /*upgrades*/, GauntletNodeType nodeType,
                                         bool discovered, bool used, Province province, UIGauntletNode* node) {
  // The node is seen through the map camera and the label drawn for the UI camera: the label
  // point is the node's screen position taken back into the world at the world canvas's depth.
  engine::Vector3 point = loc;
  if (MapCam && UICam) {
    const engine::Vector3 screen = MapCam->WorldToScreenPoint(loc);
    float depth = 0;
    if (WorldCanvas)
      depth = engine::Vector3::Distance(WorldCanvas->transform()->position(), UICam->transform()->position());
    point = UICam->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, depth));
  }
  if (!_nodeLabelPreview) return;
  _nodeLabelPreview->SetActive(on);
  if (!on) return;
  RunNodePreview* preview = RunNodePreview::On(_nodeLabelPreview);
  if (!preview) {
    GameLog::Error("Node label: the label object has no node preview panel");
    return;
  }
  preview->ShowNode(point + engine::Vector3(0, 8, 0), txtTitle, txt, corruptionText, nodeType, discovered, used,
                    province, node);
}

void GameManager_Gauntlet::ShowKeywordTooltipLabel(const engine::Vector3& loc, bool on, const std::string& txt) {
  if (!_keywordLabelText) return;
  engine::Transform* holder = _keywordLabelText->transform()->parent();
  engine::GameObject* holderObject = holder ? holder->gameObject() : _keywordLabelText->gameObject();
  holderObject->transform()->SetPosition(loc + engine::Vector3(0, 8, 0));
  holderObject->SetActive(on);
  LabelTextExtensions::SetText_Localized(*_keywordLabelText, txt, true, false);
}

std::string GameManager_Gauntlet::SpliceText(const std::string& inputText, int lineLength) {
  std::string result;
  int count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = inputText.find(' ', start);
    const std::size_t end = space == std::string::npos ? inputText.size() : space;
    result.append(inputText, start, end - start);
    result += ' ';
    count += static_cast<int>(end - start);
    if (count > lineLength) {
      result += '\n';
      count = 0;
    }
    if (space == std::string::npos) break;
    start = space + 1;
  }
  return result;
}
