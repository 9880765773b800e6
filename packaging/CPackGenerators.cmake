# Read by CPack for each generator: the .deb installs under /usr, the tarball is laid out
# from its own top folder (bin/, share/) so it runs wherever it is unpacked.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PACKAGING_INSTALL_PREFIX "/")
endif()
