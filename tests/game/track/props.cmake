# The start lights and the small track props.
redline_test(game_track_props_tests
  ${CMAKE_CURRENT_LIST_DIR}/RunnerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartLightsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TakozTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimerTest.cpp
)
