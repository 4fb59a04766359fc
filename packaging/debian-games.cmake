# CPack runs this on the staged files before it builds the package: Debian
# keeps the executables of a package in the games section in /usr/games, not
# in /usr/bin, while a plain installation keeps them in bin/.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB programs LIST_DIRECTORIES false "${root}/bin/*")
if(NOT programs)
  message(FATAL_ERROR "no executables staged in ${root}/bin")
endif()
file(MAKE_DIRECTORY "${root}/games")
foreach(program IN LISTS programs)
  get_filename_component(name "${program}" NAME)
  file(RENAME "${program}" "${root}/games/${name}")
endforeach()
file(GLOB left "${root}/bin/*")
if(left)
  message(FATAL_ERROR "left in ${root}/bin: ${left}")
endif()
file(REMOVE_RECURSE "${root}/bin") # empty, as checked above
