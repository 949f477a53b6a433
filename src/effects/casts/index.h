#pragma once
// Casts: the effects that work on casts themselves, a channel started or a pending cast moved.
// This header declares nothing; it is the folder's index.
//
//   channel_effects.h  a channel started on the slot's character
//   taunt_effects.h    Taunt and redirect: pending casts pulled onto another slot
