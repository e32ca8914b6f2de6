# tests of the race result: panels, payout, reload, and a whole headless race to the panel
redline_test(game_result_tests
  ${CMAKE_CURRENT_LIST_DIR}/ResultFlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultRaceTest.cpp
)
