# The strip's scenery: themes, dressing hooks, prop layout.
redline_test(game_scenery_tests
  ${CMAKE_CURRENT_LIST_DIR}/SceneryThemesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneryBuilderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneryPropLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenerySignPainterTest.cpp
)

# Needs a display (Xvfb in CI): its own label, so unit runs stay headless.
add_executable(game_scenery_window_tests ${CMAKE_CURRENT_LIST_DIR}/SceneryWindowTest.cpp)
target_link_libraries(game_scenery_window_tests PRIVATE game GTest::gtest_main)
gtest_discover_tests(game_scenery_window_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS window)
