/*
 * Builds one line of an event's outcome list and shows more about the reward while the pointer
 * rests on it. Create lays out the label, a hidden description box and two hidden preview cards;
 * Load must follow, since it writes the texts and keeps the reward that the hover later reads.
 * Entering the line picks the box or one of the cards by the kind of reward, and leaving or
 * disabling the line hides all three. MoveTo can shift and resize the line at any time, while the
 * previews keep their place in the parent.
 */
#include "ui/popups/event_reward_entry.h"

#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/widgets/ui_card.h"

using namespace engine;

namespace {

using R = GauntletStory::RewardType;

int Kind(R r) { return static_cast<int>(r); }
// This range test, like the one for blessings, rests on the order in which RewardType declares its
// values. A kind inserted between the two ends counts as a named curse here, and one added outside
// them does not.
bool NamedCurse(R r) { return Kind(r) >= Kind(R::CurseOfTheCrow) && Kind(r) <= Kind(R::CurseOfDecay); }
bool NamedBlessing(R r) { return Kind(r) >= Kind(R::BlessingOfFortitude) && Kind(r) <= Kind(R::BlessingOfTheCheetah); }

// Gives an empty text when the global settings are not there, so a line can still be loaded
// without its description.
std::string CurseText(CurseID c) {
  const GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->GetCurseDescription(c) : std::string();
}
std::string BlessingText(BlessingID b) {
  const GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->GetBlessingDescription(b) : std::string();
}

// The description box: a dark box beside the line's right end, its text inside.
constexpr Vector2 DESCRIPTION_BOX{360, 96};

}  // namespace

