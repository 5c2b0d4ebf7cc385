# The game's layers: one library per folder of game/, and the folders each may
# use. This table is the one place the layering is written down: the game's
# CMakeLists links the libraries from it, and the include check
# (scripts/check-layers.cmake, run by ctest) reads it too.
#
#   GAME_LAYER_<folder>_PUBLIC   folders whose headers the folder's own headers include
#   GAME_LAYER_<folder>_PRIVATE  folders whose headers only its .cpp files include
#
# Every game library also uses engine/. A new folder needs its two lines here.
set(GAME_LAYERS core audio traffic checkout daycycle missions ordering pricing
                equipment world ledger progression customers player debug scene)

# The bottom of the game layer: no other game folder.
set(GAME_LAYER_core_PUBLIC)
set(GAME_LAYER_core_PRIVATE)
set(GAME_LAYER_audio_PUBLIC)
# The settings panel shows the player options.
set(GAME_LAYER_audio_PRIVATE core)
# Street traffic is scenery: it needs no other game folder.
set(GAME_LAYER_traffic_PUBLIC)
set(GAME_LAYER_traffic_PRIVATE)

# Subsystems that need only the core.
set(GAME_LAYER_checkout_PUBLIC core)
# The register's and the drawer's sounds.
set(GAME_LAYER_checkout_PRIVATE audio)
set(GAME_LAYER_daycycle_PUBLIC core)
# The clock plays the day-end sound and reads the day keys.
set(GAME_LAYER_daycycle_PRIVATE audio world)
set(GAME_LAYER_missions_PUBLIC core)
set(GAME_LAYER_missions_PRIVATE)
set(GAME_LAYER_ordering_PUBLIC core)
set(GAME_LAYER_ordering_PRIVATE audio missions world)
set(GAME_LAYER_pricing_PUBLIC core)
set(GAME_LAYER_pricing_PRIVATE audio missions)

# Machines, racks and storage: price tags on racks, sounds of the machines,
# the tutorial steps they report.
set(GAME_LAYER_equipment_PUBLIC core pricing)
set(GAME_LAYER_equipment_PRIVATE audio missions)

# The saved shop and what spawns it: its machines and furniture.
set(GAME_LAYER_world_PUBLIC core equipment)
set(GAME_LAYER_world_PRIVATE)

# The sale-by-sale ledger: its tables in the settings database, stamped with
# the day keys.
set(GAME_LAYER_ledger_PUBLIC core)
set(GAME_LAYER_ledger_PRIVATE world)

# The shop's open state, its stocked equipment and its level; the licences
# that show catalogue rows and the expansions that open areas.
set(GAME_LAYER_progression_PUBLIC core)
set(GAME_LAYER_progression_PRIVATE audio equipment missions ordering world)

# The customers walk to stocked racks, queue at the cash counter and react
# with sounds; the tutorial's step sets how many items they take.
set(GAME_LAYER_customers_PUBLIC core checkout)
set(GAME_LAYER_customers_PRIVATE audio equipment missions progression world)

# The player acts on everything below it.
set(GAME_LAYER_player_PUBLIC core equipment world)
set(GAME_LAYER_player_PRIVATE audio checkout missions ordering)

# The state dump reads the running game.
set(GAME_LAYER_debug_PUBLIC)
set(GAME_LAYER_debug_PRIVATE audio checkout core customers daycycle equipment ledger missions ordering player pricing progression traffic world)

# The composition root: builds the scenes and wires every subsystem.
set(GAME_LAYER_scene_PUBLIC)
set(GAME_LAYER_scene_PRIVATE core audio checkout customers daycycle equipment ledger missions ordering
                             debug player pricing progression traffic world)
