# The finish line's prize-multiplier lines.
target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FinishXlines.cpp)
