# tests of the car's gear readiness: shift hints, engine stall, start check
redline_test(game_gear_readiness_tests
  GearReadinessHintTest.cpp
  GearReadinessStallTest.cpp
  GearReadinessStartCheckTest.cpp
)
