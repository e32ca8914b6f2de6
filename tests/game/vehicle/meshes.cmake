# the drawn cars: shared meshes, the paint first, the shapes the looks ask for
redline_test(game_car_mesh_tests ${CMAKE_CURRENT_LIST_DIR}/CarMeshesTest.cpp)
