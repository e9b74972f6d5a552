# Helpers that keep each library's CMakeLists short: a library is the sources of its folder and
# of the rooms it names, its tests are the sources of its tests/ folder.

# brv_add_library(NAME [SHARED|STATIC] [ROOMS folder...] [LINKS lib...] [EXCLUDE file...]):
# ROOMS are sub-folders whose sources belong to the same library (a large library keeps each
# part of itself in a room); EXCLUDE leaves sources of the folder out (a program's main).
function(brv_add_library name)
  cmake_parse_arguments(ARG "SHARED;STATIC" "" "ROOMS;LINKS;EXCLUDE" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(room ${ARG_ROOMS})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${room}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${room}/*.h)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  foreach(file ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  if(ARG_STATIC)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} SHARED ${sources})
    # The program's shared libraries are installed beside each other (BrvInstall.cmake).
    set_property(GLOBAL APPEND PROPERTY BRV_SHARED_LIBRARIES ${name})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# brv_add_tests(NAME [LINKS lib...] [LOCALE_RUN [LOCALE_SKIP filter]] [UI] [TIMEOUT seconds]
# [DIR folder]): one GoogleTest program from tests/*.cpp (or folder/*.cpp). LOCALE_RUN registers every test a second time under a
# decimal-comma locale, except those the GoogleTest filter LOCALE_SKIP names ("A.*:B.C"):
# long tests whose outcome no locale can change run once. UI gives the program the widget
# tests' main, which makes a QApplication first. Each test may take TIMEOUT seconds (300 unless
# given).
function(brv_add_tests name)
  if(NOT BRV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "LOCALE_RUN;UI" "LOCALE_SKIP;TIMEOUT;DIR" "LINKS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_DIR)
    set(ARG_DIR tests)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.h)
  add_executable(${name} ${sources})
  if(ARG_UI)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} BrvUiTestMain)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} BrvTestMain)
  endif()
  target_compile_definitions(${name} PRIVATE
    BRV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/data")
  if(BRV_SANITIZE)
    # A test's own code does little at run time, but optimising its instrumented expansions of
    # the test macros takes more than half of its compile: the sanitizer build leaves it
    # unoptimised (the code under test keeps its -O1).
    target_compile_options(${name} PRIVATE -O0)
  endif()
  # One variable per property: a list in ENVIRONMENT reaches the discovered tests split into
  # separate arguments, which drops LC_ALL and shifts every property after it. Labelled with the
  # program's name, so that ctest -L runs one program's tests.
  set(qt ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen")
  # Listing the tests runs the program as it is built: a bound on a hang, far above what a
  # sanitizer build on a loaded machine needs to start.
  set(discovery DISCOVERY_TIMEOUT 600)
  gtest_discover_tests(${name} ${discovery}
    PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8" ${qt} TIMEOUT ${ARG_TIMEOUT} LABELS ${name})
  if(ARG_LOCALE_RUN)
    set(filter "")
    if(ARG_LOCALE_SKIP)
      set(filter TEST_FILTER "-${ARG_LOCALE_SKIP}")
    endif()
    # Labelled de_DE.<program>, so that a run can leave out one program's second runs.
    gtest_discover_tests(${name} TEST_PREFIX "de_DE." ${discovery} ${filter}
      PROPERTIES ENVIRONMENT "LC_ALL=de_DE.UTF-8" ${qt} TIMEOUT ${ARG_TIMEOUT}
      LABELS de_DE.${name})
  endif()
endfunction()
