#include "ui/battle/artifact_preview.h"

#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/widgets/ui_card.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/artifact_collection.h"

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
  self->_card->transform()->localScale = {CARD_SCALE, CARD_SCALE, 1};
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
  if (!artifact || !_card) {
    Hide();
    return false;
  }
  const bool injury = static_cast<bool>(artifact->InjuryCard);
  gameObject()->SetActive(true);
  _card->LoadArtifactAsset(artifact, anchor ? anchor->transform() : nullptr, false, false, false, false, false, false,
                           !injury, false, true, nullptr, nullptr, injury);
  return true;
}

void UIGauntletArtifactPreview::Hide() { gameObject()->SetActive(false); }

bool UIGauntletArtifactPreview::Shown() const { return gameObject()->activeInHierarchy(); }
