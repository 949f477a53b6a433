/*
 * Keeps one look-only card on a screen canvas and loads it on request with an artifact or a
 * passive card. Create builds the object hidden; OfRun finds it again through the parent of the
 * card the run manager holds. Both ways of showing first send the card back to the left edge, so
 * PlaceBeside takes effect only when called after a Show. A null artifact or card hides the
 * preview and answers false.
 */
#include "ui/battle/artifact_preview.h"

#include <algorithm>

#include "campaign/run/game_manager_gauntlet.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/artifact_collection.h"
#include "ui/widgets/ui_card.h"

using engine::Vector2;

namespace {

// Where the card preview shows its card: the two never show at once.
constexpr Vector2 PREVIEW_AT{150, 40};

}  // namespace

UIGauntletArtifactPreview* UIGauntletArtifactPreview::Create(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("ArtifactPreview", parent);
  screen::MakeScreenCanvas(root, SORTING_ORDER);
  auto* self = root->AddComponent<UIGauntletArtifactPreview>();
  self->_card = UICard::Create(root->transform(), "ArtifactPreviewCard");
  screen::Place(self->_card->gameObject(), {0, 0.5f}, PREVIEW_AT, UICard::SIZE);
  self->_card->transform()->SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
  self->_card->ShowPreview = false;
  // A look only: the pointer goes through to the board.
  for (engine::Graphic* g : self->_card->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
    g->raycastTarget = false;
  root->SetActive(false);
  return self;
}

UIGauntletArtifactPreview* UIGauntletArtifactPreview::OfRun() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  engine::GameObject* card = run ? run->ArtifactPreviewCard : nullptr;
  engine::Transform* holder = card ? card->transform()->parent() : nullptr;
  return holder ? holder->gameObject()->GetComponent<UIGauntletArtifactPreview>() : nullptr;
}

bool UIGauntletArtifactPreview::Show(const std::string& artifactName, engine::GameObject* anchor) {
  return Show(ArtifactCollection::Instance().FromName(artifactName), anchor);
}

bool UIGauntletArtifactPreview::Show(const std::shared_ptr<ArtifactAsset>& artifact, engine::GameObject* anchor) {
  // Runs before the null check, so a failed show also undoes an earlier PlaceBeside.
  PlaceAtHome();
  if (!artifact || !_card) {
    Hide();
    return false;
  }
  // The presence of an InjuryCard alone decides the look. The flag goes in twice, negated in the
  // middle and plain at the end, so the card is loaded as a boon or as an injury, not both.
  const bool injury = static_cast<bool>(artifact->InjuryCard);
  gameObject()->SetActive(true);
  _card->LoadArtifactAsset(artifact, anchor ? anchor->transform() : nullptr, false, false, false, false, false, false,
                           !injury, false, true, nullptr, nullptr, injury);
  return true;
}

bool UIGauntletArtifactPreview::ShowPassive(const std::shared_ptr<CardAsset>& card, engine::GameObject* anchor) {
  PlaceAtHome();
  if (!card || !_card) {
    Hide();
    return false;
  }
  gameObject()->SetActive(true);
  _card->LoadPassive(card, anchor ? anchor->transform() : nullptr, true, true);
  return true;
}

void UIGauntletArtifactPreview::PlaceAtHome() {
  if (_card) screen::Place(_card->gameObject(), {0, 0.5f}, PREVIEW_AT, UICard::SIZE);
}

// Without a card, or with an anchor that has no rect transform, the card stays where it is.
void UIGauntletArtifactPreview::PlaceBeside(engine::GameObject* anchor) {
  engine::RectTransform* at = anchor ? engine::RectTransform::Of(anchor) : nullptr;
  if (!_card || !at) return;
  // Screen canvases lay their world out in the screen's pixels.
  const auto corners = at->GetWorldCorners();
  // The extremes are taken over all corners, so a turned or mirrored anchor still gives a proper
  // box.
  float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
  for (const engine::Vector3& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    bottom = std::min(bottom, c.y);
    top = std::max(top, c.y);
  }
  // This is the canvas object's scale, not the card's, so CARD_SCALE is multiplied in separately
  // to get the card's size in pixels.
  const engine::Vector3 canvasScale = transform()->lossyScale();
  const float w = UICard::SIZE.x * CARD_SCALE * canvasScale.x, h = UICard::SIZE.y * CARD_SCALE * canvasScale.y;
  const float gap = 8 * canvasScale.x;
  const float screenW = static_cast<float>(engine::Screen::width()),
              screenH = static_cast<float>(engine::Screen::height());
  float x = right + gap + w / 2;
  // With w 300, gap 8 and an anchor from 900 to 1000, x is 1158 and the card would end at 1308; on
  // a 1280 wide screen it goes left instead, to 742.
  if (x + w / 2 > screenW) x = left - gap - w / 2;
  // With h 400, gap 8 and a 720 high screen, the middle stays within 208 to 512. The inner max
  // keeps the upper bound from dropping under the lower one, which std::clamp does not allow, when
  // the screen is too low for the card.
  const float y = std::clamp((top + bottom) / 2, h / 2 + gap, std::max(h / 2 + gap, screenH - h / 2 - gap));
  _card->transform()->SetPosition({x, y, _card->transform()->position().z});
}

void UIGauntletArtifactPreview::Hide() { gameObject()->SetActive(false); }

bool UIGauntletArtifactPreview::Shown() const { return gameObject()->activeInHierarchy(); }
