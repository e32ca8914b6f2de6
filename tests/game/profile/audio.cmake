# The sound-effect registry and its surviving source.
redline_test(game_audio_tests
  ${CMAKE_CURRENT_LIST_DIR}/AudioManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSourceSurvivalTest.cpp
)
