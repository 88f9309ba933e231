target_sources(tempodash_engine PRIVATE
  engine/web/NetworkReachability.cpp
  engine/web/WebClient.cpp
  engine/web/WebRequest.cpp
)
