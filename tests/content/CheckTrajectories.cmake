# Runs the path tool on tools/trajectories.txt and compares its output with
# the bundled assets/trajectories.dat byte for byte.
execute_process(COMMAND ${TOOL} ${SOURCE}/tools/trajectories.txt ${OUT} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make_trajectories failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${SOURCE}/assets/trajectories.dat RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "assets/trajectories.dat is not what tools/trajectories.txt describes; run make_trajectories")
endif()
