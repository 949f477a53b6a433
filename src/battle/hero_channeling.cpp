#include "battle/hero_channeling.h"

std::function<BoardSlot*(BoardTargetLocation*, Player*, CardLogic*)> HeroChannelingLinks::GetTarget;
std::function<BoardSlot*(HeroVisual*)> HeroChannelingLinks::CurrentSlot;
std::function<engine::GameObject*(CardLogic*, BoardSlot*, BoardSlot*, HeroVisual*)>
    HeroChannelingLinks::CreateSpellEffect;
std::function<void(engine::GameObject*, BoardSlot*, BoardSlot*)> HeroChannelingLinks::ActivateSpellEffect;
std::function<engine::GameObject*(HeroVisual*)> HeroChannelingLinks::CreateChannelFX;
std::function<FXLoopControls*(engine::GameObject*)> HeroChannelingLinks::LoopControlsOf;
std::function<void(HeroVisual*)> HeroChannelingLinks::RestorePortrait;

void HeroChannelingLinks::Reset() {
  GetTarget = nullptr;
  CurrentSlot = nullptr;
  CreateSpellEffect = nullptr;
  ActivateSpellEffect = nullptr;
  CreateChannelFX = nullptr;
  LoopControlsOf = nullptr;
  RestorePortrait = nullptr;
}

HeroChanneling::~HeroChanneling() = default;
void HeroChanneling::StartChannel(BoardSlot*, CardLogic*) {}
void HeroChanneling::StopChannel() {}
void HeroChanneling::Awake() {}
void HeroChanneling::Start() {}
void HeroChanneling::OnDestroy() {}
