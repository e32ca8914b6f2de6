# The race cameras.
redline_test(game_camera_tests
  ${CMAKE_CURRENT_LIST_DIR}/CameraControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraControllerFastTest.cpp
)
