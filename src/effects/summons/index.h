#pragma once
// Summons and minions: the effects that put a minion on the board or act on minions. This header
// declares nothing; it is the folder's index.
//
//   summon_abilities.h  a minion on the caster's side through the side's summon wave
//   minion_abilities.h  minions destroyed, made to attack, given lifesteal; the turrets
//   expire_abilities.h  a minion marked to act when its time is up or it dies (with the
//                       expend and flee abilities)
