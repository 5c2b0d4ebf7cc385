#pragma once
// ClassWideState: the game's class-wide state, reset in one place. That is
// the class-wide instance references (the game manager, the save system and
// its progress record) and the event hub's subscriber lists, which hold plain
// object pointers. The scene wiring resets it each time a scene has been torn
// down and when the application ends, so nothing of one game reaches the next.
// The initialisation registry is not part of it: it outlives scene changes,
// and its reference empties itself when the registry goes.
namespace game {

void ResetClassWideState();

}  // namespace game
