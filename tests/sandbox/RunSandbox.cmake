# Plays a sandbox script under Xvfb and checks that every screenshot it
# names was written. Run as: cmake -DXVFB=... -DSANDBOX=... -DROOM=... \
#   -DDATA=... -DSCRIPT=... -DOUT=... -P RunSandbox.cmake
file(REMOVE_RECURSE ${OUT})
set(data_args)
if(DATA)
  set(data_args --data ${DATA})
endif()
execute_process(
  COMMAND ${XVFB} -a -s "-screen 0 800x600x24" ${SANDBOX} ${ROOM} ${data_args} --script ${SCRIPT} --out ${OUT}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 540)
message(STATUS "${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the sandbox ended with ${result}")
endif()
file(STRINGS ${SCRIPT} lines REGEX "^[0-9.]+[ \t]+shot[ \t]+")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[0-9.]+[ \t]+shot[ \t]+([^ \t]+).*" "\\1" name "${line}")
  if(NOT EXISTS ${OUT}/${name}.png)
    message(FATAL_ERROR "no screenshot ${name}.png")
  endif()
endforeach()
