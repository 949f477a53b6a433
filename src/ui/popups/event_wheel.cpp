/*
 * Deals outcomes onto a ring of slots, draws one slot and turns its outcome into an effect on the
 * run. SetAndSpin starts a turn and marks the result as pending; the corruption wheel then runs
 * Spin and waits for its close button, while the other kinds go straight into OnClick_Continue.
 * Both ways end in ActivateResult, which clears the pending mark before anything is applied. The
 * result comes from the drawn slot number, never from where the arrow rests. The panel has to be
 * enabled before a turn, because OnEnable fetches the run and works out the degrees per slot.
 */
#include "ui/popups/event_wheel.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>

#include "battle/battle_context.h"
#include "board/hero_visual.h"
#include "board/modifier_school_wheel_icons.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/battle_modifier_bar.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/event_popup.h"
#include "ui/popups/popup_queue.h"

using engine::Color;
using engine::Vector2;
using W = WheelItem;

namespace {

using Side = GameManager_Gauntlet::AmbushedSide;

// The ring's slots: their size and how far their centres stand from the arrow's pivot.
constexpr Vector2 SLOT{92, 92};
constexpr float RING_RADIUS = 150;

// A slot's tint by outcome: harm red, help green, a plain outcome grey.
Color FaceColor(WheelItem item) {
  // The names tell who strikes: AmbushEnemy is red because the enemy does the ambushing,
  // AmbushPlayer green because the squad does. The passives and the armour bonus are blue; Nothing
  // and NormalBattle end up grey.
  switch (item) {
    case W::Fail:
    case W::AmbushEnemy:
    case W::Corruption:
    case W::Attacked:
    case W::DamageEnemy: return Color(0.55f, 0.09f, 0.12f, 1);
    case W::Success:
    case W::AmbushPlayer:
    case W::CorruptionSafe:
    case W::Safe:
    case W::BonusHeal:
    case W::Heart: return Color(0.12f, 0.42f, 0.2f, 1);
    case W::PassiveAssassin:
    case W::PassiveMarksman:
    case W::PassiveMage:
    case W::PassiveMercenary:
    case W::PassiveSupport:
    case W::PassiveTank:
    case W::BonusArmor: return Color(0.12f, 0.3f, 0.5f, 1);
    default: return Color(0.3f, 0.3f, 0.33f, 1);
  }
}

// Indexed by the integer value of WheelItem, so the order has to follow that enum: an entry out of
// place would give a slot another outcome's name and localization key.
const char* const ITEM_NAMES[] = {
    "Nothing",     "Success",          "Fail",           "AmbushPlayer",    "AmbushEnemy",
    "Corruption",  "CorruptionSafe",   "Heart",          "BonusHeal",       "BonusArmor",
    "Safe",        "DamageEnemy",      "NormalBattle",   "PassiveAssassin", "PassiveMarksman",
    "PassiveMage", "PassiveMercenary", "PassiveSupport", "PassiveTank",     "Attacked"};

// The outcome's name as the log writes it ("" past the known outcomes).
std::string ItemName(WheelItem item) {
  const int i = static_cast<int>(item);
  // A value outside the table is written as its number, so 25 gives "25" and SlotName would look
  // up "WheelItem_25". The lower bound matters as well, since a negative value would index before
  // the array.
  return i >= 0 && i < static_cast<int>(std::size(ITEM_NAMES)) ? ITEM_NAMES[i] : std::to_string(i);
}

// The name a slot shows under its icon.
std::string SlotName(WheelItem item) { return Localizer::Get("WheelItem_" + ItemName(item)); }

std::shared_ptr<HeroAsset> AssetOf(HeroVisual* hero) { return hero ? hero->heroAsset : nullptr; }

// The outcome of a class's passive, Nothing for a class without one on the wheel.
WheelItem PassiveOf(HeroClass c) {
  switch (c) {
    case HeroClass::Tank: return W::PassiveTank;
    case HeroClass::Mage: return W::PassiveMage;
    case HeroClass::Assassin: return W::PassiveAssassin;
    case HeroClass::Support: return W::PassiveSupport;
    case HeroClass::Marksman: return W::PassiveMarksman;
    default: return W::Nothing;
  }
}

}  // namespace

// ---------------------------------------------------------------- a slot

void UI_RandomWheel_Item::SetItem(WheelItem item) {
  _item = item;
  if (_wheelIcon) {
    _wheelIcon->SetWheelIcon(item, 0);
    _wheelIcon->SetDescriptionText(item, "");
    _wheelIcon->ToggleSubtext(false);
  }
  if (_face) _face->SetColor(FaceColor(item));
  if (_name) _name->SetText(SlotName(item));
}

