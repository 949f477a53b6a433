#pragma once
// The tables of outcomes the sweeps of shipped content hold the game to, and the little language
// their rows are written in. A row names what a card effect class, an artifact script or a
// monster's passive changes on the board (outcome_board.h), and what the board must hold first
// for the change to show:
//
//   DealDamageToTarget |  | hit.hp -dmg(v1)*hits
//   ApplyStunIfTargetBurn | target Burn 4 | slots.Stun +v1, slots.Stun.turns =v2
//
// Set-up items, each "<who> <what> [<amount> [<turns>]]":
//   <who> <Status> <n> [<turns>]   lays n stacks of the status class (its name without the
//                                  "StatusEffect_" prefix)
//   <who> hp <n>%                  sets the health to that share of the maximum
//   <who> shield|armour|ward|fury|heroap <n>   sets that number
//   <who> minion                   stands a minion of the side in the summon slot of the lane
//   <who> dead | dashed            knocks the hero out | marks it as having dashed this turn
//   <who> hit <n>                  lands a direct hit of n from the other side
//   <who> hand <n>                 keeps the first n cards of the hand
//   <who> card|drawpile|discardpile <Card_Name>   adds that shipped card there ('_' for a space)
//   <who> aimed | casting          has a hero of the other side queue a cast at it | has it queue
//                                  one at the hero facing it
//   <who> minionkilled | discarded has a minion of the side fall in its lane | has the hero
//                                  discard its first card, as the battle counts them
//   <who> lockedartifact           has the hero carry, unworn, the artifact the card names
//   <who> crit <n>                 sets the hero's critical chance to n percent
//   <who> deck <n>                 adds copies of the hero's first deck card until it holds n
//   team fury <n>                  sets the squad's fury
//   card cost|ammo|overload <n>    sets what the card costs, or the ammo or overload spent on it
//   cast apart                     casts the class apart from its card's other classes, with its
//                                  own set-up only (its condition cannot hold with theirs)
//   then wait <seconds>            after the cast, the seconds pass before the board is read
//   then <phase> L|E               after the cast, that turn phase of that side comes
//                                  (turn-start, turn-end, dot, hot, buff, defense, debuff)
//   then foeplay <Card_Name> <who> the hero of the other side facing the caster plays the card
//   then playheld <Card_Name> <who>   the caster plays the copy of the card it holds already
//   then drag <Card_Name> <who>    the player drags the card from the caster's hand onto the hero
//   then combo                     the hero of the other side facing the caster opens a combo on it
//   then pregame | energy          the battle's pre-game comes | the caster's energy fills up
//
// Checks, each "<who>.<key> <op>[<amount>]": '+' or '-' (the number rose or fell by the amount),
// '=' (it is the amount after), '~' (it changed), '>' or '<' (it rose or fell, by any amount), '?'
// (it may change: a change the row accounts for without asking it, like the hand of a hero knocked
// out). The amounts of the classes a card names are added up for each key, so two damage classes
// on one card together account for the health lost; a key that one row lets change is loose for
// all. A key may name alternatives, "Absorb/Absorb_Channeled" (a card's own kind of a status):
// their stacks add up, their turns are the longest. Amounts are integer arithmetic (+ - * / and
// brackets) over numbers, v1 v2 v3 (the amounts of the effect's slot on its card, or an
// artifact's first values), "hits" and "heals" (how often the caster hit or healed the character
// in the cast), "lane" and "tlane" (the lanes of the caster and of its target) and the formulas of
// the caster against the character: dmg(x), heal(x), armour(x),
// shield(x) and stacks(x) (a status's stacks as the caster's intellect scales them). A row whose
// class changes nothing a battle can show says so after "none:", with the reason.
//
// Who: "target" (the character aimed at), "caster", "slots" (every character on the slots the
// effect's targeting reaches around its aim), "around" (the target and its neighbours in its row),
// "row" (the target's whole row), "flank" (the target's neighbours), "beside" (the caster's
// neighbours), "ally" (the target unless the caster aims at itself), "guard" (the summon slot in
// front of the target), "lane" (the caster side's summon slot in the caster's lane), "opposite"
// (the summon slot facing the target's lane from the other side), "facing" (the hero there), "ahead" (the other side's
// summon slot in the caster's lane), "partner" (the caster side's hero in the target's lane), "front" (the other side's
// hero in the caster's lane), "allies" and "foes" (the heroes of the caster's side and of the other), "others" (the
// caster's side's heroes but the caster), "hit" and "healed" (every character the caster's cast hit or healed, however
// its spell picked them), or a board name ("E1", "LM0").

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "campaign/outcome_board.h"

