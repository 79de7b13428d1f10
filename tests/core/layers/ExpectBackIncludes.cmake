# Runs the include check on the tree in ROOT and expects it to fail on exactly its three faults.
execute_process(COMMAND ${CMAKE_COMMAND} -DRULES=${RULES} -DROOT=${ROOT} -P ${CHECK}
  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with back includes")
endif()
set(expected
  "core/base/ReachesUp.h: \"core/claim/CNorvaneDoc.h\": core/base may not include core/claim"
  "core/files/Unnamed.cpp: \"Paths.h\" does not name its layer"
  "core/files/ReachesGui.cpp: \"gui/form/CNorvaneForm.h\": core/files may not include gui")
foreach(fault IN LISTS expected)
  string(FIND "${output}" "${fault}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not name: ${fault}\nIt said:\n${output}")
  endif()
endforeach()
string(FIND "${output}" "gui/Allowed.cpp" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the check refused a forward include:\n${output}")
endif()
string(FIND "${output}" "core/base/Clock.h" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the check refused an include of a used layer:\n${output}")
endif()