void UI_RandomWheel_Item::SetAsWinningPrize() {
  if (_wheelIcon) _wheelIcon->SetAsWinningPrize();
  transform()->SetLocalScale(
      {UI_RandomWheel::WINNER_SCALE, UI_RandomWheel::WINNER_SCALE, UI_RandomWheel::WINNER_SCALE});
}

// ---------------------------------------------------------------- the wheel

UI_RandomWheel* UI_RandomWheel::Build(engine::Transform* parent, const std::string& name, Vector2 size,
                                      const std::vector<WheelItem>& slots) {
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, size);
  root->AddComponent<engine::Image>()->SetColor(Color(0.05f, 0.05f, 0.08f, 1));
  // Hidden before the component is added, so that OnEnable does not run yet. It divides the circle
  // by the number of slots and hands each slot its wheel, which needs Prize to be filled by the
  // loop below.
  root->SetActive(false);
  auto* wheel = root->AddComponent<UI_RandomWheel>();
  engine::Transform* t = root->transform();
  const float top = size.y / 2;
  wheel->WheelTypeText = screen::Label(t, "WheelType", 28, {0, top - 34}, {size.x - 60, 42});
  wheel->WheelTypeText->SetFont(engine::text::kSerifFont);

  // The ring: slot k stands k slots clockwise from the top, where the arrow points at a rotation
  // of -k slots about z.
  const Vector2 centre{0, 40};
  const float step = slots.empty() ? 0.0f : 360.0f / static_cast<float>(slots.size());
  for (size_t k = 0; k < slots.size(); ++k) {
    // Sine for x and cosine for y put angle 0 at the top and let it grow clockwise. With eight
    // slots the step is 45 degrees, so slot 2 is at 90 degrees and stands at (150, 40), right of
    // the centre.
    const float a = static_cast<float>(k) * step * engine::Mathf::Deg2Rad;
    engine::Image* face = screen::Box(t, "Slot" + std::to_string(k + 1), {0.5f, 0.5f},
                                      {centre.x + RING_RADIUS * std::sin(a), centre.y + RING_RADIUS * std::cos(a)},
                                      SLOT, FaceColor(slots[k]));
    face->raycastTarget = false;
    engine::Transform* ft = face->transform();
    auto* item = face->gameObject()->AddComponent<UI_RandomWheel_Item>();
    item->_face = face;
    auto* icon = face->gameObject()->AddComponent<WheelIconVisual>();
    icon->_wheelIcon = screen::Box(ft, "Icon", {0.5f, 0.5f}, {0, 12}, {48, 48}, Color(1, 1, 1, 1));
    icon->_wheelIcon->SetPreserveAspect(true);
    icon->_wheelIcon->raycastTarget = false;
    icon->_wheelText = screen::Label(ft, "Caption", 12, {0, -46}, {SLOT.x, 18});
    item->_wheelIcon = icon;
    item->_name = screen::Label(ft, "Name", 16, {0, -28}, {SLOT.x - 6, 30});
    item->SetItem(slots[k]);
    wheel->Prize.emplace_back(item);
  }
  // The arrow is an empty object of size 0 at the ring's centre, so turning it swings the needle
  // around that point while the hub stays in the middle.
  wheel->_arrow = engine::GameObject::Create("Arrow", t);
  screen::Place(wheel->_arrow, {0.5f, 0.5f}, centre, {0, 0});
  screen::Box(wheel->_arrow->transform(), "Needle", {0.5f, 0.5f}, {0, (RING_RADIUS - SLOT.y / 2) / 2},
              {12, RING_RADIUS - SLOT.y / 2 - 6}, Color(0.95f, 0.8f, 0.3f, 1))
      ->raycastTarget = false;
  screen::Box(wheel->_arrow->transform(), "Hub", {0.5f, 0.5f}, {0, 0}, {30, 30}, Color(0.95f, 0.8f, 0.3f, 1))
      ->raycastTarget = false;
  // Two easings: a long glide to a stop and a quicker one that settles late.
  wheel->AnimationCurves = {engine::AnimationCurve({{0, 0, 0, 2.2f}, {1, 1, 0, 0}}),
                            engine::AnimationCurve({{0, 0, 0, 1.4f}, {0.6f, 0.85f, 0.8f, 0.8f}, {1, 1, 0, 0}})};

  wheel->RewardText = screen::Label(t, "RewardText", 22, {0, -top + 120}, {size.x - 60, 32});
  engine::Text** classes[3] = {&wheel->_heroAClass, &wheel->_heroBClass, &wheel->_heroCClass};
  WheelIconVisual** passives[3] = {&wheel->_heroAPassive, &wheel->_heroBPassive, &wheel->_heroCPassive};
  for (int i = 0; i < 3; ++i) {
    const float x = static_cast<float>(i - 1) * 200;
    engine::Image* badge =
        screen::Box(t, "Hero" + std::to_string(i + 1), {0.5f, 0.5f}, {x, -top + 80}, {180, 34}, Color(1, 1, 1, 0.06f));
    badge->raycastTarget = false;
    *classes[i] = screen::Label(badge->transform(), "Class", 16, {18, 0}, {140, 30});
    auto* passive = badge->gameObject()->AddComponent<WheelIconVisual>();
    passive->_wheelIcon =
        screen::Box(badge->transform(), "Passive", {0.5f, 0.5f}, {-70, 0}, {28, 28}, Color(1, 1, 1, 1));
    passive->_wheelIcon->SetPreserveAspect(true);
    passive->_wheelIcon->raycastTarget = false;
    *passives[i] = passive;
  }
  engine::Ref<UI_RandomWheel> self = wheel;
  wheel->_closeButton = screen::TextButton(t, "CloseButton", {0.5f, 0.5f}, {0, -top + 34}, {200, 44},
                                           Localizer::Get("Wheel_Continue"), 18);
  wheel->_closeButton->onClick.AddListener([self] {
    if (self && self->_closeButton->interactable) self->OnClick_Continue();
  });
  return wheel;
}

