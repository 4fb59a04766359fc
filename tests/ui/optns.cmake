# The setup dialog's tests, included from the ui tests' CMakeLists.
add_executable(optns_tests ${CMAKE_CURRENT_LIST_DIR}/optns_test.cpp)
target_link_libraries(optns_tests PRIVATE bingo_optns bingo_app test_support widget_test_main Qt6::Widgets Qt6::Test GTest::gtest)
gtest_discover_tests(optns_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
