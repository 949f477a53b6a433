#pragma once
// The minion board with the board views on it: summons made from the summon template under
// their slot (as the player area makes them), the icon holders on both heroes, the live
// presentation registry, and the run's screens answered by a recorder that keeps every status
// label and preview card call in `shown`.
//
// The two sides are real Player components here (the summon view reads its side's IsRemote).

#include <memory>
#include <string>
#include <vector>

#include "battle/minion_support.h"
#include "battle/player.h"
#include "board/card_view_links.h"
#include "board/cast_delay.h"
#include "board/hover_preview.h"
#include "board/one_card_manager.h"
#include "board/one_summon_manager.h"
#include "board/status_icon.h"
#include "board/status_icon_links.h"
#include "board/status_icon_placement.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/presentation/global_settings.h"
#include "support/run_screens_recorder.h"

namespace icons_test {

// A status class that puts up its icon when it launches, as the status classes do.
template <EffectID I, EffectTypeID T, StatusType S>
struct IconStatus : BaseStatusEffect {
  static inline bool hideNumber = false;
  EffectID Effect() const override { return I; }
  EffectTypeID EffectType() const override { return T; }
  void Launch() override {
    ApplyStatusIcon(S, hideNumber);
    BaseStatusEffect::Launch();
  }
};

class SummonViewTest : public minion_test::MinionBoardTest {
 protected:
  void SetUp() override {
    MinionBoardTest::SetUp();
    // Real sides in place of the stand-in addresses.
    local = engine::GameObject::Create("LocalSide")->AddComponent<Player>();
    enemy = engine::GameObject::Create("EnemySide")->AddComponent<Player>();
    enemy->IsRemote = true;
    knight->SetOwner(local);
    ogre->SetOwner(enemy);
    for (HeroVisual* hero : {knight, ogre}) {
      engine::GameObject::Create(status_icons::HERO_HOLDER_NAME, hero->gameObject()->transform());
      engine::GameObject::Create(status_icons::HERO_COMBO_HOLDER_NAME, hero->gameObject()->transform());
    }
    screens = test_support::RunScreensRecorder::Install();
  }

  // A summon made from the template under the side's summon slot of the lane, read from its
  // card and loaded, as the player area does it.
  OneSummonManager* SummonView(std::shared_ptr<CardAsset> card, Player* side, int lane, int id) {
    BoardSlot* slot = (side == local ? localSlots : enemySlots)[3 + lane];
    engine::GameObject* go = engine::Instantiate(OneSummonManager::TemplateName(), slot->gameObject()->transform());
    go->tag = side == enemy ? "TopSummon" : "BottomSummon";
    auto* minion = go->GetComponent<Minion>();
    auto* view = go->GetComponent<OneSummonManager>();
    minion->SetOwner(side);
    minion->SetID(id);
    view->cardAsset = card;
    view->ReadSummonFromAsset(side, nullptr);
    minion->SummonCard = card;
    minion->HeroOwner = side == local ? knight : ogre;
    slot->SetItem(go);
    auto logic = CardLogic::Create(card, side, minion->HeroOwner, id + 1);
    minion->Load(logic.get());
    return view;
  }

  // The live icons under a holder.
  static std::vector<StatusIcon*> IconsUnder(engine::GameObject* holder) {
    std::vector<StatusIcon*> out;
    if (!holder) return out;
    for (StatusIcon* icon : holder->GetComponentsInChildren<StatusIcon>(true))
      if (!icon->gameObject()->destroying()) out.push_back(icon);
    return out;
  }
  static std::vector<StatusIcon*> IconsOn(ICharacter* bearer) { return IconsUnder(status_icons::HolderOf(bearer)); }

  static bool LabelShown(const StatusIcon* icon) { return icon->percentageText && icon->percentageText->enabled(); }

  // A picture of the presentation registry (its placeholder where the content has none), a status
  // type's icon and description there.
  static std::string RegistrySprite(const std::string& field) { return GlobalSettings::Instance()->Sprite(field); }
  static std::string RegistryIcon(StatusType st) { return GlobalSettings::Instance()->GetIcon(st); }
  static std::string RegistryDescription(StatusType st) {
    return GlobalSettings::Instance()->GetStatusIconDescription(st);
  }

  std::shared_ptr<test_support::RunScreensRecorder> screens;
};

}  // namespace icons_test
