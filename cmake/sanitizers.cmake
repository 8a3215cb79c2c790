# AddressSanitizer and UndefinedBehaviorSanitizer for every target of the build.
if(TERVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # -O1 and line tables only, whatever the build type: instrumented Eigen code at -O2 with full
  # debug information took two thirds of a CI run's compile time, and the sanitizers' reports
  # need no more than function names and lines.
  add_compile_options(-O1 -g1)
  add_link_options(-fsanitize=address,undefined)
  # The leak checker's suppressions (tests/lsan.supp) built into every program of the build,
  # so that any run, by ctest or by hand, uses them without an LSAN_OPTIONS of its own.
  set(lsan_file ${PROJECT_SOURCE_DIR}/tests/lsan.supp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lsan_file})
  file(READ ${lsan_file} TERVANE_LSAN_SUPPRESSIONS)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/lsan_suppressions.cpp.in ${CMAKE_BINARY_DIR}/lsan_suppressions.cpp @ONLY)
  add_library(lsan_suppressions OBJECT ${CMAKE_BINARY_DIR}/lsan_suppressions.cpp)
  link_libraries(lsan_suppressions)
endif()
