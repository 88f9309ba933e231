target_sources(tempodash_game PRIVATE app/Boot.cpp app/HeadlessRun.cpp app/RunSession.cpp app/MenuRun.cpp app/PrefsCommand.cpp app/CloudSyncCommand.cpp app/GameLaunch.cpp)
