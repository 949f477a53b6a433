/*
 * Drives the visuals around a hero's artifacts: tokens in a stack, a sliding drawer of miniatures,
 * a slot with a hover preview, and a portrait. The manager creates a token, fills it from its
 * asset and places it in the stack. Equipping takes the token out of the manager's list first,
 * then flies it to its hero and destroys it on arrival. The drawer follows the battle's start and
 * end events, and its open state outlasts both. Most scene references are optional and are tested
 * before use.
 */
#include "board/artifact_tokens_portraits.h"

#include "battle/game_manager.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/helpers/shown.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/label_text_extensions.h"

// ---- a token ----

void ArtifactTokenVisual::Awake() {
  // Remembers the scale set in the scene, which a release from press and hold returns to.
  if (TargetToScale) initialScale = TargetToScale->transform()->localScale();
}

void ArtifactTokenVisual::Start() {
  if (Artifact) ReadCardFromAsset(Artifact, nullptr);
  if (heroPortraitImage && heroOwner && heroOwner->heroAsset)
    heroPortraitImage->SetSprite(Art::PortraitOf(*heroOwner->heroAsset));
}

void ArtifactTokenVisual::ReadCardFromAsset(std::shared_ptr<ArtifactAsset> newCard, Player*) {
  Artifact = std::move(newCard);
  // A null artifact is stored, but the token keeps the look it already had.
  if (!Artifact) return;
  if (manager) {
    manager->cardAsset = nullptr;
    manager->ArtifactData = Artifact;
    manager->ReadCardFromAsset(nullptr, nullptr, true);
  }
  if (costText) costText->SetText(std::to_string(static_cast<int>(Artifact->Tier)));
  if (artifactNameText)
    LabelTextExtensions::SetText_Localized(*artifactNameText, Artifact->Localized_Name(), true, true);
  if (equipmentSprite) {
    // The picture of the active card's skin is preferred; without an active card or a skin, the
    // artifact's own image is used.
    std::shared_ptr<CardAsset> active = Artifact->ActiveCard.get();
    equipmentSprite->SetSprite(active && active->Skin() ? active->Skin()->Image : Artifact->Image());
  }
}

void ArtifactTokenVisual::ConfirmEquip() {
  confirmEquip = true;
  if (GameManager::Instance) GameManager::Instance->ArtifactTokenPreviewGO = gameObject();
  Show(confirmText, true);
  Show(TargetToScale, true);
}

void ArtifactTokenVisual::CancelArtifactTokenEquip() {
  confirmEquip = false;
  Show(confirmText, false);
  Show(TargetToScale, false);
}

void ArtifactTokenVisual::EquipToken() {
  CancelArtifactTokenEquip();
  // Leaves the stack before the flight, so the remaining tokens and the count close up at once
  // while this object lives on for the one-second move.
  if (tokenManager) tokenManager->RemoveTokenFromList(this);
  engine::tween::Scale(transform(), 0.7f, 1).SetEase(engine::Ease::OutQuint);
  // Without a hero the target is the token's own position: it shrinks in place, and the move still
  // completes and destroys it.
  const engine::Vector3 to = heroOwner ? heroOwner->transform()->position() : transform()->position();
  // The token may be destroyed during the flight, so the callback holds a Ref and tests it instead
  // of using a raw this.
  engine::Ref<ArtifactTokenVisual> self = this;
  engine::tween::Move(transform(), to, 1).SetEase(engine::Ease::OutQuint).OnComplete([self] {
    if (self) self->ActivateArtifact();
  });
}

void ArtifactTokenVisual::ActivateArtifact() { engine::Destroy(gameObject()); }

void ArtifactTokenVisual::OnPressAndHold() {
  Show(TargetToScale, true);
  Show(equipmentGlowSprite, true);
  // Grows in half of ScaleTime and shrinks back over all of it: 0.1 s and 0.2 s at the defaults.
  if (TargetToScale)
    engine::tween::Scale(TargetToScale->transform(), ScaleTo, ScaleTime * 0.5f).SetEase(engine::Ease::OutQuint);
}

void ArtifactTokenVisual::OnReleaseFromPressAndHold() {
  if (hideOnEnd) Show(TargetToScale, false);
  Show(equipmentGlowSprite, false);
  engine::tween::Kill(transform());
  if (TargetToScale)
    engine::tween::Scale(TargetToScale->transform(), initialScale, ScaleTime).SetEase(engine::Ease::InOutQuint);
}

// ---- the stack ----

ArtifactTokenVisual* ArtifactTokenManager::CreateArtifactToken(HeroVisual* hero,
                                                               std::shared_ptr<ArtifactAsset> artifact,
                                                               int artifactSlot) {
  if (tokenTemplate.empty()) return nullptr;
  engine::Transform* parent = Contents ? Contents : transform();
  engine::GameObject* go = engine::Instantiate(tokenTemplate, parent);
  auto* token = go ? go->GetComponent<ArtifactTokenVisual>() : nullptr;
  // A template without the token component is no use here, so its fresh instance is destroyed
  // rather than left under the parent.
  if (!token) {
    if (go) engine::Destroy(go);
    return nullptr;
  }
  go->transform()->SetPosition(parent->position());
  go->transform()->SetAsLastSibling();
  engine::tween::PunchScale(go->transform(), {0.4f, 0.4f, 0.4f}, 0.5f, 3, 1.0f);
  token->tokenManager = this;
  token->heroOwner = hero;
  token->ReadCardFromAsset(std::move(artifact), nullptr);
  token->artifactSlot = artifactSlot;
  AllTokens.push_back(token);
  // The token is already in the list, so the list's size is its position counted from 1.
  Place(token, static_cast<int>(AllTokens.size()));
  RefreshCount();
  return token;
}

