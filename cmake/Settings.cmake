# Deployment settings: the one source of the content server's address, the
# data keys and their IV, and the ids a deployment supplies. The defaults are
# for development; a release build passes its own values, e.g.
#   cmake -DTEMPODASH_AES_KEY=... -DTEMPODASH_IV_HEX=... -DTEMPODASH_CONTENT_URL=https://...
# The values reach the code only through the generated BuildSettings.h and are
# never printed by the game or the tools.
set(TEMPODASH_AES_KEY "TempoDashDevDataKey-0123456789ab" CACHE STRING "Data-file AES key, 32 ASCII characters")
set(TEMPODASH_PAINT_AES_KEY "TempoDashDevPaintKey-0123456789a" CACHE STRING "Paint-list AES key, 32 ASCII characters")
# 16 IV bytes in hex. They need not be valid UTF-8: the game derives the IV in use from them.
set(TEMPODASH_IV_HEX "54656d706fc32844617368e282ff2180" CACHE STRING "The 16 stored IV bytes, hex")
set(TEMPODASH_CONTENT_URL "http://127.0.0.1:8765" CACHE STRING "Content server base URL")
set(TEMPODASH_USER_URL "http://127.0.0.1:8766" CACHE STRING "User server base URL")
# The cross-promotion server: by default the promotion folder beside the songs
# on the content server (a build folder configured before this default keeps
# the old separate address; it moves here on the next configure).
set(TEMPODASH_PROMO_URL "${TEMPODASH_CONTENT_URL}/Promotion/" CACHE STRING "Cross-promotion server base URL")
if(TEMPODASH_PROMO_URL STREQUAL "http://127.0.0.1:8767")
  set(TEMPODASH_PROMO_URL "${TEMPODASH_CONTENT_URL}/Promotion/" CACHE STRING "Cross-promotion server base URL" FORCE)
endif()
# Empty: the base URL followed by V2/GameAndroid.xml.
set(TEMPODASH_PROMO_XML_URL "" CACHE STRING "Cross-promotion list URL")
# The connectivity check asks whether the game's own server answers. Empty:
# the content server's version file (the one file every content server has).
# A build folder configured before this default keeps a public site as its
# probe; it moves to the content server on the next configure.
set(TEMPODASH_PROBE_URL "" CACHE STRING "Address probed by the connectivity check (HEAD); empty: the content server")
if(TEMPODASH_PROBE_URL STREQUAL "https://www.debian.org/")
  set(TEMPODASH_PROBE_URL "" CACHE STRING "Address probed by the connectivity check (HEAD); empty: the content server" FORCE)
endif()
# The site holding the terms of service and the privacy policy; the game opens
# /protocol/tos.txt and /protocol/privacy.txt on it.
set(TEMPODASH_LEGAL_HOST "${TEMPODASH_CONTENT_URL}" CACHE STRING "Base URL of the terms and privacy texts")
set(TEMPODASH_PACK_NAME "io.tempodash.game" CACHE STRING "Package id of the app")
set(TEMPODASH_STORE_URL "http://127.0.0.1:8765/store/details?id=" CACHE STRING "Store page address, followed by a package id")
set(TEMPODASH_PACK_NAME_IOS "io.tempodash.game.ios" CACHE STRING "Bundle id of the app")
set(TEMPODASH_APPID_IOS "0000000000" CACHE STRING "Store id of the app")
set(TEMPODASH_ANALYTICS_KEY "000000000000000000000000" CACHE STRING "Analytics app key, 24 hex characters")
set(TEMPODASH_ANALYTICS_KEY_IOS "000000000000000000000000" CACHE STRING "Analytics app key (second platform)")
# Ad networks. The primary network: its app id, and per format an automatic
# unit and a high, mid and low tier unit. The second network: a game id and a
# rewarded and an interstitial placement per platform. Ids, not secrets; the
# defaults only name development units.
set(TEMPODASH_ADMOB_APP_ID "dev-primary-app" CACHE STRING "Primary ad network app id")
foreach(_format INTER REWARD)
  foreach(_tier AUTO HIGH MID LOW)
    string(TOLOWER "dev-primary-${_format}-${_tier}" _default)
    set(TEMPODASH_ADMOB_${_format}_${_tier} "${_default}" CACHE STRING "Primary ad network unit id")
  endforeach()
endforeach()
set(TEMPODASH_VIDORA_GAME_ID "1000001" CACHE STRING "Second ad network game id")
set(TEMPODASH_VIDORA_REWARDED_ID "dev-second-rewarded" CACHE STRING "Second ad network rewarded placement")
set(TEMPODASH_VIDORA_INTERSTITIAL_ID "dev-second-interstitial" CACHE STRING "Second ad network interstitial placement")
set(TEMPODASH_VIDORA_GAME_ID_IOS "1000002" CACHE STRING "Second ad network game id (second platform)")
set(TEMPODASH_VIDORA_REWARDED_ID_IOS "dev-second-rewarded-ios" CACHE STRING "Second ad network rewarded placement (second platform)")
set(TEMPODASH_VIDORA_INTERSTITIAL_ID_IOS "dev-second-interstitial-ios" CACHE STRING "Second ad network interstitial placement (second platform)")

string(LENGTH "${TEMPODASH_AES_KEY}" _len)
if(NOT _len EQUAL 32)
  message(FATAL_ERROR "TEMPODASH_AES_KEY must be 32 characters")
endif()
string(LENGTH "${TEMPODASH_PAINT_AES_KEY}" _len)
if(NOT _len EQUAL 32)
  message(FATAL_ERROR "TEMPODASH_PAINT_AES_KEY must be 32 characters")
endif()
string(REPLACE " " "" TEMPODASH_IV_HEX_CLEAN "${TEMPODASH_IV_HEX}")
string(LENGTH "${TEMPODASH_IV_HEX_CLEAN}" _len)
if(NOT _len EQUAL 32)
  message(FATAL_ERROR "TEMPODASH_IV_HEX must be 16 bytes (32 hex digits)")
endif()

set(TEMPODASH_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in" "${TEMPODASH_GENERATED_DIR}/tempodash/BuildSettings.h" @ONLY)
