# The race cameras: the follow camera, its steady follower point and the simple chase camera.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CameraController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraControllerFast.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransformFixer.cpp
)
