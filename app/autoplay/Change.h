#pragma once
// Change: the fewest notes and coins that make an amount, counted in cents so
// that no float rounding drops a coin. The denominations are what the cash
// drawer offers; any amount it can make is made with the fewest pieces.
#include <string>
#include <vector>

namespace autoplay {

struct Denomination {
  std::string name;  // the drawer button's value text, e.g. "20" or "0.05"
  int cents = 0;
};

// The pieces to give for `cents`, largest first, using as few as the
// denominations allow (the shop's own change counting, game::Money::FewestPieces,
// so a set like 25/10/1 is also made well). Empty when the amount is 0 or
// below, or cannot be made exactly.
std::vector<Denomination> FewestPieces(int cents, const std::vector<Denomination>& denominations);

// An amount of money as whole cents (2.55 -> 255), rounded to the nearest.
int ToCents(double amount);

}  // namespace autoplay