namespace outcome_table {

struct SetupItem {
  std::string who, what;
  int amount = 0, turns = 0;
  std::string text;                // the third word as it stands, a '_' read as a space (a card's name)
  std::vector<std::string> words;  // every word of the item
};
struct Check {
  std::string who, key;
  char op = '+';
  std::string amount;
};
struct Row {
  std::vector<SetupItem> setup;
  std::vector<Check> checks;
  std::string none;  // the reason the class changes nothing a battle shows; "" when it does
  int line = 0;
};

inline std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

inline std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> out;
  std::string part;
  int depth = 0;
  for (char c : s) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == by && depth == 0) {
      out.push_back(Trim(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!Trim(part).empty()) out.push_back(Trim(part));
  return out;
}

// One "name | set-up | checks" line, its name and its row; `where` names it when it cannot be
// read, which throws.
inline std::pair<std::string, Row> Parse(const std::string& text, const std::string& where) {
  const std::string line = Trim(text);
  std::vector<std::string> parts;
  for (size_t from = 0;;) {
    const size_t bar = line.find('|', from);
    parts.push_back(Trim(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from)));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  if (parts.size() != 3) throw std::runtime_error(where + ": not 'name | set-up | checks'");
  Row row;
  for (const std::string& item : Split(parts[1], ',')) {
    std::vector<std::string> words;
    for (const std::string& w : Split(item, ' '))
      if (!w.empty()) words.push_back(w);
    if (words.size() < 2) throw std::runtime_error(where + ": set-up '" + item + "'");
    SetupItem s{words[0], words[1], 0, 0, "", words};
    if (words.size() > 2) {
      s.text = words[2];
      for (char& ch : s.text)
        if (ch == '_') ch = ' ';
      std::string n = words[2];
      if (!n.empty() && n.back() == '%') n.pop_back();
      s.amount = std::atoi(n.c_str());
    }
    if (words.size() > 3) s.turns = std::atoi(words[3].c_str());
    row.setup.push_back(s);
  }
  if (parts[2].rfind("none:", 0) == 0) {
    row.none = Trim(parts[2].substr(5));
    if (row.none.empty()) throw std::runtime_error(where + ": 'none:' without its reason");
  } else {
    // A row still to be drawn up has no checks yet; the sweep holds that against it.
    for (const std::string& item : Split(parts[2], ',')) {
      const size_t space = item.find(' ');
      const size_t dot = item.find('.');
      if (space == std::string::npos || dot == std::string::npos || dot > space)
        throw std::runtime_error(where + ": check '" + item + "'");
      Check c;
      c.who = item.substr(0, dot);
      c.key = item.substr(dot + 1, space - dot - 1);
      const std::string rest = Trim(item.substr(space + 1));
      if (rest.empty() || std::string("+-=~<>?").find(rest[0]) == std::string::npos)
        throw std::runtime_error(where + ": check '" + item + "' has no + - = ~ < > or ?");
      c.op = rest[0];
      c.amount = Trim(rest.substr(1));
      if ((c.op == '~' || c.op == '<' || c.op == '>' || c.op == '?') != c.amount.empty())
        throw std::runtime_error(where + ": check '" + item + "'");
      row.checks.push_back(c);
    }
  }
  return {parts[0], row};
}

// A table of "name | set-up | checks" lines of the fixtures folder ('#' starts a comment). A line
// that cannot be read throws, naming its line.
inline std::map<std::string, Row> Load(const std::string& fixture) {
  std::map<std::string, Row> out;
  std::ifstream in(std::string(SHARDLANE_FIXTURES_DIR) + "/" + fixture);
  if (!in) throw std::runtime_error("no table " + fixture);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string where = fixture + ":" + std::to_string(number);
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    auto [name, row] = Parse(line, where);
    row.line = number;
    if (!out.emplace(name, row).second) throw std::runtime_error(where + ": " + name + " twice");
  }
  return out;
}

