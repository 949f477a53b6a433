// The sheet's lookups by school and by returned status. The schools' header stays apart from the
// event records, as in the code under test.

#include <gtest/gtest.h>

#include "battle/hero_status_support.h"
#include "foundation/assets/card_asset.h"

namespace herostatus_test {
namespace {

TEST_F(HeroStatusTest, ResistanceOfEachSchool) {
  sheet->ResistArcanaPercent = 0.1f;
  sheet->ResistElementalPercent = 0.2f;
  sheet->ResistLightPercent = 0.3f;
  sheet->ResistNaturePercent = 0.4f;
  sheet->ResistVoidPercent = 0.5f;
  sheet->BaseResistArcana = 9.0f;  // the base does not enter the added share
  const struct {
    ComboType type;
    float read, afterAdjust;
  } cases[] = {
      {ComboType::Arcana, 0.1f, 0.35f}, {ComboType::Elemental, 0.2f, 0.45f}, {ComboType::Light, 0.3f, 0.55f},
      {ComboType::Nature, 0.4f, 0.65f}, {ComboType::Void, 0.5f, 0.75f},      {ComboType::None, 0.0f, 0.0f},
      {ComboType::Shock, 0.0f, 0.0f},   {ComboType::Wound, 0.0f, 0.0f},      {ComboType::Arcane, 0.0f, 0.0f},
      {ComboType::Combo, 0.0f, 0.0f},
  };
  for (auto& c : cases) EXPECT_FLOAT_EQ(sheet->GetResistancePercent(c.type), c.read) << static_cast<int>(c.type);
  for (auto& c : cases) sheet->AdjustResistancePercent(c.type, 0.25f);
  for (auto& c : cases) EXPECT_FLOAT_EQ(sheet->GetResistancePercent(c.type), c.afterAdjust) << static_cast<int>(c.type);
  EXPECT_FLOAT_EQ(sheet->BaseResistArcana, 9.0f);
}

TEST_F(HeroStatusTest, ReturnStatusCodes) {
  const struct {
    int code;
    StatusType type;
  } cases[] = {{1, StatusType::Silence}, {2, StatusType::Stun}, {3, StatusType::Immobilize},
               {0, StatusType::None},    {4, StatusType::None}, {-1, StatusType::None}};
  for (auto& c : cases) {
    sheet->ReturnStatusCode = c.code;
    EXPECT_EQ(sheet->ReturnStatusType(), c.type) << c.code;
  }
}

}  // namespace
}  // namespace herostatus_test
