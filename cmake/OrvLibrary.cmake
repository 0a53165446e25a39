# orv_library(NAME FOLDER DEPS...): a static library of every .cpp directly
# inside FOLDER (subfolders are libraries of their own), linked to DEPS.
# A folder without sources yet becomes an interface library, so the
# chain of links stays complete while subsystems are still being written.
set(ORV_LIBRARIES "" CACHE INTERNAL "")
set(ORV_LIBRARY_FOLDERS "" CACHE INTERNAL "")

function(orv_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    orv_speed_up(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  set(ORV_LIBRARIES ${ORV_LIBRARIES} ${name} CACHE INTERNAL "")
  set(ORV_LIBRARY_FOLDERS ${ORV_LIBRARY_FOLDERS} ${folder} CACHE INTERNAL "")
endfunction()
