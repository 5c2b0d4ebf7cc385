#pragma once
// AutoPlayer: the game playing itself through a player's own inputs. Each
// decision looks at what a player can see (the state dump: money, the HUD's
// buttons and hint, the shelves and machines, the queue, the open panel, the
// positions of the shop's pieces) and answers with one input through the
// runner, the same channel a script uses: turn the view, walk with the
// joystick, tap, press a HUD or panel button, move a slider. It never calls
// a game rule itself, so it can do nothing a player could not.
//
// It plays the tutorial from a new game, then each day orders stock it can
// afford, unpacks and cooks it, shelves it, prices every tag at the market
// price, opens the shop, serves the queue (change with the fewest notes and
// coins, card amounts typed on the keypad), throws empty boxes away, buys
// licences and expansions it can afford, ends the day at closing time and
// starts the next. One line per finished day goes to the output stream.
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Json.h"

class Runner;

namespace autoplay {

class AutoPlayer {
 public:
  AutoPlayer(Runner& runner, std::ostream& out);

  // Plays until `days` game days have ended (each with its line), or the
  // runner stops. A day already under way when play starts counts as one.
  void Play(int days);
  // Plays for that many seconds of game time (whole decisions: it may run
  // a little over), or until the runner stops.
  void PlayFor(double seconds);

  int daysEnded() const { return _daysEnded; }
  // Refused change and wrong card amounts since play started.
  int mistakes() const { return _mistakes; }

 private:
  // What a player sees.
  eng::Json See() const;
  eng::Json See(std::string_view block) const;  // one part of it ("pricePanel", "money"), null when not shown
  glm::vec3 Eye() const;
  double Now() const;  // unscaled game seconds
  bool PositionOf(const std::string& name, glm::vec3& out) const;
  std::string TextOf(const std::string& name) const;

  // Inputs. Each runs frames, as a player's hands take time.
  void Wait(double seconds);
  void Frames(long long n);
  bool Press(const std::string& name);
  bool Aim(const std::string& name);  // true when the centre ray meets it
  void Tap();
  // Walks to stand in front of the object, aims afresh at the target (the
  // object or a part of it) and taps it; false when the object is not found.
  bool WalkUpAndTap(const std::string& object, const std::string& target);
  void Joystick(float x, float y);
  // Walks with the joystick to a spot on the floor, through the door when
  // the spot is on the other side of the front wall. False when it got stuck.
  bool WalkTo(glm::vec2 goal, float within = 0.35f);
  bool WalkLeg(glm::vec2 goal, float within);

  // One decision and its input; false when there was nothing to do.
  bool Decide();
  bool Tutorial(const eng::Json& seen);
  bool Checkout(const eng::Json& seen);
  bool DayEnd(const eng::Json& seen);
  bool HandsFull(const eng::Json& seen);
  bool HandsEmpty(const eng::Json& seen);
  bool PriceTags(const eng::Json& seen);
  bool OrderStock(const eng::Json& seen);
  bool BuyProgress(const eng::Json& seen);

  // Steps of the above.
  bool ThrowAway(const eng::Json& seen);
  bool PutInto(const std::string& piece, const std::vector<std::string>& parts);
  bool PickUp(const std::string& box);
  bool SetPriceAtMarket();
  bool GoToCounter();
  bool OpenShop();
  void ServeCash(const eng::Json& checkout);
  void ServeCard(const eng::Json& checkout);
  void TapCounterItems(const eng::Json& checkout);
  void ReportDay(const eng::Json& seen);

  Runner& _runner;
  std::ostream& _out;
  int _daysEnded = 0;
  int _mistakes = 0;
  int _dayMistakes = 0;
  std::map<std::string, double> _lastTapped;  // piece -> when it was last tapped to cook
  std::set<std::string> _priced;               // "rack/slot/item" priced by this player
  std::set<std::string> _unpackable;           // boxes that found no place; left alone
  double _lastOrder = -1e9;
  int _progressLevel = -1;      // the shop level when the licences page was last looked at
  double _cheapestCard = 0.0;  // the cheapest card left to buy there
  size_t _counterTapped = 0;  // items on the counter tapped for the customer there
  double _lastCounterTap = -1e9;
};

}  // namespace autoplay
