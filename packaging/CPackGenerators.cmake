# Read by CPack for each generator. The tarball is laid out from its own top folder (bin/,
# share/) so it runs wherever it is unpacked; the .deb installs under /usr with the program
# in /usr/games and lintian's notes. Each takes the shared files (component "Unspecified")
# and its own program component.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PACKAGING_INSTALL_PREFIX "/")
  set(program program)
else()
  set(program debian)
endif()
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CPACK_HS_BUILD_DIR};hideseek;Unspecified;/;${CPACK_HS_BUILD_DIR};hideseek;${program};/")
