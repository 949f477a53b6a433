/*
 * Checks what LabelTextExtensions leaves on a label: its text, alignment and reading direction
 * under the current language. Each test builds labels through NewLabel in a chosen starting state,
 * makes one call on each and compares the label afterwards. The first test runs in the English
 * loaded at start, the second switches to Arabic first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/label_text_extensions.h"
#include "foundation/settings_test_app.h"

namespace {

using settings_test::AppTest;
using Languages = Localizer::Languages;

class LabelTextExtensionsTest : public AppTest {
 protected:
  engine::Text* NewLabel(engine::TextAnchor alignment, bool rightToLeft) {
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    label->SetAlignment(alignment);
    label->SetRightToLeft(rightToLeft);
    return label;
  }
};

TEST_F(LabelTextExtensionsTest, OtherLanguagesAlignLeftAndReadLeftToRight) {
  using A = engine::TextAnchor;
  const std::pair<A, A> cases[] = {{A::UpperRight, A::UpperLeft},
                                   {A::MiddleRight, A::MiddleLeft},
                                   {A::LowerRight, A::LowerLeft},
                                   {A::MiddleCenter, A::MiddleCenter},
                                   {A::UpperLeft, A::UpperLeft}};
  for (auto& [before, after] : cases) {
    // Starts right to left, so the false expected below can only come from the call, even with
    // both flags true.
    engine::Text* label = NewLabel(before, true);
    engine::Text& same = LabelTextExtensions::SetText_Localized(*label, "12 apples", true, true);
    EXPECT_EQ(&same, label);
    EXPECT_EQ(label->alignment(), after);
    EXPECT_FALSE(label->rightToLeft());
    EXPECT_EQ(label->text(), "12 apples");
  }
  // This call takes a key and looks it up; the one above takes finished text.
  engine::Text* keyed = NewLabel(A::UpperLeft, false);
  LabelTextExtensions::SetText_Localize(*keyed, "Battle_Ready", true, true);
  EXPECT_EQ(keyed->text(), "Ready!");
}

TEST_F(LabelTextExtensionsTest, ArabicAlignsRightAndFollowsTheFlags) {
  Localizer::ChangeLanguage(Languages::Arabic);
  ASSERT_EQ(Localizer::CurrentLanguage(), Languages::Arabic);
  using A = engine::TextAnchor;

  engine::Text* flipped = NewLabel(A::MiddleLeft, false);
  // With both flags true the row is kept, the side flips and digit runs turn round: "abc 12" is
  // expected as "abc 21".
  LabelTextExtensions::SetText_Localized(*flipped, "abc 12", true, true);
  EXPECT_EQ(flipped->alignment(), A::MiddleRight);
  EXPECT_TRUE(flipped->rightToLeft());
  EXPECT_EQ(flipped->text(), Localizer::Arabic_Fix("abc 12"));

  engine::Text* plain = NewLabel(A::UpperRight, true);
  // With both flags false the direction is cleared and the digits keep their order, even in
  // Arabic.
  LabelTextExtensions::SetText_Localized(*plain, "abc 12", false, false);
  EXPECT_EQ(plain->alignment(), A::UpperRight);
  EXPECT_FALSE(plain->rightToLeft());
  EXPECT_EQ(plain->text(), "abc 12");
}

}  // namespace
