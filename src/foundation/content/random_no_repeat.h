#pragma once
// Integers of [min, max) at random without repeating one until every value has been handed out,
// then again from the full range. Besides the draw it keeps the range as a loop list that can be
// shuffled and walked round. Every draw comes from the engine's shared generator.
//
// A range of a single value is accepted (it answers that value every time): the loot rolls, the
// town stock and the random squad meet one-item pools, and refusing them lost the item.

#include <stdexcept>
#include <vector>

class RandomNoRepeat {
 public:
  // Throws std::invalid_argument "Invalid values for min:{min} and max:{max}" when min >= max.
  RandomNoRepeat(int min, int max);
  void Reset(int min, int max);
  void Reset() { Refresh(); }
  void Refresh();
  int Next();
  // The next value of the loop list: the position moves on before it is read, so a fresh
  // instance answers min+1 first and min last in each lap.
  int NextLoop();
  // A forward Fisher-Yates shuffle of the loop list; the loop position stays.
  void ShuffleLoop();

  int Min() const { return _min; }
  int Max() const { return _max; }

 private:
  std::vector<int> _values;
  std::vector<int> _valuesLoop;
  int _min = 0;
  int _max = 0;
  int _loopIndex = 0;
};
