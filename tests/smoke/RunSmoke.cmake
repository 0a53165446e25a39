# Runs the smoke script with bash (CTest gives us the paths).
execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_smoke.sh ${GAME} ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "smoke test failed")
endif()
