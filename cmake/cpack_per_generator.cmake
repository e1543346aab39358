# Read by cpack for each package it makes (CPACK_PROJECT_CONFIG_FILE): the .deb alone
# carries its lintian overrides, the component "debian", beside what both packages hold.
if(CPACK_GENERATOR STREQUAL "DEB")
  list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${build} kestrane debian /)
endif()
