# The computer opponents: their car, spawning and the race ranking.
redline_test(game_opponent_tests
  ${CMAKE_CURRENT_LIST_DIR}/EnemyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemySpawnerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyRaceTest.cpp
)
