# Build options shared by every target of the project, and the two helpers that make a
# module library or a test executable out of the .cpp files of one folder.

add_library(rr_options INTERFACE)
target_compile_features(rr_options INTERFACE cxx_std_20)
target_include_directories(rr_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(rr_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 reports impossible overlaps in inlined std::string concatenation (its bug 105329).
  target_compile_options(rr_options INTERFACE -Wno-restrict)
endif()
# One game on every target: no fused multiply-adds (g++ fuses by default where the processor
# has them, an ARM64 build always), so every target rounds each product as the source says.
target_compile_options(rr_options INTERFACE -ffp-contract=off)
# The game never reads errno after its maths: a square root is one instruction, not a branch to
# the C library's for a negative argument (the results are the same to the last bit).
target_compile_options(rr_options INTERFACE -fno-math-errno)
if(RR_WERROR)
  target_compile_options(rr_options INTERFACE -Werror)
endif()
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  target_compile_definitions(rr_options INTERFACE RR_RELEASE=1)
endif()
if(RR_SANITIZE)
  target_compile_options(rr_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(rr_options INTERFACE -fsanitize=address,undefined)
endif()
if(EMSCRIPTEN)
  # emscripten must not see /usr/include: the header-only dependencies are linked into a
  # build-local folder instead.
  set(RR_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
  file(MAKE_DIRECTORY ${RR_WEB_INCLUDE})
  foreach(dep glm nlohmann stb)
    if(NOT EXISTS ${RR_WEB_INCLUDE}/${dep})
      file(CREATE_LINK /usr/include/${dep} ${RR_WEB_INCLUDE}/${dep} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(rr_options SYSTEM INTERFACE ${RR_WEB_INCLUDE})
  # No -pthread: browsers give threads (SharedArrayBuffer) only to cross-origin isolated pages,
  # and the page must run from any plain static server. The web build has one thread.
  # Exceptions must be catchable: a broken save file is reported and treated as absent. The
  # browser's own exception handling is smaller and faster than emulating it in JavaScript.
  target_compile_options(rr_options INTERFACE -fwasm-exceptions)
  # Its library has coroutines only under std::experimental (see engine/routine/Coroutine.h).
  target_compile_options(rr_options INTERFACE -Wno-deprecated-experimental-coroutine)
  target_link_options(rr_options INTERFACE -fwasm-exceptions)
else()
  find_package(Threads REQUIRED)
  target_link_libraries(rr_options INTERFACE Threads::Threads)
endif()
if(RR_TARGET STREQUAL "headless")
  # Tests, benchmarks and tools read the source tree's content. The desktop game finds the folder
  # beside itself (engine/platform/desktop/ContentFolder.h); the page preloads it.
  target_compile_definitions(rr_options INTERFACE
    RR_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
endif()

# rr_library(NAME [DEPS ...]): a static library of every .cpp in the calling folder.
function(rr_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC rr_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE rr_options ${ARG_DEPS})
  endif()
endfunction()

# rr_test(NAME [DEPS ...]): a GoogleTest executable of every .cpp in the calling folder,
# each TEST registered with ctest.
function(rr_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()  # a suite being started: nothing to build yet
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE rr_options ${ARG_DEPS} rr_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# rr_bench(NAME [DEPS ...]): a Google Benchmark executable of every .cpp in the calling folder.
function(rr_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE rr_options ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
