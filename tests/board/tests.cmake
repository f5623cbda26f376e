# The board tests run the board's own executable and its store.
target_link_libraries(board_tests PRIVATE stuntbike_board)
target_compile_definitions(board_tests PRIVATE STUNTBIKE_BOARD_BINARY="$<TARGET_FILE:stuntbike-board>")
add_dependencies(board_tests stuntbike-board)
