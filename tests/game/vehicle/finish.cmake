# tests of the finish line: the result at the line, the prize lines, the prize at rest
redline_test(game_finish_tests
  ${CMAKE_CURRENT_LIST_DIR}/FinishLineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FinishPrizeTest.cpp
)