void UI_RandomWheel::OnEnable() {
  _gm = GameManager_Gauntlet::Instance;
  _spinning = false;
  // Whole degrees per slot: seven slots give 51.
  _anglePerItem = Prize.empty() ? 0.0f : static_cast<float>(360 / static_cast<int>(Prize.size()));
  for (const auto& slot : Prize)
    if (slot) slot->Wheel = this;
  // The button stays off until Spin has ended and there is a result to confirm; the kinds that do
  // not spin are settled without it.
  ToggleCloseButton(false);
}

float UI_RandomWheel::ArrowAngle() const {
  return _arrow ? _arrow->transform()->localRotation().eulerAngles().z : 0.0f;
}

WheelItem UI_RandomWheel::Result() const {
  if (_itemNumber < 0 || _itemNumber >= static_cast<int>(Prize.size()) || !Prize[static_cast<size_t>(_itemNumber)])
    return W::Nothing;
  return Prize[static_cast<size_t>(_itemNumber)]->Item();
}

void UI_RandomWheel::ToggleCloseButton(bool on) {
  if (_closeButton) _closeButton->interactable = on;
}

void UI_RandomWheel::SetAndSpin(WheelType wheelType, WheelItem guaranteedReward) {
  // A turn started during a spin would change _itemNumber while the arrow is still heading for the
  // old slot, and the prize would no longer match it.
  if (_spinning) return;
  if (RewardText) RewardText->SetText("");
  const char* title = nullptr;
  switch (wheelType) {
    case WheelType::SucceedFail: title = "Pass / Fail Wheel"; break;
    case WheelType::Ambush: title = "Battle Wheel"; break;
    case WheelType::Corruption: title = "Corruption Wheel"; break;
    case WheelType::Camp: title = "Camping Wheel"; break;
  }
  if (title) {
    try {
      SetItems(wheelType);
    } catch (const std::exception& e) {
      // The deal needs two slots at least; the wheel is not set up.
      GameLog::Error(std::string("Event wheel: the ") + title + " could not be dealt: " + e.what());
      return;
    }
    if (WheelTypeText) WheelTypeText->SetText(title);
  }
  ShowHeroes();
  for (const auto& slot : Prize)
    if (slot) slot->transform()->SetLocalScale({_resetScaleIcon, _resetScaleIcon, _resetScaleIcon});
  // The upper bound of an integer range is left out, so this gives 2. The draw keeps its place in
  // the fixed order all the same: taking it out could shift the later draws of a seeded run.
  _totalRevolutions = engine::Random::Range(2, 3);
  if (guaranteedReward == W::Nothing) {
    _itemNumber = engine::Random::Range(0, static_cast<int>(Prize.size()));
  } else {
    std::vector<int> holding;
    for (size_t k = 0; k < Prize.size(); ++k)
      if (Prize[k] && Prize[k]->Item() == guaranteedReward) holding.push_back(static_cast<int>(k));
    // A guarantee no slot holds keeps the last result slot.
    if (!holding.empty())
      _itemNumber = holding[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(holding.size())))];
  }
  // Lets the arrow rest off the middle of its slot by up to 14 degrees either way. The amount has
  // to stay under half a slot, 22.5 degrees with eight slots, or the arrow could point at a
  // neighbour of the slot that pays out.
  const float offset = engine::Random::Range(-_randomOffsetAmt, _randomOffsetAmt);
  // Has to be set before OnClick_Continue below, which returns at once when no result is pending.
  _resultPending = true;
  if (_wheelType != WheelType::Corruption) {
    OnClick_Continue();
    return;
  }
  // Time is counted in units, 20 for each turn, and _rotationSpeed uses up 20 of them a second: 2
  // turns are 40 units, or 2 seconds. With eight slots, slot 3 and an offset of 5, the angle is
  // 720 + 135 + 5 = 860 degrees.
  const float revolutions = static_cast<float>(_totalRevolutions);
  StartCoroutine(Spin(revolutions * 20, revolutions * 360 + _anglePerItem * static_cast<float>(_itemNumber) + offset));
}

