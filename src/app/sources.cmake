target_sources(tempodash_game PRIVATE app/Boot.cpp app/PrefsCommand.cpp)
