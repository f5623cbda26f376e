# Builds one target of the build tree and checks the outcome: with EXPECT_MISSING set, the
# build must fail because that header cannot be found; without it, the build must succeed.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(DEFINED EXPECT_MISSING)
  if(result EQUAL 0)
    message(FATAL_ERROR "${TARGET} built, but ${EXPECT_MISSING} should be out of its reach")
  endif()
  string(FIND "${out}${err}" "${EXPECT_MISSING}: No such file" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TARGET} failed for another reason than the missing ${EXPECT_MISSING}:\n${out}${err}")
  endif()
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET} did not build:\n${out}${err}")
endif()