void UI_RandomWheel::ShowHeroes() {
  engine::Text* classes[3] = {_heroAClass, _heroBClass, _heroCClass};
  WheelIconVisual* passives[3] = {_heroAPassive, _heroBPassive, _heroCPassive};
  const std::vector<HeroVisual*> heroes = BattleContext::LocalHeroes();
  // Badges follow the squad's order and stop at three. A missing hero or one without an asset
  // leaves its badge as it was, and a class without a passive leaves the icon; nothing is cleared
  // here.
  for (size_t i = 0; i < 3 && i < heroes.size(); ++i) {
    const std::shared_ptr<HeroAsset> asset = AssetOf(heroes[i]);
    if (!asset) continue;
    if (classes[i]) classes[i]->SetText(EnumExtensions::Localize(asset->Class));
    const WheelItem passive = PassiveOf(asset->Class);
    if (passives[i] && passive != W::Nothing) passives[i]->SetWheelIcon(passive, 1);
  }
}

void UI_RandomWheel::DealSlots(const std::vector<WheelItem>& outcomes) {
  // Each slot once, in a random order: the first drawn get the first outcomes.
  RandomNoRepeat order(0, static_cast<int>(Prize.size()));
  // The list must hold one outcome per slot, which SetItems ensures by filling it up to the size
  // of Prize. The outcome at place i goes to the slot drawn at step i, so the counts are kept and
  // only the places change.
  for (size_t i = 0; i < Prize.size(); ++i) {
    const int k = order.Next();
    if (Prize[static_cast<size_t>(k)]) Prize[static_cast<size_t>(k)]->SetItem(outcomes[i]);
  }
}

void UI_RandomWheel::SetItems(WheelType type) {
  _wheelType = type;
  const size_t n = Prize.size();
  std::vector<WheelItem> outcomes;
  // Stops once the list is as long as the ring, so the outcomes dealt last are the ones cut short
  // when the counts add up to too much. A count of 0 or less adds nothing.
  auto deal = [&](WheelItem item, int count) {
    for (int i = 0; i < count && outcomes.size() < n; ++i) outcomes.push_back(item);
  };
  auto rest = [&](WheelItem item) { outcomes.resize(n, item); };
  switch (type) {
    case WheelType::SucceedFail:
      // Chance_Pass is a number of slots and not a percentage: 5 on a ring of eight gives 5
      // Success and 3 Fail, and 8 or more leaves no Fail.
      deal(W::Success, Chance_Pass);
      rest(W::Fail);
      // The chance is spent: a wheel dealt again without a new one is all Fail.
      Chance_Pass = 0;
      break;
    case WheelType::Ambush: {
      const bool day = _gm && _gm->IsDay;
      // At night, or without a run, both sides start with 2 slots, by day with 1; the bonuses are
      // added and the sum is kept from going below 0. By day with no bonuses, a Tank and two Mages
      // on a ring of eight give 1 AmbushPlayer, 1 AmbushEnemy, 2 PassiveMage, 1 PassiveTank and 3
      // NormalBattle.
      const int sneak = std::max(0, (_gm ? _gm->_bonusSneakAttackChance : 0) + (day ? 1 : 2));
      const int ambush = std::max(0, (_gm ? _gm->_bonusAmbushChance : 0) + (day ? 1 : 2));
      deal(W::AmbushPlayer, sneak);
      deal(W::AmbushEnemy, ambush);
      const std::vector<HeroVisual*> heroes = BattleContext::LocalHeroes();
      for (HeroClass c :
           {HeroClass::Assassin, HeroClass::Mage, HeroClass::Marksman, HeroClass::Support, HeroClass::Tank}) {
        int count = 0;
        for (HeroVisual* h : heroes)
          if (std::shared_ptr<HeroAsset> a = AssetOf(h); a && a->Class == c) ++count;
        deal(PassiveOf(c), count);
      }
      rest(W::NormalBattle);
      // The bonuses count for one battle wheel; left standing they would weigh on later deals as
      // well.
      if (_gm) _gm->_bonusAmbushChance = _gm->_bonusSneakAttackChance = 0;
      break;
    }
    case WheelType::Camp:
      deal(W::Attacked, Chance_Ambush_Camp);
      rest(W::Safe);
      break;
    case WheelType::Corruption: return;  // the slots keep their own outcomes
  }
  DealSlots(outcomes);
}

