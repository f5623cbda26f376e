# The reliability tools: stuntbike-monkey (random play) and stuntbike-kill (the kill test's long
# form); the tests run their short forms against the game built beside them.
add_executable(stuntbike-monkey ${CMAKE_CURRENT_SOURCE_DIR}/reliability/monkey/monkey.cpp
                                ${CMAKE_CURRENT_SOURCE_DIR}/reliability/monkey/monkey_main.cpp)
target_include_directories(stuntbike-monkey PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/reliability)
target_link_libraries(stuntbike-monkey PRIVATE stuntbike_app)
add_executable(stuntbike-kill ${CMAKE_CURRENT_SOURCE_DIR}/reliability/kill/kill_main.cpp)
target_include_directories(stuntbike-kill PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(stuntbike-kill PRIVATE stuntbike_app)
target_compile_definitions(stuntbike-kill PRIVATE STUNTBIKE_BINARY="$<TARGET_FILE:stuntbike>")
set_target_properties(stuntbike-monkey stuntbike-kill PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/reliability)
add_dependencies(stuntbike-kill stuntbike stuntbike-monkey)
add_dependencies(reliability_tests stuntbike-monkey)
target_compile_definitions(reliability_tests PRIVATE STUNTBIKE_MONKEY="$<TARGET_FILE:stuntbike-monkey>")
# The saved-game rules are tested in-process too.
target_sources(reliability_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/reliability/monkey/monkey.cpp)
target_include_directories(reliability_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/reliability)
