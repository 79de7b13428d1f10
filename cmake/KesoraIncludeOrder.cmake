# The order of the layers and of the core's subsystems, held by the build: every include of our
# own headers is written from src/ ("core/files/Paths.h", "gui/form/CNorvaneForm.h"), and a
# layer may include only itself and the layers it uses, directly or through another. The check
# runs before the libraries are compiled, so a back include fails the build.

set_property(GLOBAL PROPERTY KESORA_INCLUDE_LAYERS "")

# Declares a layer (a folder under src/) and the layers it uses. A use of "core" means every
# subsystem of the core.
function(kesora_include_order_layer layer)
  cmake_parse_arguments(L "" "" "USES" ${ARGN})
  get_property(layers GLOBAL PROPERTY KESORA_INCLUDE_LAYERS)
  set(allowed ${layer})
  foreach(used IN LISTS L_USES)
    if(used STREQUAL "core")
      set(names "")
      foreach(known IN LISTS layers)
        if(known MATCHES "^core/")
          list(APPEND names ${known})
        endif()
      endforeach()
    elseif(layer MATCHES "^core/")
      set(names core/${used})
    else()
      set(names ${used})
    endif()
    foreach(name IN LISTS names)
      if(NOT name IN_LIST layers)
        message(FATAL_ERROR "${layer} uses ${name}, which is not declared before it")
      endif()
      get_property(closure GLOBAL PROPERTY KESORA_INCLUDE_ALLOWED_${name})
      list(APPEND allowed ${closure})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  list(APPEND layers ${layer})
  set_property(GLOBAL PROPERTY KESORA_INCLUDE_LAYERS "${layers}")
  set_property(GLOBAL PROPERTY KESORA_INCLUDE_ALLOWED_${layer} "${allowed}")
endfunction()

# Writes the declared order and adds the target that checks every source under src/ against it.
# Each library named depends on the check.
function(kesora_include_order_check)
  get_property(layers GLOBAL PROPERTY KESORA_INCLUDE_LAYERS)
  set(rules "${CMAKE_BINARY_DIR}/include-order/rules.cmake")
  set(content "set(KESORA_LAYERS \"${layers}\")\n")
  foreach(layer IN LISTS layers)
    get_property(allowed GLOBAL PROPERTY KESORA_INCLUDE_ALLOWED_${layer})
    string(APPEND content "set(\"KESORA_ALLOWED_${layer}\" \"${allowed}\")\n")
  endforeach()
  file(CONFIGURE OUTPUT ${rules} CONTENT "${content}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp)
  set(stamp "${CMAKE_BINARY_DIR}/include-order/checked.stamp")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DRULES=${rules} -DROOT=${PROJECT_SOURCE_DIR}/src -P
            ${PROJECT_SOURCE_DIR}/cmake/KesoraCheckIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${rules} ${PROJECT_SOURCE_DIR}/cmake/KesoraCheckIncludes.cmake
    COMMENT "Checking the include order of the layers"
    VERBATIM)
  add_custom_target(kesora_include_order DEPENDS ${stamp})
  foreach(target IN LISTS ARGN)
    add_dependencies(${target} kesora_include_order)
  endforeach()
endfunction()