engine::Routine UI_RandomWheel::Spin(float time, float targetAngle) {
  engine::Ref<UI_RandomWheel> self = this;
  _spinning = true;
  float timer = 0;
  engine::Transform* arrow = _arrow ? _arrow->transform() : nullptr;
  const float z0 = arrow ? arrow->localRotation().eulerAngles().z : 0.0f;
  // The curve scales the way from the starting angle z0 to -targetAngle, so z0 is taken off here
  // and added back in the loop. With z0 at 225 and a target of 765, end is -990, and at a curve
  // value of 1 the arrow stands at -990 + 225 = -765. The minus sign turns it clockwise.
  const float end = -z0 - targetAngle;
  const engine::AnimationCurve curve =
      AnimationCurves.empty()
          ? engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}})
          : AnimationCurves[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(AnimationCurves.size())))];
  while (timer < time) {
    if (arrow) arrow->SetLocalRotation(engine::Quaternion::Euler(0, 0, end * curve.Evaluate(timer / time) + z0));
    timer += engine::Time::deltaTime() * _rotationSpeed;
    co_await engine::NextFrame{};
    // The wheel can be destroyed while the routine waits, so this is checked before a member is
    // read again.
    if (!self) co_return;
  }
  // The last pass of the loop runs with timer still below time, so the arrow can be a little short
  // of its goal; this puts it exactly on the drawn angle.
  if (arrow) arrow->SetLocalRotation(engine::Quaternion::Euler(0, 0, -targetAngle));
  // Cleared before the button comes on, since OnClick_Continue refuses to act while a spin runs.
  _spinning = false;
  const WheelItem result = Result();
  if (_itemNumber >= 0 && _itemNumber < static_cast<int>(Prize.size()) && Prize[static_cast<size_t>(_itemNumber)])
    Prize[static_cast<size_t>(_itemNumber)]->SetAsWinningPrize();
  if (RewardText) {
    const std::string line = ResultText(result, _gm && _gm->IsDay);
    if (!line.empty()) RewardText->SetText(line);
  }
  GameLog::Normal("Prize: " + ItemName(result));
  ToggleCloseButton(true);
}

std::string UI_RandomWheel::ResultText(WheelItem item, bool day) {
  switch (item) {
    case W::Nothing: return "Nothing!";
    case W::Success: return "Success!";
    case W::Fail: return "Fail!";
    case W::AmbushPlayer: return "Sneak Attack!";
    case W::AmbushEnemy: return "Ambushed!";
    case W::Corruption: return "Corrupted! -" + std::to_string(CORRUPTED_LOST_HEALTH) + " Health!";
    case W::CorruptionSafe: return "Safe from Corruption!";
    case W::Heart:
      return std::string(day ? "(Daytime) +" : "(Nighttime) +") +
             std::to_string(day ? CAMP_HEAL_DAYTIME : CAMP_HEAL_NIGHTTIME) + " Health!";
    case W::Safe: return "Safe!";
    case W::NormalBattle: return "Normal Battle!";
    case W::PassiveAssassin: return "Assassin Passive!";
    case W::PassiveMarksman: return "Marksman Passive!";
    case W::PassiveMage: return "Mage Passive!";
    case W::PassiveSupport: return "Support Passive!";
    case W::PassiveTank: return "Tank Passive!";
    case W::Attacked: return "Attacked!";
    default: return "";
  }
}

