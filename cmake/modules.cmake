# Helpers for the product's deliverables and their tests.
#
# vl_module(<target> FILE <file name> [FRAMEWORK] SOURCES ... LIBS ...)
#   A loadable module (ELF shared object) that keeps the product's file name,
#   e.g. vlcore.irx or GATE.VMX. All modules land in one run folder so that a
#   module finds its companions in its own folder, as the product expects.
#   FRAMEWORK: the module has an application object; it gets its own module
#   state and the library entry that runs the application (vl_module_main,
#   linked whole: nothing references its DllMain, which must stay).
set(VL_RUN_DIR ${CMAKE_BINARY_DIR}/run CACHE INTERNAL "folder of the built modules")
file(MAKE_DIRECTORY ${VL_RUN_DIR})

function(vl_module target)
  cmake_parse_arguments(M "FRAMEWORK" "FILE" "SOURCES;LIBS" ${ARGN})
  add_library(${target} MODULE ${M_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME ${M_FILE}
    LIBRARY_OUTPUT_DIRECTORY ${VL_RUN_DIR})
  target_link_libraries(${target} PRIVATE ${M_LIBS})
  if(M_FRAMEWORK)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vl_module_main>")
  endif()
endfunction()

# vl_test(<target> SOURCES ... LIBS ...)
function(vl_test target)
  if(NOT VL_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  # What every test may use: the system's Python and the host runner
  # (testing/, "testsupport/python_script.h", "testsupport/host_run.h").
  target_link_libraries(${target} PRIVATE ${T_LIBS} vl_test_python vl_test_scratch GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE VL_RUN_DIR="${VL_RUN_DIR}"
    VL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VL_RUN_DIR=${VL_RUN_DIR}")
endfunction()
