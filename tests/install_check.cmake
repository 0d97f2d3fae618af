# Installs the build into a fresh prefix and checks what a desktop needs: both
# programs, the .desktop entry and the icons it names, PNGs in the hicolor
# theme at the sizes they have, the AppStream metainfo that launches that
# entry, and the manual pages.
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

# Desktops find a hicolor icon by name as PNG. Each one's IHDR chunk gives its
# width and height; its directory says the size.
file(GLOB icons ${PREFIX}/share/icons/hicolor/*/apps/${icon_name}.*)
if(NOT icons)
  message(FATAL_ERROR "hicolor holds no icon named ${icon_name}")
endif()
foreach(icon ${icons})
  file(READ ${icon} signature LIMIT 8 HEX)
  if(NOT icon MATCHES "\\.png$" OR NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "not a PNG: ${icon}")
  endif()
  file(READ ${icon} width OFFSET 16 LIMIT 4 HEX)
  file(READ ${icon} height OFFSET 20 LIMIT 4 HEX)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  get_filename_component(apps ${icon} DIRECTORY)
  get_filename_component(size_dir ${apps} DIRECTORY)
  get_filename_component(size_dir ${size_dir} NAME)
  if(NOT size_dir STREQUAL "${width}x${height}")
    message(FATAL_ERROR "icon of ${width}x${height} installed in ${size_dir}")
  endif()
endforeach()
# Software centres find the entry through the metainfo's launchable.
set(metainfo ${PREFIX}/share/metainfo/example.tolmira.tolmira.metainfo.xml)
if(NOT EXISTS ${metainfo})
  message(FATAL_ERROR "not installed: share/metainfo/example.tolmira.tolmira.metainfo.xml")
endif()
file(READ ${metainfo} metainfo_text)
if(NOT metainfo_text MATCHES "<launchable type=\"desktop-id\">tolmira.desktop</launchable>")
  message(FATAL_ERROR "the metainfo does not launch tolmira.desktop")
endif()

foreach(page vandel tolmira)
  if(NOT EXISTS ${PREFIX}/share/man/man1/${page}.1)
    message(FATAL_ERROR "not installed: share/man/man1/${page}.1")
  endif()
endforeach()
message(STATUS "installed: ${icons}")
