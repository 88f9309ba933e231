target_sources(tempodash_game PRIVATE app/Boot.cpp app/HeadlessRun.cpp app/PrefsCommand.cpp)