void UI_RandomWheel::OnClick_Continue() {
  // A result is applied once per turn and only once the arrow has stopped.
  if (_spinning || !_resultPending) return;
  ActivateResult();
  ToggleCloseButton(false);
  switch (_wheelType) {
    case WheelType::SucceedFail:
    case WheelType::Camp: gameObject()->SetActive(false); break;
    case WheelType::Ambush: StartCoroutine(DelayedClose()); break;
    case WheelType::Corruption: break;
  }
}

void UI_RandomWheel::StraightToBattle() {
  if (_spinning || !_resultPending) return;
  ActivateResult();
  ToggleCloseButton(false);
  // Closes whatever the kind of wheel, without the second that DelayedClose waits.
  if (UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance()) pm->CloseCurrent(true);
}

engine::Routine UI_RandomWheel::DelayedClose() {
  engine::Ref<UI_RandomWheel> self = this;
  co_await engine::Seconds{BATTLE_CLOSE_SECS};
  if (!self) co_return;
  if (UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance()) pm->CloseCurrent(true);
}

void UI_RandomWheel::ActivateResult() {
  if (!_resultPending) return;
  // Cleared before the effects run: if starting a battle or showing a story outcome leads back
  // into this wheel, a second call finds nothing to apply.
  _resultPending = false;
  ++_resultsApplied;
  const WheelItem result = Result();
  GameManager_Gauntlet* run = _gm ? _gm.get() : GameManager_Gauntlet::Instance.get();
  if (_wheelType == WheelType::Ambush) {
    struct Row {
      WheelItem item;
      Side side;
      std::optional<BattleModifier> icon;
    };
    // Maps a battle outcome to the side that gains from it and the icon for the modifier bar.
    // Outcomes without an icon still have a row, because Side::None has to overwrite the IsAmbush
    // of an earlier battle.
    static const Row rows[] = {
        {W::AmbushEnemy, Side::Monster, BattleModifier::Ambush},
        {W::AmbushPlayer, Side::Player, BattleModifier::SneakAttack},
        {W::BonusHeal, Side::None, std::nullopt},
        {W::NormalBattle, Side::None, std::nullopt},
        {W::PassiveAssassin, Side::Assassin, BattleModifier::PassiveAssassin},
        {W::PassiveMage, Side::Mage, BattleModifier::PassiveMage},
        {W::PassiveMarksman, Side::Marksman, BattleModifier::PassiveMarksman},
        {W::PassiveSupport, Side::Support, BattleModifier::PassiveSupport},
        {W::PassiveTank, Side::Tank, BattleModifier::PassiveTank},
    };
    for (const Row& row : rows)
      if (row.item == result && run) {
        run->IsAmbush = row.side;
        if (UIGauntletBattleModifierManager* bar = UIGauntletBattleModifierManager::Of(run); bar && row.icon)
          bar->AddIcon(*row.icon);
      }
    if (result == W::BonusHeal) {
      for (HeroVisual* hero : BattleContext::LocalHeroes())
        if (hero) {
          hero->Heal(HealType::Refresh, SUPPORT_BONUS_HEAL, 0, true);
          hero->UpdateHealth();
        }
      MenuBarRefresh("PFX_Heal", &UIGauntletMenuBar::PFX_Heal, nullptr);
    }
    // Comes last, so that the battle is prepared with the side chosen above already stored in
    // IsAmbush.
    if (run) run->PrepareBattle();
  } else if (_wheelType == WheelType::Camp) {
    if (result == W::Attacked && run) run->SetNextBattle(GauntletNodeType::Monster, nullptr, true);
  } else if (_wheelType == WheelType::SucceedFail) {
    // The story goes on only if CurrentPopup is really a story popup; for another popup, or none,
    // the cast gives null and the outcome has no effect.
    auto* story = dynamic_cast<UIGauntletEventPopup*>(CurrentPopup.get());
    if (story && result == W::Success) story->ShowSuccess();
    else if (story && result == W::Fail) story->ShowFailure();
  } else if (_wheelType == WheelType::Corruption && result == W::Corruption) {
    // The wheel turns on the map, where a battle's damage lands on nobody: every standing hero
    // loses the health as on a corrupted node's step (the last one falling ends the run).
    for (HeroVisual* hero : BattleContext::LocalHeroes())
      if (hero && !hero->IsDead()) {
        hero->ChangeHealth(-CORRUPTED_LOST_HEALTH);
        hero->UpdateHealth();
      }
  }
}
