# Warnings and sanitizers shared by every target of the project.
add_library(tempodash_options INTERFACE)
target_compile_options(tempodash_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local -Wno-unused-parameter)
if(TEMPODASH_WERROR)
  target_compile_options(tempodash_options INTERFACE -Werror)
endif()
if(TEMPODASH_SANITIZE)
  target_compile_options(tempodash_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tempodash_options INTERFACE -fsanitize=address,undefined)
endif()
if(TEMPODASH_TSAN)
  target_compile_options(tempodash_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tempodash_options INTERFACE -fsanitize=thread)
endif()
if(TEMPODASH_FUZZ)
  # clang 14 cannot emit the function-type check for coroutine bodies
  # ("Cannot represent a difference across sections"), so that one check is off.
  target_compile_options(tempodash_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                         -fno-omit-frame-pointer)
  target_link_options(tempodash_options INTERFACE -fsanitize=address,undefined)
endif()
