#pragma once
// The statuses that act on what a hero does with its cards and its fury: haste, fury, frenzy and
// wrath, and a minion's frenzy.

#include "status/sheet_status_effect.h"

class StatusEffect_Haste : public SheetStatusEffect {
 public:
  StatusEffect_Haste();
  EffectID Effect() const override { return EffectID::Haste; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

class StatusEffect_Haste_Channeled : public SheetStatusEffect {
 public:
  StatusEffect_Haste_Channeled();
  EffectID Effect() const override { return EffectID::Haste_Channeled; }
  EffectTypeID EffectType() const override { return EffectTypeID::Channel; }
};

class StatusEffect_Fury : public SheetStatusEffect {
 public:
  StatusEffect_Fury();
  EffectID Effect() const override { return EffectID::Fury; }
  EffectTypeID EffectType() const override { return EffectTypeID::CC; }
};

class StatusEffect_Frenzy : public SheetStatusEffect {
 public:
  StatusEffect_Frenzy();
  EffectID Effect() const override { return EffectID::Frenzy; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

// Never decays: it lasts until it is removed.
class StatusEffect_Wrath : public SheetStatusEffect {
 public:
  StatusEffect_Wrath();
  EffectID Effect() const override { return EffectID::Wrath; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

class StatusEffect_Minion_Frenzy : public SheetStatusEffect {
 public:
  StatusEffect_Minion_Frenzy();
  EffectID Effect() const override { return EffectID::Minion_Frenzy; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};
