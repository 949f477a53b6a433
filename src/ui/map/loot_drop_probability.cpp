/*
 * Draws four rows of reward odds, each a name, a bar and a percentage. Build makes the rows
 * without text or values, and Refresh fills them from the general roll table's current entry;
 * OnEnable calls Refresh too. The row index ties everything together: the rarity, name and
 * fraction lists and the four widget arrays must all keep the same order.
 */
#include "ui/map/loot_drop_probability.h"

#include <cmath>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/roll_table.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::TextAnchor;

namespace {

constexpr Artifact::Rarity kRarities[UILootDropProbability::ROWS] = {
    Artifact::Rarity::Common, Artifact::Rarity::Rare, Artifact::Rarity::Epic, Artifact::Rarity::Legendary};
// These are the localization keys of the titles as well as the names of the row objects.
constexpr const char* kNames[UILootDropProbability::ROWS] = {"Common", "Rare", "Epic", "Legendary"};

// A weight's fraction as a whole percentage, halves away from zero: 0.45 shows "45%".
std::string Percent(float fraction) { return std::to_string(std::lround(static_cast<double>(fraction) * 100.0)) + "%"; }

}  // namespace

UILootDropProbability* UILootDropProbability::Build(engine::Transform* parent, float top, float width) {
  GameObject* root = GameObject::Create("LootDropProbability", parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, {width, 0});
  auto* odds = root->AddComponent<UILootDropProbability>();
  // The row is split into name, bar and value with gaps of 8 between them. At a width of 300 the
  // bar gets 300 - 96 - 52 - 16 = 136 and spans x from -46 to 90, with the value starting at 98.
  const float nameW = 96, valueW = 52, barW = width - nameW - valueW - 16;
  for (int i = 0; i < ROWS; ++i) {
    const float y = top - 24.0f * i;
    odds->_titles[i] = screen::Label(root->transform(), kNames[i], 15, {-width / 2 + nameW / 2, y}, {nameW, 22},
                                     TextAnchor::MiddleLeft);
    Image* track = screen::Box(root->transform(), std::string(kNames[i]) + "Bar", {0.5f, 0.5f},
                               {-width / 2 + nameW + 8 + barW / 2, y}, {barW, 10}, Color(0.2f, 0.22f, 0.28f, 1));
    track->raycastTarget = false;
    GameObject* fill = GameObject::Create("Fill", track->transform());
    RectTransform* frt = RectTransform::Of(fill);
    // The fill is stretched over the whole track with no extra size, so its extent is the slider's
    // to set.
    frt->SetAnchorMin({0, 0});
    frt->SetAnchorMax({1, 1});
    frt->SetSizeDelta({0, 0});
    odds->_sliderColor[i] = fill->AddComponent<Image>();
    odds->_sliderColor[i]->raycastTarget = false;
    engine::Slider* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = frt;
    // The slider serves as a display only and takes no input.
    slider->interactable = false;
    slider->SetValueWithoutNotify(0);
    odds->_sliders[i] = slider;
    odds->_values[i] = screen::Label(root->transform(), "Value", 15, {width / 2 - valueW / 2, y}, {valueW, 22},
                                     TextAnchor::MiddleRight);
  }
  return odds;
}

// Safe to repeat, as it overwrites each row in place. The widget checks matter because Build adds
// the component before it makes the rows, so a call from OnEnable can find the arrays still empty.
void UILootDropProbability::Refresh() {
  const RollTableAsset::Entry& odds = RollTable::General().Current();
  // Listed in the order of kRarities and kNames; the same fraction drives both the bar and the
  // text, so 0.45 sets the slider to 0.45 and reads "45%".
  const float fractions[ROWS] = {odds.Percent_Common(), odds.Percent_Rare(), odds.Percent_Epic(),
                                 odds.Percent_Legendary()};
  GlobalSettings* gs = GlobalSettings::Instance();
  for (int i = 0; i < ROWS; ++i) {
    if (_titles[i]) _titles[i]->SetText(Localizer::Get(kNames[i]));
    if (_sliders[i]) _sliders[i]->SetValueWithoutNotify(fractions[i]);
    if (_sliderColor[i] && gs) _sliderColor[i]->SetColor(gs->GetArtifactRarityColor(kRarities[i]));
    if (_values[i]) _values[i]->SetText(Percent(fractions[i]));
  }
}
