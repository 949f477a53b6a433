// The backpack's deck bonuses: each hero earns bonuses by the size of its deck (the hero asset's
// list; a bonus holds from its card count on). Every change of a deck takes the chosen hero's
// bonuses off and puts back those the deck now holds, so recomputing never stacks them; a bonus
// that upgrades the ultimate swaps the hero's ultimate card for its upgraded form in the deck and
// the backpack while it holds. Beside them: the squad's deck slot bonuses and the stats panel,
// whose preview follows a card being dragged.

#include <algorithm>

#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/backpack.h"
#include "ui/map/backpack_stats.h"
#include "ui/map/menu_bar.h"
#include "ui/map/menu_bar_widgets.h"
#include "ui/widgets/gauntlet_slide.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::Text;
using Item = std::shared_ptr<ArtifactAsset>;
using Bonus = HeroAsset::StatBonus;

namespace {

const Color BONUS_GREY(202 / 255.0f, 202 / 255.0f, 202 / 255.0f, 1);
const Color BONUS_GREEN(0.58f, 0.82f, 0.23f, 1);
constexpr int BONUS_LABELS = 4;

std::vector<HeroVisual*> SquadHeroes() {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->heroes) return {};
  return local->heroes->List();
}

// The battle hero as its deck bonuses change it.
class HeroBonusTarget : public DeckBonusTarget {
 public:
  explicit HeroBonusTarget(HeroVisual& hero) : _hero(hero) {}
  HeroAsset* heroAsset() override { return _hero.heroAsset.get(); }
  int Health() const override { return _hero.Health(); }
  int MaxHealth() const override { return _hero.MaxHealth(); }
  void HealRefresh(int amount) override { _hero.SetHealth(_hero.Health() + amount); }
  void AddHealthPercent(float fraction) override {
    if (HeroStatus* s = _hero.Effects()) s->SetHealthPercent(s->HealthPercent() + fraction);
    KeepHealthInBounds();
  }
  void AddHealthFlat(int amount) override {
    if (HeroStatus* s = _hero.Effects()) s->HealthFlat += amount;
    KeepHealthInBounds();
  }
  void AddPowerPercent(ComboType school, float fraction) override {
    if (float* p = PowerPercent(school)) *p += fraction;
  }
  void AddPowerFlat(ComboType school, int amount) override {
    if (int* p = PowerFlat(school)) *p += amount;
  }
  void AddBaseArmor(int amount) override {
    if (HeroStatus* s = _hero.Effects()) s->BaseArmor += amount;
  }
  void AddBaseWard(int amount) override {
    if (HeroStatus* s = _hero.Effects()) s->BaseWard += amount;
  }
  void AddAgilityPercent(float fraction) override {
    if (HeroStatus* s = _hero.Effects()) s->SetAgilityPercent(s->AgilityPercent() + fraction);
  }
  void AddAgilityFlat(int amount) override {
    if (HeroStatus* s = _hero.Effects()) s->SetAgilityFlat(s->AgilityFlat() + amount);
  }
  void SetUseUltimatePlus(bool on) override {
    if (_hero.heroDeck) _hero.heroDeck->UseUltimatePlus = on;
  }
  void AddStartAbilityCards(int count) override { _hero.SetStartAbilityCards(_hero.StartAbilityCards() + count); }

 private:
  // A lowered maximum takes the health above it away.
  void KeepHealthInBounds() {
    if (_hero.Health() > _hero.MaxHealth()) _hero.SetHealth(_hero.MaxHealth());
  }
  float* PowerPercent(ComboType school) {
    HeroStatus* s = _hero.Effects();
    if (!s) return nullptr;
    switch (school) {
      case ComboType::Arcana: return &s->ArcanaPowerPercent;
      case ComboType::Elemental: return &s->ElementalPowerPercent;
      case ComboType::Light: return &s->LightPowerPercent;
      case ComboType::Nature: return &s->NaturePowerPercent;
      case ComboType::Void: return &s->VoidPowerPercent;
      default: return nullptr;
    }
  }
  int* PowerFlat(ComboType school) {
    HeroStatus* s = _hero.Effects();
    if (!s) return nullptr;
    switch (school) {
      case ComboType::Arcana: return &s->ArcanaPowerFlat;
      case ComboType::Elemental: return &s->ElementalPowerFlat;
      case ComboType::Light: return &s->LightPowerFlat;
      case ComboType::Nature: return &s->NaturePowerFlat;
      case ComboType::Void: return &s->VoidPowerFlat;
      default: return nullptr;
    }
  }
  HeroVisual& _hero;
};

