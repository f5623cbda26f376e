# The scripts test program lists the script folders when it runs, and CTest learns that list
# when the program is built. Relinking it whenever a script comes or goes (the folders' times
# change) keeps CTest's list of script tests in step with the folders.
set_property(TARGET ${name}_tests APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/tests/scripts ${PROJECT_SOURCE_DIR}/tests/scripts/expected-failures)
