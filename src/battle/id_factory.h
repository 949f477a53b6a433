#pragma once
// Hands out the integer ids that name battle objects in commands, events and the id registry
// (IDHolder): cards, heroes, the empty-slot ids of board slots, board effects and status effects.
//
// Every owner id has its own block: the first id of owner n is n * OFFSET, and each request
// counts up by one, so the ids of one side never collide with the other side's. The sides use
// their own ids as owners (2 the enemy side, 3 the local side); status effects use the id of the
// character they sit on. The fixed ids 0 (the battle-wide character), 2 and 3 are set directly
// and never drawn from here.
//
// The block start is computed and counted in 32-bit two's-complement arithmetic with
// wrap-around, as the ids are 32-bit everywhere they are stored: owners up to 10737 get the plain
// product, larger owners (character ids) a wrapped one, which may be negative. A block that hands
// out more than OFFSET ids runs into the next owner's block unchecked.
//
// Counters live for the application run and survive battles; the battle scene's teardown calls
// Clear() together with the id registry's. Main thread only.

class IDFactory {
 public:
  IDFactory() = delete;

  static constexpr int OFFSET = 200000;

  // A fresh id from the owner's block; advances the owner's counter.
  static int Next(int ownerID);
  // Forgets every owner's counter: numbering starts again at each block start.
  static void Clear();
};
