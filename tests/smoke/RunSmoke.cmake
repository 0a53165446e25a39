# Runs the smoke script with bash (CTest gives us the paths).
if(NOT DEFINED CPU_CHECK)
  set(CPU_CHECK 1)
endif()
execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_smoke.sh ${GAME} ${WORK} ${CPU_CHECK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "smoke test failed")
endif()
