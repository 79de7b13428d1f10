# Warnings are errors in our own targets only; third-party headers come in as system includes.
add_library(kesora_warnings INTERFACE)
target_compile_options(kesora_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror>
  $<$<CXX_COMPILER_ID:MSVC>:/W4 /WX /utf-8>)
target_compile_definitions(kesora_warnings INTERFACE
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_NO_FOREACH)