// What an amount is worked out with: the slot's values and the formulas against one character.
struct Context {
  int v[3] = {0, 0, 0};
  int hits = 0, heals = 0;       // how often the cast hit and healed the character the check is about
  int lane = 0, targetLane = 0;  // the lanes of the caster and of the character aimed at
  std::function<int(const std::string& formula, int x)> formula;
};

// Integer arithmetic over the amount's text; throws on what it cannot read.
class Amount {
 public:
  Amount(const std::string& text, const Context& context) : _s(text), _c(context) {}
  int Value() {
    const int v = Sum();
    Skip();
    if (_at != _s.size()) throw std::runtime_error("cannot read the amount '" + _s + "'");
    return v;
  }

 private:
  void Skip() {
    while (_at < _s.size() && _s[_at] == ' ') ++_at;
  }
  int Sum() {
    int v = Product();
    for (;;) {
      Skip();
      if (_at < _s.size() && (_s[_at] == '+' || _s[_at] == '-')) {
        const char op = _s[_at++];
        const int w = Product();
        v = op == '+' ? v + w : v - w;
      } else {
        return v;
      }
    }
  }
  int Product() {
    int v = Unit();
    for (;;) {
      Skip();
      if (_at < _s.size() && (_s[_at] == '*' || _s[_at] == '/')) {
        const char op = _s[_at++];
        const int w = Unit();
        if (op == '/' && w == 0) throw std::runtime_error("a division by 0 in '" + _s + "'");
        v = op == '*' ? v * w : v / w;
      } else {
        return v;
      }
    }
  }
  int Unit() {
    Skip();
    if (_at >= _s.size()) throw std::runtime_error("the amount '" + _s + "' ends early");
    if (_s[_at] == '(') {
      ++_at;
      const int v = Sum();
      Skip();
      if (_at >= _s.size() || _s[_at] != ')') throw std::runtime_error("no ')' in '" + _s + "'");
      ++_at;
      return v;
    }
    if (_s[_at] == '-') {
      ++_at;
      return -Unit();
    }
    if (std::isdigit(static_cast<unsigned char>(_s[_at]))) {
      int v = 0;
      while (_at < _s.size() && std::isdigit(static_cast<unsigned char>(_s[_at]))) v = v * 10 + (_s[_at++] - '0');
      return v;
    }
    std::string name;
    while (_at < _s.size() && std::isalnum(static_cast<unsigned char>(_s[_at]))) name += _s[_at++];
    if (name == "v1" || name == "v2" || name == "v3") return _c.v[name[1] - '1'];
    if (name == "hits") return _c.hits;
    if (name == "heals") return _c.heals;
    if (name == "lane") return _c.lane;
    if (name == "tlane") return _c.targetLane;
    Skip();
    if (_at < _s.size() && _s[_at] == '(' && _c.formula) {
      ++_at;
      const int x = Sum();
      Skip();
      if (_at >= _s.size() || _s[_at] != ')') throw std::runtime_error("no ')' in '" + _s + "'");
      ++_at;
      return _c.formula(name, x);
    }
    throw std::runtime_error("'" + name + "' in the amount '" + _s + "'");
  }

  std::string _s;
  const Context& _c;
  size_t _at = 0;
};

// The keys a check of every row is held to even when no row names them: a change to one of these
// that no row accounts for is a change the table does not know of.
inline bool Strict(const std::string& key) {
  const size_t dot = key.find('.');
  if (dot == std::string::npos) return false;
  const std::string what = key.substr(dot + 1);
  if (what == "ap" || what == "overload") return true;
  static const std::set<std::string> kStrict = {"hp",   "maxhp",   "shield", "armour", "ward",   "dead",   "hand",
                                                "draw", "discard", "deck",   "fury",   "heroap", "stands", "from"};
  if (kStrict.count(what)) return true;
  // A status's stacks: a capitalised class name without a further part.
  return !what.empty() && std::isupper(static_cast<unsigned char>(what[0])) && what.find('.') == std::string::npos;
}

