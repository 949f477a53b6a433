#pragma once
// Around a hero's artifacts and portrait: a stack of artifact tokens (a miniature card with its
// hero's portrait, confirmed with a first click and equipped with a second, when it flies to its
// hero), the drawer of a hero's artifact miniatures during a battle, an artifact slot on a battle
// hero with its preview on hover, and a portrait with a name plate filled from a hero asset.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"

class ArtifactAsset;
class ArtifactTokenManager;
class HeroAsset;
class HeroVisual;
class OneCardManager;
class Player;
namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

class ArtifactTokenVisual : public engine::Component {
 public:
  std::shared_ptr<ArtifactAsset> Artifact;
  OneCardManager* manager = nullptr;  // the miniature card on the token
  engine::Ref<HeroVisual> heroOwner;
  int artifactSlot = 0;
  // The manager that made the token under its contents: the token goes with it.
  ArtifactTokenManager* tokenManager = nullptr;
  engine::Image *equipmentSprite = nullptr, *equipmentGlowSprite = nullptr, *heroPortraitImage = nullptr;
  engine::Text *costText = nullptr, *artifactNameText = nullptr;
  engine::GameObject* confirmText = nullptr;
  engine::GameObject* TargetToScale = nullptr;
  engine::Vector3 ScaleTo{1.2f, 1.2f, 1.2f};
  float ScaleTime = 0.2f;
  bool hideOnEnd = false;
  engine::Vector3 initialScale{1, 1, 1};
  bool confirmEquip = false;

  void ReadCardFromAsset(std::shared_ptr<ArtifactAsset> newCard, Player* owner);
  // A first click asks to confirm, the second equips.
  void OnClick() { confirmEquip ? EquipToken() : ConfirmEquip(); }
  void ConfirmEquip();
  void CancelArtifactTokenEquip();
  void EquipToken();
  void ActivateArtifact();
  void OnPressAndHold();
  void OnReleaseFromPressAndHold();

 protected:
  void Awake() override;
  void Start() override;
};

class ArtifactTokenManager : public engine::Component {
 public:
  std::string tokenTemplate;                    // the name of a template whose root carries an ArtifactTokenVisual
  std::vector<ArtifactTokenVisual*> AllTokens;  // oldest first
  engine::Text* totalArtifactsText = nullptr;
  engine::Transform* Contents = nullptr;
  engine::GameObject* TextCanvas = nullptr;

  ArtifactTokenVisual* CreateArtifactToken(HeroVisual* hero, std::shared_ptr<ArtifactAsset> artifact, int artifactSlot);
  void RemoveTokenFromList(ArtifactTokenVisual* token);

 private:
  void Place(ArtifactTokenVisual* token, int position);
  void RefreshCount();
};

class ArtifactMiniSliderVisual : public engine::Component {
 public:
  engine::GameObject* _controller = nullptr;
  float _offsetSize = 108.89f;
  bool Open() const { return _open; }
  void OpenDrawer();
  void CloseDrawer();
  void OnClick_ToggleDrawer() { _open ? CloseDrawer() : OpenDrawer(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnBattleStart(void* sender, EventMatchStarted& e);
  void OnBattleComplete(void* sender, EventGauntletBattleCompleted& e);
  bool _open = true;
  EventSubscription<EventMatchStarted> _onBattleStart;
  EventSubscription<EventGauntletBattleCompleted> _onBattleComplete;
};

class HeroArtifactDisplay : public engine::Component {
 public:
  engine::Image *_artifactImage = nullptr, *_highlight = nullptr, *_cardBG = nullptr, *_cardImage = nullptr,
                *_cardRarity = nullptr;
  engine::GameObject* _previewCard = nullptr;
  engine::Text *_cardTitle = nullptr, *_cardDesc = nullptr;
  std::shared_ptr<ArtifactAsset> _artifact;
  HeroVisual* _hero = nullptr;

  void Load(std::shared_ptr<ArtifactAsset> artifact);
  void Event_MouseOver();
  void Event_MouseExit();

 protected:
  void Start() override;
};

class HeroPortraitVisual : public engine::Component {
 public:
  std::shared_ptr<HeroAsset> heroAsset;
  engine::Text* NameText = nullptr;
  engine::Image* HeroPortraitImage = nullptr;
  void ApplyLookFromAsset();

 protected:
  void Awake() override {
    if (heroAsset) ApplyLookFromAsset();
  }
};

class PlayerPortraitVisual : public engine::Component {};