// y is the line's height in the parent, whose middle it is anchored to. previewAt is also in the
// parent's space, not relative to the line.
UIEventRewardEntry* UIEventRewardEntry::Create(Transform* parent, const std::string& name, float y, Vector2 previewAt,
                                               float previewScale) {
  GameObject* root = GameObject::Create(name, parent);
  screen::Place(root, {0.5f, 0.5f}, {0, y}, SIZE);
  // The line takes the pointer through this transparent face.
  root->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
  auto* entry = root->AddComponent<UIEventRewardEntry>();
  entry->_lbl = screen::Label(root->transform(), "Label", 20, {0, 0}, SIZE);
  // Over the line's right end, above it, so the lines below stay readable.
  Image* box = screen::Box(root->transform(), "DescriptionBox", {0.5f, 0.5f},
                           {SIZE.x / 2 - DESCRIPTION_BOX.x / 2, SIZE.y / 2 + DESCRIPTION_BOX.y / 2 + 4},
                           DESCRIPTION_BOX, Color(0.05f, 0.06f, 0.09f, 0.96f));
  // The box reaches above its own line, where a neighbouring line may lie, so it must not catch
  // the pointer.
  box->raycastTarget = false;
  entry->_description = screen::Label(box->transform(), "Description", 15, {0, 0}, DESCRIPTION_BOX - Vector2{16, 12});
  // The box is what gets switched on and off, with the text as its child. That is why the later
  // methods go through the parent of _description.
  box->gameObject()->SetActive(false);
  // The previews stand where the caller says, in the parent's space; they take no pointer, so the
  // line keeps the hover that shows them.
  auto preview = [&](const char* cardName) {
    UICard* card = UICard::Create(root->transform(), cardName);
    // The card is a child of the line, so the line's own offset is taken off. With previewAt (300,
    // 50) and y -40 the card sits at (300, 90) in the line, which is (300, 50) in the parent.
    RectTransform::Of(card->gameObject())->SetAnchoredPosition(previewAt - Vector2{0, y});
    card->transform()->SetLocalScale({previewScale, previewScale, 1});
    for (Graphic* g : card->gameObject()->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
    card->gameObject()->SetActive(false);
    return card;
  };
  entry->_abilityCard = preview("AbilityCard");
  entry->_artifactCard = preview("ArtifactCard");
  // Kept so that MoveTo can work out the cards' offsets again from the same spot.
  entry->_previewAt = previewAt;
  return entry;
}

// Only the widths of the line and its label change; their heights stay as Create set them.
void UIEventRewardEntry::MoveTo(Vector2 at, float width) {
  RectTransform* rt = RectTransform::Of(gameObject());
  rt->SetAnchoredPosition(at);
  rt->SetSizeDelta({width, rt->sizeDelta().y});
  if (_lbl) {
    RectTransform* lblRt = RectTransform::Of(_lbl->gameObject());
    lblRt->SetSizeDelta({width, lblRt->sizeDelta().y});
  }
  // Lines the box's right edge up with the line's new right end. For a width of 500 the centre is
  // 250 - 180 = 70, and half the box's 360 brings its edge to 250. Vertically its lower edge stays
  // 4 above the line's top.
  if (_description && _description->transform()->parent())
    RectTransform::Of(_description->transform()->parent()->gameObject())
        ->SetAnchoredPosition({width / 2 - DESCRIPTION_BOX.x / 2, SIZE.y / 2 + DESCRIPTION_BOX.y / 2 + 4});
  // The cards move against the line, so they stay still in the parent. With _previewAt (300, 50)
  // and the line at (20, -40), the offset is (280, 90).
  for (UICard* card : {_abilityCard, _artifactCard})
    if (card) RectTransform::Of(card->gameObject())->SetAnchoredPosition(_previewAt - at);
}

// Fills in the texts but shows neither box nor card; that waits for the pointer. Awarded cards,
// curses, blessings and items are read from the reward here, so they must be filled in before this
// call.
void UIEventRewardEntry::Load(const GauntletStory::RewardEntry& reward) {
  _thisReward = reward;
  const R kind = reward.Reward();
  const float amount = reward.Amount();
  auto label = [&](const std::string& text) {
    if (_lbl) _lbl->SetText(text);
  };
  auto description = [&](const std::string& text) {
    if (_description) _description->SetText(text);
  };
  // Null for an empty list, so each label that names a card tests it first.
  const std::shared_ptr<ArtifactAsset> first =
      reward.AwardedArtifacts.empty() ? nullptr : reward.AwardedArtifacts.front();
  switch (kind) {
    // The sign picks the wording, and a loss is turned positive for the text: -30 reads as losing
    // 30.
    case R::Gold:
      label(amount > 0 ? Format(Localizer::Get("EventReward_GainGold"), amount)
                       : Format(Localizer::Get("EventReward_LoseGold"), -amount));
      break;
    case R::Aritfact:
    case R::ArtifactSpecific:
      label(first ? Format("{0}: {1} ", Localizer::Get("Artifact"), first->Localized_Name()) : std::string());
      break;
    // The label tells only of gaining or losing an item; which item it is goes into the
    // description.
    case R::Consumable:
      if (amount > 0) label(Localizer::Get("EventReward_GainIItem"));
      else if (amount < 0) label(Localizer::Get("EventReward_LoseIItem"));
      if (const auto& item = reward.AwardedGauntletItem)
        description(Format("{0}: {1}", item->Localized_Name(), item->Localized_Desctripion()));
      break;
    case R::AddHealth: label(Format(Localizer::Get("EventReward_AddHealth"), amount)); break;
    // Unlike gold, the amount goes into the text as it is, because the kind already says that
    // health is lost.
    case R::RemoveHealth: label(Format(Localizer::Get("EventReward_LoseHealth"), amount)); break;
    case R::Camp: label(Localizer::Get("EventReward_Camp")); break;
    case R::RandomCurse:
      label(EnumExtensions::Localize(reward.AwardedCurse));
      description(CurseText(reward.AwardedCurse));
      break;
    case R::RandomBlessing:
      label(EnumExtensions::Localize(reward.AwardedBlessing));
      description(BlessingText(reward.AwardedBlessing));
      break;
    case R::Ability:
    case R::AbilitySpecific:
      label(first ? Format("{0}: {1} ", Localizer::Get("FlipCard_Ability"), first->Localized_Name()) : std::string());
      break;
    case R::Battle: label(Localizer::Get("EventReward_Battle")); break;
    case R::ShardEvent: label(Localizer::Get("EventReward_ShardEvent")); break;
    // A pick of three is listed once taken: it names the card taken, as a card given does.
    case R::Pick3_Ability:
      // Without an awarded card this falls back to a general text, where the plain ability kinds
      // leave the label empty.
      label(first ? Format("{0}: {1} ", Localizer::Get("FlipCard_Ability"), first->Localized_Name())
                  : Localizer::Get("EventReward_Ability"));
      break;
    case R::Pick3_Artifact:
      label(first ? Format("{0}: {1} ", Localizer::Get("Artifact"), first->Localized_Name())
                  : Localizer::Get("EventReward_Artifact"));
      break;
    // The kind itself fixes the curse, so the description does not depend on AwardedCurse.
    case R::PowerBonusEnemy:
      label(Localizer::Get("EventReward_EnemyPowerBonus"));
      description(CurseText(CurseID::EnemyPower));
      break;
    case R::SmolderingCurseAll:
      label(Localizer::Get("EventReward_SmolderingCurseAll"));
      description(CurseText(reward.AwardedCurse));
      break;
    case R::HealthBonusEnemy25Percent:
      label(Localizer::Get("EventReward_HealthBonusEnemy25Percent"));
      description(CurseText(CurseID::EnemyHealth));
      break;
    case R::UpgradeCard: label(Localizer::Get("EventReward_UpgradeCard")); break;
    case R::BossHealthBonus: label(Localizer::Get("EventReward_BossHealthBonus")); break;
    case R::ShardDrop: label(Localizer::Get("EventReward_ShardDrop")); break;
    case R::BossHealthReduce: label(Localizer::Get("EventReward_BossHealthReduce")); break;
    case R::None:
      // A script's reward (a trade, a pick it offered) names the card it gave, if any.
      if (first) {
        // An artifact with an ActiveCard is called an ability, one without it an artifact.
        label(Format("{0}: {1} ", Localizer::Get(first->ActiveCard.get() ? "FlipCard_Ability" : "Artifact"),
                     first->Localized_Name()));
        break;
      }
      label(EnumExtensions::Localize(kind));
      break;
    default:
      label(EnumExtensions::Localize(kind));
      // The label is the kind's own name, while the description comes from the curse or blessing
      // stored in the reward.
      if (NamedCurse(kind)) description(CurseText(reward.AwardedCurse));
      else if (NamedBlessing(kind)) description(BlessingText(reward.AwardedBlessing));
      break;
  }
}

// Shows at most one of the description box, the artifact card and the ability card. Kinds outside
// these three groups show nothing.
void UIEventRewardEntry::OnPointerEnter(PointerEventData&) {
  const R kind = _thisReward.Reward();
  if (NamedCurse(kind) || NamedBlessing(kind) || kind == R::Consumable || kind == R::RandomCurse ||
      kind == R::RandomBlessing) {
    if (_description && _description->transform()->parent())
      _description->transform()->parent()->gameObject()->SetActive(true);
    return;
  }
  if (kind == R::Aritfact || kind == R::ArtifactSpecific || kind == R::Pick3_Artifact) {
    // The card is shown only if something was loaded into it, so an empty award brings up no blank
    // card. It becomes true only where _artifactCard was tested, which covers the use after the
    // loop.
    bool any = false;
    for (const auto& a : _thisReward.AwardedArtifacts)
      if (a && _artifactCard) {
        _artifactCard->LoadArtifactAsset(a, _artifactCard->transform()->parent(), false);
        any = true;
      }
    if (any) _artifactCard->gameObject()->SetActive(true);
    return;
  }
  if (kind == R::Ability || kind == R::AbilitySpecific || kind == R::Pick3_Ability) {
    bool any = false;
    // Entries without an ActiveCard are passed over, as there is no ability card to draw for them.
    // The artifact goes along with its card.
    for (const auto& a : _thisReward.AwardedArtifacts)
      if (std::shared_ptr<CardAsset> card = a ? a->ActiveCard.get() : nullptr; card && _abilityCard) {
        _abilityCard->Load(card, _abilityCard->transform()->parent(), false, a);
        any = true;
      }
    if (any) _abilityCard->gameObject()->SetActive(true);
  }
}

void UIEventRewardEntry::OnPointerExit(PointerEventData&) { Hide(); }

// A line hidden under the pointer may get no exit event. Without this, its box or card would still
// be switched on when the line shows again.
void UIEventRewardEntry::OnDisable() { Hide(); }

// Hides all three whatever the kind, so it can be called at any time, even when nothing is
// showing.
void UIEventRewardEntry::Hide() {
  if (_artifactCard) _artifactCard->gameObject()->SetActive(false);
  if (_abilityCard) _abilityCard->gameObject()->SetActive(false);
  if (_description && _description->transform()->parent())
    _description->transform()->parent()->gameObject()->SetActive(false);
}

// Asks for activeInHierarchy, so the answer is also false while the line or one of its parents is
// inactive. The two card queries below work the same way.
bool UIEventRewardEntry::DescriptionShown() const {
  return _description && _description->transform()->parent() &&
         _description->transform()->parent()->gameObject()->activeInHierarchy();
}
bool UIEventRewardEntry::ArtifactCardShown() const {
  return _artifactCard && _artifactCard->gameObject()->activeInHierarchy();
}
bool UIEventRewardEntry::AbilityCardShown() const {
  return _abilityCard && _abilityCard->gameObject()->activeInHierarchy();
}
