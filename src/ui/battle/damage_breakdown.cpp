/*
 * Lists the parts of a previewed hit in a panel at the right edge, one row per log line with a
 * picture, a name and the sum behind the damage. Both Show overloads call Begin, which hides the
 * old rows and rewinds _lastEntry, and then feed their lines to AddEntry. Rows are kept in
 * _entries and refilled from one preview to the next, so new ones are made only when a list is
 * longer than any before it. The row itself turns a log line into coloured text through TextOf and
 * ColorOf.
 */
#include "ui/battle/damage_breakdown.h"

#include "board/board_slot.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/card_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/label_text_extensions.h"
#include "foundation/presentation/screen_widgets.h"

using namespace engine;

namespace {

constexpr float WIDTH = 330, ENTRY_HEIGHT = 54;

// Looks for the localized word, so the text must be in the language now in use. An empty word is
// refused because find would report it in every text, and each line would then take the burn
// colour.
bool Mentions(const std::string& text, const char* key) {
  const std::string word = Localizer::Get(key);
  return !word.empty() && text.find(word) != std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------- one line

std::string UIPreviewDamageEntry::ColorOf(const PreviewDamage::DamageLog& entry) {
  // Stays in force without settings, without a card, or for a combo type not listed below, unless
  // a status word is found afterwards.
  std::string color = TextColor_Neutral;
  GlobalSettings* gs = GlobalSettings::Instance();
  if (entry.Card && gs) {
    switch (entry.Card->comboType) {
      case ComboType::Elemental: color = gs->TextColor_Dmg_Elemental(); break;
      case ComboType::Arcana: color = gs->TextColor_Dmg_Arcana(); break;
      case ComboType::Nature: color = gs->TextColor_Dmg_Nature(); break;
      case ComboType::Void: color = gs->TextColor_Dmg_Void(); break;
      case ComboType::Light: color = gs->TextColor_Dmg_Light(); break;
      default: break;
    }
  }
  // A line about a burn, poison or hex takes that status's school, its description first.
  if (gs)
    for (const std::string* text : {&entry.Description, &entry.Name}) {
      // Returns at once, so a status outranks the card's own school. A Nature card whose
      // description mentions a burn is shown in the Elemental colour. Within one text, burn is
      // tested before poison and poison before hex.
      if (Mentions(*text, "PreviewDamage_Burn")) return gs->TextColor_Dmg_Elemental();
      if (Mentions(*text, "PreviewDamage_Poison")) return gs->TextColor_Dmg_Nature();
      if (Mentions(*text, "PreviewDamage_Hex")) return gs->TextColor_Dmg_Void();
    }
  return color;
}

// Puts the net damage first and the sum behind it in brackets. Damage 20 with Resistance 3 and
// Armor 5 gives 12, followed by (20 - 3 - 5) with a localized word after each reduction.
// Reductions of zero are left out, and with none at all there is no bracket.
std::string UIPreviewDamageEntry::TextOf(const PreviewDamage::DamageLog& entry) {
  std::string text = entry.Name + "\n";
  // A line without damage, such as a pure status note, shows its description in place of a sum.
  if (entry.Damage == 0) return text + entry.Description;
  const std::string color = ColorOf(entry);
  const int net = entry.Damage - entry.Armor - entry.Resistance - entry.MinionProtection;
  text += Localizer::Get("PreviewDamage_Damage") + ": <color=" + color + ">" + std::to_string(net) + "</color>";
  if (entry.Armor > 0 || entry.Resistance > 0 || entry.MinionProtection > 0) {
    text += " (<color=" + color + ">" + std::to_string(entry.Damage) + "</color>";
    if (entry.MinionProtection > 0)
      text += " - " + std::to_string(entry.MinionProtection) + " " + Localizer::Get("PreviewDamage_Minion");
    if (entry.Resistance > 0)
      text += " - " + std::to_string(entry.Resistance) + " " + Localizer::Get("PreviewDamage_Resist");
    if (entry.Armor > 0) text += " - " + std::to_string(entry.Armor) + " " + Localizer::Get("PreviewDamage_Shield");
    text += ")";
  }
  return text;
}

void UIPreviewDamageEntry::Show(const PreviewDamage::DamageLog& entry) {
  // An unused line hides its row, yet AddEntry still counts that row as taken.
  gameObject()->SetActive(entry.Used);
  if (_img) {
    std::string picture = entry.Image;
    // The entry's own picture wins and the card's is the fallback. With neither, the image is
    // switched off below.
    if (picture.empty() && entry.Card) picture = Art::CardPictureOf(*entry.Card);
    _img->SetSprite(picture);
    _img->gameObject()->SetActive(!picture.empty());
  }
  if (_text) LabelTextExtensions::SetText_Localized(*_text, TextOf(entry), false, false);
}

// ---------------------------------------------------------------- the panel

UIPreviewDamageBreakdown* UIPreviewDamageBreakdown::Create(Transform* parent) {
  GameObject* root = GameObject::Create("DamagePreviewBreakdown", parent);
  screen::MakeScreenCanvas(root, 95, false);
  auto* panel = root->AddComponent<UIPreviewDamageBreakdown>();
  // At the right edge, above the band of the bars, growing downward from its top.
  GameObject* list = GameObject::Create("List", root->transform());
  // With the list 330 wide, its centre is 177 left of the screen's right edge, which leaves a
  // margin of 12. The height of 0 is only a start, as the fitter below sets it from the rows:
  // three rows need 3 * 54 + 2 * 4 = 170 plus the padding.
  RectTransform* rt = screen::Place(list, {1, 0.5f}, {-WIDTH / 2 - 12, 340}, {WIDTH, 0});
  rt->SetPivot({0.5f, 1});
  list->AddComponent<Image>()->SetColor(Color(0.06f, 0.05f, 0.05f, 0.92f));
  auto* layout = list->AddComponent<VerticalLayoutGroup>();
  layout->childForceExpandHeight = false;
  layout->padding = {8, 8, 6, 6};
  layout->spacing = 4;
  list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // Only this list is switched on and off; the root and the component on it stay active.
  panel->_panel = list;
  panel->_listRoot = list->transform();
  list->SetActive(false);
  return panel;
}

UIPreviewDamageEntry* UIPreviewDamageBreakdown::MakeEntry() {
  GameObject* go = GameObject::Create("Entry", _listRoot);
  RectTransform::Of(go);
  auto* size = go->AddComponent<LayoutElement>();
  size->SetPreferredHeight(ENTRY_HEIGHT);
  auto* entry = go->AddComponent<UIPreviewDamageEntry>();
  entry->_img = screen::Box(go->transform(), "Image", {0, 0.5f}, {24, 0}, {44, 44}, Color(1, 1, 1, 1));
  entry->_img->SetPreserveAspect(true);
  entry->_img->raycastTarget = false;
  entry->_text =
      screen::Label(go->transform(), "Text", 15, {26, 0}, {WIDTH - 74, ENTRY_HEIGHT}, TextAnchor::MiddleLeft);
  entry->_text->SetColor(Color(0.93f, 0.9f, 0.84f, 1));
  return entry;
}

// Every row is hidden first, so a short list leaves nothing of a longer one behind: after five
// lines and then two, rows three to five stay hidden.
void UIPreviewDamageBreakdown::Begin() {
  for (const Ref<UIPreviewDamageEntry>& e : _entries)
    if (e) e->gameObject()->SetActive(false);
  _lastEntry = 0;
  if (_panel) _panel->SetActive(true);
}

// A null slot, or one without a preview, still opens the panel, with no rows in it.
void UIPreviewDamageBreakdown::Show(BoardSlot* bs) {
  Begin();
  if (bs && bs->PreviewDamage)
    for (const PreviewDamage::DamageLog& line : bs->PreviewDamage->Log()) AddEntry(line);
}

void UIPreviewDamageBreakdown::Show(const std::vector<PreviewDamage::DamageLog>& entries) {
  Begin();
  for (const PreviewDamage::DamageLog& line : entries) AddEntry(line);
}

void UIPreviewDamageBreakdown::Hide() {
  if (_panel) _panel->SetActive(false);
}

// Asks for the list's own switch, so a hidden parent does not change the answer.
bool UIPreviewDamageBreakdown::Shown() const { return _panel && _panel->activeSelf(); }

void UIPreviewDamageBreakdown::AddEntry(const PreviewDamage::DamageLog& entry) {
  if (!_listRoot) return;
  // _lastEntry is the index of the next free row and grows by one per call from 0, so it is never
  // more than one past the end and a single push is enough.
  if (_lastEntry >= static_cast<int>(_entries.size())) _entries.push_back(MakeEntry());
  if (UIPreviewDamageEntry* view = _entries[_lastEntry].get()) view->Show(entry);
  // Moves on even when the row object is gone, so the following line gets a row of its own.
  ++_lastEntry;
}
