#pragma once
// The board-effect appliers (ApplyBoardEffect...): each places its timed zone on every target
// slot, occupied or not, at once: Value1 is the zone's lifetime in seconds, Value2 its tick
// interval in milliseconds. What the zone does is its own class's (board/board_effect.h).

// Adds the board-effect appliers to the card-effect table.
void RegisterBoardEffectAppliers();