// The asset's own part of a bonus (the ultimate's cost) with no battle hero to change.
class AssetOnlyTarget : public DeckBonusTarget {
 public:
  explicit AssetOnlyTarget(HeroAsset& asset) : _asset(asset) {}
  HeroAsset* heroAsset() override { return &_asset; }
  int Health() const override { return 0; }
  int MaxHealth() const override { return 0; }
  void HealRefresh(int) override {}
  void AddHealthPercent(float) override {}
  void AddHealthFlat(int) override {}
  void AddPowerPercent(ComboType, float) override {}
  void AddPowerFlat(ComboType, int) override {}
  void AddBaseArmor(int) override {}
  void AddBaseWard(int) override {}
  void AddAgilityPercent(float) override {}
  void AddAgilityFlat(int) override {}
  void SetUseUltimatePlus(bool) override {}
  void AddStartAbilityCards(int) override {}

 private:
  HeroAsset& _asset;
};

// A bonus's label: the ultimate's upgrade and the extra draw by name, every other stat as its
// value, "%" for a percent bonus, and the stat's name with blanks for underscores.
std::string BonusText(const Bonus& b) {
  using H = Bonus::HeroStat;
  if (b.Stat() == H::UltimatePlus) return Localizer::Get("UltimatePlus");
  if (b.Stat() == H::ExtraCardDraw) return engine::Format("+1 {0}", Localizer::Get("Redraw"));
  static const EnumInfo names{{"Health", "ArcanaPower", "Base_Armor", "Base_Ward", "Spirit", "Agility", "UltimatePlus",
                               "ExtraCardDraw", "ElementalPower", "LightPower", "NaturePower", "VoidPower",
                               "UltReduceCost"}};
  std::string stat = names.Name(static_cast<int>(b.Stat()));
  std::replace(stat.begin(), stat.end(), '_', ' ');
  return engine::Format("+{0}{1} {2}", b.Value(), b.Type() == Bonus::BoostType::Percent ? "%" : "", stat);
}

}  // namespace

// ---------------------------------------------------------------- building

void UIGauntletBackpack::BuildBonusPanels(engine::Transform* side) {
  constexpr float WIDTH = 420;
  _stats = UIGauntletBackpackStats::Create(side, 138, WIDTH);
  // The deck bonuses in two rows of two, with the orb after them while the ultimate is upgraded.
  GameObject* row = GameObject::Create("DeckBonuses", side);
  screen::Place(row, {0.5f, 0.5f}, {0, 102}, {WIDTH, 40});
  auto* hover = row->AddComponent<MenuBarHover>();
  engine::Ref<UIGauntletBackpack> self = this;
  hover->toggle = [self](bool on) {
    if (self) self->ToggleDeckBonusInfo(on);
  };
  row->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0));
  const float w = (WIDTH - 24) / 2;
  for (int i = 0; i < BONUS_LABELS; ++i) {
    const float x = -WIDTH / 2 + w * (static_cast<float>(i % 2) + 0.5f), y = i < 2 ? 10.0f : -10.0f;
    Text* label = screen::Label(row->transform(), "Bonus" + std::to_string(i + 1), 14, {x, y}, {w - 4, 20});
    label->raycastTarget = false;
    label->SetOverflow(engine::TextOverflow::Ellipsis);
    _deckBonusLbls.push_back(label);
  }
  engine::Image* orb = screen::Box(row->transform(), "UltimateOrb", {0.5f, 0.5f}, {WIDTH / 2 - 10, 0}, {18, 18},
                                   Color(1, 0.55f, 0.1f, 1));
  orb->raycastTarget = false;
  _deckBonusOrbIcon = orb->gameObject();
  _deckBonusOrbIcon->SetActive(false);
  engine::Image* info = screen::Box(row->transform(), "DeckBonusInfo", {0.5f, 0.5f}, {0, -48}, {WIDTH, 52},
                                    Color(0.05f, 0.06f, 0.09f, 0.96f));
  info->raycastTarget = false;
  Text* infoText = screen::Label(info->transform(), "Text", 14, {0, 0}, {WIDTH - 16, 44});
  infoText->SetText(Localizer::Get("Backpack_DeckBonus_Info"));
  infoText->raycastTarget = false;
  _deckBonusInfo = info->gameObject();
  _deckBonusInfo->SetActive(false);
  _slotBonuses = UIBackpackPassiveSlotBonuses::Create(side, -288, WIDTH);
}

