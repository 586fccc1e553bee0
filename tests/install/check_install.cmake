# Installs the build into a fresh prefix, validates the desktop files there, and runs the installed
# programs from another directory so that they must find their content under the prefix.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

set(id org.afterburn.Afterburn)
foreach(f bin/afterburn-sim share/applications/${id}.desktop share/metainfo/${id}.metainfo.xml
          share/icons/hicolor/scalable/apps/${id}.svg share/afterburn/content/lang/text.csv)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

if(NOT DESKTOP_VALIDATE OR NOT APPSTREAMCLI)
  message(FATAL_ERROR "desktop-file-validate and appstreamcli are needed (scripts/setup installs them)")
endif()
execute_process(COMMAND ${DESKTOP_VALIDATE} ${PREFIX}/share/applications/${id}.desktop RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${PREFIX}/share/metainfo/${id}.metainfo.xml RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${out}")
endif()

# From the root directory, with no hint where the content is: a fault planted in the installed
# content must be reported, so that is the content it reads.
set(sim ${CMAKE_COMMAND} -E env --unset=AFTERBURN_CONTENT_DIR ${PREFIX}/bin/afterburn-sim)
file(WRITE ${PREFIX}/share/afterburn/content/zz_install_probe.json "{")
execute_process(COMMAND ${sim} content --check WORKING_DIRECTORY / RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0 OR NOT out MATCHES "zz_install_probe.json")
  message(FATAL_ERROR "the installed afterburn-sim did not read the installed content (${rc}): ${out}")
endif()
file(REMOVE ${PREFIX}/share/afterburn/content/zz_install_probe.json)
execute_process(COMMAND ${sim} content --check WORKING_DIRECTORY / RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES " 0 problems")
  message(FATAL_ERROR "the installed content has problems (${rc}): ${out}")
endif()
if(EXISTS ${PREFIX}/bin/afterburn)
  execute_process(COMMAND ${PREFIX}/bin/afterburn --version WORKING_DIRECTORY / RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "afterburn [0-9]")
    message(FATAL_ERROR "the installed afterburn does not start (${rc}): ${out}")
  endif()
  # With a display, it draws its start menu from the installed content.
  if(DEFINED ENV{DISPLAY} AND NOT "$ENV{DISPLAY}" STREQUAL "")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=AFTERBURN_CONTENT_DIR AFTERBURN_NO_AUDIO=1
                            ${PREFIX}/bin/afterburn --data-dir ${PREFIX}/data --screenshot ${PREFIX}/menu.png --frames 2
                    WORKING_DIRECTORY / RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0 OR NOT EXISTS ${PREFIX}/menu.png)
      message(FATAL_ERROR "the installed afterburn did not draw its start menu (${rc}): ${out}")
    endif()
  endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