// What the checks expect of one key, summed over the rows that name it.
struct Expected {
  long delta = 0;
  bool hasDelta = false;
  std::optional<long> after;
  char direction = 0;  // '~', '<', '>' or '?'
  std::string by;      // the rows that name it
};

// The keys a key with alternatives stands for: "E0.Absorb/Absorb_Channeled.turns" is
// "E0.Absorb.turns" and "E0.Absorb_Channeled.turns".
inline std::vector<std::string> KeysOf(const std::string& key) {
  const size_t dot = key.find('.');
  const std::string who = key.substr(0, dot + 1);
  const std::string body = key.substr(dot + 1);
  const size_t lastSlash = body.rfind('/');
  const size_t tailAt = body.find('.', lastSlash == std::string::npos ? 0 : lastSlash);
  const std::string tail = tailAt == std::string::npos ? "" : body.substr(tailAt);
  std::vector<std::string> out;
  for (const std::string& name : Split(body.substr(0, tailAt), '/')) out.push_back(who + name + tail);
  return out;
}

// The number of a key of a snapshot; for a key with alternatives, their stacks added up or the
// longest of their turns. None when no alternative holds one.
inline std::optional<long> NumberOf(const outcome_board::Snapshot& s, const std::string& key) {
  const bool turns = key.ends_with(".turns");
  std::optional<long> out;
  for (const std::string& k : KeysOf(key)) {
    const auto it = s.numbers.find(k);
    if (it == s.numbers.end()) continue;
    out = turns ? std::max(out.value_or(it->second), it->second) : out.value_or(0) + it->second;
  }
  return out;
}

// Holds what changed from `before` to `after` against what is expected: every key expected, and
// every strict key that changed unless it is excused; "" when they agree, else one line per key
// that does not.
inline std::string Compare(const std::map<std::string, Expected>& expected, const outcome_board::Snapshot& before,
                           const outcome_board::Snapshot& after, const std::set<std::string>& excused = {}) {
  std::string out;
  std::set<std::string> accounted;
  for (const auto& [key, e] : expected) {
    for (const std::string& k : KeysOf(key)) accounted.insert(k);
    // A row that lets the key change leaves it loose: its share is not known.
    if (e.direction == '?') continue;
    const std::optional<long> was = NumberOf(before, key), is = NumberOf(after, key);
    const long delta = is.value_or(0) - was.value_or(0);
    bool ok = true;
    // Health does not fall below 0: a character knocked out lost what it had, up to the hit.
    const bool knockedOut = key.ends_with(".hp") && is.value_or(0) <= 0 && e.hasDelta && e.delta < 0;
    // A row that asks a rise or a fall of any amount beside one with its amount asks more than that
    // amount.
    const long base = e.hasDelta ? e.delta : 0;
    if (e.hasDelta && !e.direction && delta != e.delta && !(knockedOut && delta >= e.delta)) ok = false;
    if (e.after && is.value_or(0) != *e.after) ok = false;
    if (e.direction == '~' && (e.hasDelta ? delta == e.delta : was == is)) ok = false;
    if (e.direction == '>' && delta <= base) ok = false;
    if (e.direction == '<' && delta >= base && !(knockedOut && delta < 0)) ok = false;
    if (!ok) {
      out += "\n  " + key + ": expected ";
      if (e.hasDelta) out += (e.delta >= 0 ? "+" : "") + std::to_string(e.delta);
      if (e.after) out += "=" + std::to_string(*e.after);
      if (e.direction) out += std::string(1, e.direction);
      out +=
          " (" + e.by + "), saw " + (was ? std::to_string(*was) : "none") + "->" + (is ? std::to_string(*is) : "none");
    }
  }
  for (const outcome_board::Change& c : outcome_board::Diff(before, after))
    if (!accounted.count(c.key) && Strict(c.key) && !excused.count(c.key) &&
        c.before.value_or(0) != c.after.value_or(0))
      out += "\n  " + outcome_board::Describe({c}) + ": a change no row accounts for";
  return out;
}

}  // namespace outcome_table
