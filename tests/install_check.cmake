# Installs the build into a fresh prefix and checks what a desktop needs: both
# programs, the .desktop entry and the icon it names, in the hicolor theme at
# the size the icon has.
#   cmake -DBUILD=<build directory> -DPREFIX=<scratch directory> -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(program bin/vandel bin/tolmira)
  if(NOT EXISTS ${PREFIX}/${program})
    message(FATAL_ERROR "not installed: ${program}")
  endif()
endforeach()

file(STRINGS ${PREFIX}/share/applications/tolmira.desktop icon_lines REGEX "^Icon=")
list(LENGTH icon_lines icon_count)
if(NOT icon_count EQUAL 1)
  message(FATAL_ERROR "the .desktop entry has ${icon_count} Icon keys")
endif()
string(REGEX REPLACE "^Icon=" "" icon_name "${icon_lines}")

file(GLOB icons ${PREFIX}/share/icons/hicolor/*/apps/${icon_name}.*)
list(LENGTH icons found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "hicolor holds ${found} icons named ${icon_name}: ${icons}")
endif()
# The XPM's values line gives its width and height; its directory says the size.
file(STRINGS ${icons} values REGEX "^\"[0-9]+ [0-9]+ " LIMIT_COUNT 1)
string(REGEX MATCH "^\"([0-9]+) ([0-9]+) " size "${values}")
get_filename_component(apps ${icons} DIRECTORY)
get_filename_component(size_dir ${apps} DIRECTORY)
get_filename_component(size_dir ${size_dir} NAME)
if(NOT size_dir STREQUAL "${CMAKE_MATCH_1}x${CMAKE_MATCH_2}")
  message(FATAL_ERROR "icon of ${CMAKE_MATCH_1}x${CMAKE_MATCH_2} installed in ${size_dir}")
endif()
message(STATUS "installed: ${icons}")
