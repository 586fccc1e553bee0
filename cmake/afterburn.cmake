# One static library per engine module or game folder: every .cpp in the folder.
function(afterburn_module target dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _src)
    # A folder that has no code yet still gets a target others can link.
    set(_src ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${_src} "")
  endif()
  add_library(${target} STATIC ${_src})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# A GoogleTest executable from every .cpp in a test folder, registered with CTest.
# LABELS: "headless" tests also run in the sanitizer build; "gpu" ones need a display.
function(afterburn_test target dir)
  cmake_parse_arguments(T "" "LABEL" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${target} ${_src})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT T_LABEL)
    set(T_LABEL headless)
  endif()
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES LABELS ${T_LABEL}
    ENVIRONMENT "AFTERBURN_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content;AFTERBURN_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()