void ArtifactTokenManager::RemoveTokenFromList(ArtifactTokenVisual* token) {
  std::erase(AllTokens, token);
  for (size_t i = 0; i < AllTokens.size(); ++i) {
    // Going from oldest to newest and moving each token to the end leaves the sibling order equal
    // to the list order. Positions are given afresh because those behind the removed token have
    // moved up by one.
    AllTokens[i]->transform()->SetAsLastSibling();
    Place(AllTokens[i], static_cast<int>(i + 1));
  }
  RefreshCount();
}

void ArtifactTokenManager::Place(ArtifactTokenVisual* token, int n) {
  // The third token gets sorting order -3 and a local z of 0.03, so older tokens sort above newer
  // ones.
  if (auto* canvas = token->GetComponent<engine::Canvas>()) canvas->SetSortingOrder(-n);
  token->transform()->SetLocalPosition({0, 0, static_cast<float>(n) * 0.01f});
}

void ArtifactTokenManager::RefreshCount() {
  // An empty stack hides the label's canvas, so the text is left unchanged rather than set to 0.
  Show(TextCanvas, !AllTokens.empty());
  if (!AllTokens.empty() && totalArtifactsText) totalArtifactsText->SetText(std::to_string(AllTokens.size()));
}

// ---- the miniatures' drawer ----

void ArtifactMiniSliderVisual::Start() {
  // Both subscriptions are kept for the component's life and dropped in OnDestroy, so no event is
  // delivered to a destroyed drawer.
  _onBattleStart.Keep(this, &ArtifactMiniSliderVisual::OnBattleStart);
  _onBattleComplete.Keep(this, &ArtifactMiniSliderVisual::OnBattleComplete);
  Show(_controller, false);
}

void ArtifactMiniSliderVisual::OnDestroy() {
  _onBattleStart.Drop();
  _onBattleComplete.Drop();
}

void ArtifactMiniSliderVisual::OnBattleStart(void*, EventMatchStarted&) {
  Show(_controller, true);
  // Applies the remembered state again, so a closed drawer works out its offset from the
  // miniatures active now.
  _open ? OpenDrawer() : CloseDrawer();
}

void ArtifactMiniSliderVisual::OnBattleComplete(void*, EventGauntletBattleCompleted&) { Show(_controller, false); }

void ArtifactMiniSliderVisual::OpenDrawer() {
  _open = true;
  if (_controller) engine::tween::LocalMoveX(_controller->transform(), 0, 0.3f).SetEase(engine::Ease::InOutQuad);
}

void ArtifactMiniSliderVisual::CloseDrawer() {
  _open = false;
  if (!_controller) return;
  int shown = 0;
  // Inactive children take no room in the drawer and are left out of the count.
  for (engine::Transform* child : _controller->transform()->children())
    if (child->gameObject()->activeSelf()) ++shown;
  // One miniature stays in view.
  engine::tween::LocalMoveX(_controller->transform(), -_offsetSize * static_cast<float>(shown - 1), 0.15f)
      .SetEase(engine::Ease::InOutQuad);
}

// ---- an artifact slot on a hero ----

void HeroArtifactDisplay::Start() {
  engine::Transform* up = transform()->parent();
  // Starting from the parent, climbs two more levels, so the hero is looked for on the third
  // ancestor. A shorter chain ends in null and leaves _hero null.
  for (int i = 0; i < 2 && up; ++i) up = up->parent();
  _hero = up ? up->gameObject()->GetComponent<HeroVisual>() : nullptr;
}

void HeroArtifactDisplay::Load(std::shared_ptr<ArtifactAsset> artifact) {
  _artifact = std::move(artifact);
  // Null clears the stored artifact but leaves the pictures and texts as they were.
  if (!_artifact) return;
  const std::string image = _artifact->Image();
  if (_artifactImage) _artifactImage->SetSprite(image);
  if (_cardImage) _cardImage->SetSprite(image);
  // The border and rarity icon come from the global settings; without them those two images stay
  // unchanged while the rest is still filled.
  if (GlobalSettings* gs = GlobalSettings::Instance()) {
    if (_cardBG) _cardBG->SetSprite(gs->GetArtifactCardBorder(_artifact->Province));
    if (_cardRarity) _cardRarity->SetSprite(gs->GetArtifactRarityIcon(_artifact->Rarity));
  }
  if (_cardTitle) LabelTextExtensions::SetText_Localized(*_cardTitle, _artifact->Localized_Name(), true, true);
  if (_cardDesc) LabelTextExtensions::SetText_Localized(*_cardDesc, _artifact->GetDescription(true, false), true, true);
}

void HeroArtifactDisplay::Event_MouseOver() {
  Show(_highlight, true);
  Show(_previewCard, true);
}

void HeroArtifactDisplay::Event_MouseExit() {
  Show(_highlight, false);
  Show(_previewCard, false);
}

// ---- a portrait ----

void HeroPortraitVisual::ApplyLookFromAsset() {
  // Awake calls this only when an asset is already set; after assigning heroAsset later, call it
  // again to refresh the name and picture.
  if (!heroAsset) return;
  if (NameText) NameText->SetText(heroAsset->name);
  if (HeroPortraitImage) HeroPortraitImage->SetSprite(Art::PortraitOf(*heroAsset));
}