UIGauntletBackpackStats* UIGauntletBackpack::Stats() const { return _stats.get(); }
UIBackpackPassiveSlotBonuses* UIGauntletBackpack::SlotBonuses() const { return _slotBonuses.get(); }

void UIGauntletBackpack::ToggleDeckBonusInfo(bool on) {
  if (_deckBonusInfo) _deckBonusInfo->SetActive(on);
}

void UIGauntletBackpack::ForgetEarlierBonuses(const std::shared_ptr<HeroAsset>& asset) {
  if (!asset) return;
  for (const std::weak_ptr<HeroAsset>& seen : _bonusAssets)
    if (seen.lock() == asset) return;
  _bonusAssets.push_back(asset);
  // The squad's heroes are new with each run scene, while their asset is the roster's: a bonus
  // it still marks applied was applied to a hero of an earlier scene. Its part on the asset (the
  // ultimate's cost) is taken back, so the new heroes start from nothing.
  AssetOnlyTarget target(*asset);
  for (Bonus& b : asset->DeckBonuses) b.Deactivate(&target);
}

// ---------------------------------------------------------------- deck bonuses

void UIGauntletBackpack::UpdateHeroDeckBonusStats() {
  // The ultimate swap below rebuilds the deck view, which would come back here.
  if (_updatingBonuses) return;
  _updatingBonuses = true;
  for (Text* label : _deckBonusLbls) {
    label->SetText("");
    label->SetColor(BONUS_GREY);
  }
  HeroVisual* hero = CurrentHero();
  if (hero && hero->heroAsset && _deckBonusOrbIcon) _deckBonusOrbIcon->SetActive(false);
  // Every squad hero's bonuses hold by its own deck, whichever hero the screen shows: each scene
  // makes new heroes, and a battle must not give the bonuses to the hero shown first only.
  std::vector<HeroVisual*> heroes = SquadHeroes();
  if (hero && std::find(heroes.begin(), heroes.end(), hero) == heroes.end()) heroes.push_back(hero);
  // Recomputing takes the bonuses off before putting them back, and a lowered maximum would cut
  // the health of a hero near it: a hero keeps its health, and one at full health stays full
  // when the bonuses raise its maximum (a run's heroes start full).
  struct Health {
    HeroVisual* hero;
    int value;
    bool full;
  };
  std::vector<Health> before;
  for (HeroVisual* h : heroes)
    if (h) before.push_back({h, h->Health(), h->Health() == h->MaxHealth()});
  for (HeroVisual* h : heroes)
    if (h && h->heroAsset) ApplyDeckBonuses(*h, h == hero);
  if (_slotBonuses) _slotBonuses->UpdateStats(SquadHeroes());
  for (const Health& b : before) {
    const int max = b.hero->MaxHealth();
    const int want = b.full ? max : std::min(b.value, max);
    if (b.hero->Health() != want) b.hero->SetHealth(want);
  }
  if (_stats) _stats->UpdateLabels(hero, false);
  if (GameManager_Gauntlet* run = Run())
    if (run->MenuBar())
      if (auto* bar = run->MenuBar()->GetComponent<UIGauntletMenuBar>()) bar->UpdateHeroMiniPortraits(false);
  _updatingBonuses = false;
}

void UIGauntletBackpack::ApplyDeckBonuses(HeroVisual& hero, bool shown) {
  ForgetEarlierBonuses(hero.heroAsset);
  HeroBonusTarget target(hero);
  const int size = static_cast<int>(DeckList(&hero).size());
  std::vector<Bonus>& bonuses = hero.heroAsset->DeckBonuses;
  for (size_t i = 0; i < bonuses.size(); ++i) {
    Bonus& b = bonuses[i];
    const bool ultimate = b.Stat() == Bonus::HeroStat::UltimatePlus;
    b.Deactivate(&target);
    Text* label = shown && i < _deckBonusLbls.size() ? _deckBonusLbls[i] : nullptr;
    if (label) label->SetText(BonusText(b));
    // A hero without a deck gets its labels and no bonus.
    if (!hero.heroDeck) continue;
    if (size >= b.CardSlot()) {
      b.Activate(&target);
      if (label) label->SetColor(BONUS_GREEN);
      if (ultimate) {
        if (shown && _deckBonusOrbIcon) _deckBonusOrbIcon->SetActive(true);
        UpdateUltimate(&hero, true);
      }
    } else if (ultimate) {
      UpdateUltimate(&hero, false);
    }
  }
}

