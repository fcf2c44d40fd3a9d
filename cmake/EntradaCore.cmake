# The module's core, shared by the main build and the fuzz build: the same
# dependencies and the same sources, so the two can never drift apart.

macro(entrada_find_core_dependencies)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets SerialPort Network PrintSupport)
  find_package(Qt6 6.4 QUIET COMPONENTS Multimedia)
  find_package(PostgreSQL REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(CUPS QUIET IMPORTED_TARGET cups)
  # Debian's libcups2-dev ships no cups.pc: fall back to CMake's own module.
  if(NOT TARGET PkgConfig::CUPS)
    find_package(Cups QUIET)
    if(TARGET Cups::Cups)
      add_library(PkgConfig::CUPS ALIAS Cups::Cups)
    endif()
  endif()
endmacro()

# Everything under src_dir but the three exports, as one static library.
function(entrada_add_core target src_dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${src_dir}/*.cpp ${src_dir}/*.h)
  list(REMOVE_ITEM sources ${src_dir}/host/Exports.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${src_dir})
  target_link_libraries(${target} PUBLIC
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::SerialPort Qt6::Network Qt6::PrintSupport
    PostgreSQL::PostgreSQL)
  if(TARGET Qt6::Multimedia)
    target_link_libraries(${target} PUBLIC Qt6::Multimedia)
    target_compile_definitions(${target} PUBLIC ENTRADA_HAVE_MULTIMEDIA=1)
  endif()
  if(TARGET PkgConfig::CUPS)
    target_link_libraries(${target} PUBLIC PkgConfig::CUPS)
    target_compile_definitions(${target} PUBLIC ENTRADA_HAVE_CUPS=1)
  endif()
endfunction()
