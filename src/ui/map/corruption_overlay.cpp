#include "ui/map/corruption_overlay.h"

#include <string>

#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/graphic.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/save_game.h"
#include "ui/popups/popup_queue.h"

namespace {

engine::Ref<UIGauntletCorruptionOverlay> s_instance;

// The tint as authored: a dark violet that is not there until the first shards fall.
const engine::Color kAuthoredTint(0.2f, 0.03f, 0.17f, 0.0f);

}  // namespace

UIGauntletCorruptionOverlay* UIGauntletCorruptionOverlay::Instance() { return s_instance.get(); }

UIGauntletCorruptionOverlay* UIGauntletCorruptionOverlay::Build(engine::GameObject* owner, engine::Transform* layer) {
  auto* overlay = owner->AddComponent<UIGauntletCorruptionOverlay>();
  engine::Image* tint = screen::Box(layer, "CorruptionOverlay", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, kAuthoredTint);
  tint->raycastTarget = false;
  overlay->_corruptionOverlayImg = tint;
  return overlay;
}

void UIGauntletCorruptionOverlay::Start() {
  s_instance = this;
  if (engine::Image* img = _corruptionOverlayImg.get()) _imgColor = img->color();
  if (!Settings::LoadSavedGame) return;
  // A continued run resumes its schedule; the tint is not restored from the flags. A milestone
  // revealed in this scene already (the first shards of a run saved before they fell) stays.
  if (auto save = SaveGame::Get(Settings::CurrentSaveSlot)) {
    const SaveEntry& e = save->Entry();
    _easyActivated = _easyActivated || e.EasyShardsSpawned;
    _normalActivated = _normalActivated || e.NormalShardsSpawned;
    _hardActivated = _hardActivated || e.HardShardsSpawned;
    _bossActivated = _bossActivated || e.BossShardsSpawned;
    _cataclysmActivated = _cataclysmActivated || e.CataclysmShardsSpawned;
  }
}

void UIGauntletCorruptionOverlay::OnEnable() {
  if (_subscribed) return;
  EventRevealNextShards::Subcribe(this, &UIGauntletCorruptionOverlay::OnRevealNextShards);
  _subscribed = true;
}

void UIGauntletCorruptionOverlay::OnDisable() {
  if (!_subscribed) return;
  EventRevealNextShards::Unsubcribe(this, &UIGauntletCorruptionOverlay::OnRevealNextShards);
  _subscribed = false;
}

void UIGauntletCorruptionOverlay::OnDestroy() {
  OnDisable();
  if (s_instance.get() == this) s_instance = nullptr;
}

void UIGauntletCorruptionOverlay::OnRevealNextShards(void*, EventRevealNextShards&) { RevelNextShard(); }

bool UIGauntletCorruptionOverlay::EasyFallWaiting() const {
  const UIShardsFallingPopup* show = _easyFall.get();
  return _easyActivated && show && !show->Begun();
}

void UIGauntletCorruptionOverlay::RevelNextShard() {
  if (Settings::GameMode == GameModeID::Arena) return;
  auto everyProvince = [this](Milestone m) {
    GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
    UIGauntletWorldMap* world = run ? run->WorldMapController() : nullptr;
    if (!world) {
      GameLog::Warning("Shard fall: no world map for the " + std::string(m == Milestone::Boss ? "boss" : "cataclysm") +
                       " shards; the milestone stays open");
      return;
    }
    for (UIGauntletProvince* p : world->AllProvinces()) RevealShards(m, p->Map());
  };
  if (!_easyActivated) RevealShards(Milestone::Easy, ::Province::None);
  else if (!_normalActivated) RevealShards(Milestone::Normal, ::Province::None);
  else if (!_hardActivated) RevealShards(Milestone::Hard, ::Province::None);
  else if (!_bossActivated) everyProvince(Milestone::Boss);
  else if (!_cataclysmActivated) everyProvince(Milestone::Cataclysm);
}

void UIGauntletCorruptionOverlay::RevealShards(Milestone difficulty, ::Province province) {
  UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance();
  BasePopup* queued = pm ? pm->Queue(GauntletNodeType::ShardFalling, nullptr, nullptr) : nullptr;
  if (!pm) GameLog::Warning("Shard fall: no popup queue; the shards-falling show is not shown");
  auto* show = dynamic_cast<UIShardsFallingPopup*>(queued);
  if (static_cast<int>(difficulty) > static_cast<int>(Milestone::Boss)) return;
  switch (difficulty) {
    case Milestone::VeryEasy:
    case Milestone::Easy:
      SetAlpha(0.2f);
      _easyActivated = true;
      _easyFall = show;
      if (show) show->InitShardFall(Milestone::Easy, province);
      break;
    case Milestone::Normal:
      SetAlpha(0.4f);
      _normalActivated = true;
      if (show) show->InitShardUpgrade(Milestone::Normal);
      break;
    case Milestone::Hard:
      SetAlpha(0.7f);
      _hardActivated = true;
      if (show) show->InitShardUpgrade(Milestone::Hard);
      break;
    case Milestone::Cataclysm:
      SetAlpha(1.0f);
      _cataclysmActivated = true;
      break;
    case Milestone::Boss:
      SetAlpha(1.0f);
      _bossActivated = true;
      if (show) show->InitShardFall(Milestone::Boss, province);
      break;
  }
}

void UIGauntletCorruptionOverlay::SetAlpha(float alpha) {
  engine::Color c = _imgColor;
  c.a = alpha;
  if (engine::Image* img = _corruptionOverlayImg.get()) img->SetColor(c);
}