void UIGauntletBackpack::UpdateUltimate(bool isPlus) { UpdateUltimate(CurrentHero(), isPlus); }

void UIGauntletBackpack::UpdateUltimate(HeroVisual* hero, bool isPlus) {
  HeroAsset* asset = hero ? hero->heroAsset.get() : nullptr;
  if (!asset) return;
  std::shared_ptr<CardAsset> u = asset->Ultimate(), plus = asset->UltimatePlus();
  if (!u || !plus || u->ID == plus->ID) return;
  const std::string& from = isPlus ? u->ID : plus->ID;
  const std::shared_ptr<CardAsset>& to = isPlus ? plus : u;
  if (UIBackpackArtifactHolder* tile = TileOf(from)) {
    // The copy this hero carries is the one swapped; one another hero carries stays as it is.
    Item item;
    if (hero->heroDeck)
      for (const Item& a : hero->heroDeck->Artifacts())
        if (a && a->ID == from && !item) item = a;
    if (!item) item = tile->Artifact();
    Item replacement = to->ToArtifact();
    if (item && replacement) {
      SwapItem(item, replacement);
      GameLog::Normal(std::string(isPlus ? "Upgraded" : "Downgraded") + " ultimate " + item->name + " to " +
                      replacement->name);
      _filterList.reset();
      if (_tab != Tab::Consumables) LoadBackpackArtifacts();
    }
  }
  // The tiles show the ultimate's cost as the bonuses leave it.
  for (const std::shared_ptr<CardAsset>& card : {u, plus})
    if (UIBackpackArtifactHolder* tile = TileOf(card->ID))
      if (UICard* view = tile->Card(); view && view->Card) {
        view->Card->UltimateCost = card->UltimateCost;
        view->RefreshAPCosts();
      }
}

void UIGauntletBackpack::SwapItem(const Item& item, const Item& replacement) {
  for (HeroVisual* h : SquadHeroes()) {
    HeroDeck* deck = h ? h->heroDeck : nullptr;
    if (!deck || !deck->ContainsArtifact(item)) continue;
    const std::vector<Item>& list = deck->Artifacts();
    const int index = static_cast<int>(std::find(list.begin(), list.end(), item) - list.begin());
    HeroArtifacts* active = h->GetComponent<HeroArtifacts>();
    if (active) active->Deactivate(item);
    deck->RemoveArtifact(item);
    deck->AddArtifact(replacement, index);
    if (active) active->Activate(replacement);
  }
  if (GameManager_Gauntlet* run = Run()) {
    auto it = std::find(run->BackpackArtifacts.begin(), run->BackpackArtifacts.end(), item);
    if (it != run->BackpackArtifacts.end()) *it = replacement;
    else run->BackpackArtifacts.push_back(replacement);
  }
  auto it = _holders.find(item->ID);
  if (it != _holders.end())
    if (UIBackpackArtifactHolder* tile = it->second.get()) {
      tile->Remove(item);
      if (tile->count() <= 0) {
        engine::Destroy(tile->gameObject());
        _holders.erase(it);
      }
    }
}

// ---------------------------------------------------------------- the drag preview

void UIGauntletBackpack::OnArtifactStartDrag(void* sender, EventArtifactStartDrag& e) {
  if (!_stats || !e.Artifact) return;
  // A card or a tile dragged is on its way into a deck; anything else (a deck row) out of one.
  bool adding = true;
  for (const engine::Ref<UIGauntletSlide>& row : _deckRows)
    if (row && sender == static_cast<void*>(row.get())) adding = false;
  _stats->TempStats(CurrentHero(), *e.Artifact, adding);
}

void UIGauntletBackpack::OnArtifactEndDrag(void*, EventArtifactEndDrag&) {
  if (_stats) _stats->UpdateLabels(CurrentHero(), false);
}
