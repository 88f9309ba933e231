target_sources(tempodash_game PRIVATE
)
