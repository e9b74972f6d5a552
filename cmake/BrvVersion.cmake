# The one version: project()'s VERSION, written into a header for the programs (their version
# records, the window title, About, --version), used as it stands by the download library's
# User-Agent, the metainfo, the manual page and the package. Targets that need it link
# BrvVersion.
configure_file(${CMAKE_CURRENT_LIST_DIR}/BrvVersion.h.in ${PROJECT_BINARY_DIR}/generated/BrvVersion.h
  @ONLY)
add_library(BrvVersion INTERFACE)
target_include_directories(BrvVersion INTERFACE ${PROJECT_BINARY_DIR}/generated)
