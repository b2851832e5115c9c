# Installs the header, the library with its CMake package and pkg-config
# file, the program and its manual page, the licence and the user's notes.
include(CMakePackageConfigHelpers)

set(rix_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/rix)

install(TARGETS rix EXPORT rixTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS rixhex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/cli/rixhex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(EXPORT rixTargets NAMESPACE rix:: DESTINATION ${rix_cmake_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/rixConfig.cmake.in
  ${PROJECT_BINARY_DIR}/rixConfig.cmake INSTALL_DESTINATION ${rix_cmake_dir})
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/rixConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/rixConfig.cmake ${PROJECT_BINARY_DIR}/rixConfigVersion.cmake
  DESTINATION ${rix_cmake_dir})

# The .pc file finds its prefix from where it lies, so the installed tree
# can be moved.
string(REGEX REPLACE "[^/]+" ".." rix_pc_to_prefix "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
# The library needs libm (fegetround) and, of the compiler's runtime, only
# what every C link brings (libgcc). A static-only install has no shared
# library to carry that, so plain --libs must name it; a shared one needs
# it only for --static.
if(BUILD_SHARED_LIBS)
  set(rix_pc_libs "")
  set(rix_pc_libs_private "-lm")
else()
  set(rix_pc_libs "-lm")
  set(rix_pc_libs_private "")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/rix.pc.in ${PROJECT_BINARY_DIR}/rix.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/rix.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
